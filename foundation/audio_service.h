#pragma once
// The audio service: sound effects by event name, music playlists, the two volume settings.
//
// Game code never names a sound file. It raises a sound event (an enumeration of the game's
// own, `KTSFXEvent` for this game) and the service looks the event up in its sound table
// (`SFXRepo`) and asks the audio manager (audio_manager.h) to play the group found there.
// Scenes start music with PlayPlaylist. The effect and music volumes are stored preferences
// ("sfx_volume", "mx_volume", fractions 0 to 1, 0.5 when never set) and reach the mixer as the
// decibel parameters "SFXVol" and "MXVol". While the application is suspended everything is
// muted except the groups whose background setting says otherwise.
//
// The service is asynchronous: it reads the "audio" bundle (the mixer "Audio_Mixer", the table
// "SFXRepo", the manager's own groups "AudioManager" and the playlists "PlaylistController")
// before it signals Ready. A missing or damaged asset is logged and the service becomes ready
// all the same, playing what it has: the boot scene waits on Ready, so it must come.
//
// Two implementations: AudioService<Event> (the real one, over any audio manager, including the
// silent one when no device opens) and NullAudioService (the "/noaudio" command-line switch:
// volumes read 0, nothing plays, nothing is loaded). WantsSilentAudio tells them apart.

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/waits.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/async_service.h"
#include "foundation/audio_manager.h"
#include "foundation/global_settings.h"
#include "foundation/lifecycle.h"
#include "foundation/player_prefs.h"

namespace kt {

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual WaitSignal& Ready() = 0;
    virtual float CurrentSFXVolume() = 0;
    virtual float CurrentMusicVolume() = 0;
    virtual void SetSFXVolume(float value) = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual void PlayPlaylist(const std::string& playlistName) = 0;
    // The event by its numeric value, for callers that hold the interface only (the silent
    // service must take the same calls); typed callers use AudioService::TriggerEvent.
    virtual void TriggerEventValue(int32_t sfxEvent, float delay, const SoundOwner* owner) = 0;
    virtual void StopSoundsForOwner(const SoundOwner& owner, bool fadeOut) = 0;
    // A group of the sound table by its name: the sounds that pictures and animations name
    // themselves (a card-art animation's "soundEvent" key) rather than through an event. A
    // service without a table plays nothing.
    virtual void PlaySoundGroup(const std::string& /*groupName*/, float /*delay*/, const SoundOwner* /*owner*/) {}
};

struct AudioPrefsKeys {
    static constexpr const char* SFXVolume = "sfx_volume";
    static constexpr const char* MusicVolume = "mx_volume";
    static constexpr float DefaultVolume = 0.5f;
};

// The asset names in the "audio" bundle.
struct AudioAssets {
    static constexpr const char* Bundle = "audio";
    static constexpr const char* Mixer = "Audio_Mixer";
    static constexpr const char* Repo = "SFXRepo";
    static constexpr const char* Manager = "AudioManager";
    static constexpr const char* Playlists = "PlaylistController";
};

// How long a stop with fade-out takes.
inline constexpr float kSoundFadeOutSeconds = 0.3f;

// A volume fraction as mixer decibels: 80·log10(10·p + 1) − 80 (0 → −80 dB, 1 → about +3.3 dB).
float GetVolumeForPercent(float percent);

// True when the command line asks for no sound at all ("/noaudio").
bool WantsSilentAudio(const std::vector<std::string>& args);

// Sound-group templates and playlists as the bundle writes them; throws nlohmann::json errors on
// a malformed record.
SoundGroupTemplate ParseSoundGroup(const nlohmann::json& j);
Playlist ParsePlaylist(const nlohmann::json& j);

// What a sound-event enumeration must provide: its names, both ways.
template <class E>
struct SFXEventTraits;  // static std::string_view Name(E); static std::optional<E> FromName(std::string_view)

// The table from sound event to sound-group template, read from the bundle's "SFXRepo":
//   {"groups": [{"name", "clips": [...], "volume", "muteInBackground"}...],
//    "events": {"<EventName>": "<group name>", ...}}
// A group may be named by many events; groups named by none are there for other callers
// (the cards' own sounds).
template <class E>
class SFXRepo {
public:
    virtual ~SFXRepo() = default;

    // Replaces the table. Unknown event names and events naming an absent group are logged and
    // left out; a malformed record throws.
    virtual void Load(const nlohmann::json& table) {
        _templates.clear();
        _sfxEventMappings.clear();
        for (const auto& g : table.value("groups", nlohmann::json::array())) {
            auto group = ParseSoundGroup(g);
            _templates.emplace(group.name, std::move(group));
        }
        const auto events = table.value("events", nlohmann::json::object());
        for (const auto& [eventName, groupName] : events.items()) {
            const auto event = SFXEventTraits<E>::FromName(eventName);
            const auto* group = FindTemplate(groupName.template get<std::string>());
            if (!event || !group) {
                Log::Warning("Sound table entry " + eventName + " -> " + groupName.dump() + " ignored");
                continue;
            }
            _sfxEventMappings[*event] = *group;
        }
    }

