// The sets' card data read through the asset-bundle service: the base set's bundle, a second
// set's bundle found by its name and merged by its descriptor, and damaged or missing bundles
// reported without a crash.

#include "rules/card_set_bundles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/scheduler.h"
#include "foundation/tests/temp_folder.h"
#include "rules/card_set.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in, so a test program can be run against a
// source tree in another place.
fs::path Source() {
    const char* env = std::getenv("KT_SOURCE_DIR");
    return env ? fs::path(env) : fs::path(KT_SOURCE_DIR);
}

// The sets of these tests, as their modules would describe them.
constexpr CardSetDescriptor kBase{
    .Name = "base", .BundleName = "cards", .RepositoryAsset = "ComponentRepository"};
// The descriptor ties the flag a game switches on to the bundle and the catalogue that hold the
// set. MergeOrder, not the place in kSets, decides when the set is merged.
constexpr CardSetDescriptor kStarwick{.Flag = Expansions::Starwick,
                                      .Name = "starwick",
                                      .BundleName = "starwick",
                                      .RepositoryAsset = "StarwickRepository",
                                      .MergeOrder = 1};
constexpr CardSetDescriptor kBriarmoor{.Flag = Expansions::Briarmoor,
                                       .Name = "briarmoor",
                                       .BundleName = "briarmoor",
                                       .RepositoryAsset = "BriarmoorRepository",
                                       .MergeOrder = 2};
// With InTutorials false, a tutorial game leaves the set out even when its flag is switched on.
constexpr CardSetDescriptor kSkyloom{.Flag = Expansions::Skyloom,
                                     .Name = "skyloom",
                                     .BundleName = "skyloom",
                                     .RepositoryAsset = "SkyloomRepository",
                                     .MergeOrder = 3,
                                     .InTutorials = false};
// The expansions are listed in the reverse of their merge order, so a merge that simply walked
// this array would ask for Skyloom before Starwick and fail the test.
constexpr const CardSetDescriptor* kSets[] = {&kBase, &kSkyloom, &kBriarmoor, &kStarwick};

// A two-seat game of the given type and sets, neither leaders nor amulets switched on.
GameConfig SetsConfig(eGameType type, Expansions sets) {
    PlayerConfigs players;
    for (int32_t i = 0; i < 2; ++i)
        players.push_back(std::make_shared<GamePlayerConfig>(
            i, ePlayerType::Human, "P" + std::to_string(i), AIDifficulty::Easy, false));
    return GameConfig(players, type, 1, eVPScalar::Standard, 1, sets, Expansions::None,
                      Expansions::None, nullptr);
}

// Creates the folders on the way, so a test can make a bundle just by writing its files. Binary
// mode keeps the bytes as given on platforms that would translate line ends.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Builds a bundle folder of its own in a temporary place and drives the loading by hand. A test
// first writes any extra bundles, then calls Start once, then Load for the bundles it wants.
class CardSetBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.Initialize();
        // The base set is the real one, copied so that tests can put other bundles beside it
        // without touching the source tree.
        fs::copy(Source() / "assets/bundles/cards", root.Path() / "cards", fs::copy_options::recursive);
        // A second set: one Tarn design of its own in its own catalogue.
        Write(root.Path() / "starwick/bundle.json", R"({"bundle": "starwick", "format": 1})");
        // DeckCount is 2, yet the design adds one entry to the merged list of level 1 Tarn cards:
        // the catalogue lists designs, not copies.
        Write(root.Path() / "starwick/tarncards.json", R"({"TarnCards": [{
            "ObjectName": "MistPool", "Name": "Mist Pool", "Description": "",
            "Cost": {"WildSpirit": 2}, "FinalVP": 1, "DeckCount": 2, "Level": 1,
            "Ability": {"Class": "TarnCardAbilityBehaviour"}}]})");
        // The catalogue refers to the design by its ObjectName, which must match an entry of the
        // bundle's own data; the Skyloom case below shows the error when it does not.
        Write(root.Path() / "starwick/repositories.json",
              R"({"StarwickRepository": {"Level1TarnCards": ["MistPool"]}})");
        Write(root.Path() / "starwick/texts_en.json", R"({"card_name_MistPool": "Mist Pool"})");
    }

    AssetBundleService& Start() {
        // The base bundle is named by hand and the expansions' names come from kSets. An expansion
        // whose folder is absent does not keep the service from becoming ready.
        service = std::make_unique<AssetBundleService>(
            runner, std::vector<std::string>{"cards"}, ExpansionBundleNames(kSets),
            AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
        service->Initialize();
        // At most 100 ticks, so a service that never gets ready makes an assertion fail instead of
        // hanging the test program.
        for (int i = 0; i < 100 && !service->Ready().Triggered(); ++i) scheduler.Tick();
        return *service;
    }
    // Needs Start first, because it dereferences the service. The load is returned even if it is
    // still waiting after 100 ticks, so the tests check keepWaiting where it matters.
    std::shared_ptr<CardBundleLoad> Load(const std::string& bundle) {
        auto load = LoadCardBundleAsync(*service, runner, bundle);
        for (int i = 0; i < 100 && load->keepWaiting(); ++i) scheduler.Tick();
        return load;
    }

    // The order of these members counts. They are destroyed from the last to the first: the
    // service before the runner it was given, the runner before its scheduler, and the folder at
    // the very end.
    testing::TempFolder root;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler};
    std::unique_ptr<AssetBundleService> service;
};

