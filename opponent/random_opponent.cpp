// The random player of the easiest level: it lists the legal moves it knows (the phase's pass
// first), draws one with the seat's own generator and queues it. It passes only when it has
// nothing else to do; it pushes while the field is safe enough and buys and invokes whatever it
// can.

#include <algorithm>
#include <stdexcept>

#include "controller/actions.h"
#include "controller/legality.h"
#include "opponent/ai.h"
#include "opponent/ai_errors.h"
#include "opponent/decision_helpers.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"
#include "rules/small_vector.h"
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

// One move the random player may draw, held as the ids its action is built from: the list is
// only counted and one entry drawn, so only the drawn one becomes an action (a list of built
// actions allocated every candidate on every step of every computer seat's move).
struct RandomCandidate {
    enum class eKind : uint8_t {
        Pass,
        Push,
        Advancement,
        TarnCard,
        LeaderUpgrade,
        Invoke,
        InvokeVertical,
        InvokeTarnCard,
    };
    eKind Kind = eKind::Pass;
    int32_t ID = 0;           // the Advancement, Tarn card or leader
    int32_t CardID = 0;       // the field card bought onto, or holding the leader
    int32_t IndexInCard = 0;  // the purchase's position on the card
};
// Room for a full harvest's candidates inline; more spill to the heap.
using RandomCandidates = SmallVector<RandomCandidate, 48>;

