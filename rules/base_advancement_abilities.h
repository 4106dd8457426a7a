#pragma once
// The base set's Advancement abilities that change the player's piles: the three when-played
// abilities that offer a card to discard (CalmWeather, CleansingRain, DeadwoodHarvester and its
// twin MindfulOwl) and the invoked PeacekeeperDruid.

#include "rules/advancement_ability.h"

namespace kt {

class AbilityRegistry;

// Inline, when played: the player may discard a card of the deck (refilled first when empty).
class CleansingRain : public InlineAdvancementAbilityBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Invoked once per turn by a spoiled player outside the harvest: the card on deck is discarded
// and a new one revealed.
class PeacekeeperDruid : public InlineAdvancementAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, Advancement& me, IPhysicalCard& context) const override;
    bool IsUsable(Player& player, GameState& gameState, IPhysicalCardRef context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Vertical, when played: the player may discard the top card of the deck.
class CalmWeather : public VerticalAdvancementAbilityBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Vertical, when played: the player may discard a card of the field (the played card is not yet
// there).
class DeadwoodHarvester : public VerticalAdvancementAbilityBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Exactly DeadwoodHarvester, under its own design name.
class MindfulOwl : public DeadwoodHarvester {};

// When the deck is empty and the discard pile is not, the discard pile becomes the deck,
// shuffled with the game's generator; `line` is logged when the game logs.
Routine RefillDeckFromDiscard(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                              const char* line);

void RegisterBaseSetAdvancementAbilities(AbilityRegistry& registry);

}  // namespace kt
