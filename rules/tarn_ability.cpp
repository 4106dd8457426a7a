/*
 * Supplies neutral defaults for the hooks, so a design overrides just the ones it needs: routines
 * end at once and yields are zero. The ongoing variant sends its harvest and in-field yields
 * through one virtual, GetYieldModifier.
 */
#include "rules/tarn_ability.h"

#include "rules/game_state.h"

namespace kt {

Routine TarnCardAbilityBehaviour::WhenBought(AbilityCall, TarnCard&) const {
    // The co_return makes this a coroutine, so the caller gets a real Routine that has nothing to
    // do.
    co_return;
}

Currency TarnCardAbilityBehaviour::OnHarvest(GameState&, int32_t, const TarnCard&) const {
    return Currency::Zero;
}

Currency TarnCardAbilityBehaviour::WhenInField(GameState&, int32_t, const TarnCard&) const {
    return Currency::Zero;
}

Currency TarnCardAbilityBehaviour::PostDeterminingModifier(Currency, Player&, GameState&) const {
    // The result is a change and not a new total, so Zero leaves the yield as it was.
    return Currency::Zero;
}

// The planting routine is dropped without being run, so the default grants no extra planting.
Routine TarnCardAbilityBehaviour::WhenGameEnds(AbilityCall, TarnCard&, Routine) const {
    co_return;
}

Routine TarnCardAbilityBehaviour::Invoke(AbilityCall, TarnCard&) const {
    co_return;
}

bool TarnCardAbilityBehaviour::IsUsable(Player& player, GameState& gameState) const {
    return gameState.IsPlayersTurn(player) && CanEverBeManuallyInvoked;
}

bool TarnCardAbilityBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                  Currency) const {
    // IsUsable is virtual, so a design that overrides it narrows or widens this answer too.
    return IsUsable(player, gameState);
}

Currency OngoingTarnCardAbilityBehaviour::OnHarvest(GameState& gameState, int32_t playerIdx,
                                                    const TarnCard& me) const {
    return GetYieldModifier(gameState, playerIdx, me);
}

Currency OngoingTarnCardAbilityBehaviour::WhenInField(GameState& gameState, int32_t playerIdx,
                                                      const TarnCard& me) const {
    // Same source as OnHarvest; overriding just one of the two would make the phases differ.
    return GetYieldModifier(gameState, playerIdx, me);
}

Currency OngoingTarnCardAbilityBehaviour::GetYieldModifier(GameState&, int32_t,
                                                           const TarnCard&) const {
    return Currency::Zero;
}

}  // namespace kt
