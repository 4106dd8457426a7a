// The process-wide state of the computer opponent.

#include <algorithm>
#include <cmath>
#include <limits>

#include "opponent/ai.h"

namespace kt {

int64_t AI::RealityCount = 0;
std::chrono::steady_clock::time_point AI::LastUpdate{};
bool AI::YieldFutures = false;
int32_t AI::AITargetFrameDuration = 32;
double AI::SmoothedFrameDurationMs = 0.0;

namespace {
// Any fixed seed: the tie-break generator is not a game's generator.
constexpr int32_t kDefaultTieBreakSeed = 0x5eed;
}  // namespace

int32_t AI::TargetFrameTime() {
    const double rounded = std::round(std::max(SmoothedFrameDurationMs, 0.0));
    const auto frame = rounded >= std::numeric_limits<int32_t>::max()
                           ? std::numeric_limits<int32_t>::max()
                           : static_cast<int32_t>(rounded);
    return std::max(frame, AITargetFrameDuration);
}

int32_t AI::NewRealityIndex() {
    ++RealityCount;
    constexpr int64_t kSpan = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>((RealityCount - 1) % kSpan + 1);
}

AnvilRandom& AI::TieBreakRandom() {
    static AnvilRandom rand(kDefaultTieBreakSeed);
    return rand;
}

void AI::SeedTieBreakRandom(int32_t seed) {
    TieBreakRandom() = AnvilRandom(seed);
}

void AI::ResetStatics() {
    RealityCount = 0;
    LastUpdate = {};
    YieldFutures = false;
    AITargetFrameDuration = 32;
    SmoothedFrameDurationMs = 0.0;
    SeedTieBreakRandom(kDefaultTieBreakSeed);
}

}  // namespace kt
