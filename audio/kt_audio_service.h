#pragma once
// The game's sound table and audio service.
//
// KTSFXRepo is the table of KTSFXEvent plus the cards' own sounds: a Tarn card's purchase sound,
// an Advancement's sleeve sound, and the sounds its card art's animations raise (their
// "soundEvent" keys). Registering every group up front (CreateSoundGroups) is optional; a group
// is registered the first time it plays all the same.
//
// BindAudioService is the composition root's one choice: "/noaudio" gets the silent
// NullAudioService; otherwise the real service over whatever manager the platform gave (the
// silent manager when no device opened).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/card_data.h"
#include "audio/kt_sfx_event.h"

namespace kt {

class KTSFXRepo : public SFXRepo<KTSFXEvent> {
public:
    // The base set's catalogue, or nothing when the cards bundle cannot be read (its error is
    // logged by whoever read it).
    using CatalogueSource = std::function<std::shared_ptr<const ComponentRepository>()>;

    // The animation sounds of one card-art template: per animation, per event key, the groups
    // it plays; an event key without sounds is kept as an empty entry.
    using AnimationSounds = std::map<std::string, std::map<std::string, std::optional<std::vector<std::string>>>>;

    // Reads the table as the base does, plus {"cardVisuals": {"<template>": {"<anim>":
    // {"<event>": ["<group>", ...] or null}}}}.
    void Load(const nlohmann::json& table) override;
    void SetCatalogueSource(CatalogueSource source) { _cards = std::move(source); }

    // The mapped events' groups, then every base-set card's own sounds: the Tarn cards of
    // levels 1 and 2, the Advancements of levels 1 to 3, then Fertile Soil.
    void CreateSoundGroups(IAudioManager& manager) const override;

    // The groups one card-art template's animations play, in animation and event order.
    std::vector<std::string> CardVisualSounds(const std::string& visualsTemplate) const;

private:
    void CreateNamed(IAudioManager& manager, const std::string& group) const;
    void CreateCardSounds(IAudioManager& manager, const std::string& ownSound,
                          const std::string& visualsTemplate) const;

    CatalogueSource _cards;
    std::map<std::string, AnimationSounds> _cardVisuals;
};

// The catalogue named "ComponentRepository" read from the cards bundle folder; nothing (logged)
// when the folder is missing or its data is bad.
KTSFXRepo::CatalogueSource CardFolderCatalogue(std::filesystem::path cardsFolder);

class KTAudioService final : public AudioService<KTSFXEvent, KTSFXRepo> {
public:
    KTAudioService(RoutineRunner& runner, AssetBundleService& assetBundles, IPlayerPrefs& playerPrefs,
                   const TamberTechGlobalSettings& settings, IAudioManager& audioManager);

    // Registers every group the game can play with the live manager (nothing before loading).
    void CreateAllSoundGroups();
};

struct AudioBinding {
    std::unique_ptr<IAudioManager> manager;  // null for the silent service
    std::unique_ptr<IAudioService> service;
    AsyncService* async = nullptr;           // the same object as `service`, for Initialize
};

// Chooses the service: "/noaudio" binds NullAudioService; otherwise KTAudioService over the
// manager `openDevice` returns, or over a silent manager when it returns none.
AudioBinding BindAudioService(const std::vector<std::string>& args, RoutineRunner& runner,
                              AssetBundleService& bundles, IPlayerPrefs& prefs,
                              const TamberTechGlobalSettings& settings,
                              const std::function<std::unique_ptr<IAudioManager>()>& openDevice);

}  // namespace kt
