/*
 * Puts the board's cards on screen as things that can be hovered, pressed, dragged and animated.
 * The Quick item at the end takes Qt's pointer events, finds the slot under them and passes them
 * on; the slot's gesture object then decides between a tooltip and a press, and a press goes
 * through the slot's parent card to the field's input. Tooltips travel back by signal to the
 * screen's card zoom. For token effects a card works out its resources once and shares them out
 * among its slots. Timed effects run on the services' tween runner, and where there is none the
 * end state is set at once.
 */
#include "ui/board/hud/field_card_widgets.h"

#include <QDebug>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QQmlContext>
#include <algorithm>
#include <cmath>

#include "rules/tarn_card.h"
#include "rules/transaction.h"
#include "ui/board/hud/hud_widgets.h"
#include "ui/kit/zoom/card_zoom.h"

namespace kt {

namespace {

using CT = Currency::eCurrencyType;

// VP reads the turn's points, not the final ones. A type without a case counts as 0, which callers
// take as "not on this tab".
int Amount(const Currency& c, CT type) {
    switch (type) {
        case CT::Decay: return c.Decay;
        case CT::Growth: return c.Growth;
        case CT::Mana: return c.Mana;
        case CT::VP: return c.TurnVP;
        case CT::AnimalSpirit: return c.AnimalSpirit;
        case CT::ForestSpirit: return c.ForestSpirit;
        case CT::SkySpirit: return c.SkySpirit;
        case CT::WildSpirit: return c.WildSpirit;
        case CT::Guardian: return c.Guardian;
        case CT::CurseToken: return c.CurseToken;
    }
    return 0;
}

// A copy of `token` that flies to `target` and, when it lands, runs `landed`. The flight is a
// wait on the screen's clock for now (no flying picture yet); a view that goes away mid-flight
// takes its flight with it.
TweenPtr Fly(TweenRunner* tweens, QObject* owner, double duration, std::function<void()> landed) {
    // With no runner the landing happens inside this call and the result is null, so a caller that
    // keeps flights in a list has to test it first.
    if (!tweens) {
        landed();
        return {};
    }
    // Both lambdas share the counter, so it lives as long as the tween does. Its value from 0 to 1
    // is shown nowhere; only the duration matters.
    auto clock = std::make_shared<double>(0);
    auto flight = tweens->To([clock] { return TweenValue(*clock); }, [clock](const TweenValue& v) { *clock = v.v[0]; }, 1.0,
                             duration);
    flight->SetLink(owner)->OnComplete(std::move(landed));
    return flight;
}

}  // namespace

// ---- platform and services -----------------------------------------------------------------

double FieldCardServices::Jitter() const {
    // Without a random source there is no jitter, which keeps timings repeatable.
    if (!random) return 0;
    // The cast to unsigned keeps the remainder from going negative. The result lies between -0.05
    // and 0.05 seconds: a remainder of 250 gives 0.25 * 0.1 - 0.05 = -0.025.
    return static_cast<double>(static_cast<unsigned>(random()) % 1001u) / 1000.0 * 0.1 - 0.05;
}

// ---- yield tabs ----------------------------------------------------------------------------

void PlayerFieldAdvancementYieldTab::Launch(CT type, int index, double delay) {
    // Stored before the signal goes out, so a directly connected listener finds the new launch at
    // the end of the list.
    _launches.push_back({type, index, delay});
    emit launched();
}

// Two counters run here: `index` is the place among all the tab's tokens, `launched` counts only
// those of `type`. With tokens Growth, Decay, Decay and one Decay asked for, the launch carries
// index 1. Asking for more than the tab holds launches what is there; zero or less launches
// nothing.
void PlayerFieldAdvancementYieldTab::PlayVFXForTokens(CT type, int numTokens, double delay) {
    int index = 0, launched = 0;
    for (const ResourceTokenEntry* token : SpiritTokens()->TokensContainer()) {
        if (launched >= numTokens) break;
        if (token->ResourceType == type) {
            Launch(type, index, delay + _field->Jitter());
            ++launched;
        }
        // Counts tokens of other types too, since the index has to name a place in the whole
        // container.
        ++index;
    }
}

// The tab's own and modified resources decide whether a type launches at all; `remaining` only
// caps how many. A bonus type this tab does not carry is therefore left out here.
void PlayerFieldAdvancementYieldTab::PlayOnDeckVFX(const Currency& remaining) {
    for (CT type : {CT::Decay, CT::Growth})
        if (Amount(AdvancementResources, type) != 0 || Amount(ModifiedResources, type) != 0)
            PlayVFXForTokens(type, Amount(remaining, type), 0);
}

void PlayerFieldAdvancementYieldTab::PlayHarvestVFX(const Currency& remaining, double delay) {
    // Only the mana icons the tab shows launch, as many as are left to show.
    for (int i = 0; i < std::min(manaIcons(), remaining.Mana); ++i) Launch(CT::Mana, i, delay + _field->Jitter());
    // The spirits follow the same rule as the on-deck types, and share the mana's base delay, each
    // token with its own jitter.
    for (CT type : {CT::ForestSpirit, CT::SkySpirit, CT::AnimalSpirit, CT::WildSpirit})
        if (Amount(AdvancementResources, type) != 0 || Amount(ModifiedResources, type) != 0)
            PlayVFXForTokens(type, Amount(remaining, type), delay);
}

void PlayerFieldLeaderYieldTab::Init(const Currency& advancementResources, const Currency& modifiedResources) {
    PlayerFieldAdvancementYieldTab::Init(advancementResources, modifiedResources);
    // The height follows from the leader's resources and the glow is a fixed ratio of it, so they
    // are set in this order and announced only when both are right.
    _tabHeight = LeaderYieldTab::HeightFor(advancementResources);
    _glowHeight = LeaderYieldTab::kGlowRatio * _tabHeight;
    emit changed();
}

// ---- slots ---------------------------------------------------------------------------------

PlayerFieldInlineAdvancementUI::PlayerFieldInlineAdvancementUI(const CardViewServices& services,
                                                               const FieldCardServices& field, bool leaderSlot,
                                                               QObject* parent)
    : InlineAdvancementUI(services, leaderSlot, parent), _field(&field), _pointer(field.modes) {
    // The field's tabs launch tokens; nothing is bound to the base's tab yet.
    delete _yieldTab;
    _yieldTab = leaderSlot ? new PlayerFieldLeaderYieldTab(services, field, this)
                           : new PlayerFieldAdvancementYieldTab(services, field, this);
}

PlayerFieldInlineAdvancementUI::~PlayerFieldInlineAdvancementUI() {
    // The long press and the flights are stopped with the slot. A flight's landing holds a plain
    // pointer to the game state and would not notice by itself that the slot is gone.
    if (_longPress) _longPress->Kill();
    for (auto& f : _flights)
        if (f) f->Kill();
}

void PlayerFieldInlineAdvancementUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) {
    // The base goes first: whether the card visuals are blank is asked only after it has taken the
    // new Advancement.
    InlineAdvancementUI::Init(adv, gameState, overrideFade, clanIdx);
    // The field's slots are small: the title shows only where there is no art to tell them by.
    _info->SetTitleEnabled(_cardVisuals && _cardVisuals->Blank());
    // This flag is more than looks: OnPointerEnter hands it to the gesture, which decides on the
    // tooltip with it.
    _info->SetDescriptionMinimised(true, false);
    // A slot can be filled again while the pointer rests on it; the hover of its former content
    // must not carry over.
    _pointer.EndHover();
}

