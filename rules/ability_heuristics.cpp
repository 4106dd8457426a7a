/*
 * Turns a player's cards into one weighted score. SumFlagsHeuristic walks the card zones,
 * CardFlags works out each card's yield once, and FlagsHeuristic passes that yield to the
 * abilities of each Advancement on the card. LeaderBehaviour::CardHeuristic combines this sum with
 * the total card resources, while ResourceScore weighs a single yield without looking at
 * abilities.
 */
#include "rules/ability_heuristics.h"

#include "config/game_config.h"
#include "rules/advancement.h"
#include "rules/advancement_ability.h"
#include "rules/amulet_ability.h"
#include "rules/card.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt {

float FlagsHeuristic(const Advancement& adv, const Card& cc, const Currency& res, Player& player,
                     GameState& gameState, const PriorityWeights& w, bool incLeaders) {
    // An Advancement that FindRef does not locate is still scored, with a default reference as its
    // context.
    const AdvancementRef context = player.FindRef(adv).value_or(AdvancementRef{});
    if (adv.IsLeader()) {
        if (!incLeaders) return 0.0f;
        const LeaderBehaviour* leader = adv.GetLeaderData().GetLeaderBehaviour();
        return leader ? leader->CalculateFlagsHeuristic(player, gameState, context, cc, res, w.VP,
                                                        w.GROWTH, w.MANA, w.SPIRIT)
                      : 0.0f;
    }
    const AdvancementData& data = adv.Data();
    return data.Behaviour().CalculateFlagsHeuristic(player, gameState, context, cc, res, w.VP,
                                                    w.GROWTH, w.MANA, w.SPIRIT) +
           data.VerticalBehaviour().CalculateFlagsHeuristic(player, gameState, context, cc, res,
                                                            w.VP, w.GROWTH, w.MANA, w.SPIRIT);
}

namespace {

float CardFlags(CardRef ref, Player& player, GameState& gameState, const PriorityWeights& w,
                bool incLeaders) {
    const Card& card = ref.GetCard(gameState.GetCardIndex());
    // The bonuses are computed against the player's present field, even for a card in the deck or
    // discard pile.
    const Currency res =
        card.Resources() + card.GetOnHarvestBonuses(Currency::Zero, player.Field, player, gameState);
    float heur = 0.0f;
    for (const Advancement* adv : card.Advancements())
        heur += FlagsHeuristic(*adv, card, res, player, gameState, w, incLeaders);
    return heur;
}

}  // namespace

float SumFlagsHeuristic(Player& player, GameState& gameState, const PriorityWeights& w,
                        bool incLeaders) {
    float heur = 0.0f;
    if (player.OnDeck) heur += CardFlags(*player.OnDeck, player, gameState, w, incLeaders);
    for (CardRef ref : player.Field) heur += CardFlags(ref, player, gameState, w, incLeaders);
    for (CardRef ref : player.Discard) heur += CardFlags(ref, player, gameState, w, incLeaders);
    for (CardRef ref : player.Deck) heur += CardFlags(ref, player, gameState, w, incLeaders);
    if (gameState.Config->EnableAmulets()) {
        if (const Amulet* amulet = player.Amulet())
            heur += amulet->Behaviour().Heuristic(player, gameState, w.VP, w.GROWTH, w.MANA,
                                                  w.SPIRIT);
    }
    return heur;
}

float LeaderBehaviour::CardHeuristic(Player& player, GameState& gameState, float VP, float GROWTH,
                                     float MANA, float SPIRIT, bool incLeaders) {
    // The braces fill PriorityWeights by position, so their order must stay that of its fields. A
    // leader ability that calls this while being scored itself should pass incLeaders false, or
    // the sum can reach the same ability again.
    const float H = SumFlagsHeuristic(player, gameState, {VP, GROWTH, MANA, SPIRIT}, incLeaders);
    return CardHeuristicFromTotals(CalculateTotalCardResources(player, gameState), H, VP, GROWTH,
                                   MANA, SPIRIT);
}

float ResourceScore(const Currency& res, int32_t vpTokenCount, float VP, float GROWTH, float MANA,
                    float SPIRIT) {
    const float spirits =
        static_cast<float>(res.AnimalSpirit + res.ForestSpirit + res.SkySpirit + res.WildSpirit);
    const float tokens = vpTokenCount > 0 ? static_cast<float>(vpTokenCount) : 1.0f;
    // Spirits count twice: under SPIRIT, and as 0.6 Mana each under MANA. With 4 spirits and 2
    // Mana the MANA factor is (2 + 2.4) / 20 = 0.22. Decay 5 against Growth 3 gives a GROWTH
    // factor of 1 - 2/20 = 0.9; it turns negative once Decay leads by more than 20.
    return SPIRIT * spirits / 20.0f + VP * static_cast<float>(res.TurnVP) / tokens +
           GROWTH * (1.0f - static_cast<float>(res.Decay - res.Growth) / 20.0f) +
           MANA * (static_cast<float>(res.Mana) + 0.6f * spirits) / 20.0f;
}

}  // namespace kt
