#pragma once
// The settings of the service layer, and the preference keys it uses. The current settings are
// the application services' (foundation/app_services.h; a test may bind services of its own).

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/platform_info.h"

namespace kt {

class IPlayerPrefs;

struct TamberTechGlobalPrefsKeys {
    static constexpr const char* UserLogin = "UserLogin";
    static constexpr const char* UserEmail = "UserEmail";
    static constexpr const char* UserId = "UserID";
    static constexpr const char* UserValidated = "UserValidated";
    static constexpr const char* EnableFastMode = "enable_fast_mode";
};

class TamberTechGlobalSettings {
public:
    IPlayerPrefs* PlayerPrefs = nullptr;  // set when the game's settings initialise
    bool EnableMusic = true;
    bool EnableSFX = true;
    bool FastModeSupported = true;
    float FastModeTimeScale = 2.0f;
    std::string GameShortName;
    std::string LeaderboardName;
    std::string TrackerID;
    uint32_t DesktopStoreAppID = 0;
    std::string SaveFileExtension = ".json";
    std::string AnalyticsTitleScreenName = "Uninitialized TitleScreenName";

    // The current settings (a default object until Set is called).
    static TamberTechGlobalSettings& inst();
    static void Set(std::shared_ptr<TamberTechGlobalSettings> settings);
    static const kt::PlatformInfo& GetPlatformInfo();
    static kt::ScreenInfo& GetScreenInfo();
    // Back to a default settings object and fresh platform and screen information (tests).
    static void Reset();

    // The preference "enable_fast_mode"; throws std::logic_error before PlayerPrefs is set.
    bool FastModeEnabled() const;
    bool FastModeInEffect() const { return FastModeSupported && FastModeEnabled(); }

    static bool EnableDesktopStoreInEditorBuilds() { return false; }
    static bool EnableDesktopStore();
    static bool EnableMobileGameServices();
    static bool EnableIOSGameServices();
    static bool UseLocalStorage();

    // The same questions for given platform information (the class-wide ones ask the shared).
    static bool EnableDesktopStore(const kt::PlatformInfo& p);
    static bool EnableMobileGameServices(const kt::PlatformInfo& p);
    static bool EnableIOSGameServices(const kt::PlatformInfo& p);
    static bool UseLocalStorage(const kt::PlatformInfo& p);
};

}  // namespace kt