void PlayerFieldInlineAdvancementUI::InitForDeckBrowser(kt::AdvancementRef adv, const AdvancementIndex& index,
                                                        bool overrideFade) {
    // The browser wants the opposite of the field: the title whatever the art, and the description
    // in full.
    InlineAdvancementUI::InitForDeckBrowser(adv, index, overrideFade);
    _info->SetTitleEnabled(true);
    _info->SetDescriptionMinimised(false, false);
    _pointer.EndHover();
}

void PlayerFieldInlineAdvancementUI::TriggerCardVisualsAnimation(bool animate) {
    if (_cardVisuals) _cardVisuals->SetState(animate ? CardVisuals::CardVisualState::Zoomed : CardVisuals::CardVisualState::Large, false, false);
}

// A slot knows its card only as its QObject parent, which the slot factory sets. Give it another
// parent and its presses reach no card. For a slot of a deck card DiscardCard() is null, and the
// other way round.
PlayerDeckCard* PlayerFieldInlineAdvancementUI::Card() const { return qobject_cast<PlayerDeckCard*>(parent()); }
PlayerDiscardCard* PlayerFieldInlineAdvancementUI::DiscardCard() const { return qobject_cast<PlayerDiscardCard*>(parent()); }

void PlayerFieldInlineAdvancementUI::SetTooltip(bool shown) {
    // Showing what is already shown, or hiding what is hidden, sends no signal, so the zoom is not
    // asked twice.
    if (_tooltip == shown) return;
    _tooltip = shown;
    emit tooltipChanged();
}

void PlayerFieldInlineAdvancementUI::ShowToolTip() {
    // An empty slot has no Advancement to enlarge, so it opens no tooltip.
    if (IsUsed()) SetTooltip(true);
}

void PlayerFieldInlineAdvancementUI::HideTooltip() {
    // Whatever opened it (a hover, a long press), the slot that showed a tooltip closes it.
    _pointer.EndHover();
    SetTooltip(false);
}

void PlayerFieldInlineAdvancementUI::OnPointerEnter() {
    if (_pointer.PointerEnter(_info->IsDescriptionMinimised())) ShowToolTip();
}

