/*
 * Keeps a deck card's views in step with the rules. Init stores the card reference, the card index
 * and the game, then fills the slot views and the vertical ability; the other methods read the
 * card afresh through those handles, so an Init must come first. InitForDeckBrowser drops the
 * game, and the methods that need one then return early or fall back to neutral values.
 * Advancements reach their views through KeyOf and GetAdvancementUI, while modifiers go to a slot
 * picked by a search that also moves SelectedSlot. Changes to the shown content end in
 * contentChanged.
 */
#include "ui/cards/views/deck_card.h"

#include <QCoreApplication>

#include "engine/log.h"
#include "rules/indices.h"
#include "rules/player.h"
#include "rules/transaction.h"
#include "ui/cards/views/field_card_picture.h"

namespace kt {

namespace {
// The QML of a deck card draws it with the picture item: known before any of it is loaded.
void RegisterDeckCardItems() { FieldCardPicture::Register(); }
}  // namespace
// Qt calls the function while the application object is being constructed.
Q_COREAPP_STARTUP_FUNCTION(RegisterDeckCardItems)

ADeckCardUI::ADeckCardUI(const CardViewServices& services, QObject* parent)
    : QObject(parent), _services(&services), _verticalAbilityUI(new VerticalAbilityUI(services, this)) {}

// Before an Init there is no index, and callers get the Null card rather than a failure.
const Card& ADeckCardUI::Card() const { return _index ? CardRef.GetCard(*_index) : Card::Null(); }

// Clan 0 is the answer whenever the owner can't be told: no game (as in the deck browser), no
// config, an index outside the seats, or an empty seat.
int ADeckCardUI::OwnerClan() const {
    if (!_gameState || !_gameState->Config) return 0;
    const auto& seats = _gameState->Config->Players;
    if (OwningPlayerIdx < 0 || OwningPlayerIdx >= static_cast<int>(seats.size()) || !seats[static_cast<std::size_t>(OwningPlayerIdx)])
        return 0;
    return seats[static_cast<std::size_t>(OwningPlayerIdx)]->ClanIdx;
}

// The pointer leads into the game state's own player list, so it must not be kept beyond that
// game. It is null without a game or for an index out of range.
Player* ADeckCardUI::Owner() const {
    if (!_gameState || OwningPlayerIdx < 0 || OwningPlayerIdx >= _gameState->NumPlayers()) return nullptr;
    return &_gameState->Players[static_cast<std::size_t>(OwningPlayerIdx)];
}

namespace {

// The reference of the card's Advancement that is `source`, if the card holds it.
std::optional<AdvancementRef> RefOf(const Card& card, const Advancement* source) {
    if (!source) return std::nullopt;
    // Matched by ID, not by address, because a reference carries only the ID.
    for (const auto& ref : card.AdvancementRefs())
        if (ref.ID == source->ID) return ref;
    return std::nullopt;
}

// AllAbilities and AllAbilitiesSources are read as parallel lists: the source of ability i is
// entry i. An ability the card does not list gives null.
const Advancement* SourceOf(const Card& card, const AdvancementAbilityBehaviour* ability) {
    const auto& all = card.AllAbilities();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == ability) return card.AllAbilitiesSources()[i];
    return nullptr;
}

// Null is accepted: dynamic_cast turns it into null, and the answer is false, as for an ability
// that is not a vertical one.
bool HasFunctions(const AdvancementAbilityBehaviour* ability) {
    const auto* v = dynamic_cast<const VerticalAdvancementAbilityBehaviour*>(ability);
    return v && v->HasFunctions;
}

}  // namespace

