/*
 * Tests resolution handling against an in-memory display: which sizes are offered, what happens
 * when the display enters or leaves full screen, and how the settings panel mirrors the stored
 * choice. The manager reads the fake display, applies a size to it and writes the result to the
 * preferences; the panel is built on that same manager, display and preferences. The tests change
 * the fake's state directly to play the platform's part, then call Tick so the change is noticed.
 * Expectations are read from the fake's record of applied modes and from the stored preferences.
 */
#include <gtest/gtest.h>

#include "foundation/player_prefs.h"
#include "ui/framework/layout/resolution.h"

namespace kt::testing {
namespace {

// Stands in for the platform: tests set its fields freely, and `applied` keeps every request in
// order, so a test can tell that nothing was applied as well as what was.
struct FakeDisplay : IDisplay {
    Resolution current{1920, 1080, 60};
    std::vector<Resolution> supported;
    std::vector<QSize> native{{1920, 1080}};
    bool fullScreen = true;
    std::vector<std::pair<QSize, ScreenMode>> applied;
    Resolution CurrentResolution() const override { return current; }
    std::vector<Resolution> SupportedResolutions() const override { return supported; }
    std::vector<QSize> NativeSizes() const override { return native; }
    bool FullScreen() const override { return fullScreen; }
    void Apply(QSize size, ScreenMode mode) override {
        applied.emplace_back(size, mode);
        // The fake then reports the state it was asked for, so a later Tick sees the new mode and
        // size. The refresh rate stays, since a QSize carries none.
        fullScreen = mode != ScreenMode::Windowed;
        current.width = size.width();
        current.height = size.height();
    }
};

// Turns {1280, 720, 60} into "1280x720@60", so a whole list compares in one expectation, order and
// rate included.
std::vector<QString> Sizes(const std::vector<Resolution>& list) {
    std::vector<QString> out;
    for (const auto& r : list) out.push_back(QStringLiteral("%1x%2@%3").arg(r.width).arg(r.height).arg(r.refreshRate));
    return out;
}

TEST(ResolutionTest, TheListHasEachSizeOnceAtTheCurrentRateWherePossible) {
    FakeDisplay display;
    // 1920x1080 comes at 50 and 60 Hz. The display runs at 60, so that entry is kept and the other
    // dropped, and the result is sorted smallest first.
    display.supported = {{1920, 1080, 50}, {1280, 720, 60}, {1920, 1080, 60}};
    LocalStoragePlayerPrefs prefs(nullptr);
    ResolutionManager manager(display, prefs);
    manager.Initialize();
    EXPECT_EQ(Sizes(manager.GetSupportedResolutions()), (std::vector<QString>{"1280x720@60", "1920x1080@60"}));
    DisplayResolutionController panel(manager, prefs, display, [](const QString& k) { return "text of " + k; });
    EXPECT_EQ(panel.ResolutionOptions(), (QStringList{"1280 x 720", "1920 x 1080"}));
    EXPECT_EQ(panel.ModeOptions(), (QStringList{"text of settings_FullScreenMode_Windowed",
                                                "text of settings_FullScreenMode_FullScreenWindow"}));
    EXPECT_EQ(panel.SelectedResolution(), 1);  // nothing stored: the last, largest, entry
    EXPECT_FALSE(panel.Windowed());

    // With no list from the platform: the fallback table and the native size, largest first.
    FakeDisplay bare;
    bare.native = {{1234, 567}};
    ResolutionManager fallback(bare, prefs);
    fallback.Initialize();
    const auto& list = fallback.GetSupportedResolutions();
    // The one extra entry is the native 1234x567, which the table does not hold.
    ASSERT_EQ(list.size(), ResolutionManager::FallbackSizes().size() + 1);
    EXPECT_EQ(Sizes({list.front()}).front(), "5120x2880@60");
    EXPECT_EQ(Sizes({list.back()}).front(), "640x480@60");
}

TEST(ResolutionTest, LeavingFullScreenChoosesAWindowAndStoresIt) {
    struct Case {
        const char* name;
        std::vector<Resolution> platform;  // empty: the fallback table
        QString window;
    };
    const Case cases[] = {
        {"1613 x 907 → the largest 16:9 size within", {{1280, 720, 60}, {1600, 900, 60}, {1600, 1200, 60}, {1920, 1080, 60}}, "1600x900"},
        {"nothing of the aspect: the smallest size", {{1600, 1200, 60}, {1024, 768, 60}, {1920, 1080, 60}}, "1024x768"},
        {"narrower than every entry: the smallest", {{1700, 1000, 60}, {1920, 1080, 60}}, "1700x1000"},
        {"the fallback table, largest first", {}, "1600x900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDisplay display;
        display.supported = c.platform;
        // Display and preferences are new for each case, so no stored choice carries over.
        LocalStoragePlayerPrefs prefs(nullptr);
        ResolutionManager manager(display, prefs);
        manager.Initialize();
        manager.Tick();
        // The platform's own control leaves full screen.
        display.fullScreen = false;
        // The mode changed between two ticks, so this one chooses a window, applies it once and
        // stores it. In the first case 1600x900 wins over 1280x720 as the larger 16:9 size that
        // fits in 1613 x 907.
        manager.Tick();
        ASSERT_EQ(display.applied.size(), 1u);
        EXPECT_EQ(QStringLiteral("%1x%2").arg(display.applied[0].first.width()).arg(display.applied[0].first.height()), c.window);
        EXPECT_EQ(prefs.GetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF), 3);
        EXPECT_EQ(QString::fromStdString(*prefs.GetString(ResolutionManager::SELECTED_RESOLUTION_PREF)), c.window);
        // And back: full screen at the display's size.
        display.current = {1920, 1080, 60};
        // Applying the window had changed the fake's current size, so it is put back before full
        // screen returns; that size is what gets stored.
        manager.Tick();
        display.fullScreen = true;
        manager.Tick();
        EXPECT_EQ(prefs.GetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF), 1);
        EXPECT_EQ(*prefs.GetString(ResolutionManager::SELECTED_RESOLUTION_PREF), "1920x1080");
        EXPECT_EQ(prefs.GetInt(ResolutionManager::SELECTED_REFRESH_RATE_PREF), 60);
    }
}

TEST(ResolutionTest, ThePanelFollowsTheStoredChoiceAndIgnoresItsOwnSetUp) {
    FakeDisplay display;
    display.supported = {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    LocalStoragePlayerPrefs prefs(nullptr);
    ResolutionManager manager(display, prefs);
    manager.Initialize();
    manager.Tick();
    struct Case {
        const char* stored;
        int selected;
    };
    // A text that is not a size, or a size not listed, leaves the list at its first option.
    const Case cases[] = {{"1600x900", 1}, {"1280x720", 0}, {"1600 x 900", 1}, {"x", 0}, {"16x9x1", 0},
                          {"-1600x900", 0}, {"800x600", 0}};
    // Spaces around the x are accepted. Index 0 is both the match for 1280x720 and the result for
    // text that cannot be used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs.SetString(ResolutionManager::SELECTED_RESOLUTION_PREF, c.stored);
        DisplayResolutionController panel(manager, prefs, display, {});
        EXPECT_EQ(panel.SelectedResolution(), c.selected);
    }
    DisplayResolutionController panel(manager, prefs, display, {});
    panel.SetWindowedToggle(true);
    // A count of one also shows that building the panels above applied nothing; only the toggle
    // did.
    ASSERT_EQ(display.applied.size(), 1u);
    EXPECT_EQ(display.applied.back().second, ScreenMode::Windowed);
    EXPECT_EQ(panel.ResolutionOptions()[panel.SelectedResolution()], "1600 x 900");
    // Picking a size applies it in the toggle's mode.
    panel.SelectScreenResOption(0);
    EXPECT_EQ(display.applied.back(), std::make_pair(QSize(1280, 720), ScreenMode::Windowed));
    EXPECT_EQ(*prefs.GetString(ResolutionManager::SELECTED_RESOLUTION_PREF), "1280x720");
    // Full screen entered elsewhere: within three frames the widgets follow, nothing re-applied.
    display.fullScreen = true;
    const auto appliedBefore = display.applied.size();
    prefs.SetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF, 1);
    // Only the panel is ticked here, so it picks up the new mode without the manager's Tick.
    for (int i = 0; i < 3; ++i) panel.Tick();
    EXPECT_FALSE(panel.Windowed());
    EXPECT_EQ(panel.SelectedMode(), 1);
    EXPECT_FALSE(panel.SettingUp());
    EXPECT_EQ(display.applied.size(), appliedBefore);
    // In the editor the widgets show but do not change anything.
    DisplayResolutionController editor(manager, prefs, display, {}, true, true);
    // Option 2 is a valid entry, 1920x1080, so the unchanged count comes from the editor setting
    // and not from a bad index.
    editor.SelectScreenResOption(2);
    EXPECT_EQ(display.applied.size(), appliedBefore);
}

}  // namespace
}  // namespace kt::testing
