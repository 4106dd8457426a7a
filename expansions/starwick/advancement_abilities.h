#pragma once
// The Starwick set's Advancements with rules of their own, one class per design in catalogue
// order. Shared by every copy in every game state; they keep no game data.

#include "rules/advancement_ability.h"
#include "rules/base_abilities.h"

namespace kt {

class AbilityRegistry;

namespace Starwick::Advancements {

// At the start of the harvest: one card from the top of the deck into the field per Guardian on
// the card, each counted as a latent field card.
class CanopyExplorer : public VerticalAdvancementAbilityBehaviour {
public:
    Routine WhenHarvested(AbilityCall, Card& card, int32_t oldCount) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// The base set's Guardian-to-VP rule on a cheaper card.
class GiantToad : public FeralChieftain {};

// When played, the owner may turn a spent mana token back to active.
class GoldenwingGryphon : public InlineAdvancementAbilityBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// The card stays in the field at the end of the turn unless it is the first field card.
class Hatchery : public InlineAdvancementAbilityBehaviour {
public:
    bool ShouldDiscard(Player& player, const Card& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Doubles the Mana determined before it applies.
class LeyLineOverflow : public InlineAdvancementAbilityBehaviour {
public:
    Currency PostDeterminingModifier(Currency fieldYield) const override;
};

// When played, one discard from the deck per Guardian on the card.
class LifetapOracle : public VerticalAdvancementAbilityBehaviour {
public:
    Routine WhenPlayed(AbilityCall, IPhysicalCard& context) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// FinalVP equal to the Guardian printed on all the owner's cards, wherever they are.
class SporelingReclaimer : public OngoingVerticalAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player,
                              GameState& gameState) const override;
};

}  // namespace Starwick::Advancements

void RegisterStarwickAdvancementAbilities(AbilityRegistry& registry);

}  // namespace kt
