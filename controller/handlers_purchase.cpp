// The planting push and the three purchases of the harvest phase. A purchase is checked first
// (phase, seat, ids, the market, the payment, the limits) and changes the state completely before
// its first yield; an action that fails a check is skipped without any change.

#include <algorithm>

#include "controller/game_controller.h"
#include "controller/handler_checks.h"
#include "rules/advancement_ability.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_ability.h"
#include "rules/tarn_card.h"
#include "ui/delegate/contract/ui_delegate.h"

namespace kt {

Currency AvailableResources(Player& player, GameState& gs) {
    return player.GetEvaluatedResources(gs) - CurrencyExtensions::Sum(player.CurrentTurnTransactions);
}

bool IsPayable(const Currency& payment, const Currency& available) {
    return payment >= Currency::Zero && payment <= available;
}

bool InAdvancementMarket(const Commons& commons, AdvancementRef ref) {
    if (commons.Level1Advancements.Contains(ref) || commons.Level2Advancements.Contains(ref) ||
        commons.Level3Advancements.Contains(ref))
        return true;
    return std::find(commons.FertileSoils.begin(), commons.FertileSoils.end(), ref) !=
           commons.FertileSoils.end();
}

bool InTarnMarket(const TarnCommons& tarns, TarnCardRef ref) {
    return tarns.Level1TarnCards.Contains(ref) || tarns.Level2TarnCards.Contains(ref);
}

std::optional<CardRef> FieldRefOf(const Player& player, int32_t cardId) {
    for (CardRef r : player.Field)
        if (r.ID == cardId) return r;
    return std::nullopt;
}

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
    if (gs.Turn.Phase != Turn::ePhase::Planting || !player || push.PlayerIdx != gs.Turn.PlayerIdx) {
        _uiDelegate->EnablePassPhase();
        co_return;
    }
    co_await player->Push(*_uiDelegate, gs, *this);
    bool recordEnd = false;
    if (!IsNetwork()) {
        recordEnd = _log->IsEmpty();
    } else if (!gs.Preloading) {
        recordEnd = (IsLocalHuman(push.PlayerIdx) && !IsLocalAI(push.PlayerIdx)) ||
                    (ShouldProcessDisconnectedRemotePlayer(push.PlayerIdx) && _log->IsEmpty());
    }
    if (recordEnd) EnqueueAction(std::make_shared<PlantingPushEndMarker>(push.PlayerIdx));
    _uiDelegate->EnablePushing();
    _uiDelegate->EnablePassPhase();
}

Routine GameController::HandlePurchaseAdvancement(PurchaseAdvancementAction& purch) {
    GameState& gs = *_gameState;
    const int32_t seat = purch.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (gs.Turn.Phase != Turn::ePhase::Harvest || !player || seat != gs.Turn.PlayerIdx) co_return;
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!cards.Contains(purch.TargetCardID) || !advs.Contains(purch.AdvancementID)) co_return;
    Card& card = cards.Get(purch.TargetCardID);
    Advancement& adv = advs.Get(purch.AdvancementID);
    const AdvancementRef advRef(adv);
    if (adv.IsLeader() || !InAdvancementMarket(gs.Commons, advRef)) co_return;
    if (player->MaxAdvancementsPurchased()) co_return;
    const int32_t price = card.GetAlteredCost(adv.Data().Cost);
    if (price < 0 || AvailableResources(*player, gs).Mana < price) co_return;
    const std::optional<CardRef> fieldRef = FieldRefOf(*player, card.ID);
    if (!fieldRef) co_return;
    if (!MiscExtensions::FreeSlotsContains(card, adv.Slot(), adv.Data().Eclipsable())) co_return;

    player->CurrentTurnTransactions.emplace_back(Currency::Zero.With(&Currency::Mana, price),
                                                 Transaction::ePCardType::Advancement);
    const auto count = static_cast<int32_t>(card.AdvancementRefs().size());
    card.InsertAdvancement(std::clamp(purch.IndexInCard, 0, count), advRef, advs);
    int32_t position = 0;
    for (const AdvancementRef& r : card.AdvancementRefs()) {
        if (r == advRef) break;
        ++position;
    }
    for (CardRef other : player->Field) {
        if (other.ID == card.ID) continue;
        Card& o = other.GetCard(cards);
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
    if (data.Behaviour().HasWhenBoughtFunction)
        co_await data.Behaviour().WhenBought(gs, seat, *_uiDelegate, *this, adv,
                                             player->FindRef(card).value_or(CardRef::Null));
    if (data.VerticalBehaviour().HasWhenBoughtFunction)
        co_await data.VerticalBehaviour().WhenBought(gs, seat, *_uiDelegate, *this, adv,
                                                     player->FindRef(card).value_or(CardRef::Null));
}

