#pragma once
// The base set's abilities whose rules are fixed yields and costs: plain functions of the card's
// yield, the field and the card's own ability list. The abilities that change piles, ask for
// choices or use the player's records are in base_advancement_abilities.h and
// base_tarn_abilities.h; RegisterBaseSetAbilities registers them all.

#include "rules/advancement_ability.h"
#include "rules/tarn_ability.h"

namespace kt {

// TurnVP: one per two field cards.
class Aurora : public InlineAdvancementAbilityBehaviour {
public:
    Currency WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                         GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                         const Advancement& source, Exclusions exclusions) const override;
    Currency OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                       GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                       const Advancement& source, Exclusions exclusions) const override;
};

// An Advancement sleeved onto this card costs 2 mana less, never below 0.
class EarthchantChorus : public InlineAdvancementAbilityBehaviour {
public:
    int32_t GetAlteredCost(int32_t cost) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// The player's determined mana is lowered by 1.
class Grassland : public InlineAdvancementAbilityBehaviour {
public:
    Currency PostDeterminingModifier(Currency fieldYield) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Mana equal to the card's Guardian.
class Dawnsinger : public OngoingInlineAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// TurnVP equal to the card's Guardian.
class FeralChieftain : public OngoingInlineAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Growth equal to the card's Guardian.
class Grovetender : public OngoingInlineAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// TurnVP equal to twice the card's Guardian.
class WoodlandWarden : public OngoingInlineAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
    float CalculateFlagsHeuristic(Player& player, GameState& gameState, AdvancementRef context,
                                  const Card& cc, Currency res, float VP, float GROWTH,
                                  float MANA, float SPIRIT) const override;
};

// Cancels all of the card's Decay; several copies on one card act once.
class LifebringerSeed : public OngoingInlineAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// The card keeps at most 1 Decay; several copies on one card act once.
class Seedling : public OngoingInlineAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player, GameState& gameState,
                              const IPhysicalCard& context, int32_t ablIdx,
                              const Advancement& source) const override;
};

// Vertical: one Mana per other field card.
class MagicSeed : public VerticalAdvancementAbilityBehaviour {
public:
    Currency WhenInField(Currency cardYield, const CardRefList& field, Player& player,
                         GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                         const Advancement& source, Exclusions exclusions) const override;
    Currency OnHarvest(Currency cardYield, const CardRefList& field, Player& player,
                       GameState& gameState, const IPhysicalCard& context, int32_t ablIdx,
                       const Advancement& source, Exclusions exclusions) const override;
};

// Vertical: final VP equal to the card's resource symbols (not VP or curse tokens).
class GaiasChosen : public OngoingVerticalAbilityBehaviour {
public:
    Currency GetYieldModifier(Currency cardYield, Player& player,
                              GameState& gameState) const override;
};

namespace TarnCards {

// A Tarn card yielding one fixed currency in every phase.
template <int32_t Currency::*Counter>
class FixedYieldTarnCard : public OngoingTarnCardAbilityBehaviour {
public:
    Currency GetYieldModifier(GameState&, int32_t, const TarnCard&) const override {
        return Currency::Zero.With(Counter, 1);
    }
};

class AncientLiferoots : public FixedYieldTarnCard<&Currency::Growth> {};
class AzureLake : public FixedYieldTarnCard<&Currency::Mana> {};
class CascadingFalls : public FixedYieldTarnCard<&Currency::SkySpirit> {};
class PoolOfLight : public FixedYieldTarnCard<&Currency::WildSpirit> {};
class RadiantPinnacle : public FixedYieldTarnCard<&Currency::ForestSpirit> {};
class TalonthornDen : public FixedYieldTarnCard<&Currency::AnimalSpirit> {};

}  // namespace TarnCards

}  // namespace kt