// Picks among three cases: no active ability (the last Advancement with vertical functions stands
// in), an active ability from the card's own Advancements, or one lent to it. Without a game it
// returns at once and the view keeps what it had.
void ADeckCardUI::UpdateVerticalAbility() {
    if (!_gameState || !_index) return;
    const kt::Card& card = Card();
    const KTPlayerSpriteData& clan = _services->Clans().GetPlayerSpriteData(OwnerClan());
    Player* player = Owner();
    auto& vertical = *_verticalAbilityUI;
    if (!card.ActiveVerticalAbility()) {
        const auto& advs = card.Advancements();
        // Counts down with an unsigned index: the test comes before the decrement, so three
        // Advancements are visited as 2, 1, 0 and an empty list is never entered. The latest
        // Advancement with functions wins.
        for (std::size_t i = advs.size(); i-- > 0;)
            if (advs[i]->Data().VerticalBehaviour().HasFunctions) {
                // The index found in Advancements is used in AdvancementRefs, so both lists must
                // keep the same order.
                vertical.Init(card.AdvancementRefs()[i], *_gameState, player, clan);
                return;
            }
        vertical.Clear();
        return;
    }
    const Advancement* source = SourceOf(card, card.ActiveVerticalAbility());
    if (auto ref = RefOf(card, source)) {
        vertical.Init(*ref, *_gameState, player, clan);
        return;
    }
    // Lent by another card for the turn.
    const auto& temp = card.TempAbility();
    // The active ability is neither the card's own nor the lent one, so the view is left as it is.
    if (!temp || card.ActiveVerticalAbility() != temp->Ability) return;
    const AdvancementAbilityBehaviour* main = card.ActiveMainVerticalAbility();
    // With a working main ability the card shows both: Init puts up the main one first, and the
    // lent one is then added to it. Otherwise the lent ability takes the whole place and is marked
    // temporary.
    if (main && HasFunctions(main)) {
        const Advancement* mainSource = SourceOf(card, main);
        if (mainSource) vertical.Init(AdvancementRef(mainSource->ID), *_gameState, player, clan);
        vertical.AddTemporaryVerticalAbility(AdvancementRef(temp->Source->ID));
    } else {
        vertical.Init(AdvancementRef(temp->Source->ID), *_gameState, player, clan);
        vertical.SetTemporary();
    }
}

void ADeckCardUI::SetTopVerticalAbilityVisible(bool visible) {
    // Going back means working out the normal choice again from the game state; nothing was saved
    // when the top ability was put up.
    if (!visible) {
        UpdateVerticalAbility();
        return;
    }
    if (!_gameState || !Card().TopVerticalAbility()) return;
    const kt::Card& card = Card();
    const auto& advs = card.Advancements();
    for (std::size_t i = advs.size(); i-- > 0;)
        if (advs[i]->Data().VerticalBehaviour().HasFunctions) {
            _verticalAbilityUI->Init(card.AdvancementRefs()[i], *_gameState, Owner(),
                                     _services->Clans().GetPlayerSpriteData(OwnerClan()));
            _verticalAbilityUI->SetShown(true);
            return;
        }
}

DeckCardUI::DeckCardUI(const CardViewServices& services, QObject* parent, SlotFactory factory)
    : ADeckCardUI(services, parent), _factory(std::move(factory)) {
    // An empty std::function counts as false, so leaving the factory out selects the standard
    // views. The lambda holds the services by reference, so they must outlive this card.
    if (!_factory)
        _factory = [&services](bool leader, QObject* p) -> AInlineAdvancementUI* {
            return new InlineAdvancementUI(services, leader, p);
        };
}

QList<QObject*> DeckCardUI::slotViews() const {
    QList<QObject*> out;
    for (const auto& [key, view] : _slots) out.push_back(view);
    return out;
}

// A missing key gives null without a log entry, so it suits probing; GetAdvancementUI is the
// variant that reports it.
AInlineAdvancementUI* DeckCardUI::SlotView(eSlot key) const {
    for (const auto& [k, view] : _slots)
        if (k == key) return view;
    return nullptr;
}

// A leader is filed under All whatever its own Slot says. Without a game the reference can't be
// resolved and the key is None.
eSlot DeckCardUI::KeyOf(AdvancementRef ref) const {
    if (!_gameState) return eSlot::None;
    const Advancement& adv = ref.GetAdvancement(_gameState->GetAdvancementIndex());
    return adv.IsLeader() ? eSlot::All : adv.Slot();
}

AInlineAdvancementUI* DeckCardUI::GetAdvancementUI(AdvancementRef advRef) const {
    const eSlot key = KeyOf(advRef);
    AInlineAdvancementUI* view = SlotView(key);
    if (!view) Log::Error("The card template has no slot guide for " + std::string(SlotName(key)));
    return view;
}

