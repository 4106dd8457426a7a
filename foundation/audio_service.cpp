/*
 * Converts volume fractions to decibels, reads group and playlist records from JSON, and holds
 * back a scene's music until the audio service is ready.
 */
#include "foundation/audio_service.h"

#include <algorithm>

namespace kt {

// For example, 0.5 gives 80·log10(6) − 80, about −17.7 dB.
float GetVolumeForPercent(float percent) {
    return 80.0f * std::log10(10.0f * percent + 1.0f) - 80.0f;
}

bool WantsSilentAudio(const std::vector<std::string>& args) {
    return std::ranges::find(args, std::string("/noaudio")) != args.end();
}

SoundGroupTemplate ParseSoundGroup(const nlohmann::json& j) {
    SoundGroupTemplate g;
    g.name = j.at("name").get<std::string>();
    g.clips = j.value("clips", std::vector<std::string>{});
    g.volume = j.value("volume", 1.0f);
    // An absent key stays unset, which is not the same as false: only an explicit false exempts
    // the group from background muting.
    if (j.contains("muteInBackground")) g.muteInBackground = j.at("muteInBackground").get<bool>();
    return g;
}

Playlist ParsePlaylist(const nlohmann::json& j) {
    Playlist p;
    p.name = j.at("name").get<std::string>();
    p.clips = j.value("clips", std::vector<std::string>{});
    p.loop = j.value("loop", true);
    return p;
}

Routine ScenePlaylist::Start() {
    co_await _audio->Ready();
    _audio->PlayPlaylist(playlistName);
}

}  // namespace kt
