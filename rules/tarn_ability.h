#pragma once
// The Tarn-card ability framework: one shared, stateless ability object per Tarn design. A Tarn
// card that asks for a choice leaves the answer in the action log until its routine has ended.

#include <cstdint>
#include <string>

#include "engine/routine.h"
#include "rules/ability_call.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt {

class TarnCardAbilityBehaviour {
public:
    // The design's object name.
    std::string Name;
    // The registered class this object was made from.
    std::string ClassName;
    // Authored: the card can be invoked (the default IsUsable requires it).
    bool CanEverBeManuallyInvoked = false;
    // Authored: the card does something when bought; such a purchase cannot be undone.
    bool HasWhenBoughtFunction = false;

    virtual ~TarnCardAbilityBehaviour() = default;

    // Runs after every purchase of the card.
    virtual Routine WhenBought(AbilityCall, TarnCard& me) const;
    // The card's yield in the harvest phase; also counted for final VP. A write here must be
    // idempotent.
    virtual Currency OnHarvest(GameState& gameState, int32_t playerIdx, const TarnCard& me) const;
    // The card's yield in the planting and discard phases and for spoilage.
    virtual Currency WhenInField(GameState& gameState, int32_t playerIdx, const TarnCard& me) const;
    // A change to the player's totalled yield (after the field cards').
    virtual Currency PostDeterminingModifier(Currency fieldYield, Player& player,
                                             GameState& gameState) const;
    // The game has ended; plantingPhaseRoutine (not started) would give one more planting.
    virtual Routine WhenGameEnds(AbilityCall, TarnCard& me, Routine plantingPhaseRoutine) const;
    // The player invokes the card.
    virtual Routine Invoke(AbilityCall, TarnCard& me) const;
    // Whether the player may invoke the card now. Default: it is the player's turn and
    // CanEverBeManuallyInvoked is set.
    virtual bool IsUsable(Player& player, GameState& gameState) const;
    // Whether the computer opponent lists invoking the card as a candidate. Default: IsUsable.
    virtual bool IsWorthConsidering(Player& player, GameState& gameState, Currency res) const;

    TarnCardAbilityBehaviour() = default;
};

// A Tarn card that adds a fixed yield in every phase.
class OngoingTarnCardAbilityBehaviour : public TarnCardAbilityBehaviour {
public:
    Currency OnHarvest(GameState& gameState, int32_t playerIdx, const TarnCard& me) const override;
    Currency WhenInField(GameState& gameState, int32_t playerIdx, const TarnCard& me) const override;
    virtual Currency GetYieldModifier(GameState& gameState, int32_t playerIdx,
                                      const TarnCard& me) const;
};

}  // namespace kt
