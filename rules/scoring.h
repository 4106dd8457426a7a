#pragma once
// The final standings of a finished game: one result per seat, first to last, with the place of
// each seat, whether it shares that place, and the tie-break score that separated equal totals.
// Called after the end-of-game points have been added to the players' tokens, so it compares
// tokens only.

#include <cstdint>
#include <vector>

namespace kt {

class GameState;
class Player;

struct PlayerResult {
    // The place, 0 for the first; dense (tied seats share a place, the next seat takes the next
    // number: 0, 0, 1).
    int32_t PositionIdx = 0;
    int32_t PlayerIdx = 0;
    const kt::Player* Player = nullptr;
    // The seat shares its place with a neighbour in the order.
    bool Drew = false;
    int32_t TieBreakScore = 0;
};

struct Scoring {
    // One result per seat, by victory points (pool and box tokens), then tie-break score, both
    // highest first; seats equal in both keep seat order.
    static std::vector<PlayerResult> CalcResults(const GameState& gameState);
    // Level 2 Tarn cards owned, plus level 3 Advancements (active or not) on the player's cards.
    static int32_t CalcTieBreakerScore(const PlayerResult& playerResult, const GameState& gameState);
};

}  // namespace kt