void PlayerFieldInlineAdvancementUI::OnPointerOver(const QObject* under, bool overSomething) {
    using Under = SlotPointer::Under;
    // `overSomething` is tested first: when it is false the answer is Nothing, whatever `under`
    // says. A null `under` with `overSomething` true, as sent when the pointer leaves the card,
    // counts as Elsewhere.
    if (_pointer.HoverOver(!overSomething ? Under::Nothing : under == this ? Under::ThisSlot : Under::Elsewhere))
        HideTooltip();
}

void PlayerFieldInlineAdvancementUI::OnPointerDown() {
    // Presses are timed only in touch mode. Otherwise nothing is recorded here, and the release
    // alone goes to the gesture.
    if (!_field->modes.touch) return;
    if (PlayerDeckCard* card = Card(); card && !card->OnDeck) card->OnPointerDown({});
    // A tooltip a long press opened is the player's to close (on the zoomed card); this touch
    // may open it again.
    SetTooltip(false);
    // A timer left from an earlier touch would feed its seconds into the new press as well, so it
    // ends before the gesture starts again.
    if (_longPress) _longPress->Kill();
    _longPress.reset();
    _pointer.PointerDown();
    // Without a screen clock no time passes: the touch stays a press.
    if (!_services->tweens) return;
    // The screen's clock times the press: a linear tween of the seconds held hands each frame's
    // share to the gesture.
    auto held = std::make_shared<double>(0);
    // The tween's setter can outlast the slot, so it holds a guarded pointer and tests it at each
    // frame.
    QPointer<PlayerFieldInlineAdvancementUI> self(this);
    _longPress = _services->tweens->To(
        [held] { return TweenValue(*held); },
        [held, self](const TweenValue& v) {
            // The tween gives the total time held, the gesture wants the time since the last
            // frame: going from 0.100 to 0.116 hands it 0.016.
            const double step = v.v[0] - *held;
            *held = v.v[0];
            if (self && self->_pointer.Frame(step)) self->ShowToolTip();
        },
        SlotPointer::kLongPress, SlotPointer::kLongPress);
    // End value and duration are the same number, so with a linear ease the value is the seconds
    // held. Any other ease would bend the time the gesture counts.
    _longPress->SetEase(Ease::Linear)->SetLink(this);
}

void PlayerFieldInlineAdvancementUI::OnPointerUp(bool isDrag) {
    // The timer stops before the gesture is asked, so no later frame can turn a finished touch
    // into a long press.
    if (_longPress) _longPress->Kill();
    _longPress.reset();
    // A long press that fired has shown the tooltip: its release presses nothing.
    if (!_pointer.PointerUp(isDrag)) return;
    // The parent is one kind of card or the other, so at most one of these two calls is made.
    if (PlayerDeckCard* card = Card()) card->OnPressed();
    if (PlayerDiscardCard* card = DiscardCard()) card->OnPressed();
}

// Sends a token to the seat's button and adds the points only when it lands. What the landing
// needs is captured by value or by pointer, not read from the slot, which may show another
// Advancement by then. The game state is held by a plain pointer and has to outlive the flight.
void PlayerFieldInlineAdvancementUI::PlayGainFinalVPVFX(SwitchPlayerButton* target, int playerIdx, GameState& gameState,
                                                        bool delta) {
    const kt::Advancement* adv = Advancement();
    // Only a net count of exactly zero is left out; a negative one flies too.
    if (!adv || adv->Data().Resources.NetFinalVP() == 0) return;
    ++_finalVPFlights;
    emit tooltipChanged();
    QPointer<SwitchPlayerButton> button(target);
    GameState* gs = &gameState;
    const kt::AdvancementRef ref = *AdvancementRef;
    auto landed = [button, playerIdx, gs, ref, delta] {
        // The turn may have moved on while the token flew: then nothing counts.
        if (!button || gs->Turn.PlayerIdx != playerIdx) return;
        // The Advancement is looked up again on landing, so the points are those that hold then,
        // not those at take-off.
        const kt::Advancement& a = ref.GetAdvancement(gs->GetAdvancementIndex());
        const int shown = a.Data().Resources.NetFinalVP();
        if (!a.IsLeader()) {
            button->AddFinalVPFromCard(ePCard::Advancement, a.ID, shown);
        } else if (delta) {
            // With `delta` only the difference between the two sides of the leader counts: with
            // Data() at 5 and UpgradedLeaderData() at 2 the button gets 3.
            button->AddFinalVPFromCard(ePCard::Advancement, a.ID, shown - a.UpgradedLeaderData().Resources.NetFinalVP());
        } else {
            // Without `delta` a leader's points are not added as a card's: they go to
            // UpdateVPCount together with the player's blue tokens.
            button->UpdateVPCount(gs->Players[static_cast<std::size_t>(playerIdx)].BlueVPTokens(), shown);
        }
    };
    // Flights that are over are dropped before a new one is added, so the list does not grow with
    // each gain.
    std::erase_if(_flights, [](const TweenPtr& f) { return !f || !f->IsActive(); });
    // A null result means the points have landed already, and there is no flight to keep.
    if (TweenPtr f = Fly(_services->tweens, this, kFinalVPFlight, std::move(landed))) _flights.push_back(std::move(f));
}

void PlayerFieldInlineLeaderUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) {
    PlayerFieldInlineAdvancementUI::Init(adv, gameState, overrideFade, clanIdx);
    // Coloured last, when the base has taken the new Advancement.
    ColourLeaderUpgradeCost(clanIdx);
}

void PlayerFieldInlineLeaderUI::SetUpgradeAffordable(bool affordable) { SetLeaderUpgradeAffordable(affordable); }

// ---- deck cards ----------------------------------------------------------------------------

namespace {

// The slot views of the board's deck cards.
DeckCardUI::SlotFactory FieldSlotFactory(const CardViewServices& services, const FieldCardServices& field) {
    // The lambda refers to both service objects without copying them, so they must outlive the
    // card that makes slots with it. `p` becomes the slot's parent, and by it the slot later finds
    // its card.
    return [&services, &field](bool leader, QObject* p) -> AInlineAdvancementUI* {
        if (leader) return new PlayerFieldInlineLeaderUI(services, field, p);
        return new PlayerFieldInlineAdvancementUI(services, field, false, p);
    };
}

}  // namespace

PlayerDeckCard::PlayerDeckCard(const CardViewServices& services, const FieldCardServices& field, QObject* parent)
    : DeckCardUI(services, parent,
                 FieldSlotFactory(services, field)),
      _field(&field),
      _glow(new GlowImage(services.tweens, this)) {}

PlayerDeckCard::~PlayerDeckCard() {
    for (TweenPtr* t : {&_cardFade, &_flight})
        if (*t) (*t)->Kill();
}

// The card already has its place in the field. It is drawn away from it by `from` and the offset
// runs back to zero. With no clock or no duration the offset is cleared at once and the routine
// ends without waiting.
Routine PlayerDeckCard::AnimateToFieldRoutine(QPointF from, double duration) {
    if (_flight) _flight->Kill();
    _flight.reset();
    if (!_services->tweens || duration <= 0) {
        setRootOffset({});
        co_return;
    }
    // The tween is given only an end value, so the start has to be in the property before it is
    // made.
    setRootOffset(from);
    // Linked to the card: a card freed mid-flight ends the wait instead of holding it.
    TweenPtr flight = _services->tweens->Property(this, "rootOffset", QPointF(), duration);
    flight->SetLink(this);
    // The member lets a later call, Init or the destructor kill the flight. The routine waits on
    // its own copy, so resetting the member does not pull the tween from under it.
    _flight = flight;
    co_await flight;
}

void PlayerDeckCard::Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) {
    DeckCardUI::Init(card, cardIndex, owningPlayerIdx, gameState);
    SetCardBackImageInactive();
    // The owner's clan is read after the base Init, which takes the new card and owner.
    const KTPlayerSpriteData& clan = _services->Clans().GetPlayerSpriteData(OwnerClan());
    _glow->Init(card.ID, clan.GlowBaseColour, clan.GlowMiddleColour, clan.GlowOuterColour, 0);
    _glow->FadeTo(0, 0);
    // A pooled widget comes back as it was at rest.
    for (TweenPtr* t : {&_cardFade, &_flight})
        if (*t) (*t)->Kill();
    // Set only after the tweens are killed, or a running one would write over the rest values. The
    // fields are written directly, and the one signal at the end reports them together.
    _cardOpacity = 1;
    _rootOffset = {};
    InPurchaseState = false;
    _swipe.EndDrag();
    _dragging = false;
    emit widgetChanged();
}

bool PlayerDeckCard::HighlightUsableAdvancements(Player& player, GameState& gameState) {
    const bool usable = DeckCardUI::HighlightUsableAdvancements(player, gameState);
    // After the base has marked the usable slots, a leader whose Advancement is not active has its
    // upgrade shown as not affordable. The returned answer stays the base's.
    for (const auto& [key, view] : Slots())
        if (auto* leader = qobject_cast<PlayerFieldInlineLeaderUI*>(view); leader && leader->Advancement())
            if (!leader->Advancement()->Active) leader->SetUpgradeAffordable(false);
    return usable;
}

void PlayerDeckCard::SetOnDeck(bool onDeck) {
    OnDeck = onDeck;
    emit widgetChanged();
}

void PlayerDeckCard::SetInPurchaseState(bool inPurchase) {
    InPurchaseState = inPurchase;
    emit widgetChanged();
}

void PlayerDeckCard::ShowCardBack() {
    SetCardBackImageActive();
}

