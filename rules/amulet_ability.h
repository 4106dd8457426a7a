#pragma once
// The amulet ability framework: every amulet design has an active face and a used face, each
// with its own shared, stateless ability object.

#include <cstdint>
#include <string>

#include "engine/routine.h"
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

    // 1, 2
    virtual std::string LocalisedPreDescription(const TextLookup& localisation) const;
    virtual std::string LocalisedDescription(const TextLookup& localisation) const;
    // 3: the owner's planting phase begins (real game only, once per turn).
    virtual Routine OnBeginPlanting(Player& player, Amulet& context, IUIDelegate& uiDelegate,
                                    IAbilityHost& host, GameState& gameState) const;
    // 4: the owner's harvest phase begins after spoiling.
    virtual Routine OnCommitToSpoiling(Player& player, Amulet& context, IUIDelegate& uiDelegate,
                                       IAbilityHost& host, GameState& gameState) const;
    // 5: after the owner passes the harvest phase.
    virtual Routine OnEndHarvestPhase(Player& player, Amulet& context, IUIDelegate& uiDelegate,
                                      IAbilityHost& host, GameState& gameState) const;
    // 6: the owner evokes the amulet. Default: one empty step.
    virtual Routine Evoke(Player& player, Amulet& context, IUIDelegate& uiDelegate,
                          IAbilityHost& host, GameState& gameState) const;
    // 7: default false.
    virtual bool IsUsable(Player& player, GameState& gameState) const;
    // 8: the computer opponent's estimate of the face's worth.
    virtual float Heuristic(Player& player, GameState& gameState, float VP, float GROWTH,
                            float MANA, float SPIRIT) const;
    // 9: default: IsUsable.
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
