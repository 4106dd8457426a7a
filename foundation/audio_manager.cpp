/*
 * Holds the state the managers share: groups and playlists in registration order, mixer levels and
 * mute state, kept in vectors that are searched by name from the front. Muting is one flag plus a
 * list of exempt groups, so whether a group is muted is worked out on request. The recording
 * manager adds a log of calls on top.
 */
#include "foundation/audio_manager.h"

#include <algorithm>

namespace kt {

bool AudioManagerBase::HasSoundGroup(const std::string& name) const { return FindGroup(name) != nullptr; }

// The pointer aims into _groups, so registering another group may invalidate it; use it at once
// and don't store it.
const SoundGroupTemplate* AudioManagerBase::FindGroup(const std::string& name) const {
    for (const auto& g : _groups)
        if (g.name == name) return &g;
    return nullptr;
}

const Playlist* AudioManagerBase::FindPlaylist(const std::string& name) const {
    for (const auto& p : _playlists)
        if (p.name == name) return &p;
    return nullptr;
}

void AudioManagerBase::CreateSoundGroup(const SoundGroupTemplate& group) {
    // Registering a group twice keeps the first: a playing group is never swapped under its sounds.
    if (!HasSoundGroup(group.name)) _groups.push_back(group);
}

void AudioManagerBase::CreatePlaylist(const Playlist& playlist) {
    if (!FindPlaylist(playlist.name)) _playlists.push_back(playlist);
}

void AudioManagerBase::SetMixerParameter(const std::string& name, float decibels) {
    for (auto& [n, v] : _mixer) {
        if (n == name) {
            v = decibels;
            return;
        }
    }
    _mixer.emplace_back(name, decibels);
}

std::optional<float> AudioManagerBase::MixerParameter(const std::string& name) const {
    for (const auto& [n, v] : _mixer)
        if (n == name) return v;
    return std::nullopt;
}

// Exemptions start afresh with each call, so UnmuteGroup has to come after this, never before.
void AudioManagerBase::MuteEverything() {
    _allMuted = true;
    _unmutedWhileAllMuted.clear();
}

void AudioManagerBase::UnmuteEverything() {
    _allMuted = false;
    _unmutedWhileAllMuted.clear();
}

// Does nothing unless everything is muted; the count check keeps a group from being listed twice.
void AudioManagerBase::UnmuteGroup(const std::string& group) {
    if (_allMuted && !std::ranges::count(_unmutedWhileAllMuted, group)) _unmutedWhileAllMuted.push_back(group);
}

bool AudioManagerBase::IsGroupMuted(const std::string& group) const {
    return _allMuted && !std::ranges::count(_unmutedWhileAllMuted, group);
}

// A null owner is logged as id 0.
void RecordingAudioManager::PlaySound(const std::string& group, float delaySeconds, const SoundOwner* owner) {
    _calls.push_back({"play", group, delaySeconds, owner ? owner->id : 0});
}

// The base call keeps MixerParameter reading back the new level; the log entry alone would not.
void RecordingAudioManager::SetMixerParameter(const std::string& name, float decibels) {
    AudioManagerBase::SetMixerParameter(name, decibels);
    _calls.push_back({"mixer", name, decibels});
}

std::vector<RecordingAudioManager::Call> RecordingAudioManager::CallsOf(const std::string& what) const {
    std::vector<Call> out;
    for (const auto& c : _calls)
        if (c.what == what) out.push_back(c);
    return out;
}

}  // namespace kt
