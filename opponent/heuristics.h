#pragma once
// The computer opponent's scores: the state heuristic the look-ahead maximises and the quick
// scores of purchases and moves that order and prune its candidates. Nothing here changes the
// game state or draws a random number; every score is a finite float.

#include <cstdint>
#include <vector>

#include "controller/actions.h"
#include "rules/ability_heuristics.h"
#include "rules/currency.h"

namespace kt {

class AdvancementIndex;
class GameState;
class Player;

struct Heuristics {
    // The total expected yield of all the player's cards, its Tarn cards in play and an active
    // mana token when amulets are off.
    static Currency CalculateTotalResources(Player& player, GameState& gs, int32_t playerIdx);
    // The value of the position for the seat.
    static float Heuristic(Player& player, GameState& gameState, int32_t playerIdx,
                           const PriorityWeights& w);

    // One quick score per action, in list order. Purchases, upgrades and proposed Advancement
    // moves are scored; any other action takes the score of the last scored action before it
    // (0 when none), so a sorted list keeps it next to the action it followed.
    static std::vector<float> EvaluateActions(const std::vector<ActionPtr>& actions,
                                              int32_t playerIdx, Player& player,
                                              GameState& gameState);
    // The actions ordered by score, highest first; equal scores keep their order.
    static std::vector<ActionPtr> EvaluateAndSortActions(const std::vector<ActionPtr>& actions,
                                                         int32_t playerIdx, Player& player,
                                                         GameState& gameState);
    // The change an Advancement placed on a card brings to its yield, weighted, plus its ability
    // score. `scratch` is a copy of the state's Advancement index the card copy resolves in.
    static float AdvancementPlacementHeuristic(int32_t cardID, int32_t advancementID,
                                               int32_t indexInCard, AdvancementIndex& scratch,
                                               Player& player, GameState& gameState);
    static float UpgradeLeaderHeuristic(const UpgradeLeaderAction& action,
                                        AdvancementIndex& scratch, Player& player,
                                        GameState& gameState);
    // Asks the Tarn card's harvest hook, which may change the state: call it on a copy.
    static float TarnCardHeuristic(int32_t tarnCardID, int32_t playerIdx, Player& player,
                                   GameState& gameState);

    // Stable sort of `items` by `scores` (parallel), highest first; a score that is not a
    // number sorts as the lowest.
    static void SortByScore(std::vector<ActionPtr>& items, std::vector<float>& scores);
};

// Replaces a result that is not finite by 0, so no score poisons a comparison.
inline float Finite(float v) { return v == v && v - v == 0.0f ? v : 0.0f; }

}  // namespace kt