void DeckCardUI::Init(kt::CardRef card, const CardIndex* cardIndex, int owningPlayerIdx, GameState& gameState) {
    NotifyBatch batch(this);
    CardRef = card;
    _gameState = &gameState;
    // Must be set before Card() is called below: without an index that gives the Null card, and
    // the sleeve would be chosen from its clan.
    _index = cardIndex ? cardIndex : &gameState.GetCardIndex();
    OwningPlayerIdx = owningPlayerIdx;
    SelectedSlot = eSlot::Upper;
    SetCardBackImageInactive();
    // The sleeve is the card's own clan, which may differ from its owner's.
    const KTPlayerSpriteData& own = _services->Clans().GetPlayerSpriteData(Card().ClanID);
    SetSleeveImage(own.CardSleeveSprite);
    SetCardBackImage(own.CardBackSprite);
    InitAdvancementSlots(card);
    // Called once here because the slots were filled with addedByPurchase false, which skips this
    // refresh for each Advancement.
    UpdateVerticalAbility();
    emit contentChanged();
}

void DeckCardUI::InitForDeckBrowser(kt::CardRef card, const AdvancementIndex& advIndex, const CardIndex& cardIndex) {
    CardRef = card;
    _index = &cardIndex;
    // Cleared before InitAdvancementSlots, which then only empties and places the slots. A game
    // left from an earlier Init would make it fill them from that game.
    _gameState = nullptr;
    OwningPlayerIdx = 0;
    SelectedSlot = eSlot::Upper;
    SetCardBackImageInactive();
    InitAdvancementSlots(card);
    // Without a game the slots resolve in the browsing index.
    for (const auto& ref : Card().AdvancementRefs()) {
        const Advancement& adv = ref.GetAdvancement(advIndex);
        // The key is worked out here because KeyOf gives None without a game.
        if (auto* view = SlotView(adv.IsLeader() ? eSlot::All : adv.Slot())) view->InitForDeckBrowser(ref, advIndex, false);
    }
}

void DeckCardUI::InitAdvancementSlots(kt::CardRef card) {
    bool made = false;
    for (const auto& [key, guide] : _services->looks->deckCardSlotGuides) {
        // Views are reused from one card to the next. With four guides the first Init makes four
        // views and emits slotsChanged once; a second Init with the same guides makes none and
        // emits nothing.
        if (auto* view = SlotView(key)) {
            view->Clear();
            view->MoveTo(guide);
            continue;
        }
        auto* view = _factory(key == eSlot::All, this);
        view->MoveTo(guide);
        view->SetShown(false);
        _slots.emplace_back(key, view);
        made = true;
    }
    if (made) emit slotsChanged();
    if (!_gameState) return;
    for (const auto& ref : card.GetCard(*_index).AdvancementRefs()) AddAdvancement(ref, false);
}

void DeckCardUI::AddAdvancement(AdvancementRef advancement, bool addedByPurchase) {
    if (!_gameState) return;
    auto* view = GetAdvancementUI(advancement);
    if (!view) return;
    view->Init(advancement, *_gameState, false, OwnerClan());
    const Advancement& adv = advancement.GetAdvancement(_gameState->GetAdvancementIndex());
    if (adv.IsLeader()) view->UpdateLeaderBorderSprite(adv.Upgraded());
    // A purchased Advancement may bring a vertical ability of its own, so the choice is made
    // again.
    if (addedByPurchase) UpdateVerticalAbility();
    emit contentChanged();
}

void DeckCardUI::RemoveAdvancement(AdvancementRef advancement) {
    auto* view = GetAdvancementUI(advancement);
    if (!view) return;
    // Copied before Clear, so that the restore below does not depend on what Clear leaves in the
    // view.
    const auto previous = view->PreviousAdvancementRef;
    view->Clear();
    // An Advancement the removed one covered is shown again. The one removed is never restored,
    // even when the slot's memory still names it.
    if (previous && previous->ID != advancement.ID) {
        view->Init(*previous, *_gameState, false, OwnerClan());
    } else if (_gameState && _index) {
        // The slot's memory named the one removed (an eclipsable card was sleeved after it): show
        // what else of the card sits in that slot, if anything.
        const eSlot key = KeyOf(advancement);
        // Skipping the removed ID makes this work whether or not the card still lists it. With A
        // and B in one slot and A removed, B is put back.
        for (const auto& ref : Card().AdvancementRefs())
            if (ref.ID != advancement.ID && KeyOf(ref) == key) view->Init(ref, *_gameState, false, OwnerClan());
    }
    UpdateVerticalAbility();
    emit contentChanged();
}

