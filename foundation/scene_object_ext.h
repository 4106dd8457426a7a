#pragma once
// Run a callback once a wait has finished.

#include <functional>
#include <utility>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/routine_runner.h"

namespace kt::SceneObjectExtensions {

// Runs `signal` to its end, then calls `onComplete` once; for callers that run it themselves.
inline Routine WaitForRoutine(Routine signal, std::function<void()> onComplete) {
    co_await signal;
    if (onComplete) onComplete();
}

// Starts WaitForRoutine on `target`. The routine belongs to the component: when the component is
// destroyed or deactivated first, it stops and `onComplete` is never called.
inline RoutineJobPtr WaitFor(SceneComponent& target, Routine signal,
                             std::function<void()> onComplete) {
    return target.StartRoutine(WaitForRoutine(std::move(signal), std::move(onComplete)));
}

}  // namespace kt::SceneObjectExtensions
