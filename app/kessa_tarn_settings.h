#pragma once
// The game-wide settings of one application context: the constants several subsystems read,
// the six switches of the game-settings menu (each one stored preference), the game's
// publish-subscribe channels, and the deployment settings.
//
// Deployment settings are everything that differs between one shipped build and another
// (analytics and crash-report endpoints and keys, store and tracker ids, support addresses,
// links). They come from a JSON settings file and are empty by default, so nothing secret is
// compiled in and a build that was given none sends nothing anywhere.

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/platform_info.h"
#include "telemetry/telemetry_setup.h"

namespace kt {

class IPlayerPrefs;
class TamberTechGlobalSettings;

// The kind of build: development builds show errors as they are and bracket their texts.
enum class BuildEnvironment { Dev = 0, Staging = 1, Production = 2 };

struct DeploymentSettings {
    TelemetrySettings Telemetry;
    uint32_t DesktopStoreAppID = 0;
    std::string IssueTrackerProjectId;
    std::string LeaderboardId;
    std::string SupportEmail;
    std::string WebsiteUrl;
    std::string PrivacyPolicyUrl;
    // The room server of online play, "ws://HOST:PORT" ("wss://" over TLS, its certificate
    // verified against the system's store); by default one on this machine.
    std::string RoomServer = "ws://127.0.0.1:9300";
    // The invite link of the players' chat server (the social settings page).
    std::string CommunityUrl;

    // The members read from a JSON object; members left out keep their empty defaults. Throws
    // DataError naming the file and the fault for an unreadable file, malformed JSON, an unknown
    // member or a member of the wrong kind: a mistyped setting is refused, never ignored.
    static DeploymentSettings FromFile(const std::filesystem::path& path);
    static DeploymentSettings FromJsonText(const std::string& text, const std::string& origin);
};

class KessaTarnGlobalSettings {
public:
    static constexpr double MinSplashTime = 6.5;
    static constexpr const char* DevOnlineVersion = "20";
    static constexpr int SessionTimeSaveFrequency = 60;
    static constexpr int SessionRenewalTimeLimit = 30;
    static constexpr int AITargetFrameDuration = 32;
    static constexpr const char* CUSTOM_URL_SCHEME = "kessatarn";

    static constexpr const char* USEABLE_CARD_PROMPTS_PREF_KEY = "kt_enable_usable_card_prompts";
    static constexpr const char* PURCHASABLE_CARD_PROMPTS_PREF_KEY = "kt_enable_purchasable_card_prompts";
    static constexpr const char* PURCHASABLE_CARD_PROMPT_SOIL_PREF_KEY = "kt_enable_purchasable_card_prompt_soil";
    static constexpr const char* CANNOT_UNDO_CARD_PROMPTS_PREF_KEY = "kt_enable_when_bought_ability_warning_prompt";
    static constexpr const char* AUTO_SWITCH_AI_FIELD_PREF_KEY = "kt_auto_switch_field";
    static constexpr const char* CHAT_FILTER_PREF_KEY = "kt_chat_filter";

    // Builds the service layer's settings for this game and platform from the deployment's ids.
    static std::shared_ptr<TamberTechGlobalSettings> MakeServiceSettings(const DeploymentSettings& deployment,
                                                                         const PlatformInfo& platform);
    // "20" in development builds, "S" and the build number in staging, "343" in production.
    static std::string OnlineVersion(BuildEnvironment environment, int32_t buildNumber);

    explicit KessaTarnGlobalSettings(IPlayerPrefs& prefs) : _prefs(&prefs) {}

    // Per run, never stored.
    bool UseDebugScene = false;
    bool EnableAchievements = true;
    bool ForceMobileScenes = false;
    bool SessionNewsClosed = false;
    bool ForceAIDebugLogs = false;

    bool UsableCardPromptsEnabled() const { return Get(USEABLE_CARD_PROMPTS_PREF_KEY, true); }
    void SetUsableCardPromptsEnabled(bool v) { Set(USEABLE_CARD_PROMPTS_PREF_KEY, v); }
    bool PurchasableCardsPromptEnabled() const { return Get(PURCHASABLE_CARD_PROMPTS_PREF_KEY, true); }
    void SetPurchasableCardsPromptEnabled(bool v) { Set(PURCHASABLE_CARD_PROMPTS_PREF_KEY, v); }
    bool PurchasableCardsPromptFertileSoil() const { return Get(PURCHASABLE_CARD_PROMPT_SOIL_PREF_KEY, true); }
    void SetPurchasableCardsPromptFertileSoil(bool v) { Set(PURCHASABLE_CARD_PROMPT_SOIL_PREF_KEY, v); }
    bool CannotUndoPurchaseWarningPromptEnabled() const { return Get(CANNOT_UNDO_CARD_PROMPTS_PREF_KEY, true); }
    void SetCannotUndoPurchaseWarningPromptEnabled(bool v) { Set(CANNOT_UNDO_CARD_PROMPTS_PREF_KEY, v); }
    bool AutomaticPlayerSwitching() const { return Get(AUTO_SWITCH_AI_FIELD_PREF_KEY, false); }
    void SetAutomaticPlayerSwitching(bool v) { Set(AUTO_SWITCH_AI_FIELD_PREF_KEY, v); }
    bool EnableChatFilter() const { return Get(CHAT_FILTER_PREF_KEY, true); }
    void SetEnableChatFilter(bool v) { Set(CHAT_FILTER_PREF_KEY, v); }

private:
    bool Get(const char* key, bool fallback) const;
    // Stores and saves at once: a switch flipped just before a crash stays flipped.
    void Set(const char* key, bool value);
    IPlayerPrefs* _prefs;
};

}  // namespace kt
