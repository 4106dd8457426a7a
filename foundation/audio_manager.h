#pragma once
// The audio manager: the platform component that actually makes sound.
//
// The audio service (audio_service.h) decides what to play and when; an audio manager plays,
// fades and mutes named sound groups and playlists. A sound group is a named set of clip
// variations (one is picked per play) with a level of its own; a playlist is a named list of
// music clips played one after the other and round again.
//
// Everything here that takes time (a delayed play, a fade, the next track of a playlist) moves
// only when the owner calls Advance(seconds), once per frame. Nothing reads a clock, so the
// frame driver steps it with the game's time and tests step it by hand.
//
// Three managers exist: SilentAudioManager (no device, "/noaudio", the sound-effects setting
// off), RecordingAudioManager (tests: every call is kept in order) and SdlAudioManager
// (audio/, SDL2_mixer). Any of them will do for the service.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/storage.h"

namespace kt {

// Who a playing sound belongs to (a card view, a flying token); stopping by owner stops all of
// its sounds. The position, when given, places the sound left to right (-1 to 1).
struct SoundOwner {
    std::uintptr_t id = 0;
    std::optional<float> pan;
};

struct SoundGroupTemplate {
    std::string name;
    std::vector<std::string> clips;  // asset names of the variations in the "audio" bundle
    float volume = 1.0f;             // the group's own level, 0 to 1
    // The group's background setting; nothing when the group has no setting (it is muted in the
    // background like one whose setting says so).
    std::optional<bool> muteInBackground;
};

struct Playlist {
    std::string name;
    std::vector<std::string> clips;
    bool loop = true;
};

// Reads one clip's bytes (a WAV file); nothing when the bundle has no such clip.
using ClipSource = std::function<std::optional<ByteArray>(const std::string& clip)>;

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // Where clips are read from; set before the first play.
    virtual void SetClipSource(ClipSource source) = 0;
    virtual bool HasSoundGroup(const std::string& name) const = 0;
    virtual void CreateSoundGroup(const SoundGroupTemplate& group) = 0;
    // The registered groups, in registration order.
    virtual std::vector<SoundGroupTemplate> SoundGroups() const = 0;
    // Cancels any fade running on the group's sounds (they keep playing at their level).
    virtual void StopFades(const std::string& group) = 0;
    // Plays one variation of the group once, after `delaySeconds`.
    virtual void PlaySound(const std::string& group, float delaySeconds, const SoundOwner* owner) = 0;
    // Stops every sound of the group, fading over `fadeSeconds` (0: at once).
    virtual void StopGroup(const std::string& group, float fadeSeconds) = 0;
    virtual void StopOwner(std::uintptr_t owner, float fadeSeconds) = 0;

    virtual void CreatePlaylist(const Playlist& playlist) = 0;
    virtual void StartPlaylist(const std::string& name) = 0;
    virtual void PauseAllPlaylists() = 0;
    virtual void UnpauseAllPlaylists() = 0;

    virtual void MuteEverything() = 0;
    virtual void UnmuteEverything() = 0;
    virtual void UnmuteGroup(const std::string& group) = 0;

    // A mixer parameter in decibels: "SFXVol" sets the effects' level, "MXVol" the music's.
    virtual void SetMixerParameter(const std::string& name, float decibels) = 0;

    // Moves delayed plays, fades and playlists on by `seconds`.
    virtual void Advance(double seconds) = 0;
};

// The state every manager keeps the same way: the groups, the playlists, the mixer levels and
// the mute flags. The silent and recording managers are this and nothing more.
class AudioManagerBase : public IAudioManager {
public:
    void SetClipSource(ClipSource source) override { _clips = std::move(source); }
    bool HasSoundGroup(const std::string& name) const override;
    void CreateSoundGroup(const SoundGroupTemplate& group) override;
    std::vector<SoundGroupTemplate> SoundGroups() const override { return _groups; }
    void CreatePlaylist(const Playlist& playlist) override;
    void SetMixerParameter(const std::string& name, float decibels) override;
    void MuteEverything() override;
    void UnmuteEverything() override;
    void UnmuteGroup(const std::string& group) override;
    void PauseAllPlaylists() override { _playlistsPaused = true; }
    void UnpauseAllPlaylists() override { _playlistsPaused = false; }

    std::optional<float> MixerParameter(const std::string& name) const;
    bool IsGroupMuted(const std::string& group) const;
    bool PlaylistsPaused() const { return _playlistsPaused; }
    const SoundGroupTemplate* FindGroup(const std::string& name) const;
    const Playlist* FindPlaylist(const std::string& name) const;

protected:
    ClipSource _clips;
    std::vector<SoundGroupTemplate> _groups;
    std::vector<Playlist> _playlists;
    std::vector<std::pair<std::string, float>> _mixer;
    bool _allMuted = false;
    std::vector<std::string> _unmutedWhileAllMuted;
    bool _playlistsPaused = false;
};

// Plays nothing; keeps the levels and flags so the settings screens still read back what was set.
class SilentAudioManager final : public AudioManagerBase {
public:
    void StopFades(const std::string&) override {}
    void PlaySound(const std::string&, float, const SoundOwner*) override {}
    void StopGroup(const std::string&, float) override {}
    void StopOwner(std::uintptr_t, float) override {}
    void StartPlaylist(const std::string&) override {}
    void Advance(double) override {}
};

// Keeps every call that would make or stop a sound, in order, for tests.
class RecordingAudioManager final : public AudioManagerBase {
public:
    struct Call {
        std::string what;  // "play", "stopFades", "stopGroup", "stopOwner", "playlist", "mixer"
        std::string name;  // the group, playlist or mixer parameter
        float value = 0;   // the delay, the fade, or the decibels
        std::uintptr_t owner = 0;
        bool operator==(const Call&) const = default;
        friend std::ostream& operator<<(std::ostream& o, const Call& c) {
            return o << c.what << "(" << c.name << ", " << c.value << ", " << c.owner << ")";
        }
    };

    void StopFades(const std::string& group) override { _calls.push_back({"stopFades", group}); }
    void PlaySound(const std::string& group, float delaySeconds, const SoundOwner* owner) override;
    void StopGroup(const std::string& group, float fadeSeconds) override {
        _calls.push_back({"stopGroup", group, fadeSeconds});
    }
    void StopOwner(std::uintptr_t owner, float fadeSeconds) override {
        _calls.push_back({"stopOwner", "", fadeSeconds, owner});
    }
    void StartPlaylist(const std::string& name) override { _calls.push_back({"playlist", name}); }
    void SetMixerParameter(const std::string& name, float decibels) override;
    void Advance(double) override {}

    const std::vector<Call>& Calls() const { return _calls; }
    // The calls of one kind only.
    std::vector<Call> CallsOf(const std::string& what) const;
    void Clear() { _calls.clear(); }

private:
    std::vector<Call> _calls;
};

}  // namespace kt