    void Map(E event, SoundGroupTemplate group) {
        _templates[group.name] = group;
        _sfxEventMappings[event] = std::move(group);
    }

    // The mapped template; an unmapped event is logged and gives nothing.
    const SoundGroupTemplate* GetSoundGroup(E sfxEvent) const {
        const auto it = _sfxEventMappings.find(sfxEvent);
        if (it == _sfxEventMappings.end()) {
            Log::Warning("Attempted to play non-existent Compound effect: " +
                         std::string(SFXEventTraits<E>::Name(sfxEvent)));
            return nullptr;
        }
        return &it->second;
    }

    // Any template of the table by its group name.
    const SoundGroupTemplate* FindTemplate(const std::string& name) const {
        const auto it = _templates.find(name);
        return it == _templates.end() ? nullptr : &it->second;
    }

    // Registers the group of every mapped event with the manager, in event order.
    virtual void CreateSoundGroups(IAudioManager& manager) const {
        for (const auto& [event, group] : _sfxEventMappings) CreateSoundGroup(manager, &group);
    }

    static void CreateSoundGroup(IAudioManager& manager, const SoundGroupTemplate* group) {
        if (group) manager.CreateSoundGroup(*group);
    }

    std::size_t MappedCount() const { return _sfxEventMappings.size(); }

protected:
    std::map<E, SoundGroupTemplate> _sfxEventMappings;
    std::map<std::string, SoundGroupTemplate> _templates;
};

// `Repo` is the game's sound table: SFXRepo<E> or a table derived from it.
template <class E, class Repo = SFXRepo<E>>
class AudioService : public AsyncService, public IAudioService, public ISuspendHandler, public IResumeHandler {
public:
    // `audioManager` is the platform's (SDL2_mixer, or the silent manager when no device opened);
    // it must outlive the service.
    AudioService(RoutineRunner& runner, AssetBundleService& assetBundles, IPlayerPrefs& playerPrefs,
                 const TamberTechGlobalSettings& settings, IAudioManager& audioManager)
        : AsyncService(runner),
          _assetBundles(&assetBundles),
          _playerPrefs(&playerPrefs),
          _settings(&settings),
          _platformManager(&audioManager) {
        DependsOn(assetBundles);
    }

    WaitSignal& Ready() override { return AsyncService::Ready(); }
    bool SFXEnabled() const { return _settings->EnableSFX; }
    bool MusicEnabled() const { return _settings->EnableMusic; }

    float CurrentSFXVolume() override {
        return _playerPrefs->GetFloat(AudioPrefsKeys::SFXVolume, AudioPrefsKeys::DefaultVolume);
    }
    float CurrentMusicVolume() override {
        return _playerPrefs->GetFloat(AudioPrefsKeys::MusicVolume, AudioPrefsKeys::DefaultVolume);
    }
    void SetSFXVolume(float value) override {
        _playerPrefs->SetFloat(AudioPrefsKeys::SFXVolume, value);
        if (SFXEnabled()) SetMixer("SFXVol", GetVolumeForPercent(value));
    }
    void SetMusicVolume(float value) override {
        _playerPrefs->SetFloat(AudioPrefsKeys::MusicVolume, value);
        if (MusicEnabled()) SetMixer("MXVol", GetVolumeForPercent(value));
    }
    void PlayPlaylist(const std::string& playlistName) override {
        if (_audioManager) _audioManager->StartPlaylist(playlistName);
    }

    void TriggerEvent(E sfxEvent, float delay = 0.0f, const SoundOwner* owner = nullptr) {
        if (!SFXEnabled()) return;
        PlaySoundGroup(_repo.GetSoundGroup(sfxEvent), delay, owner);
    }
    void TriggerEventValue(int32_t sfxEvent, float delay, const SoundOwner* owner) override {
        TriggerEvent(static_cast<E>(sfxEvent), delay, owner);
    }

    void PlaySoundGroup(const SoundGroupTemplate* group, float delay = 0.0f, const SoundOwner* owner = nullptr) {
        if (!group || !_audioManager) return;
        if (!_audioManager->HasSoundGroup(group->name)) _audioManager->CreateSoundGroup(*group);
        _audioManager->StopFades(group->name);
        _audioManager->PlaySound(group->name, delay, owner);
    }
    // A group of the table by name (the cards' own sounds); an unknown name is logged.
    void PlaySoundGroup(const std::string& groupName, float delay = 0.0f, const SoundOwner* owner = nullptr) override {
        const auto* group = _repo.FindTemplate(groupName);
        if (!group && !groupName.empty()) Log::Warning("No sound group named " + groupName);
        PlaySoundGroup(group, delay, owner);
    }
    void StopSoundGroup(const SoundGroupTemplate* group, bool fadeOut) {
        if (!group || !_audioManager) return;
        _audioManager->StopGroup(group->name, fadeOut ? kSoundFadeOutSeconds : 0.0f);
    }
    void StopSoundsForOwner(const SoundOwner& owner, bool fadeOut) override {
        if (_audioManager) _audioManager->StopOwner(owner.id, fadeOut ? kSoundFadeOutSeconds : 0.0f);
    }

