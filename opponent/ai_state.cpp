// The computer opponent's look-ahead state: the running game's (rules/game_context.h).

#include <algorithm>
#include <cmath>
#include <limits>

#include "opponent/ai.h"

namespace kt {

int32_t AI::TargetFrameTime() {
    const double rounded = std::round(std::max(SmoothedFrameDurationMs(), 0.0));
    // Casting a double beyond the int32_t range is undefined, so the limit is tested first; the
    // 0.0 floor above keeps the value from going negative.
    const auto frame = rounded >= std::numeric_limits<int32_t>::max()
                           ? std::numeric_limits<int32_t>::max()
                           : static_cast<int32_t>(rounded);
    return std::max(frame, AITargetFrameDuration());
}

int32_t AI::NewRealityIndex() {
    int64_t& count = RealityCount();
    ++count;
    constexpr int64_t kSpan = std::numeric_limits<int32_t>::max();
    // Count 2147483647 still gives 2147483647; count 2147483648 gives 1, because the remainder is
    // taken before the 1 is added back.
    return static_cast<int32_t>((count - 1) % kSpan + 1);
}

void AI::SeedTieBreakRandom(int32_t seed) { TieBreakRandom() = AnvilRandom(seed); }

void AI::ResetStatics() { LookAhead() = LookAheadContext{}; }

}  // namespace kt
