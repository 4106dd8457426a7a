/*
 * Plays sound groups on mixer channels and playlists on the music stream. A play request starts at
 * once in StartNow or waits in _pending; a started sound fills the _voices slot with its channel's
 * number, and volume, stops and fades all work on that slot. Advance is the clock: it starts due
 * sounds, clears ended ones, moves fades and steps the playlist, so nothing timed happens unless
 * it is called regularly.
 */
#include "audio/sdl_audio_manager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace kt {

// -20 dB gives 0.1 and -6 dB about 0.5; +3 dB would be 1.41 and is cut to 1.
float GainForDecibels(float decibels) { return std::clamp(std::pow(10.0f, decibels / 20.0f), 0.0f, 1.0f); }

std::unique_ptr<SdlAudioManager> SdlAudioManager::Open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device: ") + Mix_GetError());
        // No object exists yet whose destructor would undo the subsystem's start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioManager> m(new SdlAudioManager());
    // Sized by what the mixer really allocated, since a channel number is used as an index here.
    m->_voices.resize(static_cast<std::size_t>(Mix_AllocateChannels(channels)));
    return m;
}

SdlAudioManager::~SdlAudioManager() {
    // Playback stops before the chunks and music are freed, and they are freed before the device
    // closes. _musicBytes outlives this body, so the music never loses its data while loaded.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [name, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioManager::Clip(const std::string& clip) {
    if (const auto it = _chunks.find(clip); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const auto bytes = _clips ? _clips(clip) : std::nullopt;
    if (!bytes) {
        Log::Error("Sound clip missing: " + clip);
    } else {
        // The mixer decodes the whole clip into its own memory, so `bytes` may go when this
        // returns. The final 1 lets the mixer close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (!chunk) Log::Error("Sound clip " + clip + " cannot be decoded: " + Mix_GetError());
    }
    _chunks[clip] = chunk;  // a bad clip is remembered too, so it is reported once
    return chunk;
}

void SdlAudioManager::PlaySound(const std::string& group, float delaySeconds, const SoundOwner* owner) {
    // A negative delay counts as none, and owner 0 stands for a sound without an owner.
    Pending p{group, std::max(0.0f, delaySeconds), owner ? owner->id : 0, owner ? owner->pan : std::nullopt};
    if (p.remaining <= 0) StartNow(p);
    else _pending.push_back(std::move(p));
}

void SdlAudioManager::StartNow(const Pending& p) {
    const auto* group = FindGroup(p.group);
    if (!group || group->clips.empty()) {
        Log::Warning("Sound group " + p.group + " has nothing to play");
        return;
    }
    // Variations take turns: three clips play as 0, 1, 2, 0. The counter moves on even when the
    // clip is bad, so the next play tries another one.
    auto& next = _nextVariation[p.group];
    Mix_Chunk* chunk = Clip(group->clips[next % group->clips.size()]);
    ++next;
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= _voices.size()) return;  // every channel busy
    // Replacing the whole slot also drops any fade left from the channel's previous sound.
    _voices[static_cast<std::size_t>(channel)] = Voice{p.group, p.owner, group->volume, 0, 0};
    if (p.pan) {
        // Pan -1..1 becomes the right side's share: -0.5 gives 0.25, so left 191 and right 63.
        const float right = std::clamp((*p.pan + 1.0f) * 0.5f, 0.0f, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>(255 * (1 - right)), static_cast<Uint8>(255 * right));
    } else {
        Mix_SetPanning(channel, 255, 255);
    }
    // Comes after the slot is filled, which ApplyVolume reads. A channel keeps its volume between
    // sounds, so without this the new one would inherit the last level.
    ApplyVolume(channel);
}

