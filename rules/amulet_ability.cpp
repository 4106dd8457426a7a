/*
 * Supplies the defaults an amulet face falls back on: hooks that finish at once, a worth of 0 and
 * no use allowed, which the active face loosens to its owner's turn.
 */
#include "rules/amulet_ability.h"

#include "rules/game_state.h"

namespace kt {

// An empty lookup yields the key itself, so a caller without translations still gets a non-empty
// text.
std::string AmuletAbilityBehaviour::LocalisedPreDescription(const TextLookup& localisation) const {
    return localisation ? localisation(PreDescriptionKey()) : PreDescriptionKey();
}

std::string AmuletAbilityBehaviour::LocalisedDescription(const TextLookup& localisation) const {
    return localisation ? localisation(DescriptionKey()) : DescriptionKey();
}

Routine AmuletAbilityBehaviour::OnBeginPlanting(AbilityCall, Amulet&) const {
    co_return;
}

Routine AmuletAbilityBehaviour::OnCommitToSpoiling(AbilityCall, Amulet&) const {
    co_return;
}

Routine AmuletAbilityBehaviour::OnEndHarvestPhase(AbilityCall, Amulet&) const {
    co_return;
}

Routine AmuletAbilityBehaviour::Evoke(AbilityCall, Amulet&) const {
    co_await NextFrame{};
}

bool AmuletAbilityBehaviour::IsUsable(Player&, GameState&) const { return false; }

float AmuletAbilityBehaviour::Heuristic(Player&, GameState&, float, float, float, float) const {
    return 0.0f;
}

// IsUsable is called virtually, so a face that overrides only that method changes this answer too.
bool AmuletAbilityBehaviour::IsWorthConsidering(Player& player, GameState& gameState,
                                                Currency) const {
    return IsUsable(player, gameState);
}

bool AmuletActiveAbilityBehaviour::IsUsable(Player& player, GameState& gameState) const {
    return gameState.IsPlayersTurn(player);
}

}  // namespace kt