    void OnSuspend() override { MuteInBackground(); }
    void OnResume() override { UnMute(); }

    Repo& SoundTable() { return _repo; }
    const Repo& SoundTable() const { return _repo; }
    // The live manager once loaded; nothing before, or when sound effects are off.
    IAudioManager* LiveAudioManager() const { return _audioManager; }
    bool HasMixer() const { return _mixer.has_value(); }

protected:
    Routine LoadRoutine() override {
        if (!SFXEnabled()) co_return;

        auto mixer = _assetBundles->LoadAssetAsync<nlohmann::json>(AudioAssets::Bundle, AudioAssets::Mixer);
        co_await *mixer;
        _mixer = mixer->Asset ? *mixer->Asset : nlohmann::json::object();
        if (!mixer->Asset) Log::Error("The audio bundle has no mixer; volumes apply at their defaults");
        SetSFXVolume(CurrentSFXVolume());
        SetMusicVolume(CurrentMusicVolume());

        auto repo = _assetBundles->LoadAssetAsync<nlohmann::json>(AudioAssets::Bundle, AudioAssets::Repo);
        co_await *repo;
        LoadPart("sound table", repo->Asset, [&](const nlohmann::json& j) { _repo.Load(j); });

        auto manager = _assetBundles->LoadAssetAsync<nlohmann::json>(AudioAssets::Bundle, AudioAssets::Manager);
        co_await *manager;
        _platformManager->SetClipSource([bundles = _assetBundles](const std::string& clip) {
            return bundles->LoadAsset<ByteArray>(AudioAssets::Bundle, clip);
        });
        LoadPart("audio manager", manager->Asset, [&](const nlohmann::json& j) {
            for (const auto& g : j.value("groups", nlohmann::json::array()))
                _platformManager->CreateSoundGroup(ParseSoundGroup(g));
        });

        auto playlists = _assetBundles->LoadAssetAsync<nlohmann::json>(AudioAssets::Bundle, AudioAssets::Playlists);
        co_await *playlists;
        LoadPart("playlists", playlists->Asset, [&](const nlohmann::json& j) {
            for (const auto& p : j.value("playlists", nlohmann::json::array()))
                _platformManager->CreatePlaylist(ParsePlaylist(p));
        });
        _audioManager = _platformManager;
        co_await WaitForFrames(2);
    }

private:
    template <class F>
    static void LoadPart(const char* what, const std::optional<nlohmann::json>& asset, F&& apply) {
        if (!asset) {
            Log::Error(std::string("The audio bundle has no ") + what);
            return;
        }
        try {
            apply(*asset);
        } catch (const std::exception& e) {
            Log::Error(std::string("The audio bundle's ") + what + " is damaged: " + e.what());
        }
    }

    void SetMixer(const char* parameter, float decibels) {
        if (_mixer) _platformManager->SetMixerParameter(parameter, decibels);
    }

    void MuteInBackground() {
        if (!_audioManager) return;
        _audioManager->PauseAllPlaylists();
        _audioManager->MuteEverything();
        for (const auto& group : _audioManager->SoundGroups())
            if (group.muteInBackground == false) _audioManager->UnmuteGroup(group.name);
    }
    void UnMute() {
        if (!_audioManager) return;
        _audioManager->UnpauseAllPlaylists();
        _audioManager->UnmuteEverything();
    }

    AssetBundleService* _assetBundles;
    IPlayerPrefs* _playerPrefs;
    const TamberTechGlobalSettings* _settings;
    IAudioManager* _platformManager;
    std::optional<nlohmann::json> _mixer;
    Repo _repo;
    IAudioManager* _audioManager = nullptr;
};

// The silent service of "/noaudio": ready at once, volumes 0, every call does nothing.
class NullAudioService final : public AsyncService, public IAudioService {
public:
    explicit NullAudioService(RoutineRunner& runner) : AsyncService(runner) {}
    WaitSignal& Ready() override { return AsyncService::Ready(); }
    float CurrentSFXVolume() override { return 0.0f; }
    float CurrentMusicVolume() override { return 0.0f; }
    void SetSFXVolume(float) override {}
    void SetMusicVolume(float) override {}
    void PlayPlaylist(const std::string&) override {}
    void TriggerEventValue(int32_t, float, const SoundOwner*) override {}
    void StopSoundsForOwner(const SoundOwner&, bool) override {}
    void PlaySoundGroup(const std::string&, float, const SoundOwner*) override {}

protected:
    Routine LoadRoutine() override { co_return; }
};

// Starts a scene's music once the audio service is ready.
class ScenePlaylist {
public:
    ScenePlaylist(std::string playlistName, IAudioService& audio)
        : playlistName(std::move(playlistName)), _audio(&audio) {}
    // Run on the scene object's routines when the scene starts.
    Routine Start();

    std::string playlistName;

private:
    IAudioService* _audio;
};

}  // namespace kt
