#include <benchmark/benchmark.h>

#include "engine/routine.h"
#include "rules/game_state.h"
#include "rules/events/game_events.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt {
namespace {

// The look-ahead's cost of a presentation step through the silent delegate: a virtual call and an
// await of the done routine, against a real (empty) coroutine for comparison.
Routine AwaitSilentSteps(IUIDelegate& ui, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await ui.UpdateCurrency(i & 3);
        co_await ui.PushToField(i & 3, CardRef(i));
    }
}

Routine AwaitEmptyCoroutines(int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await EmptyRoutine();
        co_await EmptyRoutine();
    }
}

void BM_SilentDelegate1000Steps(benchmark::State& state) {
    IUIDelegate& ui = NullUIDelegate::staticInstance();
    for (auto _ : state) RunRoutineImmediate(AwaitSilentSteps(ui, 500));
}
BENCHMARK(BM_SilentDelegate1000Steps);

void BM_EmptyCoroutine1000Steps(benchmark::State& state) {
    for (auto _ : state) RunRoutineImmediate(AwaitEmptyCoroutines(500));
}
BENCHMARK(BM_EmptyCoroutine1000Steps);

class IgnoringHandler : public IGameEventHandler {
public:
    Routine ProcessGameEvent(GameEventPtr) override { return {}; }
};

// A phase-start event through the bus with 0 and 2 handlers.
void BM_TriggerTurnProgression(benchmark::State& state) {
    auto game = std::make_shared<GameContext>();
    GameContext::Scope bound(game);
    IgnoringHandler a, b;
    if (state.range(0) > 0) {
        GameEventController::AddHandler(&a);
        GameEventController::AddHandler(&b);
    }
    for (auto _ : state) {
        RunRoutineImmediate(GameEventController::TriggerEvent(
            std::make_shared<TurnProgressionEvent>(1, Turn::ePhase::Harvest)));
    }
}
BENCHMARK(BM_TriggerTurnProgression)->Arg(0)->Arg(2);

}  // namespace
}  // namespace kt
