#pragma once
// The base set's Tarn cards beyond the fixed yields (StreamOfVigor and the three invoked ones),
// and the active face of the base set's amulet, the mana token.

#include <vector>

#include "rules/amulet_ability.h"
#include "rules/card_refs.h"
#include "rules/tarn_ability.h"

namespace kt {

class AbilityRegistry;
class IPhysicalCard;

namespace TarnCards {

// +2 Mana in every phase; at harvest it also raises the owner's Advancement purchase limit to 3
// (an idempotent write: the limit is never lowered again).
class StreamOfVigor : public OngoingTarnCardAbilityBehaviour {
public:
    Currency OnHarvest(GameState& gameState, int32_t playerIdx, const TarnCard& me) const override;
    Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                              const TarnCard& me) const override;
};

// Invoked while the owner's spoilage is above 3: a player-wide +1 Growth, and the card is
// discarded (it does not return to the market).
class BloomingArbor : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
};

// Invoked outside the discard phase: +1 Guardian on a chosen card that benefits from Guardian.
class AshfoldOfEnts : public TarnCardAbilityBehaviour {
public:
    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;

    // The deck card has an active, non-leader Advancement whose benefits include Guardian.
    static bool NeedsGuardian(CardRef cardRef, GameState& gameState);
    // The Tarn card is active and tagged with exactly Guardian and Mana.
    static bool TarnBenefitsFromGuardian(TarnCardRef tarnCardRef, GameState& gameState);
    // The cards that may receive the Guardian; a deck-card context is left out of the field's.
    static std::vector<CardRef> FindSelectableTargetCards(Player& player, GameState& gameState,
                                                          const IPhysicalCard& context);
};

// In the harvest phase, pay 2 Mana to turn an animal, forest or sky spirit into a wild one.
class SunstoneAerie : public TarnCardAbilityBehaviour {
public:
    static const Currency SunstoneAerieCost;

    Routine Invoke(AbilityCall, TarnCard& me) const override;
    bool IsUsable(Player& player, GameState& gameState) const override;
    bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const override;
};

}  // namespace TarnCards

// The mana token's active face: evoking it gives +1 Mana for the turn and marks it Using.
class ManaTokenActiveBehaviour : public AmuletActiveAbilityBehaviour {
public:
    Routine Evoke(AbilityCall, Amulet& context) const override;
    float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH, float MANA,
                    float SPIRIT) const override;
};

void RegisterBaseSetTarnAbilities(AbilityRegistry& registry);

}  // namespace kt
