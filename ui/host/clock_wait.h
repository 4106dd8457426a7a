#pragma once
// Timed waits on a host's clock.

#include "engine/routine.h"
#include "ui/host/time.h"

namespace kt {

// Waits `seconds` of the clock's scaled time, asking it once a frame (so at least until the next
// frame for a positive time). A headless run has no frames and its clock never moves, and its frame
// waits continue at once: there the wait ends at once instead of spinning for ever.
inline Routine WaitSeconds(const Time& time, double seconds) {
    const double until = time.time() + seconds;
    while (!RunningHeadless() && time.time() < until - 1e-9) co_await NextFrame{};
}

}  // namespace kt