void SdlAudioManager::ApplyVolume(int channel) {
    const auto& v = _voices[static_cast<std::size_t>(channel)];
    float level = v.level * _sfxGain;
    // Level 0.8 at gain 0.5 with 0.1 s left of a 0.3 s fade gives 0.133, or 17 of the mixer's 128.
    if (v.fadeTotal > 0) level *= v.fadeLeft / v.fadeTotal;
    if (IsGroupMuted(v.group)) level = 0;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioManager::ApplyMusicVolume() {
    Mix_VolumeMusic(_allMuted ? 0 : static_cast<int>(std::lround(_musicGain * MIX_MAX_VOLUME)));
}

void SdlAudioManager::FadeVoices(float fadeSeconds, const std::function<bool(const Voice&)>& match) {
    for (std::size_t c = 0; c < _voices.size(); ++c) {
        auto& v = _voices[c];
        if (v.group.empty() || !match(v) || !Mix_Playing(static_cast<int>(c))) continue;
        if (fadeSeconds <= 0) {
            Mix_HaltChannel(static_cast<int>(c));
            v = Voice{};
        } else if (v.fadeTotal <= 0) {
            v.fadeTotal = v.fadeLeft = fadeSeconds;
        }
    }
}

void SdlAudioManager::StopFades(const std::string& group) {
    for (std::size_t c = 0; c < _voices.size(); ++c) {
        if (_voices[c].group != group || _voices[c].fadeTotal <= 0) continue;
        _voices[c].fadeTotal = _voices[c].fadeLeft = 0;
        ApplyVolume(static_cast<int>(c));
    }
}

void SdlAudioManager::StopGroup(const std::string& group, float fadeSeconds) {
    // Waiting plays go too, or they would start after the stop.
    std::erase_if(_pending, [&](const Pending& p) { return p.group == group; });
    FadeVoices(fadeSeconds, [&](const Voice& v) { return v.group == group; });
}

void SdlAudioManager::StopOwner(std::uintptr_t owner, float fadeSeconds) {
    // 0 would match all sounds that have no owner.
    if (owner == 0) return;
    std::erase_if(_pending, [&](const Pending& p) { return p.owner == owner; });
    FadeVoices(fadeSeconds, [&](const Voice& v) { return v.owner == owner; });
}

void SdlAudioManager::StartPlaylist(const std::string& name) {
    const auto* playlist = FindPlaylist(name);
    // An unknown name leaves the current playlist playing.
    if (!playlist) {
        Log::Warning("No playlist named " + name);
        return;
    }
    _playlist = *playlist;
    _track = 0;
    PlayTrack();
}

// Loads and starts the clip at _track. The old music is freed first because it still reads from
// _musicBytes, which is overwritten below.
void SdlAudioManager::PlayTrack() {
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    _trackName.clear();
    if (!_playlist || _playlist->clips.empty()) return;
    if (_track >= _playlist->clips.size()) {
        if (!_playlist->loop) {
            _playlist.reset();
            return;
        }
        _track = 0;
    }
    const auto& clip = _playlist->clips[_track];
    auto bytes = _clips ? _clips(clip) : std::nullopt;
    if (!bytes) {
        Log::Error("Music clip missing: " + clip);
        // Dropping the playlist keeps Advance from trying the same bad clip on each call.
        _playlist.reset();
        return;
    }
    _musicBytes = std::move(*bytes);
    _music = Mix_LoadMUS_RW(SDL_RWFromConstMem(_musicBytes.data(), static_cast<int>(_musicBytes.size())), 1);
    if (!_music) {
        Log::Error("Music clip " + clip + " cannot be decoded: " + Mix_GetError());
        _playlist.reset();
        return;
    }
    _trackName = clip;
    ApplyMusicVolume();
    // Played once, even in a looping playlist: Advance notices the end and picks the next track.
    Mix_PlayMusic(_music, 1);
    if (_playlistsPaused) Mix_PauseMusic();
}

void SdlAudioManager::PauseAllPlaylists() {
    AudioManagerBase::PauseAllPlaylists();
    Mix_PauseMusic();
}

void SdlAudioManager::UnpauseAllPlaylists() {
    AudioManagerBase::UnpauseAllPlaylists();
    Mix_ResumeMusic();
}

void SdlAudioManager::MuteEverything() {
    AudioManagerBase::MuteEverything();
    // Levels are reapplied after the base call because ApplyVolume asks IsGroupMuted.
    for (std::size_t c = 0; c < _voices.size(); ++c)
        if (!_voices[c].group.empty()) ApplyVolume(static_cast<int>(c));
    ApplyMusicVolume();
}

void SdlAudioManager::UnmuteEverything() {
    AudioManagerBase::UnmuteEverything();
    for (std::size_t c = 0; c < _voices.size(); ++c)
        if (!_voices[c].group.empty()) ApplyVolume(static_cast<int>(c));
    ApplyMusicVolume();
}

void SdlAudioManager::UnmuteGroup(const std::string& group) {
    AudioManagerBase::UnmuteGroup(group);
    for (std::size_t c = 0; c < _voices.size(); ++c)
        if (_voices[c].group == group) ApplyVolume(static_cast<int>(c));
}

void SdlAudioManager::SetMixerParameter(const std::string& name, float decibels) {
    AudioManagerBase::SetMixerParameter(name, decibels);
    if (name == "SFXVol") {
        _sfxGain = GainForDecibels(decibels);
        for (std::size_t c = 0; c < _voices.size(); ++c)
            if (!_voices[c].group.empty()) ApplyVolume(static_cast<int>(c));
    } else if (name == "MXVol") {
        _musicGain = GainForDecibels(decibels);
        ApplyMusicVolume();
    }
}

void SdlAudioManager::Advance(double seconds) {
    std::vector<Pending> due;
    for (auto& p : _pending) p.remaining -= seconds;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Sounds due in the same step start in the order they were requested, not by how overdue they
    // are.
    for (const auto& p : due) StartNow(p);

    for (std::size_t c = 0; c < _voices.size(); ++c) {
        auto& v = _voices[c];
        if (v.group.empty()) continue;
        // An ended sound holds its slot, and is counted by PlayingCount, until this pass clears
        // it.
        if (!Mix_Playing(static_cast<int>(c))) {
            v = Voice{};
            continue;
        }
        if (v.fadeTotal <= 0) continue;
        v.fadeLeft -= static_cast<float>(seconds);
        if (v.fadeLeft <= 0) {
            Mix_HaltChannel(static_cast<int>(c));
            v = Voice{};
        } else {
            ApplyVolume(static_cast<int>(c));
        }
    }
    if (_playlist && !_playlistsPaused && !Mix_PlayingMusic()) {
        ++_track;
        PlayTrack();
    }
}

std::size_t SdlAudioManager::PlayingCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(_voices, [](const Voice& v) { return !v.group.empty(); }));
}

}  // namespace kt
