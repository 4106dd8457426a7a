/*
 * Shows and hides the zoomed deck card: the flight moves the card while its slots fade their texts
 * and a leader's art changes state. Show starts the flight and goes on into ShowFilled, which also
 * serves alone when the card is redrawn in place. Hide undoes both, and leaves the slots alone
 * when the card is not up.
 */
#include "ui/cards/market/field_card_info.h"

#include "rules/advancement.h"
#include "rules/card.h"

namespace kt {

void FieldCardInfoAdvancementUI::FadeText(double to, double duration) {
    // A Hide in the middle of a Show would otherwise leave two tweens writing textOpacity against
    // each other.
    if (_textFade) _textFade->Kill();
    _textFade = _services->tweens->Property(this, "textOpacity", to, duration);
    _textFade->SetEase(Ease::OutSine);
}

void FieldCardInfoAdvancementUI::TriggerCardVisualsAnimation(bool animate) {
    if (CardVisuals* art = Visuals())
        art->SetState(animate ? CardVisuals::CardVisualState::Zoomed : CardVisuals::CardVisualState::Large, false,
                      true);
}

void FieldCardInfoLeaderUI::Init(kt::AdvancementRef adv, GameState& gameState, bool overrideFade, int clanIdx) {
    FieldCardInfoAdvancementUI::Init(adv, gameState, overrideFade, clanIdx);
    ColourLeaderUpgradeCost(clanIdx);
}

void FieldCardInfoLeaderUI::SetUpgradeAffordable(bool affordable) { SetLeaderUpgradeAffordable(affordable); }

FieldCardInfoCard::FieldCardInfoCard(const CardViewServices& services, QObject* parent,
                                     const CardFlightServices* flight)
    : DeckCardUI(services, parent,
                 [&services](bool leader, QObject* p) -> AInlineAdvancementUI* {
                     // The factory holds services by reference, so services must outlive any use
                     // of it.
                     if (leader) return new FieldCardInfoLeaderUI(services, p);
                     return new FieldCardInfoAdvancementUI(services, false, p);
                 }),
      _root(new CardRoot(this)),
      _flight(*services.tweens, *_root, flight) {
    // Inactive from the start, so a Hide before the first Show skips the slots and the leader's
    // art.
    _root->setActive(false);
}

FieldCardInfoAdvancementUI* FieldCardInfoCard::LeaderSlot() const {
    if (!_gameState && !_index) return nullptr;
    const kt::Card& card = Card();
    if (card.Advancements().empty() || !card.Advancements()[0] || !card.Advancements()[0]->IsLeader()) return nullptr;
    // The cast gives null when the slot holds another kind of view, so callers test the result.
    return qobject_cast<FieldCardInfoAdvancementUI*>(SlotView(eSlot::All));
}

void FieldCardInfoCard::Show(CardRoot& targetRoot, double duration) {
    _flight.Show(targetRoot, std::nullopt, duration);
    ShowFilled(duration);
}

void FieldCardInfoCard::ShowFilled(double duration) {
    SetSleeveImageActive();
    SetCardBackImageInactive();
    ShowSlots(duration);
    if (FieldCardInfoAdvancementUI* leader = LeaderSlot()) leader->TriggerCardVisualsAnimation(true);
}

void FieldCardInfoCard::Hide(double duration) {
    if (_root->active())
        if (FieldCardInfoAdvancementUI* leader = LeaderSlot()) leader->TriggerCardVisualsAnimation(false);
    if (_root->active()) HideSlots(duration);
    _flight.HideDeckCard(duration);
}

}  // namespace kt
