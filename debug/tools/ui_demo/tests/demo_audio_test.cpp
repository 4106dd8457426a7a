// The demo's gallery plays its keyframe rig's sound event through the audio service the demo
// binds, and "/noaudio" binds the silent service.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "debug/tools/ui_demo/demo_scenes.h"
#include "ui/kit/keyframes/keyframe_rig.h"
#include "ui/kit/kit.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/player_prefs.h"
#include "foundation/storage.h"

namespace kt {
namespace {

AssetBundleService::Settings BuildBundles() { return {KT_BUILD_BUNDLES, RuntimePlatform::LinuxPlayer}; }

class DemoAudioTest : public ::testing::Test {
protected:
    void SetUp() override { testing::EnsureApplication(); }

    NullStorage storage;
    LocalStoragePlayerPrefs prefs{&storage};
    Theme theme;
    KitImages images{CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards")};
    ParticleSettings particles{prefs};
};

// The gallery loaded as the demo loads it: its rig sounds "art_glimmer" 1.2 s into its idle
// clip, owned by the rig, on the recording manager the binding was given.
TEST_F(DemoAudioTest, TheGallerysRigReachesTheBoundManager) {
    RecordingAudioManager* recording = nullptr;
    demo::DemoAudio audio({"kt-ui-demo"}, prefs, [&recording] {
        auto m = std::make_unique<RecordingAudioManager>();
        recording = m.get();
        return m;
    }, BuildBundles());
    ASSERT_NE(recording, nullptr);

    testing::UiTestHost host;
    InstallKit(host->engine(), {&images, &theme, &particles, audio.Service()});
    demo::RegisterDemoScenes(host->scenes());
    audio.AttachTo(host.host());
    ASSERT_TRUE(host.StepUntil([&] { return audio.Ready().Triggered(); }));
    auto op = host->loader().Load(QStringLiteral("Gallery"));
    ASSERT_TRUE(host.StepUntil([&] { return op->Failed() || op->Root(); })) << "the gallery did not load";
    ASSERT_FALSE(op->Failed()) << op->Error().toStdString();
    auto* root = qobject_cast<demo::DemoSceneRoot*>(op->Root());
    ASSERT_NE(root, nullptr);
    auto* rig = root->findChild<KeyframeRig*>(QStringLiteral("spiritRig"));
    ASSERT_NE(rig, nullptr);
    recording->Clear();

    root->Go(host.host());
    host.Steps(60);  // 1 s: not yet
    EXPECT_TRUE(recording->CallsOf("play").empty());
    host.Steps(20);  // 1.33 s
    const auto plays = recording->CallsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "art_glimmer");
    EXPECT_EQ(plays[0].owner, reinterpret_cast<std::uintptr_t>(rig));
}

TEST_F(DemoAudioTest, NoAudioBindsTheSilentServiceWithoutOpeningADevice) {
    int opened = 0;
    demo::DemoAudio audio({"kt-ui-demo", "/noaudio"}, prefs, [&opened] {
        ++opened;
        return std::unique_ptr<IAudioManager>();
    }, BuildBundles());
    EXPECT_NE(dynamic_cast<NullAudioService*>(audio.Service()), nullptr);
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace kt