void PlayerDeckCard::HideCardBack() { SetCardBackImageInactive(); }

int PlayerDeckCard::shownSlots() const {
    return static_cast<int>(std::count_if(Slots().begin(), Slots().end(), [](const auto& s) { return s.second->shown(); }));
}

std::vector<PlayerFieldInlineAdvancementUI*> PlayerDeckCard::FieldSlots() const {
    std::vector<PlayerFieldInlineAdvancementUI*> out;
    // Keeps the order of Slots(), which settles ties when PlayTokens sorts by level.
    for (const auto& [key, view] : Slots())
        if (auto* slot = qobject_cast<PlayerFieldInlineAdvancementUI*>(view)) out.push_back(slot);
    return out;
}

void PlayerDeckCard::FadeCard(double to, double duration) {
    // Two fades at once would write the opacity in turns, so the newest one replaces the one
    // before.
    if (_cardFade) _cardFade->Kill();
    _cardFade.reset();
    if (!_services->tweens || duration <= 0) {
        setCardOpacity(to);
        return;
    }
    _cardFade = _services->tweens->Property(this, "cardOpacity", to, duration);
    _cardFade->SetLink(this);
}

void PlayerDeckCard::HighlightAsTarget(bool valid) {
    if (valid) {
        _glow->FadeTo(1, 0.4);
        // Fades up to full as well, since an earlier call may have dimmed the card to half as no
        // valid target.
        FadeCard(1, 0.2);
    } else {
        _glow->FadeTo(0, 0.3);
        FadeCard(0.5, 0.3);
    }
}

void PlayerDeckCard::StopHighlight() {
    _glow->FadeTo(0, 0.3);
    FadeCard(1, 0.2);
}

void PlayerDeckCard::ActivateAdvancements(bool instantFade) {
    for (const auto& [key, view] : Slots())
        if (const kt::Advancement* adv = view->Advancement()) view->SetActivated(adv->Active, instantFade);
    const kt::Card& card = Card();
    // Both absent counts as the same ability.
    const void* top = card.TopVerticalAbility();
    // Compared by address: two abilities with equal content in different objects would not count
    // as the same.
    const void* main = card.ActiveMainVerticalAbility();
    GetVerticalAbilityUI()->SetActivated(top == main);
}

// Shares a card's resources among its slots, highest level first. Each slot is told what is left,
// then its own resources are taken off for the next. With 4 Growth in all, a level 3 slot of 2 and
// a level 1 slot of 1, the first is told 4 and the second 2.
void PlayerDeckCard::PlayTokens(Currency remaining,
                                const std::function<void(PlayerFieldInlineAdvancementUI&, const Currency&)>& play) {
    std::vector<PlayerFieldInlineAdvancementUI*> sleeved = FieldSlots();
    auto level = [](const PlayerFieldInlineAdvancementUI* s) {
        const kt::Advancement* a = s->Advancement();
        // An empty slot sorts as level 0, and the loop below passes over it.
        return a ? a->Data().Level : 0;
    };
    // Stable, so slots of equal level launch in the card's own order each time.
    std::stable_sort(sleeved.begin(), sleeved.end(), [&](auto* a, auto* b) { return level(a) > level(b); });
    for (PlayerFieldInlineAdvancementUI* slot : sleeved) {
        const kt::Advancement* adv = slot->Advancement();
        if (!adv) continue;
        play(*slot, remaining);
        remaining = remaining - adv->Data().Resources;
    }
}

void PlayerDeckCard::PlayOnDeckVFX() {
    if (!OnDeck || !_gameState) return;
    Player& owner = _gameState->Players[static_cast<std::size_t>(OwningPlayerIdx)];
    const kt::Card& card = Card();
    // The card's own resources plus what being on deck adds for this owner; the slots draw on this
    // one total.
    const Currency remaining = card.Resources() + card.GetOnDeckBonuses(owner.GetCardResourceModifier(CardRef), owner, *_gameState);
    PlayTokens(remaining, [](PlayerFieldInlineAdvancementUI& s, const Currency& r) { s.PlayOnDeckVFX(r); });
}

// Unlike the on-deck effect this does not ask whether the card is on deck, and its bonuses take
// the owner's whole field into account.
void PlayerDeckCard::PlayHarvestVFX(double delay) {
    if (!_gameState) return;
    Player& owner = _gameState->Players[static_cast<std::size_t>(OwningPlayerIdx)];
    const kt::Card& card = Card();
    const Currency remaining = card.Resources() + card.GetOnHarvestBonuses(owner.GetCardResourceModifier(CardRef),
                                                                           owner.Field, owner, *_gameState);
    PlayTokens(remaining, [delay](PlayerFieldInlineAdvancementUI& s, const Currency& r) { s.PlayHarvestVFX(r, delay); });
}

