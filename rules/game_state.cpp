#include "rules/game_state.h"

namespace kt {

int32_t GameState::SeatOf(const Player& player) const {
    for (std::size_t i = 0; i < Players.size(); ++i)
        if (&Players[i] == &player) return static_cast<int32_t>(i);
    return -1;
}

bool GameState::IsPlayersTurn(const Player& player) const {
    return Turn.PlayerIdx == SeatOf(player);
}

}  // namespace kt
