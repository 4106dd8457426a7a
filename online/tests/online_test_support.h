#pragma once
// For the online tests: frames ticked by hand while the clients' I/O runs against a real server,
// and start events.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scheduler.h"
#include "online/room_types.h"

namespace kt::test {

// Ticks frames until the condition holds (false after the limit).
inline bool TickUntil(RoutineScheduler& scheduler, const std::function<bool()>& until, int limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (std::chrono::steady_clock::now() < end) {
        scheduler.Tick();
        if (until()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A start event of the seed, everything else as by default.
inline GameStartEvent SeededStart(int32_t seed) {
    GameStartEvent e;
    e.seed = seed;
    return e;
}

}  // namespace kt::test
