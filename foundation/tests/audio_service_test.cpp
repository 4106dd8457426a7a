/*
 * Runs AudioService<TestSfx> on a small bundle of JSON tables and compares what it asks of a
 * recording manager. An event travels from its enum value to its name, from there through the
 * SFXRepo table to a sound group, and ends as calls on the manager. Start brings up the bundle
 * service and the audio service together; files and the EnableSFX setting have to be changed
 * before it. Further tests cover volumes, suspend and resume, a scene's playlist, damaged assets
 * and the silent service.
 */
#include "foundation/audio_service.h"

#include <gtest/gtest.h>

#include "foundation/tests/service_harness.h"
#include "foundation/tests/temp_folder.h"

namespace kt {

// Unmapped has a name but no entry in the fixture's event table, which makes it the event without
// a sound.
enum class TestSfx : int32_t { Click = 0, Chime = 1, Unmapped = 2 };

template <>
struct SFXEventTraits<TestSfx> {
    // These names are the keys of the "events" object in SFXRepo, so the spelling has to match it
    // exactly.
    static std::string_view Name(TestSfx e) {
        switch (e) {
            case TestSfx::Click: return "Click";
            case TestSfx::Chime: return "Chime";
            case TestSfx::Unmapped: return "Unmapped";
        }
        return "?";
    }
    static std::optional<TestSfx> FromName(std::string_view n) {
        // A new enumerator has to be added to this list as well as to Name, or its name will not
        // be found. The table's "Bogus" key matches no enumerator and gives nullopt.
        for (auto e : {TestSfx::Click, TestSfx::Chime, TestSfx::Unmapped})
            if (Name(e) == n) return e;
        return std::nullopt;
    }
};

namespace {

using testing::WriteText;

// A small audio bundle: two groups, one that keeps sounding in the background, and a playlist.
class AudioServiceTest : public ::testing::Test, protected testing::ServiceHarness {
protected:
    testing::TempFolder root;
    TamberTechGlobalSettings settings;
    RecordingAudioManager manager;
    // Declared before the audio service, which is built on a reference to the bundle service and
    // so has to be destroyed first.
    std::unique_ptr<AssetBundleService> bundles;
    std::unique_ptr<AudioService<TestSfx>> audio;

    void SetUp() override {
        const auto a = root.Path() / "audio";
        WriteText(a / "bundle.json", R"({"bundle": "audio", "format": 1})");
        WriteText(a / "Audio_Mixer", R"({"parameters": {"SFXVol": 0, "MXVol": 0}})");
        // "click" leaves out muteInBackground and "chime" sets it to false; the suspend test
        // relies on the difference, as a missing flag counts as true. "spare" belongs to no event
        // and so stays unregistered.
        WriteText(a / "SFXRepo", R"({"groups": [{"name": "click", "clips": ["sfx/click.wav"]},
                                            {"name": "chime", "clips": ["sfx/chime.wav"], "muteInBackground": false},
                                            {"name": "spare", "clips": []}],
                                 "events": {"Click": "click", "Chime": "chime", "Bogus": "click"}})");
        WriteText(a / "AudioManager", R"({"groups": [{"name": "ambience", "clips": [], "muteInBackground": true},
                                                 {"name": "bell", "clips": [], "muteInBackground": false},
                                                 {"name": "plain", "clips": []}]})");
        WriteText(a / "PlaylistController", R"({"playlists": [{"name": "Title", "clips": ["music/t.wav"]}]})");
    }

    void Start() {
        bundles = std::make_unique<AssetBundleService>(
            runner, std::vector<std::string>{"audio"}, std::vector<std::string>{},
            AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
        audio = std::make_unique<AudioService<TestSfx>>(runner, *bundles, prefs, settings, manager);
        // Initialised before the bundles it reads from, which works because it waits for them to
        // become ready.
        audio->Initialize();
        bundles->Initialize();
        // A failed ASSERT leaves just this helper, so the test that called Start would still go
        // on.
        ASSERT_TRUE(RunUntil(audio->Ready()));
    }
};

