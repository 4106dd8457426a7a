#pragma once
// For tests: an audio service that plays nothing and keeps the events asked for, in order.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/audio_service.h"

namespace kt::test {

class RecordingAudio final : public IAudioService {
public:
    WaitSignal ready;
    std::vector<int32_t> events;

    WaitSignal& Ready() override { return ready; }
    float CurrentSFXVolume() override { return 1; }
    float CurrentMusicVolume() override { return 1; }
    void SetSFXVolume(float) override {}
    void SetMusicVolume(float) override {}
    void PlayPlaylist(const std::string&) override {}
    void TriggerEventValue(int32_t e, float, const SoundOwner*) override { events.push_back(e); }
    void StopSoundsForOwner(const SoundOwner&, bool) override {}

    // How often the event was asked for.
    template <class Event>
    int32_t Count(Event e) const {
        return static_cast<int32_t>(std::count(events.begin(), events.end(), static_cast<int32_t>(e)));
    }
};

}  // namespace kt::test