// Follows one expansion all the way: found on disk, looked up by descriptor, loaded, then merged
// into the base catalogue.
TEST_F(CardSetBundlesTest, EachSetIsABundleOfItsOwnFoundByName) {
    ASSERT_TRUE(Start().Ready().Triggered());
    EXPECT_TRUE(service->IsBundleLoaded("starwick"));
    EXPECT_FALSE(service->IsBundleLoaded("briarmoor"));  // no folder: the set is not there
    EXPECT_TRUE(service->LoadAsset<nlohmann::json>("cards", kCardTextsAsset).has_value());

    const auto base = Load("cards");
    EXPECT_FALSE(base->keepWaiting());
    ASSERT_TRUE(base->Bundle) << base->Error;
    const auto repo = base->Bundle->Repository("ComponentRepository");
    EXPECT_EQ(repo->Level1TarnCards->size(), 6u);

    const CardSetDescriptor* starwick = FindCardSetByBundle(kSets, "starwick");
    ASSERT_EQ(starwick, &kStarwick);
    EXPECT_EQ(FindCardSetByName(kSets, "starwick"), &kStarwick);
    // A bundle that belongs to no set gives null rather than an error, so a caller has to check
    // before using the result.
    EXPECT_EQ(FindCardSetByBundle(kSets, "textures"), nullptr);
    const auto set = Load(starwick->BundleName);
    ASSERT_TRUE(set->Bundle) << set->Error;
    const GameConfig config = SetsConfig(eGameType::Local, Expansions::Starwick);
    // The merge does no loading itself: it asks this function for a catalogue by bundle and asset
    // name. Starwick is the one set enabled, and its bundle is already loaded at this point.
    const auto merged = MergeCardSets(
        repo, config, kSets,
        [&](const std::string& bundle,
            const std::string& asset) -> std::shared_ptr<const BasicComponentRepository> {
            return bundle == "starwick" ? set->Bundle->BasicRepository(asset) : nullptr;
        });
    // The base catalogue's 6 designs and the one of the second set make 7.
    ASSERT_EQ(merged->Level1TarnCards->size(), 7u);
    EXPECT_EQ(merged->Level1TarnCards->front()->ObjectName, "MistPool");  // the expansion's first
}

