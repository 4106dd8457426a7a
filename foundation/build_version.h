#pragma once
// What build is running (version, build number and branch from the build manifest, the kind of
// environment, the platform's display name), the label that shows it, and the rule that decides
// when to ask the player for a store review.
//
// The application's own facts (version, identifiers, development flag, platform) are handed in by
// the composition root; the manifest's text is read by the caller from the resource
// "AnvilCloudBuildManifest.json" (absent when the resource is missing).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine.h"
#include "foundation/platform_info.h"
#include "foundation/text_label.h"

namespace kt {

// The platform enumeration's own name.
const char* RuntimePlatformName(RuntimePlatform platform);

struct BuildManifest {
    static constexpr const char* kResourceName = "AnvilCloudBuildManifest.json";

    std::string scmCommitId;
    std::string scmBranch;
    std::string buildNumber;
    std::string buildStartTime;
    std::string projectId;
    std::string bundleId;
    std::string engineVersion;
    std::string xcodeVersion;
    std::string cloudBuildTargetName;
};

// The facts of the running application.
struct ApplicationFacts {
    std::string version;  // the version string set for the build
    std::string productName;
    std::string identifier;  // the bundle identifier
    std::string engineVersion;
    bool developmentBuild = false;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
};

class BuildVersion {
public:
    enum class Environment { Dev = 0, Staging = 1, Production = 2 };

    // Uses the manifest's text when it is a JSON object (string or number fields are taken, the
    // others keep the default manifest's values); a missing or unreadable manifest gives the
    // default manifest.
    BuildVersion(ApplicationFacts app, std::optional<std::string_view> manifestText);

    static BuildManifest DefaultManifest(const ApplicationFacts& app);

    const BuildManifest& Data() const { return _manifest; }
    const std::string& Version() const { return _app.version; }
    // `buildNumber` as a decimal 32-bit integer; 0 when it does not parse.
    int32_t BuildNumber() const;
    std::string BuildNumberString() const { return std::to_string(BuildNumber()); }
    const std::string& Branch() const { return _manifest.scmBranch; }
    // True only on the branch "release" (case matters).
    bool IsPublic() const { return _manifest.scmBranch == "release"; }
    Environment GetEnvironment() const;
    static Environment GetEnvironmentFromBranch(std::string_view branch);
    // The display name of the running platform.
    std::string Platform() const { return PlatformDisplayName(_app.platform); }
    static std::string PlatformDisplayName(RuntimePlatform platform);

private:
    ApplicationFacts _app;
    BuildManifest _manifest;
};

// Parses a decimal 32-bit integer as the manifest's build number is read: surrounding blanks and
// one sign allowed; anything else, or out of range, is none.
std::optional<int32_t> ParseInt32(std::string_view text);

// Shows the build on a label: "{branch} :: v{version} build {number} :: {platform}", with a line
// "Early Access" added when `earlyAccess` is set.
class BuildVersionSlug {
public:
    explicit BuildVersionSlug(bool earlyAccess = false) : _earlyAccess(earlyAccess) {}
    static std::string Text(const BuildVersion& build, bool earlyAccess);
    // When its scene object starts; without a label it logs an error and does nothing.
    void Start(const BuildVersion& build, ITextLabel* label) const;

private:
    bool _earlyAccess;
};

// The session facts the review rule reads.
struct ReviewSessionFacts {
    int32_t DaysSinceLastUserReviewDialogDisplay = 0;
    uint32_t SessionCount = 0;
    uint32_t GamesPlayedThisSession = 0;
    int32_t DaysSinceLastSession = 0;
};

// The platform's in-app review prompt (the platform decides whether it is shown).
class IInAppReviewPrompt {
public:
    virtual ~IInAppReviewPrompt() = default;
    virtual void RequestReview() = 0;
};

class IUserReviewController {
public:
    virtual ~IUserReviewController() = default;
    // Without a session record (null) this is an std::invalid_argument.
    virtual bool ReviewCriteriaMet(const ReviewSessionFacts* gameSessionData) const = 0;
    virtual Routine RequestReviewRoutine() = 0;
};

// Phones and tablets: asks for a review at most once a week, from a regular player.
class MobileUserReviewController : public IUserReviewController {
public:
    explicit MobileUserReviewController(IInAppReviewPrompt& prompt) : _prompt(&prompt) {}
    bool ReviewCriteriaMet(const ReviewSessionFacts* gameSessionData) const override;
    // Waits one frame, then RequestReview.
    Routine RequestReviewRoutine() override;
    void RequestReview();

private:
    IInAppReviewPrompt* _prompt;
};

class NullUserReviewController : public IUserReviewController {
public:
    bool ReviewCriteriaMet(const ReviewSessionFacts*) const override { return false; }
    Routine RequestReviewRoutine() override;
};

}  // namespace kt
