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

// The Advancement leaves the card well short of spoiling, or adds no spoilage to it. (A card
// near spoiling still takes what brings no Decay: once every free slot is on such cards, the
// seat would otherwise never buy again, turn after turn.) The games of the save versions before
// this (GameState::EasyLevelKeepsBuying off) take neither this nor the two mends below.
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
    const Currency change = added + data.Resources;
    const Currency total = bonuses + printed + change;
    return total.Decay - total.Growth < 2 ||
           (gameState.EasyLevelKeepsBuying && change.Decay - change.Growth <= 0);
}

// The Advancement yields TurnVP, printed or through its ability.
bool GivesTurnVP(const Advancement& adv) {
    const AdvancementData& data = adv.Data();
    return data.Resources.TurnVP > 0 ||
           (data.AbilityBenefits & eAbilityBenefits::TurnVP) == eAbilityBenefits::TurnVP;
}

// The Advancements the harvest buys onto which field cards, among the pairs that `legal` allows:
// those that keep their card healthy; when there is none, those that yield TurnVP whatever they
// do to their card. (A seat that only ever bought healthily would, once every free slot is on a
// card near spoiling, never take a token again, and a game of such seats would run on to the
// round cap.)
template <class Legal, class Take>
void ChooseAdvancementPurchases(Player& player, const std::vector<AdvancementRef>& affordableAdvs,
                                GameState& gameState, const Legal& legal, const Take& take) {
    bool any = false;
    for (const bool healthyOnly : {true, false}) {
        for (AdvancementRef a : affordableAdvs) {
            const Advancement& adv = a.GetAdvancement(gameState.GetAdvancementIndex());
            if (!healthyOnly && !GivesTurnVP(adv)) continue;
            for (CardRef cardRef : player.Field) {
                if (!legal(adv, cardRef)) continue;
                if (healthyOnly && !KeepsCardHealthy(adv, cardRef, player, gameState)) continue;
                any = true;
                if (take(adv, cardRef)) return;
            }
        }
        if (any || !gameState.EasyLevelKeepsBuying) return;
    }
}

// The harvest's purchases would list an Advancement: one of the affordable ones has room on a
// field card, is priced within `res` there and is one the harvest buys onto it.
bool WouldBuyAnAdvancement(Player& player, const Currency& res,
                           const std::vector<AdvancementRef>& affordableAdvs,
                           GameState& gameState) {
    if (player.MaxAdvancementsPurchased()) return false;
    bool buys = false;
    ChooseAdvancementPurchases(
        player, affordableAdvs, gameState,
        [&](const Advancement& adv, CardRef cardRef) {
            const Card& card = cardRef.GetCard(gameState.GetCardIndex());
            return AdvancementPlacementFault(card, adv, 0, res.Mana) == PurchaseFault::None;
        },
        [&](const Advancement&, CardRef) { return buys = true; });
    return buys;
}

// Most of the cards that may come on deck next (the deck's, else the discard pile's, which is
// shuffled into it) would take the seat from `spoilage` past 3. The seat knows which cards its
// pile holds, not their order.
bool PushMostLikelySpoils(const Player& player, int32_t spoilage, GameState& gameState) {
    const std::vector<CardRef>& pile = player.Deck.empty() ? player.Discard : player.Deck;
    std::size_t spoiling = 0;
    for (CardRef ref : pile) {
        const Currency own = ref.GetCard(gameState.GetCardIndex()).Resources() +
                             player.GetCardResourceModifier(ref);
        if (spoilage + own.Decay - own.Growth > 3) ++spoiling;
    }
    return 2 * spoiling > pile.size();
}

// The push is safe: spoilage 3 or less, cards left, and at spoilage 3 only with no TurnVP to
// lose, nothing the harvest would buy and something left in the market. (Holding back for an
// affordable Advancement that no card could take without nearly spoiling would hold back for
// ever: the seat neither pushes nor buys, turn after turn.) Past 3 the seat pushes only when
// its field is empty and the card on deck alone takes it there: that card would otherwise stay
// on deck for ever, and the seat would never plant again. From spoilage 2 a seat with a field to
// harvest holds back when the push most likely spoils it: a deck of Decay cards would otherwise
// spoil every turn, and a seat that never harvests never buys the Growth that would end it.
bool MayPush(Player& player, const Currency& res, const std::vector<AdvancementRef>& affordableAdvs,
             GameState& gameState) {
    const int32_t spoilage = res.Decay - res.Growth;
    if (player.OutOfCards()) return false;
    if (spoilage > 3) {
        if (!gameState.EasyLevelKeepsBuying || !player.Field.empty() || !player.OnDeck) return false;
        const Currency own = player.OnDeck->GetCard(gameState.GetCardIndex()).Resources();
        const int32_t onDeck = own.Decay - own.Growth;
        return onDeck > 3 && spoilage - onDeck <= 3;
    }
    if (gameState.EasyLevelKeepsBuying && spoilage >= 2 && !player.Field.empty() &&
        PushMostLikelySpoils(player, spoilage, gameState))
        return false;
    return spoilage < 3 ||
           (res.TurnVP == 0 && !WouldBuyAnAdvancement(player, res, affordableAdvs, gameState) &&
            !gameState.Commons.IsEmpty());
}

void AddPurchases(int32_t playerIdx, Player& player, const Currency& res,
                  const std::vector<AdvancementRef>& affordableAdvs, GameState& gameState,
                  std::vector<ActionPtr>& out) {
    // Every candidate is one its handler accepts (the purchase's own check).
    const auto purchase = [&](const Advancement& adv, CardRef cardRef) {
        const auto onCard = static_cast<int32_t>(
            cardRef.GetCard(gameState.GetCardIndex()).Advancements().size());
        return std::make_shared<PurchaseAdvancementAction>(
            playerIdx, adv.ID, cardRef.ID, adv.Data().Eclipsable() ? 0 : onCard);
    };
    ChooseAdvancementPurchases(
        player, affordableAdvs, gameState,
        [&](const Advancement& adv, CardRef cardRef) {
            return CanPurchaseAdvancementGiven(gameState, *purchase(adv, cardRef), res);
        },
        [&](const Advancement& adv, CardRef cardRef) {
            out.push_back(purchase(adv, cardRef));
            return false;
        });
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
