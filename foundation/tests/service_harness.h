#pragma once
// What a test of an asynchronous service needs around it: a stepped routine runner on a fake
// clock and preferences in memory.

#include "engine/scheduler.h"
#include "foundation/clock.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "foundation/storage.h"

namespace kt::testing {

struct ServiceHarness {
    FakeClock clock;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler, &clock};
    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};

    ServiceHarness() { runner.Initialize(); }
    // Steps frames until the signal fires (at most `frames`); true when it did.
    bool RunUntil(const WaitSignal& signal, int frames = 20) {
        for (int i = 0; i < frames && !signal.Triggered(); ++i) scheduler.Tick();
        return signal.Triggered();
    }
};

}  // namespace kt::testing
