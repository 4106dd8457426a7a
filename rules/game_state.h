#pragma once
// The game state as the card objects and abilities see it so far: the seats, whose turn it is,
// and the four card indices it owns. The players' piles, the markets, the generator, hashing
// and the state's copy are built on this by the game-state work.

#include <cstdint>
#include <vector>

#include "rules/indices.h"

namespace kt {

// One seat of a game.
class Player {
public:
    Player() = default;
};

struct Turn {
    enum class ePhase : int32_t { Planting = 0, Harvest = 1, Discard = 2 };
    int32_t PlayerIdx = 0;
    int32_t Num = 1;
    int32_t RoundNum = 1;
    ePhase Phase = ePhase::Planting;
};

class GameState {
public:
    std::vector<Player> Players;
    kt::Turn Turn;
    CardIndices Indices;
    bool Preloading = false;
    int32_t RealityIndex = 0;

    AdvancementIndex& GetAdvancementIndex() { return Indices.Advancements; }
    CardIndex& GetCardIndex() { return Indices.Cards; }
    TarnCardIndex& GetTarnCardIndex() { return Indices.TarnCards; }
    AmuletIndex& GetAmuletIndex() { return Indices.Amulets; }

    // The seat of the player object (by identity), or -1.
    int32_t SeatOf(const Player& player) const;
    // It is the player's turn: the turn's seat is the player's.
    bool IsPlayersTurn(const Player& player) const;
};

}  // namespace kt