// Which enabled sets are merged, and the errors for one that cannot be: the loader records the
// catalogues asked for, in order, and has none to give.
TEST(MergeCardSets, TakesTheEnabledSetsInMergeOrderAndNamesWhatIsMissing) {
    // An empty catalogue is enough, because these cases look at which sets are asked for and
    // whether this very object comes back.
    const auto base = std::make_shared<const ComponentRepository>();
    // A null error means the merge must succeed; otherwise the text must occur somewhere in the
    // message.
    struct Case {
        eGameType type;
        Expansions enabled;
        const char* asked;  // the catalogues asked for, in order
        const char* error;
    };
    // In the second case Skyloom is enabled too but never asked for: Starwick has the lower merge
    // order, is missing, and ends the merge. In the tutorial case Skyloom is skipped before any
    // catalogue is asked for, so its absence is no error.
    for (const Case& c : {
             Case{eGameType::Local, Expansions::None, "", nullptr},
             Case{eGameType::Local, Expansions::Skyloom | Expansions::Starwick,
                  "StarwickRepository ",
                  "Missing card catalogue StarwickRepository of bundle starwick"},
             Case{eGameType::Tutorial, Expansions::Skyloom, "", nullptr},
             Case{eGameType::Local, static_cast<Expansions>(8) | Expansions::Skyloom,
                  "SkyloomRepository ", "Missing card catalogue SkyloomRepository"},
         }) {
        SCOPED_TRACE(static_cast<int32_t>(c.enabled));
        const GameConfig config = SetsConfig(c.type, c.enabled);
        std::string asked;
        auto load =
            [&](const std::string&,
                const std::string& asset) -> std::shared_ptr<const BasicComponentRepository> {
            asked += asset + " ";
            return nullptr;
        };
        if (!c.error) {
            // Compares pointers: with nothing to merge the base catalogue itself is returned, not
            // a copy of it.
            EXPECT_EQ(MergeCardSets(base, config, kSets, load), base);
        } else {
            try {
                MergeCardSets(base, config, kSets, load);
                // ADD_FAILURE does not leave the function, so the check of the catalogues asked
                // for and the remaining cases still run.
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
        // Also checked after an error, which shows how far the merge got before it stopped.
        EXPECT_EQ(asked, c.asked);
    }
    // A set the program does not hold is an error before anything is loaded.
    const CardSetDescriptor* const baseOnly[] = {&kBase};
    const GameConfig config = SetsConfig(eGameType::Local, Expansions::Briarmoor);
    // The loader is null, so the error has to come before the merge would call it.
    EXPECT_THROW(MergeCardSets(base, config, baseOnly, nullptr), std::runtime_error);
}

// The damaged bundles are written before Start, so the service meets them as it would on a
// player's disk. A load that fails must still end, with a null bundle and a message.
TEST_F(CardSetBundlesTest, DamagedOrMissingSetBundlesAreClearErrors) {
    Write(root.Path() / "briarmoor/bundle.json", R"({"bundle": "briarmoor", "format": 1})");
    // The text breaks off inside the array, so reading it as JSON fails.
    Write(root.Path() / "briarmoor/advancements.json", R"({"Advancements": [)");
    Write(root.Path() / "skyloom/bundle.json", R"({"bundle": "skyloom", "format": 1})");
    // This one is valid JSON, but it names a design the bundle does not hold, so the failure comes
    // when the catalogue is put together and the message names the catalogue.
    Write(root.Path() / "skyloom/repositories.json", R"({"SkyloomRepository": {"Level1TarnCards": ["Nowhere"]}})");
    Start();
    struct Case {
        const char* bundle;
        const char* error;
    };
    // The third bundle is neither the base bundle nor named by a descriptor in kSets, so the
    // service was never told of it.
    for (const Case& c : {Case{"briarmoor", "advancements.json"},
                          Case{"skyloom", "skyloom/repositories.json [SkyloomRepository]"},
                          Case{"elsewhere", "not loaded"}}) {
        SCOPED_TRACE(c.bundle);
        const auto load = Load(c.bundle);
        EXPECT_FALSE(load->keepWaiting());
        EXPECT_EQ(load->Bundle, nullptr);
        // Two checks: the message must say which bundle failed as well as what was wrong with it.
        EXPECT_NE(load->Error.find(c.bundle), std::string::npos) << load->Error;
        EXPECT_NE(load->Error.find(c.error), std::string::npos) << load->Error;
    }
}

}  // namespace
}  // namespace kt
