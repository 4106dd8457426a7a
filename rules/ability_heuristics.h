#pragma once
// The card-ability part of the computer opponent's scoring: what every Advancement and the amulet
// of a player are worth beyond their printed resources, by the abilities' own estimates. It lives
// with the rules because the leader abilities score whole positions with it.

#include <cstdint>

#include "rules/currency.h"

namespace kt {

class Advancement;
class Card;
class GameState;
class Player;

// The four priority weights every scoring hook receives.
struct PriorityWeights {
    float VP = 0.0f;
    float GROWTH = 0.0f;
    float MANA = 0.0f;
    float SPIRIT = 0.0f;
};

// One Advancement on card `cc` whose yield is `res`: a leader's side in play scores through its
// leader ability (only with incLeaders), any other through its inline and vertical abilities.
float FlagsHeuristic(const Advancement& adv, const Card& cc, const Currency& res, Player& player,
                     GameState& gameState, const PriorityWeights& w, bool incLeaders);

// Every Advancement on the player's cards (on deck, field, discard pile, deck), each card's yield
// taken as its printed resources plus its harvest bonuses without modifiers; with amulets on, the
// amulet's face in play is added.
// The worth of a yield by the weights: spirits, TurnVP against the game's VP tokens (a game
// without tokens counts one, never a division by zero), the margin of Growth over Decay, Mana.
float ResourceScore(const Currency& res, int32_t vpTokenCount, float VP, float GROWTH, float MANA,
                    float SPIRIT);

float SumFlagsHeuristic(Player& player, GameState& gameState, const PriorityWeights& w,
                        bool incLeaders);

}  // namespace kt
