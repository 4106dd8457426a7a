/*
 * Describes the running build and formats it for display, and decides when a mobile player may be
 * asked for a review. The manifest starts from defaults taken from the application facts, and
 * readable JSON then overrides it field by field, so a partial manifest still gives a complete
 * description. Its fields are text; the build number is parsed each time it is asked for.
 */
#include "foundation/build_version.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/log.h"

namespace kt {

// The switch has no default, so a compiler can warn when an enumerator lacks a case; the final
// return catches values outside the enumeration.
const char* RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
            return "OSXEditor";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor:
            return "LinuxEditor";
        case RuntimePlatform::Switch:
            return "Switch";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
        case RuntimePlatform::PS4:
            return "PS4";
        case RuntimePlatform::XboxOne:
            return "XboxOne";
    }
    return "Unknown";
}

// The values are positional and must follow the field order of BuildManifest.
BuildManifest BuildVersion::DefaultManifest(const ApplicationFacts& app) {
    return BuildManifest{"-1",           "local",           "1", "-",    app.productName,
                         app.identifier, app.engineVersion, "",  "local"};
}

// The defaults are built from _app because app has already been moved from; this relies on _app
// being declared before _manifest.
BuildVersion::BuildVersion(ApplicationFacts app, std::optional<std::string_view> manifestText)
    : _app(std::move(app)), _manifest(DefaultManifest(_app)) {
    if (!manifestText) return;
    nlohmann::json json = nlohmann::json::parse(*manifestText, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return;  // unreadable: the default manifest stands
    // Copies one key if it is present. Numbers are kept as their JSON text, so 42 becomes "42"; a
    // value of another type, such as null, leaves the default in place.
    const auto take = [&json](const char* key, std::string& field) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (it->is_string()) {
            field = it->get<std::string>();
        } else if (it->is_number()) {
            field = it->dump();
        }
    };
    take("scmCommitId", _manifest.scmCommitId);
    take("scmBranch", _manifest.scmBranch);
    take("buildNumber", _manifest.buildNumber);
    take("buildStartTime", _manifest.buildStartTime);
    take("projectId", _manifest.projectId);
    take("bundleId", _manifest.bundleId);
    take("engineVersion", _manifest.engineVersion);
    take("xcodeVersion", _manifest.xcodeVersion);
    take("cloudBuildTargetName", _manifest.cloudBuildTargetName);
}

// Accepts surrounding whitespace and one leading sign, so " -12 " gives -12, while "", "-", "1 2"
// and "12a" give nothing.
std::optional<int32_t> ParseInt32(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets the magnitude reach 2147483648, one above the maximum, because that is valid after
        // a minus sign. Checking after each digit also keeps the 64-bit value from overflowing on
        // long input.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Turns away +2147483648, which the loop let through for the negative case.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Text that isn't a 32-bit integer counts as build 0, whereas the default manifest gives 1.
int32_t BuildVersion::BuildNumber() const {
    return ParseInt32(_manifest.buildNumber).value_or(0);
}

namespace {
// Taking each character as unsigned char matters: std::tolower is undefined for negative values,
// which non-ASCII bytes can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

// The development flag wins over the bundle id. The suffix test ignores case, so an id ending in
// "Staging" matches, but one with "staging" only in the middle counts as production.
BuildVersion::Environment BuildVersion::GetEnvironment() const {
    if (_app.developmentBuild) return Environment::Dev;
    if (Lower(_manifest.bundleId).ends_with("staging")) return Environment::Staging;
    return Environment::Production;
}

// Looks for the words anywhere in the name, with "master" first: "staging-master" gives Dev.
// Unlike GetEnvironment, it uses neither the development flag nor the bundle id.
BuildVersion::Environment BuildVersion::GetEnvironmentFromBranch(std::string_view branch) {
    const std::string lower = Lower(branch);
    if (lower.find("master") != std::string::npos) return Environment::Dev;
    if (lower.find("staging") != std::string::npos) return Environment::Staging;
    return Environment::Production;
}

std::string BuildVersion::PlatformDisplayName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
            return "macOS Editor";
        case RuntimePlatform::OSXPlayer:
            return "macOS";
        case RuntimePlatform::WindowsPlayer:
            return "Windows";
        case RuntimePlatform::WindowsEditor:
            return "Windows Editor";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::LinuxPlayer:
            return "Linux";
        case RuntimePlatform::LinuxEditor:
            return "Linux Editor";
        case RuntimePlatform::Switch:
            return "Switch console";
        // Platforms whose display name equals their runtime name, such as Android and PS4, end up
        // here, as do unknown values.
        default:
            return RuntimePlatformName(platform);
    }
}

// The build number is the parsed one, so unparsable manifest text shows as "build 0".
std::string BuildVersionSlug::Text(const BuildVersion& build, bool earlyAccess) {
    std::string text = build.Branch() + " :: v" + build.Version() + " build " +
                       std::to_string(build.BuildNumber()) + " :: " + build.Platform();
    if (earlyAccess) text += "\nEarly Access";
    return text;
}

void BuildVersionSlug::Start(const BuildVersion& build, ITextLabel* label) const {
    if (!label) {
        Log::Error("This component requires a Rich_Text attached to this game object");
        return;
    }
    label->SetText(Text(build, _earlyAccess));
}

// All four conditions must hold: 7 days since the last dialog, 6 sessions, 1 game and 3 days since
// the last session pass, but 6 days since the dialog or 4 since the session fail. Null data throws
// instead of counting as not met.
bool MobileUserReviewController::ReviewCriteriaMet(const ReviewSessionFacts* data) const {
    if (!data) throw std::invalid_argument("Invalid game session data");
    return data->DaysSinceLastUserReviewDialogDisplay > 6 && data->SessionCount > 5 &&
           data->GamesPlayedThisSession >= 1 && data->DaysSinceLastSession < 4;
}

// The request comes after a frame's wait, so the controller and its prompt must still exist when
// the routine resumes.
Routine MobileUserReviewController::RequestReviewRoutine() {
    co_await NextFrame{};
    RequestReview();
}

void MobileUserReviewController::RequestReview() {
    Log::Info("Requesting review...");
    _prompt->RequestReview();
}

// Waits the same single frame as the real controller but asks for nothing, so a waiting caller
// sees the same timing.
Routine NullUserReviewController::RequestReviewRoutine() {
    co_await NextFrame{};
}

}  // namespace kt