TEST_F(AudioServiceTest, EventsPlayTheirGroupsWithDelayOwnerAndFades) {
    Start();
    // Drops the calls made while loading, so that the list below holds nothing but the effects of
    // this test.
    manager.Clear();
    const SoundOwner token{42, 0.5f};
    audio->TriggerEvent(TestSfx::Click);
    audio->TriggerEvent(TestSfx::Chime, 0.25f, &token);
    audio->StopSoundGroup(audio->SoundTable().FindTemplate("chime"), true);
    audio->StopSoundGroup(audio->SoundTable().FindTemplate("chime"), false);
    audio->StopSoundsForOwner(token, true);
    audio->StopSoundGroup(nullptr, true);  // an absent template is ignored
    using C = RecordingAudioManager::Call;
    // Each play is preceded by stopping the fades of its group, so that a group still fading out
    // is heard again. Stopping with `true` fades over 0.3 s, with `false` it takes 0 s, and the
    // owner's 42 is passed along. The null template leaves no entry.
    const std::vector<C> expected = {
        {"stopFades", "click"}, {"play", "click", 0.0f, 0},     {"stopFades", "chime"}, {"play", "chime", 0.25f, 42},
        {"stopGroup", "chime", 0.3f}, {"stopGroup", "chime", 0.0f}, {"stopOwner", "", 0.3f, 42},
    };
    EXPECT_EQ(manager.Calls(), expected);
    // The first play of a group registers it with the manager in the same call.
    EXPECT_TRUE(manager.HasSoundGroup("click"));
    EXPECT_FALSE(manager.HasSoundGroup("spare"));
}

