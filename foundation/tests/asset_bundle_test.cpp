/*
 * Writes small bundle folders to a temporary directory and checks what AssetBundleService makes of
 * them. MakeBundle lays out a folder with its manifest, and the fixture's Start builds a service
 * over the root and ticks the shared scheduler until the load routine has ended. The tests then
 * look at the outcome: bundles stored under their manifest names, typed asset reads, the failure
 * text, and the handles of asynchronous asset and scene loads, which need further ticks. The
 * AssetBundlePaths tests do without the fixture and check how the bundle folder is derived from
 * the platform, the build and the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/clock.h"
#include "foundation/tests/temp_folder.h"

namespace kt {
namespace {

using testing::TempFolder;

// An empty manifest string writes no bundle.json at all, which is how the "nomanifest" case gets a
// folder with files but no manifest. Parent folders are created per file, so a name such as
// "art/leaf.txt" works.
void MakeBundle(const std::filesystem::path& folder, const std::string& manifest,
                const std::map<std::string, std::string>& files) {
    std::filesystem::create_directories(folder);
    if (!manifest.empty()) testing::WriteBytes(folder / "bundle.json", ByteArray(manifest.begin(), manifest.end()));
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((folder / name).parent_path());
        testing::WriteBytes(folder / name, ByteArray(text.begin(), text.end()));
    }
}

// Format 1 is the one the service accepts here; the "future" bundle below differs in declaring 9
// and must be refused.
std::string Manifest(const std::string& name) { return R"({"bundle": ")" + name + R"(", "format": 1})"; }

class AssetBundleTest : public ::testing::Test {
protected:
    // Declaration order matters: the runner is built from the scheduler and the clock, so it comes
    // after them and is destroyed before them.
    TempFolder root;
    FakeClock clock;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler, &clock};

    void SetUp() override {
        runner.Initialize();
        MakeBundle(root.Path() / "cards", Manifest("cards"),
                   {{"base.json", R"({"cards": 3})"}, {"art/leaf.txt", "leaf"}, {"bad.json", "{"}});
        MakeBundle(root.Path() / "locale", Manifest("locale"), {{"en.json", "{}"}});
    }

    // The names are folder names under the root. Success is not asserted here, because the failure
    // tests use the same helper; the caller checks Ready or Failed.
    std::unique_ptr<AssetBundleService> Start(std::vector<std::string> required,
                                              std::vector<std::string> optional = {}) {
        auto s = std::make_unique<AssetBundleService>(
            runner, std::move(required), std::move(optional),
            AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
        s->Initialize();
        // Stops as soon as no routine is running. The cap of 10 ticks keeps a load that hangs from
        // blocking the test program; such a load then shows up as a missing Ready or a
        // RunningCount above 0.
        for (int i = 0; i < 10 && scheduler.RunningCount() > 0; ++i) scheduler.Tick();
        return s;
    }
};

TEST_F(AssetBundleTest, LoadsBundlesAndHandsOutAssets) {
    ScopedLogCapture log;
    // No "audio" folder exists under the root, so this run covers an optional bundle that is
    // absent: the service still becomes ready.
    auto s = Start({"cards", "locale"}, {"audio"});
    ASSERT_TRUE(s->Ready().Triggered());
    EXPECT_TRUE(s->LoadCompleted());
    EXPECT_EQ(log.Count(LogLevel::Info, "cards loaded in "), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "locale loaded in "), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // the missing optional bundle is silent
    EXPECT_TRUE(s->IsBundleLoaded("cards"));
    EXPECT_FALSE(s->IsBundleLoaded("audio"));

    // The requested type decides how the stored bytes are read: parsed as JSON, or returned
    // unchanged as text or bytes. The same leaf.txt therefore serves both of the next two reads.
    EXPECT_EQ(s->LoadAsset<nlohmann::json>("cards", "base.json"), nlohmann::json({{"cards", 3}}));
    EXPECT_EQ(s->LoadAsset<std::string>("cards", "art/leaf.txt"), "leaf");
    EXPECT_EQ(s->LoadAsset<ByteArray>("cards", "art/leaf.txt"), (ByteArray{'l', 'e', 'a', 'f'}));
    EXPECT_EQ(s->LoadAsset<std::string>("cards", "bundle.json"), std::nullopt);  // not an asset
    EXPECT_EQ(s->LoadAsset<std::string>("cards", "nothing"), std::nullopt);
    // The file exists but holds just "{", which does not parse. That throws, whereas an absent
    // name gives nullopt, so callers can tell damaged data from missing data.
    EXPECT_THROW(s->LoadAsset<nlohmann::json>("cards", "bad.json"), AssetTypeError);
    EXPECT_EQ(s->LoadAsset<std::string>("audio", "x"), std::nullopt);
    // Exactly one error: the LoadAsset call logged it, while asking IsBundleLoaded for the same
    // absent bundle did not.
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset bundle not loaded: audio"), 1);
}

TEST_F(AssetBundleTest, MissingOrDamagedRequiredBundleFailsTheLoad) {
    MakeBundle(root.Path() / "broken", "{not json", {});
    MakeBundle(root.Path() / "nameless", R"({"format": 1})", {});
    MakeBundle(root.Path() / "future", R"({"bundle": "future", "format": 9})", {});
    MakeBundle(root.Path() / "nomanifest", "", {{"a.txt", "a"}});
    // In order: no folder at all, a manifest that is not JSON, one without a bundle name, one with
    // format 9, and a folder without a manifest. The bad bundle stands between two good ones, so
    // the checks below can show where loading stopped.
    for (const char* bad : {"achievements", "broken", "nameless", "future", "nomanifest"}) {
        // Captured anew in every round, otherwise the counts of the earlier bad bundles would add
        // up.
        ScopedLogCapture log;
        auto s = Start({"cards", bad, "locale"});
        EXPECT_TRUE(s->Failed()) << bad;
        EXPECT_FALSE(s->Ready().Triggered()) << bad;
        EXPECT_EQ(scheduler.RunningCount(), 0u) << bad;  // the load ended; nothing hangs
        const std::string want = "Failed to load all asset bundles: " + (root.Path() / bad).string();
        EXPECT_EQ(s->LoadError(), want);
        EXPECT_EQ(log.Count(LogLevel::Error, want), 2) << bad;  // ours with the reason, the service's
        EXPECT_TRUE(s->IsBundleLoaded("cards")) << bad;  // stored before the failing one
        EXPECT_FALSE(s->IsBundleLoaded("locale")) << bad;
    }
}

TEST_F(AssetBundleTest, BundlesAreKeyedByTheirOwnName) {
    // The folder is called cards_v2 but its manifest says "cards". The folder name finds the
    // bundle on disk; the manifest name is the key for every later lookup.
    MakeBundle(root.Path() / "cards_v2", Manifest("cards"), {{"v2.txt", "2"}});
    auto s = Start({"cards", "cards_v2"});
    EXPECT_TRUE(s->IsBundleLoaded("cards"));
    EXPECT_FALSE(s->IsBundleLoaded("cards_v2"));
    // v2.txt exists only in the cards_v2 folder, so finding it under "cards" shows that the later
    // bundle was not dropped as a duplicate.
    EXPECT_EQ(s->LoadAsset<std::string>("cards", "v2.txt"), "2");
}

TEST_F(AssetBundleTest, AsynchronousAssetLoads) {
    auto s = Start({"cards"});
    ScopedLogCapture log;
    auto missingBundle = s->LoadAssetAsync<std::string>("locale", "en.json");
    EXPECT_EQ(missingBundle->Result, LoadAssetStatus::Fail);  // at once
    EXPECT_FALSE(missingBundle->Asset.has_value());
    EXPECT_EQ(log.Count(LogLevel::Error, "Asset bundle not loaded: locale"), 1);

    // Three requests are under way together, and the single tick below settles all of them.
    auto ok = s->LoadAssetAsync<nlohmann::json>("cards", "base.json");
    auto absent = s->LoadAssetAsync<std::string>("cards", "nothing");
    auto wrongType = s->LoadAssetAsync<nlohmann::json>("cards", "bad.json");
    EXPECT_TRUE(ok->keepWaiting());
    scheduler.Tick();
    EXPECT_EQ(ok->Result, LoadAssetStatus::Success);
    EXPECT_EQ(ok->Asset, nlohmann::json({{"cards", 3}}));
    // An asset that is absent from a loaded bundle counts as a successful load with an empty
    // Asset. Code that waits on the handle has to test Asset as well as Result.
    EXPECT_EQ(absent->Result, LoadAssetStatus::Success);
    EXPECT_FALSE(absent->Asset.has_value());
    EXPECT_EQ(wrongType->Result, LoadAssetStatus::Fail);  // a type error fails instead of hanging
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to load asset bad.json from cards"), 1);

    // A routine can wait on the result headless as well.
    std::optional<std::string> got;
    // The lambda captures nothing and takes what it needs as parameters, because parameters are
    // kept in the coroutine's own frame while captures would live in the temporary lambda object.
    // The handle r stays in the frame too, so its Asset can be read after the wait.
    RunRoutineImmediate([](AssetBundleService& svc, std::optional<std::string>& out) -> Routine {
        auto r = svc.LoadAssetAsync<std::string>("cards", "art/leaf.txt");
        co_await r;
        out = r->Asset;
    }(*s, got));
    EXPECT_EQ(got, "leaf");
}

TEST_F(AssetBundleTest, SceneLoadsAlwaysSucceed) {
    auto s = Start({"cards"});
    // With no SceneLoader set there is nothing to run, and the handle still reports success, one
    // tick later.
    auto plain = s->LoadSceneAsync("BootScene", LoadSceneMode::Single);
    EXPECT_TRUE(plain->keepWaiting());
    scheduler.Tick();
    EXPECT_EQ(plain->Result, LoadAssetStatus::Success);

    std::vector<std::string> asked;
    // The hook is a plain function that records the request and returns a routine; the handle
    // waits for that routine. Here it takes two frames, so the handle still waits after the first
    // tick and succeeds after the second.
    s->SceneLoader = [&asked](const std::string& name, LoadSceneMode mode) -> Routine {
        asked.push_back(name + (mode == LoadSceneMode::Additive ? "+" : ""));
        return [](int frames) -> Routine {
            for (int i = 0; i < frames; ++i) co_await NextFrame{};
        }(2);
    };
    auto added = s->LoadSceneAsync("Board", LoadSceneMode::Additive, true);
    scheduler.Tick();
    EXPECT_TRUE(added->keepWaiting());
    scheduler.Tick();
    EXPECT_EQ(added->Result, LoadAssetStatus::Success);
    EXPECT_EQ(asked, std::vector<std::string>{"Board+"});
}

TEST(AssetBundlePaths, PlatformFolders) {
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::WindowsPlayer), "AssetBundles/Desktop");
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::OSXPlayer), "AssetBundles/MacOS");
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::IPhonePlayer), "AssetBundles/iOS");
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::Android), "AssetBundles/Android");
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::Switch), "AssetBundles/Switch");
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::LinuxPlayer), "");
    EXPECT_EQ(AssetBundlePlatformFolder(RuntimePlatform::WindowsEditor), "");

    RoutineScheduler scheduler;
    RoutineRunner runner(scheduler);
    // No bundles are asked for and Initialize is not called: BasePath follows from the settings
    // alone. Linux has an empty platform folder, so its bundles lie directly in the root.
    AssetBundleService windows(runner, {}, {}, {"/data/streaming", RuntimePlatform::WindowsPlayer});
    EXPECT_EQ(windows.BasePath(), "/data/streaming/AssetBundles/Desktop");
    AssetBundleService linux(runner, {}, {}, {"/data/streaming", RuntimePlatform::LinuxPlayer});
    EXPECT_EQ(linux.BasePath(), "/data/streaming");
}

TEST(AssetBundlePaths, TheShippedLocaleBundleIsFoundThroughTheConfiguredFolder) {
    // Wherever the build folder lies (inside the source tree or not), the configured folder is
    // the build tree's, which links the source tree's authored bundles beside the synthesised ones.
    const auto root = DefaultStreamingAssetsRoot();
    // Compares the file system entries and not the path texts, so a link to the source folder
    // passes. The test relies on KT_STREAMING_ASSETS being unset or empty, since that variable
    // overrides the configured folder.
    EXPECT_TRUE(std::filesystem::equivalent(root / "locale", std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles/locale"));
    const auto locale = AssetBundle::Open(root / "locale");
    EXPECT_EQ(locale->name(), "locale");
    EXPECT_TRUE(locale->Contains("en.json"));
    EXPECT_TRUE(locale->Contains("en.language.json"));
}

TEST(AssetBundlePaths, TheEnvironmentNamesAnotherBundleFolder) {
    const char* before = std::getenv("KT_STREAMING_ASSETS");
    // Copied before the first setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("KT_STREAMING_ASSETS", "/opt/kessa/bundles", 1);
    EXPECT_EQ(DefaultStreamingAssetsRoot(), std::filesystem::path("/opt/kessa/bundles"));
    ::setenv("KT_STREAMING_ASSETS", "", 1);  // empty: as if unset
    EXPECT_TRUE(std::filesystem::equivalent(DefaultStreamingAssetsRoot() / "locale",
                                            std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles/locale"));
    // The old pointer serves merely as a flag here and is not read through. It tells a variable
    // that was set, perhaps to an empty text, from one that was unset, so later tests find the
    // environment as it was.
    if (before)
        ::setenv("KT_STREAMING_ASSETS", saved.c_str(), 1);
    else
        ::unsetenv("KT_STREAMING_ASSETS");
}

}  // namespace
}  // namespace kt
