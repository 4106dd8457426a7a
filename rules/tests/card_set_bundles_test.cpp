// The sets' card data read through the asset-bundle service: the base set's bundle, a second
// set's bundle found by its name, and damaged or missing bundles reported without a crash.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/scheduler.h"
#include "foundation/tests/temp_folder.h"
#include "rules/card_set_bundles.h"

namespace kt {
namespace {

namespace fs = std::filesystem;

fs::path Source() {
    const char* env = std::getenv("KT_SOURCE_DIR");
    return env ? fs::path(env) : fs::path(KT_SOURCE_DIR);
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class CardSetBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner.Initialize();
        fs::copy(Source() / "assets/bundles/cards", root.Path() / "cards", fs::copy_options::recursive);
        // A second set: one Tarn design of its own in its own catalogue.
        Write(root.Path() / "starwick/bundle.json", R"({"bundle": "starwick", "format": 1})");
        Write(root.Path() / "starwick/tarncards.json", R"({"TarnCards": [{
            "ObjectName": "MistPool", "Name": "Mist Pool", "Description": "",
            "Cost": {"WildSpirit": 2}, "FinalVP": 1, "DeckCount": 2, "Level": 1,
            "Ability": {"Class": "TarnCardAbilityBehaviour"}}]})");
        Write(root.Path() / "starwick/repositories.json",
              R"({"StarwickRepository": {"Level1TarnCards": ["MistPool"]}})");
        Write(root.Path() / "starwick/texts_en.json", R"({"card_name_MistPool": "Mist Pool"})");
    }

    AssetBundleService& Start() {
        service = std::make_unique<AssetBundleService>(
            runner, std::vector<std::string>{"cards"}, ExpansionBundleNames(),
            AssetBundleService::Settings{root.Path(), RuntimePlatform::LinuxPlayer});
        service->Initialize();
        for (int i = 0; i < 100 && !service->Ready().Triggered(); ++i) scheduler.Tick();
        return *service;
    }
    std::shared_ptr<CardBundleLoad> Load(const std::string& bundle) {
        auto load = LoadCardBundleAsync(*service, runner, bundle);
        for (int i = 0; i < 100 && load->keepWaiting(); ++i) scheduler.Tick();
        return load;
    }

    testing::TempFolder root;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler};
    std::unique_ptr<AssetBundleService> service;
};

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

    const CardSetBundle* starwick = FindCardSetBundle("starwick");
    ASSERT_NE(starwick, nullptr);
    EXPECT_EQ(starwick->Set, Expansions::Starwick);
    const auto set = Load(starwick->BundleName);
    ASSERT_TRUE(set->Bundle) << set->Error;
    const auto merged =
        repo->AddExpansion(*set->Bundle->BasicRepository(starwick->RepositoryAsset), true, true);
    ASSERT_EQ(merged->Level1TarnCards->size(), 7u);
    EXPECT_EQ(merged->Level1TarnCards->front()->ObjectName, "MistPool");  // the expansion's first
}

TEST_F(CardSetBundlesTest, DamagedOrMissingSetBundlesAreClearErrors) {
    Write(root.Path() / "briarmoor/bundle.json", R"({"bundle": "briarmoor", "format": 1})");
    Write(root.Path() / "briarmoor/advancements.json", R"({"Advancements": [)");
    Write(root.Path() / "skyloom/bundle.json", R"({"bundle": "skyloom", "format": 1})");
    Write(root.Path() / "skyloom/repositories.json", R"({"SkyloomRepository": {"Level1TarnCards": ["Nowhere"]}})");
    Start();
    struct Case {
        const char* bundle;
        const char* error;
    };
    for (const Case& c : {Case{"briarmoor", "advancements.json"},
                          Case{"skyloom", "skyloom/repositories.json [SkyloomRepository]"},
                          Case{"elsewhere", "not loaded"}}) {
        SCOPED_TRACE(c.bundle);
        const auto load = Load(c.bundle);
        EXPECT_FALSE(load->keepWaiting());
        EXPECT_EQ(load->Bundle, nullptr);
        EXPECT_NE(load->Error.find(c.bundle), std::string::npos) << load->Error;
        EXPECT_NE(load->Error.find(c.error), std::string::npos) << load->Error;
    }
}

}  // namespace
}  // namespace kt
