/*
 * Checks the event names, the sound table and the choice of audio service. The fixture loads the
 * built audio bundle through the real bundle service but plays into a RecordingAudioManager, so
 * the tests look at which groups are registered rather than at sound. The repo test instead feeds
 * a small table and a hand-made catalogue, which lets it state the exact groups and their order.
 */
#include "audio/kt_audio_service.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/tests/service_harness.h"

namespace kt {
namespace {

TEST(KTSFXEventTest, ValuesAndNamesAreFixedBothWays) {
    const std::vector<std::pair<int, std::string_view>> table = {
        {0, "CardDraw"}, {6, "Click"}, {9, "VFX_GainMana"}, {16, "PurchaseAdvancmentLevel1"},
        {18, "PurchaseAdvancmentLevel3"}, {22, "GainResourcesStep4"}, {26, "UI_Select"}};
    for (const auto& [value, name] : table) {
        EXPECT_EQ(KTSFXEventName(static_cast<KTSFXEvent>(value)), name);
        EXPECT_EQ(KTSFXEventFromName(name), static_cast<KTSFXEvent>(value));
    }
    EXPECT_FALSE(KTSFXEventFromName("PurchaseAdvancementLevel1"));  // the table's spelling only
    std::set<std::string_view> names;
    for (int i = 0; i < kKTSFXEventCount; ++i) names.insert(KTSFXEventName(static_cast<KTSFXEvent>(i)));
    // As many distinct names as events means that no two events share one; a shared name would
    // always be read back as the lower value.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kKTSFXEventCount));
}

// The real bundle, as the build wrote it, over the real base-set catalogue.
class KTAudioServiceTest : public ::testing::Test, protected testing::ServiceHarness {
protected:
    // Members are destroyed in reverse order, so `audio` goes before the bundles, manager and
    // settings it was given.
    TamberTechGlobalSettings settings;
    RecordingAudioManager manager;
    std::unique_ptr<AssetBundleService> bundles;
    std::unique_ptr<KTAudioService> audio;

    void SetUp() override {
        bundles = std::make_unique<AssetBundleService>(
            runner, std::vector<std::string>{"audio"}, std::vector<std::string>{},
            AssetBundleService::Settings{KT_BUILD_BUNDLES, RuntimePlatform::LinuxPlayer});
        audio = std::make_unique<KTAudioService>(runner, *bundles, prefs, settings, manager);
        // Both services are started before anything is waited for. If Ready() is not reached, the
        // fatal assertion also keeps the test body from running.
        audio->Initialize();
        bundles->Initialize();
        ASSERT_TRUE(RunUntil(audio->Ready()));
    }
};

// Goes through the enum by value, so a newly added event fails here until the sound table maps it
// to a group with clips.
TEST_F(KTAudioServiceTest, EveryEventHasASoundWhoseClipsAreInTheBundle) {
    for (int i = 0; i < kKTSFXEventCount; ++i) {
        const auto event = static_cast<KTSFXEvent>(i);
        const auto* group = audio->SoundTable().GetSoundGroup(event);
        ASSERT_NE(group, nullptr) << KTSFXEventName(event);
        ASSERT_FALSE(group->clips.empty());
        for (const auto& clip : group->clips) {
            const auto bytes = bundles->LoadAsset<ByteArray>("audio", clip);
            ASSERT_TRUE(bytes) << clip;
            // A WAV header alone is 44 bytes, so a file without samples fails this.
            EXPECT_GT(bytes->size(), 1000u) << clip;
            EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF");
        }
    }
}

// Starting cards are not in the market tables; their sleeve sound registers on first play.
TEST_F(KTAudioServiceTest, RegistersTheMappedEventsAndEveryBaseCardsSounds) {
    audio->CreateAllSoundGroups();
    std::set<std::string> registered;
    for (const auto& g : manager.SoundGroups()) registered.insert(g.name);
    // The first two names are mapped to events; the others have no event in the generated table
    // and can come only from the cards' own sounds.
    for (const auto* name : {"click", "card_draw", "tarn_purchase_level1", "tarn_purchase_level2", "sleeve_level1",
                             "sleeve_level2", "sleeve_level3", "art_glimmer", "art_rustle"}) {
        EXPECT_TRUE(registered.contains(name)) << name;
    }
}

TEST(KTSFXRepoTest, CardSoundsFromOwnSoundAnimationsAndFertileSoil) {
    KTSFXRepo repo;
    // "buy" and "sleeve" are defined but nothing refers to them, so they must stay unregistered.
    // "quiet" has null instead of a list and must add nothing.
    repo.Load(nlohmann::json::parse(R"({
        "groups": [{"name": "buy"}, {"name": "sleeve"}, {"name": "shine"}, {"name": "soil"}, {"name": "click"}],
        "events": {"Click": "click"},
        "cardVisuals": {"Art": {"CardAnim": {"soundEvent": ["shine"], "quiet": null}}}})"));
    auto cards = std::make_shared<ComponentRepository>();
    auto tarn = std::make_shared<TarnCardData>();
    tarn->PurchaseSFX = "";  // no purchase sound: the animation's still counts
    tarn->CardVisualsTemplate = "Art";
    // Only the level 1 Tarn cards and Fertile Soil are filled in, so the other card lists have to
    // be tolerated as unset.
    cards->Level1TarnCards = std::make_shared<std::vector<TarnCardDataPtr>>(std::vector<TarnCardDataPtr>{tarn});
    auto soil = std::make_shared<AdvancementData>();
    soil->SleeveSFX = "soil";
    cards->FertileSoil = soil;
    repo.SetCatalogueSource([cards] { return cards; });
    RecordingAudioManager manager;
    repo.CreateSoundGroups(manager);
    std::vector<std::string> names;
    for (const auto& g : manager.SoundGroups()) names.push_back(g.name);
    // Compared as a list because order counts: the mapped event first, then the Tarn card's
    // animation sound, then Fertile Soil.
    EXPECT_EQ(names, (std::vector<std::string>{"click", "shine", "soil"}));

    // Without a catalogue only the mapped events are registered.
    RecordingAudioManager alone;
    repo.SetCatalogueSource([] { return std::shared_ptr<const ComponentRepository>(); });
    repo.CreateSoundGroups(alone);
    EXPECT_EQ(alone.SoundGroups().size(), 1u);
}

TEST(BindAudioServiceTest, NoAudioSwitchBindsTheSilentServiceAndNoDeviceASilentManager) {
    testing::ServiceHarness h;
    auto& runner = h.runner;
    auto& prefs = h.prefs;
    AssetBundleService bundles(runner, {}, {}, AssetBundleService::Settings{KT_BUILD_BUNDLES, RuntimePlatform::LinuxPlayer});
    TamberTechGlobalSettings settings;
    int opened = 0;
    // Counts the calls and returns no manager, as on a machine without a sound device.
    auto device = [&] {
        ++opened;
        return std::unique_ptr<IAudioManager>();
    };
    auto silent = BindAudioService({"kt", "/noaudio"}, runner, bundles, prefs, settings, device);
    EXPECT_NE(dynamic_cast<NullAudioService*>(silent.service.get()), nullptr);
    EXPECT_EQ(opened, 0);  // no device is even tried

    auto noDevice = BindAudioService({"kt"}, runner, bundles, prefs, settings, device);
    // A missing device changes only the manager: the service is still the real one, so its table
    // and loading work as usual.
    EXPECT_NE(dynamic_cast<KTAudioService*>(noDevice.service.get()), nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioManager*>(noDevice.manager.get()), nullptr);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace kt
