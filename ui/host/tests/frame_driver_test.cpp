// The attached frame driver: frames drawn while something needs them, none at rest, and time
// that keeps up across a rest.
#include "ui/host/frame_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <optional>

#include "foundation/testing/patience.h"
#include "ui/host/clock_wait.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

using testing::UiTestHost;

// A host shown in its window and driven by the window's frames, on a clock the test sets.
struct DrivenHost {
    UiTestHost host;
    double now = 0;
    int drawn = 0;   // frames the window drew
    int steps = 0;   // frames the driver ran, drawn or not

    DrivenHost() {
        host->frames().SetClock([this] { return now; });
        QObject::connect(&host->frames(), &FrameDriver::frameFinished, [this](qint64) { ++steps; });
        host->Show();
        QObject::connect(host->window(), &QQuickWindow::frameSwapped, [this] { ++drawn; });
    }
    static void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }
    bool Until(const std::function<bool()>& done) { return test::PatientlyUntil(done, Pump); }
    bool Rests() {
        return Until([this] { return host->frames().Resting(); });
    }
    // Events for a while of real time (the driver's own rest steps come every kRestStepMs).
    void PumpFor(int restSteps) {
        const int until = steps + restSteps;
        Until([&] { return steps >= until; });
    }
};

TEST(AttachedFrameDriver, DrawsWhileSomethingMovesAndNothingAtRest) {
    DrivenHost d;
    ASSERT_TRUE(d.Rests());
    // At rest the driver still steps (routines polling for something see it) but draws nothing.
    const int drawnAtRest = d.drawn;
    d.PumpFor(4);
    EXPECT_EQ(d.drawn, drawnAtRest);
    EXPECT_TRUE(d.host->frames().Resting());

    // A tween draws its frames, then the window rests again.
    QQuickItem item(d.host->container());
    auto tween = d.host->tweens().Move(&item, {100, 0}, 0.2);
    ASSERT_TRUE(d.Until([&] {
        d.now += 0.02;
        return !tween->IsActive();
    }));
    EXPECT_GE(d.drawn, drawnAtRest + 5);
    EXPECT_DOUBLE_EQ(item.x(), 100);
    ASSERT_TRUE(d.Rests());

    // A routine that polls for something at rest sees it come.
    bool go = false;
    int after = 0;
    d.host->scheduler().Start([](bool& go, int& after) -> Routine {
        while (!go) co_await NextFrame{};
        co_await NextFrame{};
        ++after;
    }(go, after));
    ASSERT_TRUE(d.Rests());
    go = true;
    ASSERT_TRUE(d.Until([&] { return after == 1; }));

    // A key press is answered in frames drawn at once.
    ASSERT_TRUE(d.Rests());
    const int beforeKey = d.drawn;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(d.host->window(), &press);
    EXPECT_TRUE(d.Until([&] { return d.drawn > beforeKey; }));

    // Drawing continuously draws at rest too.
    ASSERT_TRUE(d.Rests());
    d.host->frames().SetDrawContinuously(true);
    const int continuous = d.drawn;
    EXPECT_TRUE(d.Until([&] { return d.drawn >= continuous + 5; }));
    EXPECT_FALSE(d.host->frames().Resting());
}

TEST(AttachedFrameDriver, ATimedWaitAcrossARestEndsOnTime) {
    // The clock jumps by whole seconds while the driver rests: a rest is not a stall, so the
    // jump counts whole (a frame of a second counts for Time::kDefaultMaximumDeltaTime).
    DrivenHost d;
    ASSERT_TRUE(d.Rests());
    const double start = d.host->time().time();
    std::optional<double> endedAt;
    d.host->scheduler().Start([](Time& time, std::optional<double>& endedAt) -> Routine {
        co_await WaitSeconds(time, 2.0);
        endedAt = time.time();
    }(d.host->time(), endedAt));
    ASSERT_TRUE(d.Rests());
    d.now += 1.0;  // an idle second
    d.PumpFor(2);
    EXPECT_FALSE(endedAt);
    EXPECT_NEAR(d.host->time().time(), start + 1.0, 1e-9);
    d.now += 1.0;
    ASSERT_TRUE(d.Until([&] { return endedAt.has_value(); }));
    EXPECT_NEAR(*endedAt, start + 2.0, 1e-9);
}

TEST(Time, AfterARestTheClocksCatchUpWhole) {
    Time t;
    t.Advance(0.02);
    t.setTimeScale(2);
    t.AdvanceAfterRest(5.0);  // longer than any frame may count for
    EXPECT_DOUBLE_EQ(t.unscaledDeltaTime(), Time::kDefaultMaximumDeltaTime);
    EXPECT_DOUBLE_EQ(t.deltaTime(), 2 * Time::kDefaultMaximumDeltaTime);
    EXPECT_NEAR(t.time(), 0.02 + 10.0, 1e-12);
    EXPECT_NEAR(t.unscaledTime(), 5.02, 1e-12);
    EXPECT_NEAR(t.smoothDeltaTime(), 0.04, 1e-12);  // the frames before the rest
    EXPECT_EQ(t.frameCount(), 2);
    t.AdvanceAfterRest(-1);
    EXPECT_NEAR(t.unscaledTime(), 5.02, 1e-12);
}

}  // namespace
}  // namespace kt
