// The random player of the easiest level: it lists the legal moves it knows (the phase's pass
// first), draws one with the seat's own generator and queues it. It passes only when it has
// nothing else to do; it pushes while the field is safe enough and buys and invokes whatever it
// can.

#include <algorithm>

#include "controller/actions.h"
#include "controller/legality.h"
#include "opponent/ai.h"
#include "opponent/ai_errors.h"
#include "opponent/decision_helpers.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/tarn_card.h"

namespace kt {

namespace {

// The Advancement leaves the card well short of spoiling.
bool KeepsCardHealthy(const Advancement& adv, CardRef cardRef, Player& player,
                      GameState& gameState) {
    const Card& card = cardRef.GetCard(gameState.GetCardIndex());
    const AdvancementData& data = adv.Data();
    const Currency printed = card.Resources();
    const Currency bonuses = card.GetOnHarvestBonuses(player.GetCardResourceModifier(cardRef),
                                                      player.Field, player, gameState);
    const Currency added =
        data.Behaviour().OnHarvest(printed, player.Field, player, gameState, card,
                                   static_cast<int32_t>(card.AllAbilities().size()), adv, {});
    const Currency total = bonuses + added + printed + data.Resources;
    return total.Decay - total.Growth < 2;
}

// The harvest's purchases would list an Advancement: one of the affordable ones has room on a
// field card, is priced within `res` there and leaves that card well short of spoiling.
bool WouldBuyAnAdvancement(Player& player, const Currency& res,
                           const std::vector<AdvancementRef>& affordableAdvs,
                           GameState& gameState) {
    if (player.MaxAdvancementsPurchased()) return false;
    for (AdvancementRef a : affordableAdvs) {
        const Advancement& adv = a.GetAdvancement(gameState.GetAdvancementIndex());
        for (CardRef cardRef : player.Field) {
            const Card& card = cardRef.GetCard(gameState.GetCardIndex());
            if (AdvancementPlacementFault(card, adv, 0, res.Mana) == PurchaseFault::None &&
                KeepsCardHealthy(adv, cardRef, player, gameState))
                return true;
        }
    }
    return false;
}

// The push is safe: spoilage 3 or less, cards left, and at spoilage 3 only with no TurnVP to
// lose, nothing the harvest would buy and something left in the market. (Holding back for an
// affordable Advancement that no card could take without nearly spoiling would hold back for
// ever: the seat neither pushes nor buys, turn after turn.)
bool MayPush(Player& player, const Currency& res, const std::vector<AdvancementRef>& affordableAdvs,
             GameState& gameState) {
    const int32_t spoilage = res.Decay - res.Growth;
    if (spoilage > 3 || player.OutOfCards()) return false;
    return spoilage < 3 ||
           (res.TurnVP == 0 && !WouldBuyAnAdvancement(player, res, affordableAdvs, gameState) &&
            !gameState.Commons.IsEmpty());
}

void AddPurchases(int32_t playerIdx, Player& player, const Currency& res,
                  const std::vector<AdvancementRef>& affordableAdvs, GameState& gameState,
                  std::vector<ActionPtr>& out) {
    // Every candidate is one its handler accepts (the purchase's own check).
    for (AdvancementRef a : affordableAdvs) {
        const Advancement& adv = a.GetAdvancement(gameState.GetAdvancementIndex());
        for (CardRef cardRef : player.Field) {
            const auto onCard = static_cast<int32_t>(
                cardRef.GetCard(gameState.GetCardIndex()).Advancements().size());
            auto purchase = std::make_shared<PurchaseAdvancementAction>(
                playerIdx, a.ID, cardRef.ID, adv.Data().Eclipsable() ? 0 : onCard);
            if (CanPurchaseAdvancementGiven(gameState, *purchase, res) &&
                KeepsCardHealthy(adv, cardRef, player, gameState))
                out.push_back(std::move(purchase));
        }
    }
    if (!player.MaxTarnCardsPurchased()) {
        for (TarnCardRef t : player.EvaluatePurchasableTarnCards(gameState, res)) {
            const TarnCard& tarn = t.GetTarnCard(gameState.GetTarnCardIndex());
            auto purchase = std::make_shared<PurchaseTarnCardAction>(
                playerIdx, t.ID, tarn.CreatePurchaseTransaction(res));
            if (CanPurchaseTarnCardGiven(gameState, *purchase, res))
                out.push_back(std::move(purchase));
        }
    }
    if (!gameState.Config->EnableLeaders()) return;
    for (CardRef cardRef : player.Field) {
        if (GameEnumerableExtensions::Contains(player.CardsToDismiss, cardRef.Key())) continue;
        const Card& card = cardRef.GetCard(gameState.GetCardIndex());
        const auto& advs = card.Advancements();
        const auto leader = std::find_if(advs.begin(), advs.end(),
                                         [](const Advancement* a) { return a->IsLeader(); });
        if (leader == advs.end()) continue;
        const Advancement& l = **leader;
        const LeaderData& side = l.GetLeaderData();
        if (!l.Active || !side.EverAllowUpgrade || side.Cost > res.Mana) continue;
        auto upgrade =
            std::make_shared<UpgradeLeaderAction>(playerIdx, l.ID, cardRef.ID, false, std::nullopt);
        if (CanUpgradeLeader(gameState, *upgrade)) out.push_back(std::move(upgrade));
    }
}

bool IsPeacekeeperDruid(const AdvancementAbilityBehaviour& ability) {
    return ability.ClassName == "PeacekeeperDruid";
}

void AddInvocations(int32_t playerIdx, Player& player, GameState& gameState,
                    std::vector<ActionPtr>& out) {
    // Usable Advancements in field order; of several sharing one Peacekeeper Druid ability
    // only the last stays (one invocation of that ability is enough).
    std::vector<const Advancement*> usable;
    for (CardRef cardRef : player.Field) {
        const Card& card = cardRef.GetCard(gameState.GetCardIndex());
        for (std::size_t i = 0; i < card.AdvancementRefs().size(); ++i) {
            if (IsUsable(card.AdvancementRefs()[i], player, gameState, cardRef.Key()))
                usable.push_back(card.Advancements()[i]);
        }
    }
    for (std::size_t i = 0; i < usable.size(); ++i) {
        const AdvancementAbilityBehaviour& ability = usable[i]->Data().Behaviour();
        const bool repeatedLater = IsPeacekeeperDruid(ability) &&
                                   std::any_of(usable.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                               usable.end(), [&](const Advancement* later) {
                                                   return &later->Data().Behaviour() == &ability;
                                               });
        if (!repeatedLater)
            out.push_back(
                std::make_shared<InvokeAdvancementAction>(playerIdx, usable[i]->ID, false));
    }
    for (CardRef cardRef : player.Field) {
        if (!IsUsable(cardRef, player, gameState)) continue;
        const Card& card = cardRef.GetCard(gameState.GetCardIndex());
        const auto& advs = card.Advancements();
        for (std::size_t i = advs.size(); i-- > 0;) {
            if (advs[i]->Data().VerticalBehaviour().IsUsable(player, gameState, cardRef.Key())) {
                out.push_back(
                    std::make_shared<InvokeVerticalAdvancementAction>(playerIdx, advs[i]->ID));
                break;
            }
        }
    }
    for (TarnCardRef t : player.TarnCards) {
        if (IsUsable(t, player, gameState))
            out.push_back(std::make_shared<InvokeTarnCardAction>(playerIdx, t.ID, false));
    }
}

}  // namespace

std::vector<ActionPtr> AI::AssessActionsForRandom(int32_t playerIdx, Player& player,
                                                  const std::vector<AdvancementRef>& affordableAdvs,
                                                  GameState& gameState) {
    return AssessActionsForRandom(playerIdx, player, affordableAdvs, gameState,
                                  kt::AvailableResources(player, gameState));
}

std::vector<ActionPtr> AI::AssessActionsForRandom(int32_t playerIdx, Player& player,
                                                  const std::vector<AdvancementRef>& affordableAdvs,
                                                  GameState& gameState, const Currency& available) {
    std::vector<ActionPtr> actions;
    switch (gameState.Turn.Phase) {
        case Turn::ePhase::Planting: {
            actions.push_back(std::make_shared<PlantingPassAction>(playerIdx));
            // The evaluated resources: what is available plus this turn's payments (exact, the
            // counters wrap).
            const Currency evaluated =
                available + CurrencyExtensions::Sum(player.CurrentTurnTransactions);
            if (MayPush(player, evaluated, affordableAdvs, gameState))
                actions.push_back(std::make_shared<PlantingPushStartMarker>(playerIdx));
            break;
        }
        case Turn::ePhase::Harvest: {
            actions.push_back(std::make_shared<HarvestPassAction>(playerIdx));
            AddPurchases(playerIdx, player, available, affordableAdvs, gameState, actions);
            break;
        }
        case Turn::ePhase::Discard:
            break;
    }
    AddInvocations(playerIdx, player, gameState, actions);
    return actions;
}

void AI::EnqueueRandomAction(int32_t playerIdx, Player& player,
                             const std::vector<AdvancementRef>& affordableAdvs,
                             GameState& gameState, const EnqueueFunc& EnqueueAction) {
    EnqueueRandomAction(playerIdx, player, affordableAdvs, gameState, EnqueueAction,
                        kt::AvailableResources(player, gameState));
}

void AI::EnqueueRandomAction(int32_t playerIdx, Player& player,
                             const std::vector<AdvancementRef>& affordableAdvs,
                             GameState& gameState, const EnqueueFunc& EnqueueAction,
                             const Currency& available) {
    std::vector<ActionPtr> actions =
        AssessActionsForRandom(playerIdx, player, affordableAdvs, gameState, available);
    if (actions.empty()) throw NoActionsError();
    if (actions.size() == 1) {
        EnqueueAction(std::move(actions.front()));
        return;
    }
    const int32_t low = IsPassAction(actions.front().get()) ? 1 : 0;
    const int32_t i =
        opponent_detail::SeatRandom(player).Range(low, static_cast<int32_t>(actions.size()));
    EnqueueAction(std::move(actions[static_cast<std::size_t>(i)]));
}

}  // namespace kt