Routine GameController::HandlePurchaseTarnCard(PurchaseTarnCardAction& purch) {
    GameState& gs = *_gameState;
    const int32_t seat = purch.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (gs.Turn.Phase != Turn::ePhase::Harvest || !player || seat != gs.Turn.PlayerIdx) co_return;
    int32_t bought = 0;
    for (const Transaction& t : player->CurrentTurnTransactions)
        if (t.PCardType() == Transaction::ePCardType::TarnCard) ++bought;
    if (bought >= player->MaxTarnCardPurchase) co_return;
    TarnCardIndex& tarns = gs.GetTarnCardIndex();
    if (!tarns.Contains(purch.TarnCardID)) co_return;
    TarnCard& tarn = tarns.Get(purch.TarnCardID);
    const TarnCardRef ref(tarn);
    if (!InTarnMarket(gs.TarnCommons, ref)) co_return;
    const Currency available = AvailableResources(*player, gs);
    if (SaveVersion() <= 1) purch.Transaction = tarn.CreatePurchaseTransaction(available);
    if (!purch.Transaction || !purch.Transaction->Valid()) co_return;
    // The payment must come out of what the buyer holds and must pay the card's cost.
    const Currency& payment = purch.Transaction->GetCurrency();
    if (!IsPayable(payment, available) || !tarn.CreatePurchaseTransaction(payment).Valid())
        co_return;
    const TarnCardData& data = tarn.Data();
    if (data.OwnershipLimit > 0) {
        int32_t owned = 0;
        for (TarnCardRef t : player->TarnCards)
            if (&t.GetTarnCard(tarns).Data() == &data) ++owned;
        if (owned >= data.OwnershipLimit) co_return;
    }

    player->CurrentTurnTransactions.emplace_back(payment, Transaction::ePCardType::TarnCard);
    player->TarnCards.push_back(ref);
    gs.TarnCommons.Take(ref);
    ApplyManaTokenRule(*player);

    co_await _uiDelegate->GiveTarn(seat, ref);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
    co_await data.Behaviour().WhenBought(gs, seat, *_uiDelegate, *this, tarn);
}

Routine GameController::HandleUpgradeLeader(UpgradeLeaderAction& purch) {
    GameState& gs = *_gameState;
    const int32_t seat = purch.PlayerIdx;
    Player* player = SeatPlayer(seat);
    if (gs.Turn.Phase != Turn::ePhase::Harvest || !player || seat != gs.Turn.PlayerIdx) co_return;
    CardIndex& cards = gs.GetCardIndex();
    AdvancementIndex& advs = gs.GetAdvancementIndex();
    if (!cards.Contains(purch.TargetCardID) || !advs.Contains(purch.LeaderID)) co_return;
    Card& card = cards.Get(purch.TargetCardID);
    Advancement* leader = LeaderRef(purch.LeaderID).GetLeader(advs);
    if (!leader) co_return;
    const LeaderRef leaderRef(purch.LeaderID);
    const auto& refs = card.AdvancementRefs();
    if (std::find(refs.begin(), refs.end(), leaderRef) == refs.end()) co_return;
    const std::optional<CardRef> fieldRef = FieldRefOf(*player, card.ID);
    if (!fieldRef || !leader->GetLeaderData().EverAllowUpgrade || !leader->Active) co_return;

    const Currency available = AvailableResources(*player, gs);
    Transaction payment;
    if (purch.UseAltCost) {
        if (!purch.AltCostTransaction || !purch.AltCostTransaction->Valid()) co_return;
        const Currency& paid = purch.AltCostTransaction->GetCurrency();
        if (!IsPayable(paid, available) || !leader->CanAffordUpgradeAltCost(paid)) co_return;
        payment = *purch.AltCostTransaction;
    } else {
        const int32_t cost = leader->Data().Cost;
        if (cost < 0 || available.Mana < cost) co_return;
        payment = Transaction(Currency::Zero.With(&Currency::Mana, cost),
                              Transaction::ePCardType::Advancement);
    }
    player->CurrentTurnTransactions.push_back(payment);
    player->AddCardResourceModifier(*fieldRef, leader->Data().Resources);
    leader->SetUpgraded(!leader->Upgraded());
    ApplyManaTokenRule(*player);

    co_await _uiDelegate->UpgradeLeader(seat, card, leaderRef);
    co_await _uiDelegate->UpdateCurrency(seat);
    co_await _uiDelegate->UpdateUsableCards();
}

}  // namespace kt
