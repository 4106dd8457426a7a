/*
 * Runs the real mixer on SDL's dummy driver, with a clip source that knows one good clip, one
 * broken clip and nothing else. Time is passed in through Advance, so delays and fades are tested
 * without waiting, and the one-second tone is still sounding when the checks are made.
 */
#include "audio/sdl_audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"

namespace kt {
namespace {

// One second of a quiet tone as a WAV file.
ByteArray ToneWav() {
    const int rate = 22050, n = rate;
    ByteArray b(44 + n * 2);
    auto put32 = [&](std::size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
    // Values are copied in the machine's byte order, which is WAV's own on a little-endian
    // machine.
    auto put16 = [&](std::size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 44 header bytes less 8 is 36, plus two per
    // sample.
    put32(4, static_cast<uint32_t>(36 + n * 2));
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&b[36], "data", 4);
    put32(40, static_cast<uint32_t>(n * 2));
    for (int i = 0; i < n; ++i) put16(44 + static_cast<std::size_t>(i) * 2, static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.1))));
    return b;
}

// The dummy driver stands in for a sound card, so the mixer really runs.
class SdlAudioManagerTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlAudioManager> audio;
    void SetUp() override {
        // Must be set before Open, since SDL picks its driver when the audio subsystem starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = SdlAudioManager::Open(8);
        if (!audio) GTEST_SKIP() << "no SDL audio, not even the dummy driver";
        audio->SetClipSource([](const std::string& clip) -> std::optional<ByteArray> {
            if (clip == "tone.wav") return ToneWav();
            if (clip == "junk.wav") return ByteArray{1, 2, 3};
            return std::nullopt;
        });
        audio->CreateSoundGroup({"tone", {"tone.wav"}, 1.0f, std::nullopt});
    }
};

TEST_F(SdlAudioManagerTest, DelayedPlayStartsWhenItsTimeHasPassed) {
    audio->PlaySound("tone", 0.5f, nullptr);
    EXPECT_EQ(audio->PendingCount(), 1u);
    audio->Advance(0.3);
    EXPECT_EQ(audio->PlayingCount(), 0u);
    // 0.5 s less two steps of 0.3 s is below zero, so the sound starts in this step.
    audio->Advance(0.3);
    EXPECT_EQ(audio->PendingCount(), 0u);
    EXPECT_EQ(audio->PlayingCount(), 1u);
}

TEST_F(SdlAudioManagerTest, StopsByGroupAndOwnerAtOnceOrAfterTheFade) {
    const SoundOwner card{7, -0.5f};
    audio->PlaySound("tone", 0, &card);
    // Without an owner this one is untouched by StopOwner(7) and is the sound left at the end.
    audio->PlaySound("tone", 0, nullptr);
    audio->PlaySound("tone", 2.0f, &card);  // a pending sound of the owner goes too
    ASSERT_EQ(audio->PlayingCount(), 2u);
    audio->StopOwner(7, 0.3f);
    EXPECT_EQ(audio->PendingCount(), 0u);
    audio->Advance(0.2);
    EXPECT_EQ(audio->PlayingCount(), 2u);  // still fading
    // The 0.3 s fade had 0.1 s left; this step takes it past zero and halts the channel.
    audio->Advance(0.2);
    EXPECT_EQ(audio->PlayingCount(), 1u);
    audio->StopGroup("tone", 0);
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_F(SdlAudioManagerTest, BadClipsAreReportedOnceAndPlayNothing) {
    audio->CreateSoundGroup({"missing", {"nothing.wav"}, 1.0f, std::nullopt});
    audio->CreateSoundGroup({"junk", {"junk.wav"}, 1.0f, std::nullopt});
    ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) {
        audio->PlaySound("missing", 0, nullptr);
        audio->PlaySound("junk", 0, nullptr);
        // A group that was never registered logs a warning, not an error, and so is outside both
        // counts.
        audio->PlaySound("unknown", 0, nullptr);
    }
    EXPECT_EQ(audio->PlayingCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "nothing.wav"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "junk.wav"), 1);
}

TEST_F(SdlAudioManagerTest, PlaylistPlaysAndAMissingTrackStopsIt) {
    audio->CreatePlaylist({"Title", {"tone.wav"}, true});
    audio->StartPlaylist("Title");
    EXPECT_EQ(audio->CurrentTrack(), "tone.wav");
    audio->CreatePlaylist({"Broken", {"gone.wav"}, true});
    ScopedLogCapture log;
    audio->StartPlaylist("Broken");
    // The earlier playlist is stopped before the new track is read, so a failed start leaves no
    // track at all.
    EXPECT_EQ(audio->CurrentTrack(), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "gone.wav"), 1);
}

TEST(GainForDecibelsTest, CapsAtFullLevel) {
    EXPECT_FLOAT_EQ(GainForDecibels(0), 1.0f);
    // 3.31 dB would be a gain of about 1.46.
    EXPECT_FLOAT_EQ(GainForDecibels(3.31f), 1.0f);
    EXPECT_NEAR(GainForDecibels(-80), 0.0001f, 1e-6f);
}

}  // namespace
}  // namespace kt
