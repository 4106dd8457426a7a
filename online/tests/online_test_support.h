#pragma once
// For the online tests: frames ticked by hand while the clients' I/O runs against a real server,
// and start events.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scheduler.h"
#include "foundation/testing/patience.h"
#include "online/room_types.h"

namespace kt::test {

// Ticks frames until the condition holds (false after the limit); the clients' I/O runs against
// a real server on other threads, so the limit is the tests' patience by default.
inline bool TickUntil(RoutineScheduler& scheduler, const std::function<bool()>& until,
                      int limitMs = int(kPatience.count())) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < end) {
        scheduler.Tick();
        if (until()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return until();
}

// Ticks frames for `ms` of real time, for checks that something does not happen.
inline void TickFor(RoutineScheduler& scheduler, int ms) {
    TickUntil(scheduler, [] { return false; }, ms);
}

// A start event of the seed, everything else as by default.
inline GameStartEvent SeededStart(int32_t seed) {
    GameStartEvent e;
    e.seed = seed;
    return e;
}

}  // namespace kt::test
