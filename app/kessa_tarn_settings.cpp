/*
 * Turns the deployment's JSON text into checked settings and hands some of them to the service
 * layer. FromFile reads the bytes and passes them to FromJsonText, which refuses bad input with a
 * BadDataError naming its origin and returns a struct only once its checks have passed.
 * MakeServiceSettings copies ids out of such a struct. The menu switches take another path: Get
 * and Set go straight to the preferences and keep no copy here.
 */
#include "app/kessa_tarn_settings.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/errors.h"
#include "foundation/global_settings.h"
#include "foundation/player_prefs.h"
#include "online/server_address.h"

namespace kt {

namespace {

// An absent member leaves `out` untouched, which is how a default such as the one of RoomServer
// survives. A JSON null or number counts as present and is refused, while an empty text is
// accepted and replaces the default.
void ReadString(const nlohmann::json& j, const char* name, std::string& out, const std::string& origin) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_string()) throw BadDataError(origin + ": setting \"" + name + "\" must be a text");
    out = it->get<std::string>();
}

}  // namespace

DeploymentSettings DeploymentSettings::FromJsonText(const std::string& text, const std::string& origin) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw BadDataError(origin + ": not JSON (" + e.what() + ")");
    }
    if (!j.is_object()) throw BadDataError(origin + ": the settings must be one JSON object");
    // A member read below must be listed here too, or a file that sets it is refused as unknown.
    // Names match by exact case.
    static const std::set<std::string> known = {
        "analyticsUri", "analyticsKey", "crashReportUri", "crashReportKey", "crashReportNotifierUrl",
        "desktopStoreAppId", "issueTrackerProjectId", "leaderboardId", "supportEmail", "websiteUrl",
        "privacyPolicyUrl", "roomServer", "communityUrl"};
    for (const auto& [name, value] : j.items()) {
        (void)value;
        if (!known.contains(name)) throw BadDataError(origin + ": unknown setting \"" + name + "\"");
    }
    DeploymentSettings s;
    ReadString(j, "analyticsUri", s.Telemetry.METRICS_API_URI, origin);
    ReadString(j, "analyticsKey", s.Telemetry.MetricsApiKey, origin);
    ReadString(j, "crashReportUri", s.Telemetry.CRASHREPORT_API_URI, origin);
    ReadString(j, "crashReportKey", s.Telemetry.CrashReportApiKey, origin);
    ReadString(j, "crashReportNotifierUrl", s.Telemetry.CrashReportNotifierUrl, origin);
    ReadString(j, "issueTrackerProjectId", s.IssueTrackerProjectId, origin);
    ReadString(j, "leaderboardId", s.LeaderboardId, origin);
    ReadString(j, "supportEmail", s.SupportEmail, origin);
    ReadString(j, "websiteUrl", s.WebsiteUrl, origin);
    ReadString(j, "privacyPolicyUrl", s.PrivacyPolicyUrl, origin);
    ReadString(j, "roomServer", s.RoomServer, origin);
    // Checked after the read, so the default address passes through the same parser when the
    // member is absent. The parser's string alternative is the fault, and it ends the error
    // message.
    if (const auto read = ParseServerAddress(s.RoomServer); std::holds_alternative<std::string>(read))
        throw BadDataError(origin + ": setting \"roomServer\": " + std::get<std::string>(read));
    ReadString(j, "communityUrl", s.CommunityUrl, origin);
    if (const auto it = j.find("desktopStoreAppId"); it != j.end()) {
        // The range is tested at 64 bits before narrowing: 4294967295 passes, whereas 4294967296
        // would wrap to 0 as a uint32_t. The parser stores -1 as signed and 1.0 as floating point,
        // so both fail the first test.
        if (!it->is_number_unsigned() || it->get<uint64_t>() > 0xffffffffu)
            throw BadDataError(origin + ": setting \"desktopStoreAppId\" must be a whole number from 0 to 4294967295");
        s.DesktopStoreAppID = it->get<uint32_t>();
    }
    return s;
}

DeploymentSettings DeploymentSettings::FromFile(const std::filesystem::path& path) {
    // An empty file opens without error and is then refused by the JSON parser as malformed.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadDataError(path.string() + ": the settings file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), path.string());
}

std::shared_ptr<TamberTechGlobalSettings> KessaTarnGlobalSettings::MakeServiceSettings(
    const DeploymentSettings& deployment, const PlatformInfo& platform) {
    auto s = std::make_shared<TamberTechGlobalSettings>();
    s->GameShortName = "Kessa Tarn";
    s->DesktopStoreAppID = deployment.DesktopStoreAppID;
    s->TrackerID = deployment.IssueTrackerProjectId;
    s->LeaderboardName = deployment.LeaderboardId;
    s->SaveFileExtension = ".kt";
    // Phones have a title scene of their own; tablets use the desktop one.
    const bool phone = platform.isMobile() && !platform.isTablet();
    s->AnalyticsTitleScreenName = phone ? "KTTitleSceneMobileRoot" : "KTTitleSceneRoot";
    return s;
}

std::string KessaTarnGlobalSettings::OnlineVersion(BuildEnvironment environment, int32_t buildNumber) {
    switch (environment) {
        case BuildEnvironment::Dev: return DevOnlineVersion;
        case BuildEnvironment::Staging: return "S" + std::to_string(buildNumber);
        case BuildEnvironment::Production: return "343";
    }
    // Reached only by a value outside the three enumerators, which counts as a development build.
    return DevOnlineVersion;
}

// The fallback comes from each switch's getter: automatic player switching passes false, the other
// five true.
bool KessaTarnGlobalSettings::Get(const char* key, bool fallback) const { return _prefs->GetBool(key, fallback); }

void KessaTarnGlobalSettings::Set(const char* key, bool value) {
    _prefs->SetBool(key, value);
    _prefs->Save();
}

}  // namespace kt
