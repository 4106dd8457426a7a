/*
 * Adds the sounds named by card data to the sound table, and chooses the audio service at
 * start-up. Load() keeps the sounds of each card visual by animation and event;
 * CreateSoundGroups() later walks the card catalogue and registers what its cards use. The
 * catalogue comes through a source function set by KTAudioService, so no card data is read before
 * the groups are made.
 */
#include "audio/kt_audio_service.h"

#include "rules/card_loader.h"

namespace kt {

// The old visuals are cleared, so loading again replaces them. The object is kept in a local
// because items() only refers to it, and a temporary would be gone during the loop. A null entry
// is stored as no value, distinct from an empty list.
void KTSFXRepo::Load(const nlohmann::json& table) {
    SFXRepo::Load(table);
    _cardVisuals.clear();
    const auto cardVisuals = table.value("cardVisuals", nlohmann::json::object());
    for (const auto& [visuals, anims] : cardVisuals.items()) {
        auto& byAnim = _cardVisuals[visuals];
        for (const auto& [anim, events] : anims.items()) {
            auto& byEvent = byAnim[anim];
            for (const auto& [event, sounds] : events.items()) {
                if (sounds.is_null()) byEvent[event] = std::nullopt;
                else byEvent[event] = sounds.get<std::vector<std::string>>();
            }
        }
    }
}

// Joins the lists of all animations and events. Unknown visuals give an empty result, null entries
// are skipped and repeated names stay repeated.
std::vector<std::string> KTSFXRepo::CardVisualSounds(const std::string& visualsTemplate) const {
    std::vector<std::string> out;
    const auto it = _cardVisuals.find(visualsTemplate);
    if (it == _cardVisuals.end()) return out;
    for (const auto& [anim, events] : it->second)
        for (const auto& [event, sounds] : events)
            if (sounds) out.insert(out.end(), sounds->begin(), sounds->end());
    return out;
}

// An empty name means there is no sound to register; only a name missing from the table is worth a
// warning.
void KTSFXRepo::CreateNamed(IAudioManager& manager, const std::string& group) const {
    if (group.empty()) return;
    const auto* t = FindTemplate(group);
    if (!t) Log::Warning("No sound group named " + group);
    CreateSoundGroup(manager, t);
}

void KTSFXRepo::CreateCardSounds(IAudioManager& manager, const std::string& ownSound,
                                 const std::string& visualsTemplate) const {
    CreateNamed(manager, ownSound);
    for (const auto& g : CardVisualSounds(visualsTemplate)) CreateNamed(manager, g);
}

void KTSFXRepo::CreateSoundGroups(IAudioManager& manager) const {
    SFXRepo::CreateSoundGroups(manager);
    // Held only while registering: the catalogue is large and the table outlives the load.
    const auto cards = _cards ? _cards() : nullptr;
    // Without a source, or when the cards failed to load, the table's own groups are still
    // registered and only the card sounds are left out.
    if (!cards) return;
    for (const auto* level : {&cards->Level1TarnCards, &cards->Level2TarnCards}) {
        if (!*level) continue;
        for (const auto& card : **level) CreateCardSounds(manager, card->PurchaseSFX, card->CardVisualsTemplate);
    }
    for (int level = 1; level <= 3; ++level)
        for (const auto& [design, info] : cards->AdvancementsOfLevel(level))
            CreateCardSounds(manager, design->SleeveSFX, design->CardVisualsTemplate);
    if (cards->FertileSoil)
        CreateCardSounds(manager, cards->FertileSoil->SleeveSFX, cards->FertileSoil->CardVisualsTemplate);
}

// Reads the folder anew on each call. A failure is logged and becomes null, so bad card data does
// not stop the rest of the audio.
KTSFXRepo::CatalogueSource CardFolderCatalogue(std::filesystem::path cardsFolder) {
    return [folder = std::move(cardsFolder)]() -> std::shared_ptr<const ComponentRepository> {
        try {
            return CardBundle::Load(folder).Repository("ComponentRepository");
        } catch (const std::exception& e) {
            Log::Error("Card sounds not registered: " + std::string(e.what()));
            return nullptr;
        }
    };
}

// The source keeps a pointer to the bundle service and asks for its path only when called, so that
// service must outlive this one.
KTAudioService::KTAudioService(RoutineRunner& runner, AssetBundleService& assetBundles,
                               IPlayerPrefs& playerPrefs, const TamberTechGlobalSettings& settings,
                               IAudioManager& audioManager)
    : AudioService(runner, assetBundles, playerPrefs, settings, audioManager) {
    // The card data is read straight from its folder, so that it need not be an open bundle.
    SoundTable().SetCatalogueSource(
        [bundles = &assetBundles] { return CardFolderCatalogue(bundles->BasePath() / "cards")(); });
}

void KTAudioService::CreateAllSoundGroups() {
    if (auto* manager = LiveAudioManager()) SoundTable().CreateSoundGroups(*manager);
}

AudioBinding BindAudioService(const std::vector<std::string>& args, RoutineRunner& runner,
                              AssetBundleService& bundles, IPlayerPrefs& prefs,
                              const TamberTechGlobalSettings& settings,
                              const std::function<std::unique_ptr<IAudioManager>()>& openDevice) {
    AudioBinding b;
    // A silent run opens no device and leaves the manager unset.
    if (WantsSilentAudio(args)) {
        auto null = std::make_unique<NullAudioService>(runner);
        b.async = null.get();
        b.service = std::move(null);
        return b;
    }
    // A missing opener and one that returns null are treated alike: the real service runs on a
    // silent manager.
    b.manager = openDevice ? openDevice() : nullptr;
    if (!b.manager) {
        Log::Warning("No audio device: the game runs silent");
        b.manager = std::make_unique<SilentAudioManager>();
    }
    // The service refers to the manager owned by the same binding, so the two must be kept
    // together. Moving the owning pointers leaves the objects in place, and b.async stays valid.
    auto real = std::make_unique<KTAudioService>(runner, bundles, prefs, settings, *b.manager);
    b.async = real.get();
    b.service = std::move(real);
    return b;
}

}  // namespace kt