void PlayerDeckCard::PlayAddToFieldVFX() {
    for (auto* slot : FieldSlots())
        if (slot->IsUsed()) slot->PlayAddToFieldVFX();
}

void PlayerDeckCard::PlayDiscardVFX() {
    for (auto* slot : FieldSlots())
        if (slot->IsUsed()) slot->PlayDiscardVFX();
}

void PlayerDeckCard::OnPointerDown(QPointF screenPos) {
    // In a row the scroll view has the gesture; the press is told apart when it ends.
    if (_inScroll) return;
    _swipe.PointerDown(screenPos);
}

void PlayerDeckCard::OnPointerUp() {
    // Only a purchase target is pressed by this release; in other states the widget calls
    // OnPressed itself.
    if (InPurchaseState) OnPressed();
}

void PlayerDeckCard::OnPressed() {
    // Set while a row is being scrolled, so the release that ends the scroll does not press the
    // card.
    if (_dragging) return;
    if (_field->input) _field->input->DeckCardPressed(OwningPlayerIdx, CardRef.ID);
}

void PlayerDeckCard::OnBeginDrag(QPointF screenPos, QPointF worldPos) {
    // A swipe needs both the card on deck and the swipe mode. Any other drag only matters in a
    // scrolled row, where it cancels the press.
    if (!OnDeck || !_field->modes.swipe) {
        if (_inScroll) _dragging = true;
        return;
    }
    _swipe.BeginDrag(screenPos, worldPos.x());
}

void PlayerDeckCard::OnDrag(QPointF worldPos) {
    // The order of the tests counts: the swipe follows the pointer even with no input attached,
    // but not for a card off the deck. The push is sent when Drag answers true.
    if (OnDeck && _swipe.Drag(worldPos.x()) && _field->input) _field->input->SwipePushCard(OwningPlayerIdx);
}

void PlayerDeckCard::OnEndDrag() {
    // Clears both kinds of drag, whichever of them OnBeginDrag started.
    _swipe.EndDrag();
    _dragging = false;
}

PlayerDiscardCard::PlayerDiscardCard(const CardViewServices& services, const FieldCardServices& field, QObject* parent)
    : DeckCardUI(services, parent,
                 FieldSlotFactory(services, field)),
      _field(&field) {}

void PlayerDiscardCard::OnPressed() {
    if (_field->input) _field->input->DeckCardPressed(OwningPlayerIdx, CardRef.ID);
}

// ---- Tarn cards ----------------------------------------------------------------------------

PlayerTarnCard::PlayerTarnCard(const CardViewServices& services, const FieldCardServices& field, QObject* parent)
    : TarnCardUI(services, parent), _cards(&services), _field(&field), _glow(new GlowImage(services.tweens, this)) {}

PlayerTarnCard::~PlayerTarnCard() {
    for (TweenPtr* t : {&_cardFade, &_flight})
        if (*t) (*t)->Kill();
}

void PlayerTarnCard::Init(kt::TarnCardRef card, GameState& gameState, int clanIdx) {
    TarnCardUI::Init(card, gameState, clanIdx);
    const KTPlayerSpriteData& clan = _cards->Clans().GetPlayerSpriteData(clanIdx);
    _glow->Init(card.ID, clan.GlowBaseColour, clan.GlowMiddleColour, clan.GlowOuterColour, 0);
    _glow->FadeTo(0, 0);
    IsHighlightedUsable = false;
    emit widgetChanged();
}

void PlayerTarnCard::OnCardClicked() {
    if (_field->input) _field->input->ViewTarnCard(this, true);
}

// The unnamed second argument has no effect; the glow takes 0.3 seconds either way.
void PlayerTarnCard::SetUsable(bool isUsable, bool) {
    _glow->FadeTo(isUsable ? 1 : 0, 0.3);
    IsHighlightedUsable = isUsable;
    emit widgetChanged();
}

void PlayerTarnCard::ToggleCardFade(bool isFaded, bool instantToggle) {
    if (_cardFade) _cardFade->Kill();
    _cardFade.reset();
    // Despite the name nothing is toggled: `isFaded` is the state wanted, so two calls with true
    // both leave the card at 0.5.
    const double to = isFaded ? 0.5 : 1;
    if (instantToggle || !_cards->tweens) {
        setCardOpacity(to);
        return;
    }
    _cardFade = _cards->tweens->Property(this, "cardOpacity", to, 0.3);
    _cardFade->SetLink(this);
}

