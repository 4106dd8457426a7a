#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "foundation/global_settings.h"
#include "foundation/player_prefs.h"

namespace kt {
namespace {

class GlobalSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { TamberTechGlobalSettings::Reset(); }
};

TEST_F(GlobalSettingsTest, DefaultsAndReplacement) {
    auto& d = TamberTechGlobalSettings::inst();
    EXPECT_TRUE(d.EnableMusic && d.EnableSFX && d.FastModeSupported);
    EXPECT_EQ(d.FastModeTimeScale, 2.0f);
    EXPECT_EQ(d.SaveFileExtension, ".json");
    EXPECT_EQ(d.AnalyticsTitleScreenName, "Uninitialized TitleScreenName");
    EXPECT_EQ(d.DesktopStoreAppID, 0u);

    auto game = std::make_shared<TamberTechGlobalSettings>();
    game->SaveFileExtension = ".kt";
    TamberTechGlobalSettings::Set(game);
    EXPECT_EQ(TamberTechGlobalSettings::inst().SaveFileExtension, ".kt");
    TamberTechGlobalSettings::Reset();
    EXPECT_EQ(TamberTechGlobalSettings::inst().SaveFileExtension, ".json");
}

TEST_F(GlobalSettingsTest, FastMode) {
    NullStorage storage;
    LocalStoragePlayerPrefs prefs(&storage);
    TamberTechGlobalSettings s;
    EXPECT_THROW(s.FastModeEnabled(), std::logic_error);
    s.PlayerPrefs = &prefs;
    EXPECT_FALSE(s.FastModeInEffect());
    prefs.SetBool("enable_fast_mode", true);
    EXPECT_TRUE(s.FastModeInEffect());
    s.FastModeSupported = false;
    EXPECT_TRUE(s.FastModeEnabled());
    EXPECT_FALSE(s.FastModeInEffect());
}

TEST_F(GlobalSettingsTest, PlatformTable) {
    using P = RuntimePlatform;
    using O = PlatformOverride;
    struct Case {
        O o;
        P p;
        P platform;
        bool standalone, mobile, android, ios, sw, editor, desktopStore, mobileServices,
            iosServices, localStorage;
    };
    const Case cases[] = {
        {O::None, P::LinuxPlayer, P::LinuxPlayer, true, false, false, false, false, false, true, false, false, true},
        {O::None, P::WindowsEditor, P::WindowsEditor, false, false, false, false, false, true, false, false, false, true},
        {O::None, P::Android, P::Android, false, true, true, false, false, false, false, true, false, true},
        {O::None, P::IPhonePlayer, P::IPhonePlayer, false, true, false, true, false, false, false, false, true, true},
        {O::None, P::Switch, P::Switch, false, false, false, false, true, false, false, false, false, true},
        {O::None, static_cast<P>(17), static_cast<P>(17), false, false, false, false, false, false, false, false, false, false},
        {O::Mobile, P::IPhonePlayer, P::Android, false, true, true, false, false, false, false, true, false, true},
        {O::Desktop, P::Android, P::WindowsPlayer, true, false, false, false, false, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        PlatformInfo i(c.o, c.p);
        SCOPED_TRACE(static_cast<int>(c.p) * 10 + static_cast<int>(c.o));
        EXPECT_EQ(i.GetPlatform(), c.platform);
        EXPECT_EQ(i.isStandalone(), c.standalone);
        EXPECT_EQ(i.isMobile(), c.mobile);
        EXPECT_EQ(i.isAndroid(), c.android);
        EXPECT_EQ(i.isIOS(), c.ios);
        EXPECT_EQ(i.isSwitch(), c.sw);
        EXPECT_EQ(i.isEditor(), c.editor);
        EXPECT_EQ(TamberTechGlobalSettings::EnableDesktopStore(i), c.desktopStore);
        EXPECT_EQ(TamberTechGlobalSettings::EnableMobileGameServices(i), c.mobileServices);
        EXPECT_EQ(TamberTechGlobalSettings::EnableIOSGameServices(i), c.iosServices);
        EXPECT_EQ(TamberTechGlobalSettings::UseLocalStorage(i), c.localStorage);
    }
    // This build is a Linux desktop.
    EXPECT_TRUE(TamberTechGlobalSettings::EnableDesktopStore());
    EXPECT_TRUE(TamberTechGlobalSettings::UseLocalStorage());
    EXPECT_FALSE(TamberTechGlobalSettings::EnableDesktopStoreInEditorBuilds());
}

TEST_F(GlobalSettingsTest, TabletTest) {
    // 1080x1920 at 400 dpi: 4.8 inches long side; 1536x2048 at 211 dpi: 9.7 inches.
    ScreenInfo phone({1080, 1920, 400.0f});
    ScreenInfo tablet({2048, 1536, 211.0f});
    EXPECT_FALSE(PlatformInfo(PlatformOverride::None, RuntimePlatform::Android, &phone).isTablet());
    EXPECT_TRUE(PlatformInfo(PlatformOverride::None, RuntimePlatform::Android, &tablet).isTablet());
    EXPECT_TRUE(PlatformInfo(PlatformOverride::Mobile, RuntimePlatform::LinuxPlayer, &tablet).isTablet());
    EXPECT_FALSE(PlatformInfo(PlatformOverride::None, RuntimePlatform::WindowsPlayer, &tablet).isTablet());
    EXPECT_FALSE(PlatformInfo(PlatformOverride::Desktop, RuntimePlatform::Android, &tablet).isTablet());

    // The shared screen information answers when none is given.
    TamberTechGlobalSettings::GetScreenInfo().SetMetrics({1080, 1920, 400.0f});
    EXPECT_FALSE(PlatformInfo(PlatformOverride::None, RuntimePlatform::Android).isTablet());
}

TEST_F(GlobalSettingsTest, ScreenSizeOrientationAndUnknownDensity) {
    ScreenInfo s({2000, 1000, 100.0f});
    EXPECT_EQ(s.physicalSize(), std::make_pair(10.0f, 20.0f));
    EXPECT_EQ(s.orientation(), ScreenInfo::LayoutOrientation::Horizontal);
    EXPECT_EQ(ScreenInfo({500, 500, 1.0f}).orientation(), ScreenInfo::LayoutOrientation::Horizontal);
    EXPECT_EQ(ScreenInfo({499, 500, 1.0f}).orientation(), ScreenInfo::LayoutOrientation::Vertical);

    // A density of 0 (or worse) falls back to the default instead of an infinite size.
    for (float dpi : {0.0f, -3.0f, NAN, INFINITY}) {
        ScopedLogCapture log;
        ScreenInfo bad({960, 480, dpi});
        EXPECT_EQ(bad.Metrics().dpi, ScreenInfo::kDefaultDpi);
        EXPECT_EQ(bad.physicalSize(), std::make_pair(5.0f, 10.0f));
        EXPECT_EQ(log.Count(LogLevel::Warning, "Screen density"), 1);
    }
}

}  // namespace
}  // namespace kt