TEST_F(AudioServiceTest, UnmappedEventWarnsAndPlaysNothing) {
    Start();
    manager.Clear();
    ScopedLogCapture log;
    audio->TriggerEvent(TestSfx::Unmapped);
    EXPECT_TRUE(manager.CallsOf("play").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Attempted to play non-existent Compound effect: Unmapped"), 1);
}

TEST_F(AudioServiceTest, VolumesAreStoredPreferencesAndMixerDecibels) {
    Start();
    // Loading wrote the defaults back and applied them.
    EXPECT_FLOAT_EQ(prefs.GetFloat("sfx_volume"), 0.5f);
    EXPECT_NEAR(*manager.MixerParameter("SFXVol"), -17.75f, 0.01f);
    struct Case {
        float fraction, decibels;
    };
    // The scale is not linear: half volume gives -17.75 dB, while the middle between -80 and 3.31
    // would be about -38.3. Full volume has to stay the last case, because the music check below
    // expects the mixer to be left at 3.31.
    for (const Case c : {Case{0.0f, -80.0f}, Case{0.5f, -17.75f}, Case{1.0f, 3.31f}}) {
        audio->SetSFXVolume(c.fraction);
        audio->SetMusicVolume(c.fraction);
        EXPECT_FLOAT_EQ(audio->CurrentSFXVolume(), c.fraction);
        EXPECT_FLOAT_EQ(prefs.GetFloat("mx_volume"), c.fraction);
        EXPECT_NEAR(*manager.MixerParameter("SFXVol"), c.decibels, 0.01f) << c.fraction;
        EXPECT_NEAR(*manager.MixerParameter("MXVol"), c.decibels, 0.01f) << c.fraction;
    }
    // Music off: the value is stored, the mixer keeps what it had.
    settings.EnableMusic = false;
    audio->SetMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(audio->CurrentMusicVolume(), 0.0f);
    EXPECT_NEAR(*manager.MixerParameter("MXVol"), 3.31f, 0.01f);
}

TEST_F(AudioServiceTest, SoundEffectsOffLoadsNothingAndPlaysNothing) {
    // Set before Start, as it decides whether the assets are loaded at all. The service still
    // becomes ready and reports the stored volume, but playlists are silent too, although
    // EnableMusic was not changed.
    settings.EnableSFX = false;
    Start();
    EXPECT_FALSE(audio->HasMixer());
    EXPECT_EQ(audio->LiveAudioManager(), nullptr);
    EXPECT_FLOAT_EQ(audio->CurrentSFXVolume(), 0.5f);
    audio->TriggerEvent(TestSfx::Click);
    audio->PlayPlaylist("Title");
    audio->OnSuspend();
    EXPECT_TRUE(manager.Calls().empty());
    EXPECT_FALSE(manager.PlaylistsPaused());
}

TEST_F(AudioServiceTest, SuspendKeepsOnlyBackgroundGroupsAndResumeUnmutesAll) {
    Start();
    // Groups from SFXRepo reach the manager with their first play, so both events have to sound
    // once before their muting can be checked.
    audio->TriggerEvent(TestSfx::Click);
    audio->TriggerEvent(TestSfx::Chime);
    audio->OnSuspend();
    EXPECT_TRUE(manager.PlaylistsPaused());
    for (const auto& [group, muted] : std::vector<std::pair<std::string, bool>>{
             {"ambience", true}, {"bell", false}, {"plain", true}, {"click", true}, {"chime", false}}) {
        EXPECT_EQ(manager.IsGroupMuted(group), muted) << group;
    }
    audio->OnResume();
    EXPECT_FALSE(manager.PlaylistsPaused());
    for (const auto* group : {"ambience", "bell", "plain", "click", "chime"}) EXPECT_FALSE(manager.IsGroupMuted(group));
}

TEST_F(AudioServiceTest, ScenePlaylistWaitsForReadyThenStartsMusic) {
    bundles = std::make_unique<AssetBundleService>(
        runner, std::vector<std::string>{"audio"}, std::vector<std::string>{},
        AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
    audio = std::make_unique<AudioService<TestSfx>>(runner, *bundles, prefs, settings, manager);
    // Built by hand and not through Start, because the scene has to be waiting before either
    // service is initialised.
    ScenePlaylist scene("Title", *audio);
    scheduler.Start(scene.Start());
    EXPECT_TRUE(manager.CallsOf("playlist").empty());
    audio->Initialize();
    bundles->Initialize();
    for (int i = 0; i < 20; ++i) scheduler.Tick();
    // A single call, made after Ready: the early request was held back, neither lost nor repeated.
    const std::vector<RecordingAudioManager::Call> expected = {{"playlist", "Title"}};
    EXPECT_EQ(manager.CallsOf("playlist"), expected);
}

// A bundle without its table or with a damaged one still lets the game start, silent.
TEST_F(AudioServiceTest, MissingOrDamagedAssetsAreLoggedAndTheServiceStillBecomesReady) {
    std::filesystem::remove(root.Path() / "audio" / "Audio_Mixer");
    // Valid JSON of the wrong shape: the group has no name and its clips are a number. The table
    // is then unusable as a whole, so Click finds no group below.
    WriteText(root.Path() / "audio" / "SFXRepo", R"({"groups": [{"clips": 3}]})");
    ScopedLogCapture log;
    // The capture is already in place, since the errors are logged during loading. Start itself
    // asserts that the service becomes ready despite them.
    Start();
    EXPECT_GE(log.Count(LogLevel::Error, "no mixer"), 1);
    EXPECT_GE(log.Count(LogLevel::Error, "sound table is damaged"), 1);
    manager.Clear();
    audio->TriggerEvent(TestSfx::Click);
    EXPECT_TRUE(manager.CallsOf("play").empty());
}

TEST(NullAudioServiceTest, ReadyAtOnceSilentAndBoundByTheNoAudioSwitch) {
    testing::ServiceHarness h;
    NullAudioService null(h.runner);
    null.Initialize();
    EXPECT_TRUE(h.RunUntil(null.Ready(), 3));
    // Accepted and ignored: the silent service keeps reporting volume 0.
    null.SetSFXVolume(1.0f);
    EXPECT_FLOAT_EQ(null.CurrentSFXVolume(), 0.0f);
    EXPECT_FLOAT_EQ(null.CurrentMusicVolume(), 0.0f);

    EXPECT_TRUE(WantsSilentAudio({"kessa", "/noaudio"}));
    // The switch has to match a whole argument: neither another prefix nor a longer word counts.
    EXPECT_FALSE(WantsSilentAudio({"kessa", "-noaudio", "/noaudio2"}));
}

}  // namespace
}  // namespace kt