void PlayerTarnCard::PlayGainFinalVPVFX(SwitchPlayerButton* target, int playerIdx, GameState& gameState) {
    const TarnCard* tarn = Tarn();
    // Here a negative count is left out as well as zero.
    if (!tarn || tarn->Data().NetFinalVP() <= 0) return;
    ++_finalVPFlights;
    emit widgetChanged();
    QPointer<SwitchPlayerButton> button(target);
    GameState* gs = &gameState;
    const kt::TarnCardRef ref = *TarnCardRef;
    // The amount is fixed at take-off; on landing only the turn and the ownership are checked
    // again.
    const int amount = tarn->Data().NetFinalVP();
    if (_flight) _flight->Kill();
    _flight = Fly(_cards->tweens, this, PlayerFieldInlineAdvancementUI::kFinalVPFlight, [button, playerIdx, gs, ref, amount] {
        if (!button || gs->Turn.PlayerIdx != playerIdx) return;
        const auto& owned = gs->Players[static_cast<std::size_t>(playerIdx)].TarnCards;
        // A card returned to the market while its token flew counts for nobody.
        if (std::none_of(owned.begin(), owned.end(), [&](const kt::TarnCardRef& t) { return t.ID == ref.ID; })) return;
        button->AddFinalVPFromCard(ePCard::TarnCard, ref.ID, amount);
    });
}

// ---- the item ------------------------------------------------------------------------------

FieldCardWidget::FieldCardWidget(QQuickItem* parent) : FieldCardPicture(parent) {
    // Each new view needs its own wires, so they are made over whenever it changes.
    connect(this, &FieldCardPicture::viewChanged, this, &FieldCardWidget::Rewatch);
}

void FieldCardWidget::Register() {
    qmlRegisterType<FieldCardWidget>("KessaTarn.Board", 1, 0, "FieldCardWidget");
}

namespace {
// The startup macro builds an identifier from the function's name, which a class-qualified name
// would not allow, hence this plain function.
void RegisterFieldCardItems() { FieldCardWidget::Register(); }
}  // namespace
// Qt calls it while the application object is being constructed, so the type is known before QML
// loaded after that asks for it.
Q_COREAPP_STARTUP_FUNCTION(RegisterFieldCardItems)

void FieldCardWidget::setInScrollView(bool s) {
    // Kept here as well as on the card, because Rewatch hands it to a card that arrives later.
    _inScroll = s;
    if (PlayerDeckCard* card = Deck()) card->SetInScrollView(s);
    emit worldUnitChanged();
}

PlayerDeckCard* FieldCardWidget::Deck() const { return qobject_cast<PlayerDeckCard*>(view()); }

PlayerFieldInlineAdvancementUI* FieldCardWidget::SlotAt(QPointF at) const {
    // The first slot whose rectangle holds the point ends the search. The result is null off the
    // slots, and also for a slot that is not one of the field's own.
    for (const auto& placed : PlacedSlots())
        if (placed.rect.contains(at)) return qobject_cast<PlayerFieldInlineAdvancementUI*>(placed.slot);
    return nullptr;
}

// A slot's tooltip is the screen's card zoom of its Advancement.
void FieldCardWidget::Rewatch() {
    // These wires belong to the view before; left in place they would go on reporting its slots.
    for (const auto& c : _tooltipWires) disconnect(c);
    _tooltipWires.clear();
    if (PlayerDeckCard* card = Deck()) card->SetInScrollView(_inScroll);
    auto* deck = qobject_cast<DeckCardUI*>(view());
    // A view that is no deck card, such as a Tarn card, has no slots to watch and leaves the row
    // count as it was.
    if (!deck) return;
    auto wire = [this, deck] {
        for (const auto& c : _tooltipWires) disconnect(c);
        _tooltipWires.clear();
        UpdateRows();
        for (const auto& [key, view] : deck->Slots()) {
            // A slot's change can show or hide it, and the card's height follows from the number
            // shown.
            _tooltipWires.push_back(connect(view, &AInlineAdvancementUI::changed, this, &FieldCardWidget::UpdateRows));
            auto* slot = qobject_cast<PlayerFieldInlineAdvancementUI*>(view);
            if (!slot) continue;
            _tooltipWires.push_back(connect(slot, &PlayerFieldInlineAdvancementUI::tooltipChanged, this, [this, slot] {
                QQmlContext* context = qmlContext(this);
                // Looked up at each signal, so a screen without a card zoom simply shows no
                // tooltip.
                auto* zoom = context ? qobject_cast<CardZoom*>(context->contextProperty(QStringLiteral("cardZoom")).value<QObject*>()) : nullptr;
                const kt::Advancement* adv = slot->Advancement();
                if (!zoom || !adv) return;
                const QString design = QString::fromStdString(adv->Data().ObjectName);
                // A hover shows the card while the pointer rests; a long press pins it until
                // the player taps the enlarged copy.
                if (slot->tooltipShown() && !slot->HoverTracking()) {
                    // Only asked for when another design, or none, is up, since toggling the same
                    // one is not meant to open it.
                    if (zoom->Design() != design) zoom->toggle(design);
                } else {
                    // Hiding goes this way too, after a long press as after a hover, with false as
                    // the second argument.
                    zoom->hover(design, slot->tooltipShown());
                }
            }));
        }
    };
    wire();
    // A changed slot list needs wires to the new slots. Rewatch drops this connection along with
    // the others and makes it again.
    _tooltipWires.push_back(connect(deck, &DeckCardUI::slotsChanged, this, [this] { Rewatch(); }));
}

