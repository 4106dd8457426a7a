// The Qt Quick host's own cost per frame: the frame driver stepping 1,000 running tweens and
// 1,000 routines that wait, with no window (what the driver adds to every frame on screen).
#include <benchmark/benchmark.h>

#include <QObject>

#include <vector>

#include "ui/host/frame_driver.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"
#include "engine/scheduler.h"
#include "engine/waits.h"

namespace {

kt::Routine Waiting() {
    for (;;) co_await kt::WaitForFrames(1'000'000);
}

// A host's frame loop without the window: time, routines, tweens.
struct Loop {
    explicit Loop(int waitingRoutines) {
        frames.AddHook(kt::FrameDriver::Phase::Tweens, [this] { tweens.Step(); });
        for (int i = 0; i < waitingRoutines; ++i) scheduler.Start(Waiting());
    }
    kt::Time time;
    kt::RoutineScheduler scheduler;
    kt::TweenRunner tweens{time};
    kt::FrameDriver frames{time, scheduler};
};

void BM_FrameDriverStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Loop loop(count);
    auto& tweens = loop.tweens;
    std::vector<double> values(count);
    for (int i = 0; i < count; ++i) {
        tweens.To([&values, i] { return kt::TweenValue(values[i]); },
                  [&values, i](const kt::TweenValue& v) { values[i] = v.v[0]; }, 100.0, 1.0 + i % 7)
            ->SetEase(kt::Ease::InOutSine)
            ->SetLoops(-1, kt::LoopType::Yoyo);
    }
    for (auto _ : state) {
        loop.frames.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["routines"] = static_cast<double>(loop.scheduler.RunningCount());
}
BENCHMARK(BM_FrameDriverStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with the tweens writing a property of a QObject through Qt's property system, as
// tweens of items declared in QML do.
class Holder : public QObject {
    Q_OBJECT
    Q_PROPERTY(double value MEMBER value)
public:
    double value = 0;
};

void BM_FrameDriverStepProperties(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Loop loop(count);
    std::vector<std::unique_ptr<Holder>> holders;
    for (int i = 0; i < count; ++i) {
        holders.push_back(std::make_unique<Holder>());
        loop.tweens.Property(holders.back().get(), "value", 100.0, 1.0 + i % 7)
            ->SetEase(kt::Ease::OutBack)
            ->SetLoops(-1, kt::LoopType::Yoyo);
    }
    for (auto _ : state) loop.frames.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameDriverStepProperties)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "quick_bench.moc"
