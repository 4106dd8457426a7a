#pragma once
// The amulet ability framework: every amulet design has an active face and a used face, each
// with its own shared, stateless ability object.

#include <cstdint>
#include <string>

#include "engine/routine.h"
#include "rules/ability_call.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt {

class AmuletAbilityBehaviour {
public:
    // The design's object name.
    std::string Name;
    // The registered class this object was made from.
    std::string ClassName;
    // Authored: non-empty when the face shows a pre-description / a description.
    std::string PreDescription;
    std::string Description;
    // Authored: the victory points of this face at the end of the game.
    int32_t FinalVP = 0;
    int32_t NegativeVP = 0;

    int32_t NetFinalVP() const { return FinalVP + NegativeVP; }

    virtual ~AmuletAbilityBehaviour() = default;

    virtual std::string PreDescriptionKey() const = 0;
    virtual std::string DescriptionKey() const = 0;

    // The face's texts, looked up by their keys.
    virtual std::string LocalisedPreDescription(const TextLookup& localisation) const;
    virtual std::string LocalisedDescription(const TextLookup& localisation) const;
    // The owner's planting phase begins (real game only, once per turn).
    virtual Routine OnBeginPlanting(AbilityCall, Amulet& context) const;
    // The owner's harvest phase begins after spoiling.
    virtual Routine OnCommitToSpoiling(AbilityCall, Amulet& context) const;
    // The owner has passed the harvest phase.
    virtual Routine OnEndHarvestPhase(AbilityCall, Amulet& context) const;
    // The owner evokes the amulet. Default: one empty step.
    virtual Routine Evoke(AbilityCall, Amulet& context) const;
    // Whether the owner may evoke the amulet now. Default: never.
    virtual bool IsUsable(Player& player, GameState& gameState) const;
    // The computer opponent's estimate of the face's worth.
    virtual float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH,
                            float MANA, float SPIRIT) const;
    // Whether the computer opponent lists evoking it as a candidate. Default: IsUsable.
    virtual bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const;

protected:
    AmuletAbilityBehaviour() = default;
};

// The active face: usable on the owner's turn.
class AmuletActiveAbilityBehaviour : public AmuletAbilityBehaviour {
public:
    std::string PreDescriptionKey() const override { return "amulet_active_pre_desc_" + Name; }
    std::string DescriptionKey() const override { return "amulet_active_desc_" + Name; }
    bool IsUsable(Player& player, GameState& gameState) const override;
};

// The used face (states Used and Using): never usable.
class AmuletUsedAbilityBehaviour : public AmuletAbilityBehaviour {
public:
    std::string PreDescriptionKey() const override { return "amulet_used_pre_desc_" + Name; }
    std::string DescriptionKey() const override { return "amulet_used_desc_" + Name; }
};

}  // namespace kt
