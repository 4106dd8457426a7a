#pragma once
// The audio manager on SDL2_mixer: sound groups on mixer channels, playlists on the music stream.
//
// Open() opens the device and returns nothing when there is none (the caller then runs silent).
// Clips are read through the clip source on first use and kept. Delayed plays, fades and the
// playlist's next track move only in Advance(seconds); mixer levels are applied at once. A
// missing or undecodable clip is logged once and that variation stays silent.

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/audio_manager.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kt {

class SdlAudioManager final : public AudioManagerBase {
public:
    static std::unique_ptr<SdlAudioManager> Open(int channels = 32);
    ~SdlAudioManager() override;
    SdlAudioManager(const SdlAudioManager&) = delete;
    SdlAudioManager& operator=(const SdlAudioManager&) = delete;

    void StopFades(const std::string& group) override;
    void PlaySound(const std::string& group, float delaySeconds, const SoundOwner* owner) override;
    void StopGroup(const std::string& group, float fadeSeconds) override;
    void StopOwner(std::uintptr_t owner, float fadeSeconds) override;
    void StartPlaylist(const std::string& name) override;
    void PauseAllPlaylists() override;
    void UnpauseAllPlaylists() override;
    void MuteEverything() override;
    void UnmuteEverything() override;
    void UnmuteGroup(const std::string& group) override;
    void SetMixerParameter(const std::string& name, float decibels) override;
    void Advance(double seconds) override;

    // Sounds waiting for their delay, and channels sounding now (for tests and the debug HUD).
    std::size_t PendingCount() const { return _pending.size(); }
    std::size_t PlayingCount() const;
    const std::string& CurrentTrack() const { return _trackName; }

private:
    SdlAudioManager() = default;
    struct Pending {
        std::string group;
        double remaining;
        std::uintptr_t owner;
        std::optional<float> pan;
    };
    struct Voice {
        std::string group;
        std::uintptr_t owner = 0;
        float level = 1;
        float fadeTotal = 0;   // 0: no fade running
        float fadeLeft = 0;
    };
    Mix_Chunk* Clip(const std::string& clip);
    void StartNow(const Pending& p);
    void ApplyVolume(int channel);
    void ApplyMusicVolume();
    void PlayTrack();
    void FadeVoices(float fadeSeconds, const std::function<bool(const Voice&)>& match);

    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, std::size_t> _nextVariation;
    std::vector<Pending> _pending;
    std::vector<Voice> _voices;  // by channel
    float _sfxGain = 1, _musicGain = 1;
    Mix_Music* _music = nullptr;
    std::vector<uint8_t> _musicBytes;
    std::optional<Playlist> _playlist;  // a copy: registering more playlists moves the originals
    std::size_t _track = 0;
    std::string _trackName;
};

// Decibels as a linear gain, capped at full level (the device cannot go above it).
float GainForDecibels(float decibels);

}  // namespace kt
