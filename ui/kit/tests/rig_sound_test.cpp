// A keyframe rig's "soundEvent" keys reach the audio service and its manager at the right frame.

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>

#include "engine/log.h"
#include "ui/kit/keyframes/keyframe_rig.h"
#include "ui/kit/kit.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/tests/service_harness.h"
#include "foundation/tests/temp_folder.h"

namespace kt {

enum class RigSfx : int32_t { Click = 0 };

template <>
struct SFXEventTraits<RigSfx> {
    static std::string_view Name(RigSfx) { return "Click"; }
    static std::optional<RigSfx> FromName(std::string_view n) {
        return n == "Click" ? std::optional(RigSfx::Click) : std::nullopt;
    }
};

namespace {

using Call = RecordingAudioManager::Call;

// A twinkle that loops every second and sounds at 0.5 s; its other keys are not sounds, and
// one sound names a group the table lacks.
constexpr const char* kClips = R"({"clips": [{"name": "twinkle", "length": 1, "loop": true,
    "events": [{"t": 0.25, "name": "footstep", "argument": "glimmer"},
               {"t": 0.5, "name": "soundEvent", "argument": "glimmer"}]},
    {"name": "stray", "length": 1, "events": [{"t": 0.1, "name": "soundEvent", "argument": "nosuchgroup"}]}]})";

class RigSoundTest : public ::testing::Test, protected testing::ServiceHarness {
protected:
    void SetUp() override {
        kt::testing::EnsureApplication();
        const auto a = root.Path() / "audio";
        testing::WriteText(a / "bundle.json", R"({"bundle": "audio", "format": 1})");
        testing::WriteText(a / "Audio_Mixer", R"({"parameters": {"SFXVol": 0, "MXVol": 0}})");
        testing::WriteText(a / "SFXRepo", R"({"groups": [{"name": "glimmer", "clips": []}], "events": {}})");
        testing::WriteText(a / "AudioManager", R"({"groups": []})");
        testing::WriteText(a / "PlaylistController", R"({"playlists": []})");
        bundles = std::make_unique<AssetBundleService>(runner, std::vector<std::string>{"audio"}, std::vector<std::string>{},
                                                       AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
        audio = std::make_unique<AudioService<RigSfx>>(runner, *bundles, prefs, settings, manager);
        audio->Initialize();
        bundles->Initialize();
        ASSERT_TRUE(RunUntil(audio->Ready()));
        manager.Clear();
    }

    testing::TempFolder root;
    TamberTechGlobalSettings settings;
    RecordingAudioManager manager;
    std::unique_ptr<AssetBundleService> bundles;
    std::unique_ptr<AudioService<RigSfx>> audio;
};

// On a stepped clock of 0.2 s frames: the sound plays on the frame that passes 0.5 s, once
// per pass of the loop, owned by the rig; a reset fades the rig's sounds out.
TEST_F(RigSoundTest, SoundEventsPlayOnTheirFrameOwnedByTheRig) {
    Time time;
    RoutineScheduler frames;
    FrameDriver driver(time, frames);
    auto rig = std::make_unique<KeyframeRig>();
    const auto owner = reinterpret_cast<std::uintptr_t>(rig.get());
    rig->SetAudio(audio.get());
    rig->setClips(kClips);
    rig->AttachTo(driver);
    ASSERT_TRUE(rig->play("twinkle"));

    driver.StepFrames(2, 0.2);  // 0.4 s: the footstep has passed, no sound yet
    EXPECT_TRUE(manager.CallsOf("play").empty());
    driver.Step(0.2);  // 0.6 s
    EXPECT_EQ(manager.CallsOf("play"), (std::vector<Call>{{"play", "glimmer", 0.0f, owner}}));
    driver.StepFrames(4, 0.2);  // 1.4 s: not again in the first pass
    EXPECT_EQ(manager.CallsOf("play").size(), 1u);
    driver.Step(0.2);  // 1.6 s: the second pass
    EXPECT_EQ(manager.CallsOf("play").size(), 2u);

    manager.Clear();
    rig->reset();
    EXPECT_EQ(manager.Calls(), (std::vector<Call>{{"stopOwner", "", 0.3f, owner}}));
    manager.Clear();
    rig.reset();  // nothing sounded since the reset: nothing to stop
    EXPECT_TRUE(manager.Calls().empty());
}

TEST_F(RigSoundTest, AnUnknownGroupIsLoggedAndARigWithSoundsFadesThemWhenDestroyed) {
    ScopedLogCapture log;
    auto rig = std::make_unique<KeyframeRig>();
    const auto owner = reinterpret_cast<std::uintptr_t>(rig.get());
    rig->SetAudio(audio.get());
    rig->setClips(kClips);
    rig->play("stray");
    rig->advance(0.2);
    EXPECT_TRUE(manager.CallsOf("play").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "nosuchgroup"), 1);
    rig->play("twinkle");
    rig->advance(0.6);
    manager.Clear();
    rig.reset();
    EXPECT_EQ(manager.Calls(), (std::vector<Call>{{"stopOwner", "", 0.3f, owner}}));
}

// A rig made by QML finds the audio service the kit was installed with.
TEST_F(RigSoundTest, ARigMadeByQmlPlaysThroughTheKitsAudio) {
    KitImages images{CardDesignCatalogue()};
    Theme theme;
    ParticleSettings particles{prefs};
    QQmlEngine engine;
    InstallKit(engine, {&images, &theme, &particles, audio.get()});
    QQmlComponent c(&engine);
    c.setData(QByteArray("import KessaTarn.Kit\nKeyframeRig { clips: '") + QByteArray(kClips).replace('\n', ' ') + "' }",
              QUrl::fromLocalFile(QDir::tempPath() + "/rig_sound_test.qml"));
    std::unique_ptr<KeyframeRig> rig(qobject_cast<KeyframeRig*>(c.create()));
    ASSERT_TRUE(rig) << c.errorString().toStdString();
    rig->play("twinkle");
    rig->advance(0.75);
    ASSERT_EQ(manager.CallsOf("play").size(), 1u);
    EXPECT_EQ(manager.CallsOf("play")[0].name, "glimmer");
}

}  // namespace
}  // namespace kt
