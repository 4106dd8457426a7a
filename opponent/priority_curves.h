#pragma once
// The priority curves of the look-ahead levels. The levels 21 to 32 play the same search and
// differ in how much their scoring weighs four concerns (Mana, victory points, safety from
// spoiling, spirit symbols); each weight follows a curve over the game's progress, the share of
// the victory-point pool taken so far. The curves are authored data (priority_curves.cpp); a
// table may also be handed in (tests, tuning runs).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "config/game_config.h"
#include "rules/ability_heuristics.h"

namespace kt {

class GameState;

// One keyframed curve: keys sorted by x, evaluated by linear interpolation between keys and held
// flat beyond the first and last key.
struct PriorityCurve {
    struct Key {
        float X = 0.0f;
        float Y = 0.0f;
    };
    std::vector<Key> Keys;

    // 0 for a curve without keys or an x that is not a number.
    float Evaluate(float x) const;
};

class AIConfigurator {
public:
    enum class CurveIndex : int32_t { Mana = 0, VP = 1, Safety = 2, Spirit = 3 };
    // The curves of one level, at their CurveIndex; an empty slot is a curve not authored.
    using CurveSet = std::array<std::optional<PriorityCurve>, 4>;
    // Entry k holds the curves of level 21 + k.
    using CurveTable = std::vector<CurveSet>;

    // The authored curves of levels 21 to 32 (built once, never changed).
    static const CurveTable& PriorityCurves();

    // The level whose curves and choices a level plays by: itself from Novice up; a level below
    // (Easy, whose own moves are random) answers the cards' choices as the lowest planning level
    // does, so every set's choices have one answer for it.
    static AIDifficulty PlanningLevel(AIDifficulty difficulty);

    // The weight of a concern for a level's planning level at the state's progress.
    // std::out_of_range "<concern> curve has not been implemented for <level>" for a level
    // outside 0 to 32 or a table without that curve.
    static float GetPriority(CurveIndex category, AIDifficulty difficulty,
                             const GameState& gameState);
    static float GetPriority(CurveIndex category, AIDifficulty difficulty,
                             const GameState& gameState, const CurveTable& curves);
    // The four weights at once.
    static PriorityWeights Weights(AIDifficulty difficulty, const GameState& gameState);

    // Taken VP tokens over the pool; 0 when the pool is empty or unset, so a weight is never read
    // at a point that is not a number.
    static float Progress(const GameState& gameState);
};

const char* ToString(AIConfigurator::CurveIndex category);

}  // namespace kt
