// The actions that use a card's ability during a turn, the evocation of the amulet and the answer
// that turns the mana token. Each invocation counts once per turn for the thing invoked.

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "rules/advancement_ability.h"
#include "rules/amulet_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"

namespace kt {

// An invocation is checked, recorded for the turn and run as an ability behaviour, and then the
// usable cards are refreshed. CurrentTurnInvocations holds the uses under the ref of the thing
// used: the Advancement, the Tarn card or, for a vertical ability, the card that carries it.
// Temporary abilities have a table of their own, so using one leaves the card's vertical use
// untouched. Evoking the amulet records no use here, and turning the mana token changes the
// amulet's state directly.
Routine GameController::HandleInvokeAdvancement(InvokeAdvancementAction& invoke) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(invoke.PlayerIdx);
    if (!player || !CanInvokeAdvancement(gs, invoke)) co_return;
    Advancement& adv = gs.GetAdvancementIndex().Get(invoke.AdvancementID);
    // The refs here and below are dereferenced untested, so CanInvokeAdvancement must have refused
    // an Advancement that the player does not hold.
    const AdvancementRef ref = *player->FindRef(adv);
    // The use is recorded before the ability is awaited. A declined answer gives a use back by
    // removing it from this table, and recording it afterwards would overwrite that.
    player->CurrentTurnInvocations.Set(ref, 1);
    Card& card = player->FindCardRef(ref)->GetCard(gs.GetCardIndex());
    co_await adv.Data().Behaviour().Invoke(AbilityCall(gs, *player, *_uiDelegate, *this), adv, card);
    co_await _uiDelegate->UpdateUsableCards();
}

Routine GameController::HandleInvokeVertical(InvokeVerticalAdvancementAction& invoke) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(invoke.PlayerIdx);
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!player || !advs.Contains(invoke.AdvancementID)) co_return;
    Advancement& adv = advs.Get(invoke.AdvancementID);
    CardIndex& cards = gs.GetCardIndex();
    // A card carries the ability if this very Advancement object is among its ability sources; an
    // equal design on another card does not count.
    auto carries = [&](CardRef r) {
        for (const Advancement* a : r.GetCard(cards).AllAbilitiesSources())
            if (a == &adv) return true;
        return false;
    };
    std::optional<CardRef> target;
    // The first field card that carries the ability and has not used it is taken. If two cards
    // carry it, the first request uses one, the second uses the other and a third finds no target.
    for (CardRef r : player->Field) {
        if (carries(r) && !player->HasInvoked(r)) {
            target = r;
            break;
        }
    }
    // The card on deck is a fallback for when the field offers nothing, and its availability is
    // tested before it is dereferenced.
    if (!target && player->OnDeckAvailable() && carries(*player->OnDeck) &&
        !player->HasInvoked(*player->OnDeck))
        target = *player->OnDeck;
    if (!target) co_return;
    // The card is the key, not the Advancement, so a card has one vertical use per turn. The use
    // counts even if the test below then keeps the ability from running.
    player->CurrentTurnInvocations.Set(*target, 1);
    const AdvancementAbilityBehaviour& ability = adv.Data().VerticalBehaviour();
    if (adv.Active && ability.CanEverBeManuallyInvoked)
        co_await ability.Invoke(AbilityCall(gs, *player, *_uiDelegate, *this), adv,
                                target->GetCard(cards));
    co_await _uiDelegate->UpdateUsableCards();
}

Routine GameController::HandleInvokeTempAbility(InvokeTempAbilityAction& invoke) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(invoke.PlayerIdx);
    CardIndex& cards = gs.GetCardIndex();
    if (!player || !cards.Contains(invoke.CardID())) co_return;
    Card& card = cards.Get(invoke.CardID());
    const std::optional<CardRef> ref = player->FindRef(card);
    if (!ref || player->HasInvokedTempAbility(*ref)) co_return;
    // The temporary ability is optional and holds two pointers, so all three are tested before the
    // call.
    if (const auto& temp = card.TempAbility(); temp && temp->Ability && temp->Source &&
                                               temp->Ability->CanEverBeManuallyInvoked)
        co_await temp->Ability->Invoke(AbilityCall(gs, *player, *_uiDelegate, *this), *temp->Source,
                                       card);
    player->CurrentTurnTempAbilityInvocations.Set(*ref, 1);
    co_await _uiDelegate->UpdateUsableCards();
}

Routine GameController::HandleInvokeTarnCard(InvokeTarnCardAction& invoke) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(invoke.PlayerIdx);
    if (!player || !CanInvokeTarnCard(gs, invoke)) co_return;
    TarnCard& tarn = gs.GetTarnCardIndex().Get(invoke.TCardID);
    // FindRef is dereferenced at once, which relies on CanInvokeTarnCard having confirmed that the
    // seat holds the card.
    player->CurrentTurnInvocations.Set(*player->FindRef(tarn), 1);
    co_await tarn.Data().Behaviour().Invoke(AbilityCall(gs, *player, *_uiDelegate, *this), tarn);
    co_await _uiDelegate->UpdateUsableCards();
}

Routine GameController::HandleEvokeAmulet(EvokeAmuletAction& action) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(action.PlayerIdx);
    if (!player || !CanEvokeAmulet(gs, action)) co_return;
    Amulet* amulet = player->Amulet();
    co_await amulet->Behaviour().Evoke(AbilityCall(gs, *player, *_uiDelegate, *this), *amulet);
    co_await _uiDelegate->UpdateCurrency(action.PlayerIdx);
    co_await _uiDelegate->UpdateUsableCards();
}

Routine GameController::HandleDecisionFlipManaToken(DecisionManaTokenAction& decision) {
    Player* player = SeatPlayer(decision.PlayerIdx);
    if (!player) co_return;
    Amulet* amulet = player->Amulet();
    if (!amulet) co_return;
    const auto newState = static_cast<Amulet::AmuletState>(decision.NewState);
    // A repeated answer stops here, so turning the token back twice cannot add its mana twice.
    if (amulet->State == newState) co_return;
    const bool manaToken = !_persistentState->Config->EnableAmulets();
    // With amulets off the answers only turn the token back to active.
    if (manaToken && newState != Amulet::AmuletState::Active) co_return;
    // The number was cast to the enum without a range check; this list keeps other values out of
    // the state.
    if (newState != Amulet::AmuletState::Used && newState != Amulet::AmuletState::Active &&
        newState != Amulet::AmuletState::Using)
        co_return;
    // Turning a token back from Using adds 1 mana that belongs to no card; from Used nothing is
    // added. This must precede the assignment below, which overwrites the old state.
    if (amulet->State == Amulet::AmuletState::Using && manaToken)
        player->AddCardResourceModifier(CardRef::Null, Currency::Zero.With(&Currency::Mana, 1));
    amulet->State = newState;
    co_await _uiDelegate->UpdateCurrency(decision.PlayerIdx);
    co_await _uiDelegate->UpdateUsableCards();
}

}  // namespace kt