// The card is as tall as its shown slots need.
void FieldCardWidget::UpdateRows() {
    auto* deck = qobject_cast<DeckCardUI*>(view());
    if (!deck) return;
    int shown = 0;
    for (const auto& [key, slot] : deck->Slots()) shown += slot->shown();
    // Two shown slots of three give 2 rows; a card with none shown still keeps 1.
    setSlotRows(std::max(1, shown));
}

void FieldCardWidget::Hover(QPointF at) {
    // The vertical ability's band has a tooltip of its own while the pointer rests on it.
    auto* deck = qobject_cast<DeckCardUI*>(view());
    const bool overVertical = deck && VerticalBand().contains(at);
    // The ability hears of the pointer only when it crosses the band's edge, not at every move
    // inside it.
    if (deck && overVertical != _overVertical) {
        _overVertical = overVertical;
        if (overVertical) deck->GetVerticalAbilityUI()->pointerEntered();
        else deck->GetVerticalAbilityUI()->pointerExited();
    }
    PlayerFieldInlineAdvancementUI* under = SlotAt(at);
    // The old slot is told before the new one, so its tooltip is closed before the next opens.
    // Between slots, `under` is null and the old slot hears that the pointer is over nothing.
    if (_hovered && _hovered != under) _hovered->OnPointerOver(under, under != nullptr);
    if (under && under != _hovered) under->OnPointerEnter();
    _hovered = under;
}

void FieldCardWidget::hoverEnterEvent(QHoverEvent* event) { Hover(event->position()); }
void FieldCardWidget::hoverMoveEvent(QHoverEvent* event) { Hover(event->position()); }
void FieldCardWidget::hoverLeaveEvent(QHoverEvent*) {
    // Off the card the pointer rests on something else of the board.
    if (_hovered) _hovered->OnPointerOver(nullptr, true);
    _hovered = nullptr;
}

void FieldCardWidget::mousePressEvent(QMouseEvent* event) {
    _pressed = true;
    _dragged = false;
    _pressAt = event->position();
    if (PlayerDeckCard* card = Deck()) card->OnPointerDown(event->scenePosition());
    _pressedSlot = SlotAt(_pressAt);
    if (_pressedSlot) _pressedSlot->OnPointerDown();
    // An accepted press makes this item the one that gets the moves and the release.
    event->accept();
}

void FieldCardWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed) return;
    PlayerDeckCard* card = Deck();
    // The distance is the sum of both axes: with a drag distance of 10, a move of 6 across and 4
    // down is enough. Once a drag, the gesture stays one, even if the pointer comes back.
    if (!_dragged && (event->position() - _pressAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
        _dragged = true;
        if (card) card->OnBeginDrag(event->scenePosition(), World(event->position()));
    }
    // The move that starts the drag also counts as its first step.
    if (_dragged && card) card->OnDrag(World(event->position()));
}

void FieldCardWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!_pressed) return;
    // Release and ungrab both end a press; whichever comes second finds this false and does
    // nothing.
    _pressed = false;
    PlayerDeckCard* card = Deck();
    if (_pressedSlot) {
        // A slot gets its release after a drag too, with the flag set, so it can stop its timer
        // without pressing.
        _pressedSlot->OnPointerUp(_dragged);
    } else if (!_dragged) {
        // Away from the slots the card's face is its button; a purchase target presses itself
        // on release.
        if (card && card->InPurchaseState) card->OnPointerUp();
        else if (card) card->OnPressed();
        else if (auto* discard = qobject_cast<PlayerDiscardCard*>(view())) discard->OnPressed();
    }
    // The drag is closed last: a press that comes through the slot must still find the card marked
    // as dragged.
    if (_dragged && card) card->OnEndDrag();
    _pressedSlot = nullptr;
    event->accept();
}

void FieldCardWidget::mouseUngrabEvent() {
    // The row's scroll view took the gesture: it was a drag, and it is over.
    if (!_pressed) return;
    _pressed = false;
    // Passing true marks the touch as a drag, so losing the pointer never presses the card.
    if (_pressedSlot) _pressedSlot->OnPointerUp(true);
    _pressedSlot = nullptr;
    if (PlayerDeckCard* card = Deck()) card->OnEndDrag();
}

void FieldCardWidget::itemChange(ItemChange change, const ItemChangeData& value) {
    FieldCardPicture::itemChange(change, value);
    // An item hidden or disabled during a press may never see the release, so the press is ended
    // here; without one the call does nothing.
    if ((change == ItemVisibleHasChanged && !value.boolValue) || (change == ItemEnabledHasChanged && !value.boolValue))
        mouseUngrabEvent();
}

}  // namespace kt
