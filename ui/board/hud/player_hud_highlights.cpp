// How the HUD's cards look without moving: usable cards and the edge indicators that point at
// the ones scrolled out of view, the targets of an advancement being bought, the spoil effect,
// the discard phase's unfading, and the highlights and rectangles the tutorial points at.

#include "ui/board/hud/player_hud.h"  // first: the rules' headers before Qt's

#include "controller/actions.h"
#include "controller/legality.h"
#include "rules/transaction.h"

#include <QQuickItem>
#include <algorithm>
#include <cmath>

namespace kt {

namespace {

// Seconds an edge indicator takes to fade in or out, passed by FadeEdge to its tween.
constexpr double kEdgeFade = 0.3;
// Below this horizontal speed a list's scroll is stopped dead and its indicators left alone.
constexpr double kFastScroll = 8;

}  // namespace

// ---- usable cards and the edge indicators ------------------------------------------------------

void PlayerHUD::UpdateUsableCards() {
    Player* p = ThePlayer();
    // Without a game or a player the lists, buttons and indicators keep their last look.
    if (!_gameState || !p) return;
    bool field = false;
    // The highlight call stands left of the || so that it runs for each card. With the operands
    // swapped, the first usable card would short-circuit the rest and leave their highlights
    // stale.
    for (QObject* o : _field->ActiveViews())
        field = static_cast<DeckCardUI*>(o)->HighlightUsableAdvancements(*p, *_gameState) || field;
    bool tarns = false;
    for (QObject* o : _tarns->ActiveViews()) {
        auto* v = static_cast<TarnCardUI*>(o);
        bool usable = false;
        if (v->TarnCardRef) usable = IsUsable(*v->TarnCardRef, *p, *_gameState);
        tarns = tarns || usable;
        // The glow is the Tarn row's record of being usable. UpdateEdgeIndicators reads it back
        // from the row, so this loop has to run before the indicators are refreshed below.
        _tarns->ChangeLook(v, [usable](HUDCardLook& l) { l.glow = usable ? 1 : 0; });
    }
    _fieldButton->SetHighlighted(field);
    _tarnsButton->SetHighlighted(tarns);
    // The last argument is the left slot of the list's pair in _edge: 0 and 1 belong to the field,
    // 2 and 3 to the Tarns.
    UpdateEdgeIndicators(_field, _fieldGeometry, _fieldScroll, 0);
    UpdateEdgeIndicators(_tarns, _tarnGeometry, _tarnScroll, 2);
}

// Stores the sizes without refreshing the indicators; the new sizes count from the next fast
// scroll or UpdateUsableCards.
void PlayerHUD::SetFieldGeometry(double viewportWidth, double cardWidth, double spacing) {
    _fieldGeometry = {viewportWidth, cardWidth, spacing};
}

void PlayerHUD::SetTarnGeometry(double viewportWidth, double cardWidth, double spacing) {
    _tarnGeometry = {viewportWidth, cardWidth, spacing};
}

// Takes the position as a share of the scroll range, 0 to 1. A slow event's position is dropped:
// at velocity -5 the stop signal goes out and _fieldScroll keeps its value, at -12 the new
// position is stored and the indicators follow.
void PlayerHUD::OnFieldScroll(double newPos, double velocity) {
    if (std::abs(velocity) < kFastScroll) {
        ++_scrollStops[0];
        emit stopFieldScroll();
        return;
    }
    setFieldScroll(newPos);
    UpdateEdgeIndicators(_field, _fieldGeometry, _fieldScroll, 0);
}

void PlayerHUD::OnTarnsScroll(double newPos, double velocity) {
    if (std::abs(velocity) < kFastScroll) {
        ++_scrollStops[1];
        emit stopTarnScroll();
        return;
    }
    setTarnScroll(newPos);
    UpdateEdgeIndicators(_tarns, _tarnGeometry, _tarnScroll, 2);
}

// Gives the content position a wheel turn should lead to, without moving anything. One notch down
// (-120) from 300 asks for 480; with content 1000 wide, a viewport of 600 and a margin of 20, the
// range is -20 to 400, so the result is 400.
double PlayerHUD::RowWheelTarget(double contentX, double contentWidth, double viewportWidth, double leftMargin,
                                 double wheelDelta) {
    constexpr double kNotch = 120, kNotchPixels = 180;
    const double low = -leftMargin;
    // A row narrower than its viewport would put the upper bound below the lower one, for which
    // std::clamp is undefined. The max makes both bounds equal, and such a row stays at its left
    // margin.
    const double high = std::max(low, contentWidth - viewportWidth);
    // Turned down (or right), the row moves on to the cards that follow.
    return std::clamp(contentX - wheelDelta / kNotch * kNotchPixels, low, high);
}

// Turns a pixel offset into the 0 to 1 position the scroll handlers expect: offset 150 in content
// 1000 wide behind a viewport of 400 is 150 / 600 = 0.25. A row that fits has no range and reports
// 0 instead of dividing by it. Sections other than 0 and 1 are ignored.
void PlayerHUD::OnRowScroll(int section, double contentX, double contentWidth, double viewportWidth, double velocity) {
    const double range = contentWidth - viewportWidth;
    const double pos = range > 0 ? std::clamp(contentX / range, 0.0, 1.0) : 0.0;
    if (section == 0) OnFieldScroll(pos, velocity);
    if (section == 1) OnTarnsScroll(pos, velocity);
}

void PlayerHUD::SetRowGeometry(int section, double viewportWidth, double cardWidth, double spacing) {
    if (section == 0) SetFieldGeometry(viewportWidth, cardWidth, spacing);
    if (section == 1) SetTarnGeometry(viewportWidth, cardWidth, spacing);
}

void PlayerHUD::FadeEdge(int which, bool on) {
    const auto i = static_cast<std::size_t>(which);
    static constexpr const char* kProperty[] = {"fieldUsableLeft", "fieldUsableRight",
                                                "tarnUsableLeft", "tarnUsableRight"};
    // The previous fade goes first, or two tweens would write the same property.
    if (_edgeTweens[i]) _edgeTweens[i]->Kill();
    _edgeTweens[i].reset();
    // The lit flag goes up as the fade-in starts but comes down at the end of a fade-out, so an
    // indicator counts as lit for as long as it can still be seen.
    if (on) _edgeLit[i] = true;
    const double to = on ? 1 : 0;
    if (!_shown || !_services.cards.tweens) {
        _edge[i] = to;
        _edgeLit[i] = on;
        emit changed();
        return;
    }
    auto fade = _services.cards.tweens->Property(this, kProperty[i], to, kEdgeFade);
    fade->SetEase(Ease::OutSine);
    // The completion can outlive the HUD, so it holds a guarded pointer rather than a bare this.
    QPointer<PlayerHUD> self(this);
    // An indicator is switched off once its fade-out has run to the end.
    if (!on)
        fade->OnComplete([self, i] {
            if (self) self->_edgeLit[i] = false;
        });
    _edgeTweens[i] = fade;
}

// Decides which edges have a usable card beyond them; it reads nothing but its arguments. Take
// five cards 100 wide, 10 apart, in a viewport of 300. At scroll 0 the last card's centre is 490,
// past the edge, and 0 < 4/4 lights the right. At scroll 1 the row has moved by 240, the first
// card's centre is -190, and 1 < 0 fails, so it lights the left.
std::pair<bool, bool> PlayerHUD::EdgeLights(const std::vector<bool>& usable, const ListGeometry& g,
                                            double scroll) {
    const std::size_t n = usable.size();
    // A card's place in the viewport: its centre along the content, less the part scrolled past.
    const double pitch = g.card + g.spacing;
    // The empty case is taken apart because n is unsigned: n - 1 would wrap round to a huge
    // number.
    const double content = n == 0 ? 0 : n * g.card + (n - 1) * g.spacing;
    const double scrolled = std::max(0.0, content - g.viewport) * scroll;
    bool left = false, right = false;
    for (std::size_t i = 0; i < n && !(left && right); ++i) {
        if (!usable[i]) continue;
        const double centre = i * pitch + g.card / 2 - scrolled;
        // A card counts as in view while its centre is, edges included, so a card cut off by less
        // than half needs no indicator.
        if (centre >= 0 && centre <= g.viewport) continue;
        // The side comes from comparing the scroll with the card's share of the row, i / (n - 1).
        // The n > 1 test keeps a single card from dividing by zero.
        const bool onRight = n > 1 && scroll < static_cast<double>(i) / static_cast<double>(n - 1);
        if (onRight)
            right = true;
        else
            left = true;
    }
    return {left, right};
}

void PlayerHUD::UpdateEdgeIndicators(HUDCardList* list, const ListGeometry& g, double scroll,
                                     int first) {
    // Both sides start to go out, and those still needed are lit again below. FadeEdge kills the
    // fade-out it replaces, so a side that stays lit does not lose its flag to the earlier fade.
    FadeEdge(first, false);
    FadeEdge(first + 1, false);
    std::vector<bool> usable;
    // Rows on their way out are not among the active views, so the indices handed to EdgeLights
    // count the staying cards alone. Field cards answer for themselves, Tarn cards through their
    // row's glow.
    for (QObject* v : list->ActiveViews())
        usable.push_back(list == _field ? static_cast<DeckCardUI*>(v)->IsHighlightedUsable()
                                        : list->LookAt(list->RowOf(v)).glow > 0);
    const auto [left, right] = EdgeLights(usable, g, scroll);
    if (left) FadeEdge(first, true);
    if (right) FadeEdge(first + 1, true);
}

// ---- advancement targets -----------------------------------------------------------------------

namespace {

// What the turn's transactions leave of the player's evaluated resources. Targets are judged
// against this rest, not against the full amount.
Currency LeftToSpend(Player& p, GameState& gs) {
    return p.GetEvaluatedResources(gs) - CurrencyExtensions::Sum(p.CurrentTurnTransactions);
}

}  // namespace

// Marks each field card as a valid or invalid target and changes nothing else: clicks and the
// chosen target stay as they were, unlike in FilterValidTargetCards.
void PlayerHUD::HighlightValidFieldCards(const Advancement& advancement) {
    Player* p = ThePlayer();
    if (!_gameState || !p) return;
    const Currency r = LeftToSpend(*p, *_gameState);
    const int32_t adv = AdvancementRef(advancement).ID;
    for (QObject* o : _field->ActiveViews()) {
        const bool valid = CanPurchaseAdvancementGiven(
            *_gameState,
            PurchaseAdvancementAction(_seat, adv, static_cast<DeckCardUI*>(o)->CardRef.ID, 0), r);
        _field->ChangeLook(o, [valid](HUDCardLook& l) { l.validTarget = valid; });
        // The row's look is set for any view; the card's own highlight exists on PlayerDeckCard
        // alone, so other views are passed over.
        if (auto* card = qobject_cast<PlayerDeckCard*>(o)) card->HighlightAsTarget(valid);
    }
}

void PlayerHUD::StopFieldHighlight() {
    for (QObject* o : _field->ActiveViews()) {
        _field->ChangeLook(o, [](HUDCardLook& l) { l.validTarget = false; });
        if (auto* card = qobject_cast<PlayerDeckCard*>(o)) card->StopHighlight();
    }
}

// Besides marking targets, this blocks clicks on invalid cards, puts each card in its purchase
// state and preselects the first valid card in row order.
void PlayerHUD::FilterValidTargetCards(const Advancement& advancement) {
    Player* p = ThePlayer();
    if (!_gameState || !p) return;
    const Currency r = LeftToSpend(*p, *_gameState);
    const int32_t adv = AdvancementRef(advancement).ID;
    // -1 stands for no valid card yet, which relies on real card ids not being negative.
    int32_t first = -1;
    for (QObject* o : _field->ActiveViews()) {
        const int32_t id = static_cast<DeckCardUI*>(o)->CardRef.ID;
        const bool valid = CanPurchaseAdvancementGiven(
            *_gameState, PurchaseAdvancementAction(_seat, adv, id, 0), r);
        _field->ChangeLook(o, [valid](HUDCardLook& l) {
            l.validTarget = valid;
            l.interactable = valid;
            l.inPurchaseState = true;
        });
        if (auto* card = qobject_cast<PlayerDeckCard*>(o)) card->HighlightAsTarget(valid);
        if (valid && first < 0) first = id;
    }
    // No valid target leaves the selection where it was.
    if (first >= 0) _purchaseTarget = first;
    emit changed();
}

// Locks the field's navigation on top of the filter. ExitPurchaseAdvancementState has to follow,
// as it undoes both through RemoveFieldCardFilter.
void PlayerHUD::EnterPurchaseAdvancementState(const Advancement& advancement) {
    FilterValidTargetCards(advancement);
    _fieldNavLocked = true;
    emit changed();
}

void PlayerHUD::RemoveFieldCardFilter() {
    for (QObject* o : _field->ActiveViews()) {
        _field->ChangeLook(o, [](HUDCardLook& l) {
            l.validTarget = false;
            l.interactable = true;
            l.inPurchaseState = false;
        });
        if (auto* card = qobject_cast<PlayerDeckCard*>(o)) card->StopHighlight();
    }
    _fieldNavLocked = false;
    _purchaseTarget = -1;
    emit changed();
}

void PlayerHUD::ExitPurchaseAdvancementState() {
    RemoveFieldCardFilter();
}

// ---- spoil effect and unfading ------------------------------------------------------------------

void PlayerHUD::SetSpoilEffectShown(bool shown) {
    _spoilShown = shown;
    if (_spoilGlowTween) _spoilGlowTween->Kill();
    if (_spoiledTween) _spoiledTween->Kill();
    _spoilGlowTween.reset();
    _spoiledTween.reset();
    const double y = shown ? 6.6 : -45;
    if (!_shown || !_services.cards.tweens) {
        _spoilGlow = shown ? 1 : 0;
        _spoiledY = y;
        emit changed();
        return;
    }
    // Showing starts the glow from 0 even if it was partly up, so a repeated call plays the whole
    // fade again.
    if (shown) _spoilGlow = 0;
    _spoilGlowTween = _services.cards.tweens->Property(this, "spoilGlow", shown ? 1.0 : 0.0, 0.5);
    _spoilGlowTween->SetEase(Ease::OutSine);
    _spoiledTween = _services.cards.tweens->Property(this, "spoiledMessageY", y, 0.3);
    emit changed();
}

void PlayerHUD::UnfadeFieldCards() {
    for (QObject* o : _field->ActiveViews()) {
        auto* v = static_cast<DeckCardUI*>(o);
        // Counted per card and on a shown HUD alone: three active cards raise the counter by
        // three, a hidden HUD leaves it unchanged.
        if (_shown) ++_discardEffects;
        v->StopAdvancementHighlight();
        v->RemoveTemporaryAbility();
    }
    emit changed();
}

// Ends the highlights without raising the effect counter or touching temporary abilities, and
// takes in the on-deck card too while it is shown.
void PlayerHUD::UnfadeAllCardsNoVFX() {
    for (QObject* o : _field->ActiveViews())
        static_cast<DeckCardUI*>(o)->StopAdvancementHighlight();
    if (_onDeckShown) _onDeck->StopAdvancementHighlight();
}

// The advancement is not looked at: the whole card is unfaded, along with the related copies
// GetFieldCards finds.
void PlayerHUD::UnfadeFieldAdvancement(CardRef card, AdvancementRef) {
    for (DeckCardUI* v : GetFieldCards(card)) v->StopAdvancementHighlight();
}

void PlayerHUD::ResetModifiedCards() {
    for (QObject* o : _field->ActiveViews()) {
        auto* v = static_cast<DeckCardUI*>(o);
        if (v->HasCurrencyModifier) v->RemoveTemporaryResourceModifier();
    }
}

// Lifts the fade that AddNewTarnCard puts on a fresh Tarn card.
void PlayerHUD::UnfadeTarnCards() {
    for (QObject* o : _tarns->ActiveViews())
        _tarns->ChangeLook(o, [](HUDCardLook& l) { l.faded = false; });
}

// ---- tutorial hooks
// -------------------------------------------------------------------------------

void PlayerHUD::ToggleFieldButtonHighlight(bool on) {
    _fieldButton->ToggleTutorialHighlight(on);
}
void PlayerHUD::ToggleTarnsButtonHighlight(bool on) {
    _tarnsButton->ToggleTutorialHighlight(on);
}
void PlayerHUD::ToggleDiscardPileButtonHighlight(bool on) {
    _discardButton->ToggleTutorialHighlight(on);
}
void PlayerHUD::TogglePushButtonHighlight(bool on) {
    _push->ToggleTutorialHighlight(on);
}

void PlayerHUD::ToggleVPPoolTutorialHighlight(bool on) {
    Fade(_tutorialFade[0], "vpPoolTutorialHighlight", on ? 1 : 0, on ? 0.7 : 0.3, Ease::OutQuad);
}

// Uses the same glow and fade slot as ToFieldAnimation, which raises the glow when the player has
// run out of cards; the later of the two calls decides.
void PlayerHUD::TogglePassButtonHighlight(bool on) {
    Fade(_endPhaseGlowFade, "endPhaseGlow", on ? 1 : 0, on ? 0.7 : 0.3, Ease::OutQuad);
}

// The pulse and the fade-out share one slot, so switching off acts on the running pulse rather
// than beside it.
void PlayerHUD::ToggleTurnPhaseHighlight(bool on) {
    if (on)
        _tutorialFade[1].Pulse(_services.cards.tweens, this, "turnPhaseHighlight", 0.6, 0.5,
                               _shown);
    else
        Fade(_tutorialFade[1], "turnPhaseHighlight", 0, 0.3, Ease::OutQuad);
}

void PlayerHUD::ToggleDecayAmountHighlight(bool on) {
    if (on)
        _tutorialFade[2].Pulse(_services.cards.tweens, this, "decayAmountHighlight", 0.6, 0.5,
                               _shown);
    else
        Fade(_tutorialFade[2], "decayAmountHighlight", 0, 0.3, Ease::OutQuad);
}

void PlayerHUD::ScrollToEndOfField() {
    ScrollField(1, 0.5);
}

namespace {

// Down the item tree: a repeater's items are children of its parent item, not of the repeater.
QQuickItem* FindPart(QQuickItem* item, QLatin1String name) {
    // Depth first, an item before its children, so the first match in tree order wins when a name
    // occurs twice.
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindPart(child, name)) return found;
    return nullptr;
}

}  // namespace

// Returns null before there is a layout or when no item has the name, so callers have to check.
QQuickItem* PlayerHUD::LayoutPart(const char* objectName) const {
    return _layout ? FindPart(_layout, QLatin1String(objectName)) : nullptr;
}

QPointF PlayerHUD::GetFieldScrollScale() const {
    QQuickItem* field = LayoutPart("fieldScroll");
    // An item has one scale for both axes. Without the field item the answer is 1, which leaves
    // sizes unchanged.
    return field ? QPointF(field->scale(), field->scale()) : QPointF(1, 1);
}

}  // namespace kt
