// The planting push and the three purchases of the harvest phase. A purchase is checked first
// (controller/legality.h: phase, seat, ids, the market, the payment, the limits; the opponents
// ask the same checks) and changes the state completely before its first yield; an action that
// fails its check is skipped without any change.

#include <algorithm>

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "rules/contracts/ui_delegate.h"
#include "rules/save_versions.h"

namespace kt {

// A purchase appends its payment to CurrentTurnTransactions, moves the bought thing to the seat or
// flips the leader, and then applies the mana token rule. The rule must follow the payment because
// it compares the turn's spent mana with the player's evaluated mana: with amulets off, 5 spent of
// 5 turns an Active token to Using, while 4 of 5 leaves it alone. Display calls come next, and the
// effects of buying an Advancement or a Tarn card run last. The planting push stands apart: it
// pushes for the seat whose turn it is and may queue a marker for its end.
void GameController::ApplyManaTokenRule(Player& player) {
    if (_persistentState->Config->EnableAmulets()) return;
    Amulet* amulet = player.Amulet();
    if (!amulet || amulet->State != Amulet::AmuletState::Active) return;
    const int32_t spent = CurrencyExtensions::Sum(player.CurrentTurnTransactions).Mana;
    if (spent == player.GetEvaluatedResources(*_gameState).Mana)
        amulet->State = Amulet::AmuletState::Using;
}

Routine GameController::HandlePlantingPush(PlantingPushStartMarker& push) {
    GameState& gs = *_gameState;
    Player* player = SeatPlayer(push.PlayerIdx);
    // A push outside the planting phase or by another seat changes nothing, but passing the phase
    // is enabled all the same, as after a push that went through.
    if (gs.Turn.Phase != Turn::ePhase::Planting || !player || push.PlayerIdx != gs.Turn.PlayerIdx) {
        _uiDelegate->EnablePassPhase();
        co_return;
    }
    co_await player->Push(*_uiDelegate, gs, *this);
    bool recordEnd = false;
    if (!IsNetwork()) {
        // Outside network games the end marker is queued if the log is empty at this point, after
        // the push has finished.
        recordEnd = _log->IsEmpty();
    } else if (!gs.Preloading) {
        // In a network game a local human seat records the end of its own push. A seat that is
        // also a local AI fails that half and can qualify through the second one, which covers a
        // disconnected player handled here and also needs an empty log. While preloading, neither
        // applies.
        recordEnd = (IsLocalHuman(push.PlayerIdx) && !IsLocalAI(push.PlayerIdx)) ||
                    (ShouldProcessDisconnectedRemotePlayer(push.PlayerIdx) && _log->IsEmpty());
    }
    if (recordEnd) EnqueueAction(std::make_shared<PlantingPushEndMarker>(push.PlayerIdx));
    _uiDelegate->EnablePushing();
    _uiDelegate->EnablePassPhase();
}

Routine GameController::HandlePurchaseAdvancement(PurchaseAdvancementAction& purch) {
    GameState& gs = *_gameState;
    // The lookups below are not tested again; they rest on this check having accepted the seat and
    // both ids.
    if (!CanPurchaseAdvancement(gs, purch)) co_return;
    const int32_t seat = purch.PlayerIdx;
    Player* player = SeatPlayer(seat);
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    Card& card = cards.Get(purch.TargetCardID);
    Advancement& adv = advs.Get(purch.AdvancementID);
    const AdvancementRef advRef(adv);
    // The price depends on the card as well as the Advancement, so it is worked out before the
    // insertion changes the card.
    const int32_t price = AdvancementPrice(card, adv);

    player->CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, price),
                                                 Transaction::ePCardType::Advancement);
    const auto count = static_cast<int32_t>(card.AdvancementRefs().size());
    card.InsertAdvancement(std::clamp(purch.IndexInCard, 0, count), advRef, advs);
    // The place is searched for after the insertion, so duplicates follow where the Advancement
    // really is: a request for index 9 on a card with two gives position 2.
    int32_t position = 0;
    for (const AdvancementRef& r : card.AdvancementRefs()) {
        if (r == advRef) break;
        ++position;
    }
    for (CardRef other : player->Field) {
        if (other.ID == card.ID) continue;
        Card& o = other.GetCard(cards);
        // The link may run either way, since the bought-for card can be the duplicate or the
        // duplicated one. Both must receive the Advancement to stay alike.
        if (o.DuplicateOf == card.ID || card.DuplicateOf == o.ID) {
            const auto n = static_cast<int32_t>(o.AdvancementRefs().size());
            o.InsertAdvancement(std::min(position, n), advRef, advs);
        }
    }
    gs.Commons.Take(advRef);
    ApplyManaTokenRule(*player);

    co_await _uiDelegate->GiveAdvancement(seat, card, advRef);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    const AdvancementData& data = adv.Data();
    // The flag saves a call for behaviours without a purchase effect. The card's ref is looked up
    // now, after the waits above, and becomes Null if the player has no ref for it.
    if (data.Behaviour().HasWhenBoughtFunction)
        co_await data.Behaviour().WhenBought(AbilityCall(gs, seat, *_uiDelegate, *this), adv,
                                             player->FindRef(card).value_or(CardRef::Null));
    if (data.VerticalBehaviour().HasWhenBoughtFunction)
        co_await data.VerticalBehaviour().WhenBought(AbilityCall(gs, seat, *_uiDelegate, *this),
                                                     adv,
                                                     player->FindRef(card).value_or(CardRef::Null));
}