TweenPtr DeckCardUI::UpgradeLeader(AdvancementRef leader) {
    auto* view = GetAdvancementUI(leader);
    // Null means no flip was started, so a caller that waits on the tween must check for it.
    if (!view || !_services->tweens) return nullptr;
    // A flip still under way is ended first, so two flips never turn the leader at once.
    if (_flip) _flip->Kill(true);
    // The swap runs later, from the tween; if the slot view is destroyed before then, the guard is
    // null and the swap does nothing.
    QPointer<AInlineAdvancementUI> guard(view);
    _flip = FlipOver(*_services->tweens, view, 0.05, [this, guard, leader] {
        if (!guard || !_gameState) return;
        guard->Clear();
        // The leader is read from the game at the moment of the swap, so its upgrade must be in
        // the game state by then for the new side to appear.
        guard->Init(leader, *_gameState, false, OwnerClan());
        guard->UpdateLeaderBorderSprite(leader.GetAdvancement(_gameState->GetAdvancementIndex()).Upgraded());
        emit contentChanged();
    });
    return _flip;
}

void DeckCardUI::InitTemporaryAbility(bool minimiseDescription) {
    if (!_gameState) return;
    const kt::Card& card = Card();
    const KTPlayerSpriteData& clan = _services->Clans().GetPlayerSpriteData(OwnerClan());
    if (const auto& temp = card.TempAbility()) {
        // A lent ability without a description has no text for a slot, so only the vertical
        // ability is refreshed. With text it goes to the vertical place on a card without
        // Advancements, and otherwise into the slot of the first one.
        if (temp->Source->Data().Behaviour().Description.empty()) {
            UpdateVerticalAbility();
        } else if (card.AdvancementRefs().empty()) {
            _verticalAbilityUI->InitTempFromInlineAdvancementAbility(AdvancementRef(temp->Source->ID), *_gameState, clan);
            _verticalAbilityUI->SetTemporary();
            // A modifier given earlier is added again here, since the vertical place now shows the
            // lent ability.
            if (HasCurrencyModifier) _verticalAbilityUI->AddTemporaryResource(_modifier);
        } else if (auto* view = GetAdvancementUI(card.AdvancementRefs()[0])) {
            view->AddInjectedAbility(*temp->Ability, minimiseDescription);
        }
    } else if (card.AdvancementRefs().empty() && HasCurrencyModifier) {
        _verticalAbilityUI->InitForTempResource(_modifier, *_gameState, clan);
    }
    emit contentChanged();
}

void DeckCardUI::RemoveTemporaryAbility() {
    // The choice is made from the game state, so the rules must have dropped the lent ability
    // first; while it is still the active one, it would be shown again.
    UpdateVerticalAbility();
    for (const auto& [key, view] : _slots) view->RemoveInjectedAbility();
    emit contentChanged();
}

// Takes the first used slot, in slot-guide order, whose Advancement is active. With
// checkSlotRequirement only SelectedSlot qualifies. The slot found becomes SelectedSlot, so a
// later checked call lands on the same view.
AInlineAdvancementUI* DeckCardUI::FindAvailableSlotForTemporaryResourceModifier(bool checkSlotRequirement) {
    for (const auto& [key, view] : _slots) {
        if (!view->IsUsed() || (checkSlotRequirement && key != SelectedSlot)) continue;
        const Advancement* adv = view->Advancement();
        if (!adv || !adv->Active) continue;
        SelectedSlot = key;
        return view;
    }
    return nullptr;
}

void DeckCardUI::InitTemporaryResourceModifier(const Currency& additionalCurrency, bool checkSlotRequirement) {
    if (additionalCurrency == Currency::Zero) return;
    HasCurrencyModifier = true;
    _modifier = additionalCurrency;
    if (auto* view = FindAvailableSlotForTemporaryResourceModifier(checkSlotRequirement)) {
        // Zero takes off what the view showed before, as in RemoveTemporaryResourceModifier, so
        // the new amount replaces the old one.
        view->UpdateUI(Currency::Zero);
        view->UpdateUI(additionalCurrency);
    }
    emit changed();
    emit contentChanged();
}

