/*
 * Checks that choices made in settings panels and controllers reach the preferences, the
 * localisation and the frame-rate service, and that stored values are shown when a panel or
 * controller starts. These tests share a fixture that builds the services on one test host, with
 * small QML items as toggles and sliders. Two further tests stand apart from it: one on fitting a
 * dialog's contents to its panel, one on the progress values of a timed transition.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "ui/host/frame_rate_service.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/localisation_service.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "ui/framework/settings/settings.h"
#include "ui/framework/settings/testing/fixed_localisation.h"

namespace kt::testing {
namespace {


class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : runner(host->scheduler()), localisation(runner) {
        runner.Initialize();
        fps = std::make_unique<FrameRateService>(runner, prefs, host->frames(), host->tweens(), host->input(), true);
    }
    // A widget with the properties of a toggle or a slider.
    std::unique_ptr<QQuickItem> Widget(const char* qml) {
        QQmlComponent component(&host->engine());
        component.setData(QByteArray("import QtQuick\n") + qml, QUrl());
        // The caller owns the item, and gets null if the QML creates nothing or its root is no
        // QQuickItem. The item must go before the engine in the host, as a test's locals do.
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(component.create()));
    }
    // The order matters: the runner is built from the host's scheduler and the localisation from
    // the runner. The frame-rate service comes last, so it is destroyed before the objects it was
    // given.
    UiTestHost host;
    RoutineRunner runner;
    FixedLocalisation localisation;
    LocalStoragePlayerPrefs prefs{nullptr};
    std::unique_ptr<FrameRateService> fps;
};

TEST_F(SettingsTest, LanguagesCycleBothWays) {
    SettingsUI panel;
    panel.SetServices({nullptr, fps.get(), &localisation, &prefs});
    struct Case {
        TBSystemLanguage current;
        bool right;
        TBSystemLanguage after;
        int index;
    };
    // The offered order is English 0, French 1, German 2. A language that isn't offered counts as
    // -1: right leads to 0, and left to the last entry, 2, where plain wrapping of -1 - 1 over
    // three entries would land on 1.
    const Case cases[] = {
        {TBSystemLanguage::German, true, TBSystemLanguage::English, 0},
        {TBSystemLanguage::English, false, TBSystemLanguage::German, 2},
        {TBSystemLanguage::English, true, TBSystemLanguage::French, 1},
        {TBSystemLanguage::Japanese, true, TBSystemLanguage::English, 0},  // not offered: from -1
        {TBSystemLanguage::Japanese, false, TBSystemLanguage::German, 2},
    };
    for (const Case& c : cases) {
        localisation.current = c.current;
        // Reads the current language anew, which lets one panel serve all the cases.
        panel.Init();
        c.right ? panel.ChangeLanguageRight() : panel.ChangeLanguageLeft();
        EXPECT_EQ(localisation.current, c.after);
        EXPECT_EQ(panel.SelectedLanguageIndex(), c.index);
    }
    EXPECT_EQ(panel.LanguageName(), "German");
    panel.ToggleGameSpeed(true);
    EXPECT_EQ(prefs.GetInt("enable_fast_mode"), 1);
    panel.ToggleGameSpeed(false);
    EXPECT_EQ(prefs.GetInt("enable_fast_mode"), 0);
    panel.ChangePerformanceMode(7);  // refused, logged
    EXPECT_EQ(fps->performanceMode(), 1);
    panel.ChangePerformanceMode(0);
    EXPECT_EQ(fps->performanceMode(), 0);

    // The desktop panel shows and stores the focus-pause choice.
    auto toggle = Widget("Item { property bool checked: true }");
    DesktopSettingsUI desktop;
    desktop.SetServices({nullptr, nullptr, &localisation, &prefs});
    desktop.setProperty("focusLossToggle", QVariant::fromValue(toggle.get()));
    desktop.Init();
    // The toggle was created checked, so the false seen here comes from Init writing the stored
    // choice into it.
    EXPECT_FALSE(toggle->property("checked").toBool());
    toggle->setProperty("checked", true);
    desktop.SelectOutOfFocusOption();
    EXPECT_EQ(prefs.GetInt(DesktopSettingsUI::PREFS_KEY_FOCUS_PAUSE), 1);
}

TEST_F(SettingsTest, TogglesStoreOnlyOnCommitAndTheSliderAtOnce) {
    auto speed = Widget("Item { property bool checked }");
    auto particles = Widget("Item { property bool checked }");
    FastModeController fast(prefs, speed.get());
    ParticlesController effects(prefs, particles.get());
    fast.Start();
    effects.Start();
    // With nothing stored yet, fast mode starts off and particles start on.
    EXPECT_FALSE(speed->property("checked").toBool());
    EXPECT_TRUE(particles->property("checked").toBool());
    speed->setProperty("checked", true);
    EXPECT_FALSE(prefs.HasKey("enable_fast_mode"));  // not without a commit
    fast.Commit();
    EXPECT_EQ(prefs.GetInt("enable_fast_mode"), 1);
    particles->setProperty("checked", false);
    effects.Commit();
    EXPECT_EQ(prefs.GetInt("enable_particles"), 0);

    auto slider = Widget("Item { property real value; property real from: 0; property real to: 2 }");
    PerformanceModeController performance(*fps, slider.get());
    // The signal belongs to a property declared in QML and has no C++ member to point to, so the
    // connection has to be made by name.
    QObject::connect(slider.get(), SIGNAL(valueChanged()), &performance, SLOT(OnPerformanceSliderChanged()));
    performance.Start();
    EXPECT_EQ(slider->property("value").toDouble(), 1);
    slider->setProperty("value", 1.7);
    // The fraction is cut off, not rounded: 1.7 gives mode 1, where the nearest would be 2.
    EXPECT_EQ(fps->performanceMode(), 1);
    performance.SetPerformanceProfileHighPerformance();
    EXPECT_EQ(slider->property("value").toDouble(), 2);
    EXPECT_EQ(fps->performanceMode(), 2);
    performance.SetPerformanceProfileBatterySaver();
    EXPECT_EQ(fps->performanceMode(), 0);
    EXPECT_EQ(prefs.GetInt("fps_performance_mode"), 0);
}

// A limit of -1 is off. A child's scale is the panel's width less the padding, divided by the
// child's width, and at most 1. At 900 wide, (900 - 100) / 1000 = 0.8 for the wide child, while
// 800 / 700 is held at 1. Capped to 800, the wide child gets 0.7 and the narrow one fits exactly.
TEST(DialogScalerTest, CapsThePanelAndShrinksItsContentsToFit) {
    EnsureApplication();
    struct Case {
        const char* name;
        bool desktop;
        double minWidth, maxWidth, maxHeight;
        QSizeF panelAfter;
        double wideScale, narrowScale;  // children 1000 and 700 wide, padding 100
    };
    const Case cases[] = {
        {"no limits: only the contents", true, -1, -1, -1, {900, 600}, 0.8, 1},
        {"capped", true, -1, 800, 500, {800, 500}, 0.7, 1},
        {"widened on the desktop", true, 1200, -1, -1, {1200, 600}, 1, 1},
        {"not on a phone", false, 1200, -1, -1, {900, 600}, 0.8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem panel, wide, narrow;
        panel.setSize({900, 600});
        wide.setWidth(1000);
        narrow.setWidth(700);
        wide.setScale(0.3);  // reset before fitting
        DialogScaler scaler(&panel, {&wide, &narrow}, c.desktop);
        scaler.minWidth = c.minWidth;
        scaler.maxWidth = c.maxWidth;
        scaler.maxHeight = c.maxHeight;
        scaler.padding = 100;
        scaler.DoLayout();
        EXPECT_EQ(panel.size(), c.panelAfter);
        EXPECT_DOUBLE_EQ(wide.scale(), c.wideScale);
        EXPECT_DOUBLE_EQ(narrow.scale(), c.narrowScale);
    }
}

TEST(TransitionHelperTest, ProgressRunsFromZeroToExactlyOne) {
    Time time;
    std::vector<double> seen;
    bool done = false;
    RoutineScheduler scheduler;
    scheduler.Start(TransitionHelper::Transition(time, 0, [&](double p) { seen.push_back(p); }, [&] { done = true; }));
    // A duration of zero reports 1 once and finishes inside Start, before any Tick, with no
    // division by the duration to spoil the value.
    EXPECT_EQ(seen, (std::vector<double>{1}));
    EXPECT_TRUE(done);
    seen.clear();
    auto job = scheduler.Start(TransitionHelper::Transition(time, 0.1, [&](double p) { seen.push_back(p); }));
    // The bound of ten keeps a transition that doesn't end from hanging the test. Three steps of
    // 0.04 s make 0.12 s, past the 0.1 s duration, so without a clamp the last value would be 1.2
    // and not exactly 1.
    for (int i = 0; i < 10 && job->Running(); ++i) {
        time.Advance(0.04);
        scheduler.Tick();
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 1);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace
}  // namespace kt::testing
