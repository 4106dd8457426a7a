/*
 * Checks how application facts and an optional JSON manifest become a branch, a build number, an
 * environment and a version label, and when a player may be asked for a review. App() supplies the
 * facts, so results without a manifest rest on its values. A BuildVersion is built first and then
 * handed to the slug, which writes its text through the ITextLabel interface. The review test
 * feeds session facts to a controller, then runs the request routine against a counting prompt.
 */
#include "foundation/build_version.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/log.h"
#include "foundation/platform_info.h"

namespace kt {
namespace {

// The defaults describe a production build: development is off and the identifier holds no
// "staging", so a test changes one argument to reach another environment.
ApplicationFacts App(bool development = false, const char* identifier = "com.anvil.kessatarn") {
    return ApplicationFacts{"1.4.2", "Kessa Tarn", identifier,
                            "6.0",   development,  RuntimePlatform::LinuxPlayer};
}

TEST(BuildVersion, ManifestCases) {
    struct Case {
        std::optional<std::string> manifest;
        const char* branch;
        int32_t buildNumber;
        bool isPublic;
    };
    // A manifest that is absent, empty, malformed or not an object gives the defaults "local" and
    // 1. A build number that is present but unreadable gives 0 instead: "12x" fails on its tail
    // and "2147483648" is one above the int32_t maximum. Outer blanks are accepted, as is a JSON
    // number, while null counts as absent and gives 1. A build is public for the exact branch
    // "release"; "Release" is not.
    const Case cases[] = {
        {std::nullopt, "local", 1, false},
        {"", "local", 1, false},
        {"not json {", "local", 1, false},
        {"[1, 2]", "local", 1, false},
        {"\"text\"", "local", 1, false},
        {R"({"scmBranch": "release", "buildNumber": "512"})", "release", 512, true},
        {R"({"scmBranch": "Release", "buildNumber": "512"})", "Release", 512, false},
        {R"({"buildNumber": "abc"})", "local", 0, false},
        {R"({"buildNumber": ""})", "local", 0, false},
        {R"({"buildNumber": " 77 "})", "local", 77, false},
        {R"({"buildNumber": "2147483647"})", "local", 2147483647, false},
        {R"({"buildNumber": "2147483648"})", "local", 0, false},
        {R"({"buildNumber": "-12"})", "local", -12, false},
        {R"({"buildNumber": "12x"})", "local", 0, false},
        {R"({"buildNumber": 90})", "local", 90, false},
        {R"({"buildNumber": null, "scmBranch": ["x"]})", "local", 1, false},
    };
    for (const Case& c : cases) {
        // An absent manifest prints as "(none)", so a failure can be told apart from the
        // empty-string case.
        const std::string label = c.manifest.value_or("(none)");
        // The view points into the string held by the cases array, which outlives build.
        BuildVersion build(
            App(), c.manifest ? std::optional<std::string_view>(*c.manifest) : std::nullopt);
        EXPECT_EQ(build.Branch(), c.branch) << label;
        EXPECT_EQ(build.BuildNumber(), c.buildNumber) << label;
        EXPECT_EQ(build.BuildNumberString(), std::to_string(c.buildNumber)) << label;
        EXPECT_EQ(build.IsPublic(), c.isPublic) << label;
    }

    // With no manifest, the project id comes from the product name and the bundle id from the
    // application identifier; the commit id is the text "-1", not a number.
    BuildVersion defaults(App(), std::nullopt);
    EXPECT_EQ(defaults.Data().scmCommitId, "-1");
    EXPECT_EQ(defaults.Data().projectId, "Kessa Tarn");
    EXPECT_EQ(defaults.Data().bundleId, "com.anvil.kessatarn");
    EXPECT_EQ(defaults.Data().cloudBuildTargetName, "local");
}

TEST(BuildVersion, EnvironmentAndPlatform) {
    using Env = BuildVersion::Environment;
    EXPECT_EQ(
        BuildVersion(App(false, "com.anvil.kessatarn.Staging"), std::nullopt).GetEnvironment(),
        Env::Staging);
    EXPECT_EQ(BuildVersion(App(false, "com.anvil.STAGING"), std::nullopt).GetEnvironment(),
              Env::Staging);
    // The development flag outranks the identifier: this one contains "staging" and still gives
    // Dev.
    EXPECT_EQ(BuildVersion(App(true, "com.anvil.staging"), std::nullopt).GetEnvironment(),
              Env::Dev);
    EXPECT_EQ(BuildVersion(App(), std::nullopt).GetEnvironment(), Env::Production);
    // The manifest's bundle id wins over the application's.
    EXPECT_EQ(BuildVersion(App(), R"({"bundleId": "x.staging"})").GetEnvironment(), Env::Staging);

    struct BranchCase {
        const char* branch;
        Env expected;
    };
    // Branch names match by substring and without regard to case, so "feature/MASTER-fix" is Dev.
    // A name with neither word, the empty one included, falls through to Production.
    for (const BranchCase& c :
         {BranchCase{"master", Env::Dev}, BranchCase{"feature/MASTER-fix", Env::Dev},
          BranchCase{"Staging", Env::Staging}, BranchCase{"release", Env::Production},
          BranchCase{"", Env::Production}}) {
        EXPECT_EQ(BuildVersion::GetEnvironmentFromBranch(c.branch), c.expected) << c.branch;
    }

    EXPECT_EQ(BuildVersion::PlatformDisplayName(RuntimePlatform::OSXEditor), "macOS Editor");
    EXPECT_EQ(BuildVersion::PlatformDisplayName(RuntimePlatform::IPhonePlayer), "iOS");
    EXPECT_EQ(BuildVersion::PlatformDisplayName(RuntimePlatform::Switch), "Switch console");
    EXPECT_EQ(BuildVersion::PlatformDisplayName(RuntimePlatform::Android), "Android");
    // This platform is shown under its enumerator's own name, unlike OSXEditor or IPhonePlayer
    // above.
    EXPECT_EQ(BuildVersion::PlatformDisplayName(RuntimePlatform::WebGLPlayer), "WebGLPlayer");
    // The manifest and the platform information speak of the same platform.
    EXPECT_EQ(BuildVersion::PlatformDisplayName(CurrentRuntimePlatform()), "Linux");
}

TEST(BuildVersion, SlugWritesTheLabelOrLogsWithoutOne) {
    struct Label : ITextLabel {
        // The starting text differs from the expected results, so a Start that never called
        // SetText would fail the test.
        std::string text = "unchanged";
        void SetText(const std::string& t) override { text = t; }
        const std::string& GetText() const override { return text; }
    };
    BuildVersion build(App(), std::nullopt);
    Label label;
    BuildVersionSlug().Start(build, &label);
    EXPECT_EQ(label.text, "local :: v1.4.2 build 1 :: Linux");
    // The flag adds a second line. The same label is reused, so the result also shows that Start
    // replaces the old text rather than appending to it.
    BuildVersionSlug(true).Start(build, &label);
    EXPECT_EQ(label.text, "local :: v1.4.2 build 1 :: Linux\nEarly Access");

    ScopedLogCapture log;
    // A null label is tolerated: Start logs one error and returns, so a scene without the text
    // component keeps running.
    BuildVersionSlug().Start(build, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "This component requires a Rich_Text attached to this game object"),
              1);
}

TEST(UserReview, CriteriaAndRequest) {
    struct Prompt : IInAppReviewPrompt {
        int requests = 0;
        void RequestReview() override { ++requests; }
    } prompt;
    MobileUserReviewController mobile(prompt);
    struct Case {
        ReviewSessionFacts facts;
        bool met;
    };
    // The first row sits on all four limits: at least 7 days since the last dialog, 6 sessions, 1
    // game this session, and at most 3 days since the last session. The next four rows each miss
    // one limit by one. The negative rows show a signed comparison: -1 days since the dialog is
    // too few, while -2 days since the last session still passes.
    const Case cases[] = {
        {{7, 6, 1, 3}, true},   {{6, 6, 1, 3}, false}, {{7, 5, 1, 3}, false},
        {{7, 6, 0, 3}, false},  {{7, 6, 1, 4}, false}, {{400, 90, 12, 0}, true},
        {{-1, 6, 1, 3}, false}, {{7, 6, 1, -2}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobile.ReviewCriteriaMet(&c.facts), c.met)
            << c.facts.DaysSinceLastUserReviewDialogDisplay << " " << c.facts.SessionCount << " "
            << c.facts.GamesPlayedThisSession << " " << c.facts.DaysSinceLastSession;
    }
    // Missing facts are a caller's error for the mobile controller, reported by exception rather
    // than as unmet criteria.
    try {
        mobile.ReviewCriteriaMet(nullptr);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid game session data");
    }

    ScopedLogCapture log;
    EXPECT_EQ(RunRoutineStepped(mobile.RequestReviewRoutine()), 1);
    // One request in total also shows that the many criteria checks above never opened the prompt
    // themselves.
    EXPECT_EQ(prompt.requests, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Requesting review..."), 1);

    NullUserReviewController null;
    // These facts satisfy the mobile controller, so the refusal below comes from the null
    // controller itself. It also accepts a null pointer, and its routine steps like the real one,
    // so callers can drive both alike.
    const ReviewSessionFacts met{7, 6, 1, 3};
    EXPECT_FALSE(null.ReviewCriteriaMet(&met));
    EXPECT_FALSE(null.ReviewCriteriaMet(nullptr));
    EXPECT_EQ(RunRoutineStepped(null.RequestReviewRoutine()), 1);
}

}  // namespace
}  // namespace kt
