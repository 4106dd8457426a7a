/*
 * Runs a FrameRateService inside a hand-stepped UI host and checks which target frame rate reaches
 * the frame driver. Tweens, registered objects and pointer input ask for a rate, the service picks
 * one per performance mode, and the tests read it back from the driver. Pushing a request takes
 * effect at once, while a pop, an ended tween or a released pointer shows only after a further
 * frame has been stepped. The last tests cover the temporary frame time limits after a rate change
 * and the desktop case, where no target is set.
 */
#include "ui/host/frame_rate_service.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

#include "ui/host/testing/ui_test_harness.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"

namespace kt {
namespace {

using testing::UiTestHost;

// Member order matters here: the service takes references to the host's parts, the prefs and the
// runner, so these are declared before it and destroyed after it. The stored mode is written
// before Initialize, and a negative storedMode leaves the prefs untouched. The hook captures this,
// so a Phone has to stay where it was built while its host is stepped.
struct Phone {
    explicit Phone(bool onDesktop = false, int storedMode = -1) : desktop(onDesktop) {
        if (storedMode >= 0) prefs.SetInt(FrameRateService::kPrefsKey, storedMode);
        runner.Initialize();
        service.Initialize();
        host->frames().AddHook(FrameDriver::Phase::Update, [this] { service.Tick(); });
    }
    // The const_cast is needed because the host's operator-> is not const; nothing is changed
    // through it.
    int Rate() const { return const_cast<UiTestHost&>(host)->frames().TargetFrameRate(); }
    bool desktop;
    UiTestHost host;
    LocalStoragePlayerPrefs prefs{nullptr};
    RoutineRunner runner{host->scheduler()};
    FrameRateService service{runner, prefs, host->frames(), host->tweens(), host->input(), desktop};
};

TEST(FrameRateService, BalancedPhoneFollowsWhatMoves) {
    Phone phone;
    phone.host.Step();
    EXPECT_EQ(phone.Rate(), 15);  // idle
    double v = 0;
    auto decoration = phone.host->tweens().To([&] { return TweenValue(v); },
                                              [&](const TweenValue& x) { v = x.v[0]; }, 1, 10.0);
    phone.host.Step();
    EXPECT_EQ(phone.Rate(), 30);  // some tween plays
    auto smooth = phone.host->tweens().To([&] { return TweenValue(v); },
                                          [&](const TweenValue& x) { v = x.v[0]; }, 1, 0.1);
    // The tween lasts 0.1 s, which is 6 frames of 1/60 s, so the 10 steps below outlast it and the
    // rate drops back to the 30 that the 10 s decoration asks for.
    phone.service.PushTween(smooth, FrameRatePriority::Medium);
    EXPECT_EQ(phone.Rate(), 45);  // applied at once
    // A tween can be registered once; a second push throws even with another priority.
    EXPECT_THROW(phone.service.PushTween(smooth, FrameRatePriority::High), std::logic_error);
    phone.host.Steps(10);  // the registered tween has ended and is pruned
    EXPECT_EQ(phone.Rate(), 30);

    ASSERT_TRUE(phone.host.ShowWindow());
    QTest::mousePress(phone.host->window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    phone.host.Step();
    EXPECT_EQ(phone.Rate(), 60);  // a finger (or the mouse) on the screen
    QTest::mouseRelease(phone.host->window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    decoration->Kill();
    phone.host.Steps(2);
    EXPECT_EQ(phone.Rate(), 15);
}

TEST(FrameRateService, ObjectsPushAndPop) {
    Phone phone;
    int low = 0, high = 0;
    phone.service.PushObject(&low, FrameRatePriority::Low);
    phone.service.PushObject(&high, FrameRatePriority::High);
    // If this push replaced the first one, the rate would fall to the 30 of the low object instead
    // of staying at 60.
    phone.service.PushObject(&high, FrameRatePriority::None);  // already registered: ignored
    EXPECT_EQ(phone.Rate(), 60);
    phone.service.PopObject(&high);
    phone.service.PopObject(&phone);  // unknown: ignored
    EXPECT_EQ(phone.Rate(), 60);  // follows at the next frame
    phone.host.Step();
    EXPECT_EQ(phone.Rate(), 30);
}

TEST(FrameRateService, ModesAndTheirErrors) {
    Phone phone;
    EXPECT_EQ(phone.service.performanceMode(), 1);
    try {
        phone.service.setPerformanceMode(3);
        FAIL() << "mode 3 was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Performance mode must be between 0 and 2 inclusive.");
    }
    EXPECT_EQ(phone.service.performanceMode(), 1);
    phone.service.setPerformanceMode(0);
    EXPECT_EQ(phone.prefs.GetInt(FrameRateService::kPrefsKey, -1), 0);
    // Rows are modes 0 to 2 and columns are priorities 0 to 3. The middle row is the default mode,
    // the one behind the 15, 30, 45 and 60 in the tests above.
    const int expected[3][4] = {{10, 20, 30, 30}, {15, 30, 45, 60}, {30, 60, 60, 60}};
    for (int mode = 0; mode < 3; ++mode) {
        phone.service.setPerformanceMode(mode);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(phone.service.GetFrameRate(static_cast<FrameRatePriority>(p)), expected[mode][p]);
        }
    }
    Phone corrupt(false, 7);  // a stored mode out of range falls back to the default
    EXPECT_EQ(corrupt.service.performanceMode(), 1);
}

TEST(FrameRateService, ARateChangeLimitsTheFrameTimeUntilItIsStable) {
    Phone phone;
    phone.host.Step();
    ASSERT_EQ(phone.Rate(), 15);
    int touch = 0;
    phone.service.PushObject(&touch, FrameRatePriority::High);
    ASSERT_EQ(phone.Rate(), 60);
    EXPECT_TRUE(phone.service.FixingSmoothTime());
    // 0.025 s is one and a half frames at the new rate of 60, so a long frame during the change
    // counts for little.
    EXPECT_DOUBLE_EQ(phone.host->time().maximumDeltaTime(), 0.025);
    EXPECT_FALSE(phone.host->tweens().UseSmoothDeltaTime());
    // Steady frames: the smoothed time settles within a few frames and the limits come off.
    ASSERT_TRUE(phone.host.StepUntil([&] { return !phone.service.FixingSmoothTime(); }, 60));
    EXPECT_DOUBLE_EQ(phone.host->time().maximumDeltaTime(), 0.3);
    EXPECT_TRUE(phone.host->tweens().UseSmoothDeltaTime());
}

TEST(FrameRateService, DesktopLeavesTheRateToTheDisplay) {
    Phone desktop(true);
    int high = 0;
    // The same push takes a phone to 60; here the driver keeps -1, with or without a request.
    desktop.service.PushObject(&high, FrameRatePriority::High);
    desktop.host.Step();
    EXPECT_EQ(desktop.Rate(), -1);
    EXPECT_EQ(desktop.service.GetFrameRate(FrameRatePriority::None), -1);
}

}  // namespace
}  // namespace kt