void DeckCardUI::AddTemporaryResourceModifier(const Currency& additionalCurrency, bool checkSlotRequirement) {
    if (additionalCurrency == Currency::Zero) return;
    HasCurrencyModifier = true;
    _modifier += additionalCurrency;
    // The view gets only the increase, while _modifier holds the total: 2 Mana from Init and then
    // 1 more make _modifier 3, and the view is passed 1.
    if (auto* view = FindAvailableSlotForTemporaryResourceModifier(checkSlotRequirement)) view->UpdateUI(additionalCurrency);
    emit changed();
    emit contentChanged();
}

void DeckCardUI::RemoveTemporaryResourceModifier() {
    HasCurrencyModifier = false;
    _modifier = Currency::Zero;
    // Every used slot is reset, not just SelectedSlot, because the selection may have moved
    // between modifiers.
    for (const auto& [key, view] : _slots)
        if (view->IsUsed()) view->UpdateUI(Currency::Zero);
    emit changed();
    emit contentChanged();
}

bool DeckCardUI::HighlightUsableAdvancements(Player& player, GameState& gameState) {
    bool result = false;
    for (const auto& [key, view] : _slots) {
        if (!view->IsUsed()) {
            view->SetUsable(false);
            continue;
        }
        const bool usable = IsUsable(*view->AdvancementRef, player, gameState, CardRef);
        view->SetUsable(usable);
        result = result || usable;
        const Advancement* adv = view->Advancement();
        if (auto* leaderUi = view->AsLeaderInfo(); leaderUi && adv && adv->IsLeader()) {
            // What this turn's transactions add up to is taken off first. With 7 Mana evaluated
            // and 3 in transactions, 4 are left: a cost of 4 passes the Mana test, while a cost of
            // 5 goes on to the alternative cost.
            const Currency available = player.GetEvaluatedResources(gameState) - CurrencyExtensions::Sum(player.CurrentTurnTransactions);
            if (available.Mana >= adv->Data().Cost) leaderUi->SetUpgradeAffordable(true);
            else if (!adv->CanAffordUpgradeAltCost(available)) leaderUi->SetUpgradeAffordable(false);
        }
    }
    if (_verticalAbilityUI->IsUsed()) {
        // A lent ability on show counts as usable without asking the rules.
        const bool usable = _verticalAbilityUI->TempAdvancementRef.has_value() || IsUsable(CardRef, player, gameState);
        _verticalAbilityUI->SetUsable(usable);
        result = result || usable;
    }
    _highlightedUsable = result;
    emit changed();
    return result;
}

void DeckCardUI::StopAdvancementHighlight() {
    for (const auto& [key, view] : _slots) view->SetUsable(false);
}

void DeckCardUI::ShowSlots(double duration) {
    for (const auto& [key, view] : _slots)
        if (view->IsUsed()) {
            // Slot views are made hidden, so they must be switched on before the timed Show.
            view->SetShown(true);
            view->Show(duration);
        }
}

void DeckCardUI::HideSlots(double duration) {
    for (const auto& [key, view] : _slots)
        if (view->IsUsed()) view->Hide(duration);
}

void DeckCardUI::FreeResources() {
    // The views are emptied but kept, ready for the next Init to reuse.
    for (const auto& [key, view] : _slots) view->Clear();
    emit contentChanged();
}

bool DeckCardUI::HasAdvancements() const {
    for (const auto& [key, view] : _slots)
        if (view->IsUsed()) return true;
    return false;
}

// The pointers are borrowed from the slot views' Advancements and come in slot-guide order, not in
// the order they were sleeved.
std::vector<const Advancement*> DeckCardUI::GetAllAdvancements() const {
    std::vector<const Advancement*> out;
    for (const auto& [key, view] : _slots)
        if (const auto* adv = view->IsUsed() ? view->Advancement() : nullptr) out.push_back(adv);
    return out;
}

void DeckCardUI::ToggleDisplayAdvancementDescriptions(bool toggle) {
    for (const auto& [key, view] : _slots)
        if (view->IsUsed()) view->ToggleShowDescription(toggle);
}

}  // namespace kt