void AddPurchases(int32_t playerIdx, Player& player, const Currency& res,
                  const std::vector<AdvancementRef>& affordableAdvs, GameState& gameState,
                  RandomCandidates& out) {
    // Every candidate is one its handler accepts (the purchase's own check, on an action that
    // lives only for the check).
    const auto indexInCard = [&](const Advancement& adv, CardRef cardRef) {
        return adv.Data().Eclipsable()
                   ? 0
                   : static_cast<int32_t>(
                         cardRef.GetCard(gameState.GetCardIndex()).Advancements().size());
    };
    ChooseAdvancementPurchases(
        player, affordableAdvs, gameState,
        [&](const Advancement& adv, CardRef cardRef) {
            const PurchaseAdvancementAction purchase(playerIdx, adv.ID, cardRef.ID,
                                                     indexInCard(adv, cardRef));
            return CanPurchaseAdvancementGiven(gameState, purchase, res);
        },
        [&](const Advancement& adv, CardRef cardRef) {
            out.push_back({RandomCandidate::eKind::Advancement, adv.ID, cardRef.ID,
                           indexInCard(adv, cardRef)});
            return false;
        });
    if (!player.MaxTarnCardsPurchased()) {
        for (TarnCardRef t : player.EvaluatePurchasableTarnCards(gameState, res)) {
            const TarnCard& tarn = t.GetTarnCard(gameState.GetTarnCardIndex());
            const PurchaseTarnCardAction purchase(playerIdx, t.ID,
                                                  tarn.CreatePurchaseTransaction(res));
            if (CanPurchaseTarnCardGiven(gameState, purchase, res))
                out.push_back({RandomCandidate::eKind::TarnCard, t.ID});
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
        const UpgradeLeaderAction upgrade(playerIdx, l.ID, cardRef.ID, false, std::nullopt);
        if (CanUpgradeLeader(gameState, upgrade))
            out.push_back({RandomCandidate::eKind::LeaderUpgrade, l.ID, cardRef.ID});
    }
}

bool IsPeacekeeperDruid(const AdvancementAbilityBehaviour& ability) {
    return ability.ClassName == "PeacekeeperDruid";
}

void AddInvocations(Player& player, GameState& gameState, RandomCandidates& out) {
    // Usable Advancements in field order; of several sharing one Peacekeeper Druid ability
    // only the last stays (one invocation of that ability is enough).
    SmallVector<const Advancement*, 16> usable;
    for (CardRef cardRef : player.Field) {
        const Card& card = cardRef.GetCard(gameState.GetCardIndex());
        const auto& refs = card.AdvancementRefs();
        for (std::size_t i = 0; i < refs.size(); ++i) {
            const Advancement* a = card.Advancements()[i];
            if (!player.HasInvoked(refs[i].Key()) && a->Active &&
                a->Data().Behaviour().IsUsable(player, gameState, cardRef.Key()))
                usable.push_back(a);
        }
    }
    for (std::size_t i = 0; i < usable.size(); ++i) {
        const AdvancementAbilityBehaviour& ability = usable[i]->Data().Behaviour();
        const bool repeatedLater = IsPeacekeeperDruid(ability) &&
                                   std::any_of(usable.begin() + i + 1, usable.end(),
                                               [&](const Advancement* later) {
                                                   return &later->Data().Behaviour() == &ability;
                                               });
        if (!repeatedLater) out.push_back({RandomCandidate::eKind::Invoke, usable[i]->ID});
    }
    for (CardRef cardRef : player.Field) {
        if (player.HasInvoked(cardRef.Key())) continue;
        const Card& card = cardRef.GetCard(gameState.GetCardIndex());
        // The card's usability is its active vertical ability's: asked once, and not asked
        // again of the Advancement that carries it.
        const AdvancementAbilityBehaviour* vertical = card.ActiveVerticalAbility();
        if (!vertical || !card.IsUsable(player, gameState, cardRef.Key())) continue;
        const auto& advs = card.Advancements();
        for (std::size_t i = advs.size(); i-- > 0;) {
            const AdvancementAbilityBehaviour& own = advs[i]->Data().VerticalBehaviour();
            if (&own == vertical || own.IsUsable(player, gameState, cardRef.Key())) {
                out.push_back({RandomCandidate::eKind::InvokeVertical, advs[i]->ID});
                break;
            }
        }
    }
    for (TarnCardRef t : player.TarnCards) {
        if (IsUsable(t, player, gameState))
            out.push_back({RandomCandidate::eKind::InvokeTarnCard, t.ID});
    }
}

// The random player's candidates in the state as it stands, the phase's pass first.
RandomCandidates ListRandomCandidates(int32_t playerIdx, Player& player,
                                      const std::vector<AdvancementRef>& affordableAdvs,
                                      GameState& gameState, const Currency& available) {
    RandomCandidates out;
    switch (gameState.Turn.Phase) {
        case Turn::ePhase::Planting: {
            out.push_back({RandomCandidate::eKind::Pass});
            // The evaluated resources: what is available plus this turn's payments (exact, the
            // counters wrap).
            const Currency evaluated =
                available + CurrencyExtensions::Sum(player.CurrentTurnTransactions);
            if (MayPush(player, evaluated, affordableAdvs, gameState))
                out.push_back({RandomCandidate::eKind::Push});
            break;
        }
        case Turn::ePhase::Harvest:
            out.push_back({RandomCandidate::eKind::Pass});
            AddPurchases(playerIdx, player, available, affordableAdvs, gameState, out);
            break;
        case Turn::ePhase::Discard:
            break;
    }
    AddInvocations(player, gameState, out);
    return out;
}

// The action of one candidate, in the state it was listed in.
ActionPtr BuildRandomCandidate(const RandomCandidate& c, int32_t playerIdx, GameState& gameState,
                               const Currency& available) {
    using K = RandomCandidate::eKind;
    switch (c.Kind) {
        case K::Pass:
            if (gameState.Turn.Phase == Turn::ePhase::Planting)
                return std::make_shared<PlantingPassAction>(playerIdx);
            return std::make_shared<HarvestPassAction>(playerIdx);
        case K::Push:
            return std::make_shared<PlantingPushStartMarker>(playerIdx);
        case K::Advancement:
            return std::make_shared<PurchaseAdvancementAction>(playerIdx, c.ID, c.CardID,
                                                               c.IndexInCard);
        case K::TarnCard: {
            const TarnCard& tarn = gameState.GetTarnCardIndex().Get(c.ID);
            return std::make_shared<PurchaseTarnCardAction>(
                playerIdx, c.ID, tarn.CreatePurchaseTransaction(available));
        }
        case K::LeaderUpgrade:
            return std::make_shared<UpgradeLeaderAction>(playerIdx, c.ID, c.CardID, false,
                                                         std::nullopt);
        case K::Invoke:
            return std::make_shared<InvokeAdvancementAction>(playerIdx, c.ID, false);
        case K::InvokeVertical:
            return std::make_shared<InvokeVerticalAdvancementAction>(playerIdx, c.ID);
        case K::InvokeTarnCard:
            return std::make_shared<InvokeTarnCardAction>(playerIdx, c.ID, false);
    }
    throw std::logic_error("unknown random candidate");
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
    const RandomCandidates candidates =
        ListRandomCandidates(playerIdx, player, affordableAdvs, gameState, available);
    std::vector<ActionPtr> actions;
    actions.reserve(candidates.size());
    for (const RandomCandidate& c : candidates)
        actions.push_back(BuildRandomCandidate(c, playerIdx, gameState, available));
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
    const RandomCandidates candidates =
        ListRandomCandidates(playerIdx, player, affordableAdvs, gameState, available);
    if (candidates.empty()) throw NoActionsError();
    std::size_t drawn = 0;
    if (candidates.size() > 1) {
        const int32_t low = candidates[0].Kind == RandomCandidate::eKind::Pass ? 1 : 0;
        drawn = static_cast<std::size_t>(opponent_detail::SeatRandom(player).Range(
            low, static_cast<int32_t>(candidates.size())));
    }
    EnqueueAction(BuildRandomCandidate(candidates[drawn], playerIdx, gameState, available));
}

}  // namespace kt