Routine GameController::HandlePurchaseTarnCard(PurchaseTarnCardAction& purch) {
    GameState& gs = *_gameState;
    // The check is split in two because the payment may still be replaced below; this half covers
    // the offer and the next one the payment.
    if (!IsTarnPurchaseOffered(gs, purch)) co_return;
    const int32_t seat = purch.PlayerIdx;
    Player* player = SeatPlayer(seat);
    TarnCard& tarn = gs.GetTarnCardIndex().Get(purch.TarnCardID);
    const TarnCardRef ref(tarn);
    // For the save versions that ask for it, the recorded payment is replaced by one computed from
    // the resources available now. It has to happen before the payment check, so that the check
    // judges the payment that will be used.
    if (save_versions::TarnPaymentWorkedOutOnReplay(SaveVersion()))
        purch.Transaction = tarn.CreatePurchaseTransaction(AvailableResources(*player, gs));
    if (!IsTarnPaymentAccepted(gs, purch)) co_return;
    // The payment is copied out of the action, and the transaction stored below is built anew from
    // it with the Tarn card type.
    const Currency payment = purch.Transaction->GetCurrency();
    const TarnCardData& data = tarn.Data();

    player->CurrentTurnTransactions.emplace_back(payment, Transaction::ePCardType::TarnCard);
    player->TarnCards.push_back(ref);
    gs.TarnCommons.Take(ref);
    ApplyManaTokenRule(*player);

    co_await _uiDelegate->GiveTarn(seat, ref);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    co_await data.Behaviour().WhenBought(AbilityCall(gs, seat, *_uiDelegate, *this), tarn);
}

Routine GameController::HandleUpgradeLeader(UpgradeLeaderAction& purch) {
    GameState& gs = *_gameState;
    if (!CanUpgradeLeader(gs, purch)) co_return;
    const int32_t seat = purch.PlayerIdx;
    Player* player = SeatPlayer(seat);
    Card& card = gs.GetCardIndex().Get(purch.TargetCardID);
    Advancement* leader = LeaderRef(purch.LeaderID).GetLeader(gs.GetAdvancementIndex());
    const LeaderRef leaderRef(purch.LeaderID);
    const std::optional<CardRef> fieldRef = FieldRefOf(*player, card.ID);
    // The alternative cost is taken as the action gives it, so the check above must have ensured
    // that it is present. Otherwise the price is the leader's cost in mana: cost 4 gives a
    // transaction of 4 mana and nothing else.
    const Transaction payment =
        purch.UseAltCost ? *purch.AltCostTransaction
                         : Transaction(Currency::Zero.With(&Currency::Mana, leader->Data().Cost),
                                       Transaction::ePCardType::Advancement);
    player->CurrentTurnTransactions.push_back(payment);
    // The leader's resources are credited to its card as a modifier. Both they and the cost are
    // read before the flip below.
    player->AddCardResourceModifier(*fieldRef, leader->Data().Resources);
    // This is a toggle, so applying the same action a second time would turn the leader back.
    leader->SetUpgraded(!leader->Upgraded());
    // The rebuild depends on the save version, so that a game saved under the other rule keeps its
    // ability list when replayed.
    if (save_versions::UpgradedLeaderLeavesAbilityList(SaveVersion())) card.UpdateAllAbilities();
    ApplyManaTokenRule(*player);

    co_await _uiDelegate->UpgradeLeader(seat, card, leaderRef);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
}

}  // namespace kt
