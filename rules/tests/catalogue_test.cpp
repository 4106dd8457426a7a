// The base set's card data: it loads, every design is complete and consistent with its ability
// classes, the texts exist, and the market is large enough for the longest games.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "rules/card_loader.h"
#include "rules/rules_extensions.h"
#include "foundation/symbols.h"
#include "rules/tests/rules_test_support.h"

namespace kt {
namespace {

// The KT_SOURCE_DIR environment variable, read at run time, wins over the macro of the same name
// compiled into the binary, so a built test can be pointed at another source tree. Only an unset
// variable falls back: one set to an empty string is still non-null and gives an empty path. The
// macro must be a string literal supplied by the build.
std::filesystem::path Source() {
    const char* env = std::getenv("KT_SOURCE_DIR");
    return env ? std::filesystem::path(env) : std::filesystem::path(KT_SOURCE_DIR);
}

// Loads the card data once and shares it between the tests of the suite. Tests must only read it,
// since a change made through the bundle in one test would be seen by those that run after it.
class BaseCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bundle = std::make_unique<CardBundle>(CardBundle::Load(Source() / "assets/bundles/cards"));
        repo = bundle->Repository("ComponentRepository");
    }
    // Static members would otherwise live until the program exits. They are released in the
    // reverse of the order in which SetUpTestSuite fills them.
    static void TearDownTestSuite() {
        repo.reset();
        bundle.reset();
    }
    static inline std::unique_ptr<CardBundle> bundle;
    static inline std::shared_ptr<const ComponentRepository> repo;
};

// The classes of the base set's abilities, with what their authored flags must say.
struct Expect {
    eAbilityKind kind;
    bool invocable = false;
    bool whenPlayed = false;
};
// The map is built on the first call and the same object is returned each time. Callers depend on
// that: they compare an iterator from one call with end() from another, which is valid only within
// a single map. In a row, the flags follow the kind, so CalmWeather is vertical, not invocable by
// hand, and acts when played.
const std::map<std::string, Expect>& BaseSetClasses() {
    static const std::map<std::string, Expect> m{
        {"Aurora", {eAbilityKind::Inline}},
        {"CleansingRain", {eAbilityKind::Inline, false, true}},
        {"EarthchantChorus", {eAbilityKind::Inline}},
        {"Grassland", {eAbilityKind::Inline}},
        {"PeacekeeperDruid", {eAbilityKind::Inline, true}},
        {"Dawnsinger", {eAbilityKind::Inline}},
        {"FeralChieftain", {eAbilityKind::Inline}},
        {"Grovetender", {eAbilityKind::Inline}},
        {"WoodlandWarden", {eAbilityKind::Inline}},
        {"LifebringerSeed", {eAbilityKind::Inline}},
        {"Seedling", {eAbilityKind::Inline}},
        {"CalmWeather", {eAbilityKind::Vertical, false, true}},
        {"DeadwoodHarvester", {eAbilityKind::Vertical, false, true}},
        {"MindfulOwl", {eAbilityKind::Vertical, false, true}},
        {"MagicSeed", {eAbilityKind::Vertical}},
        {"GaiasChosen", {eAbilityKind::Vertical}},
        {"AncientLiferoots", {eAbilityKind::TarnCard}},
        {"AzureLake", {eAbilityKind::TarnCard}},
        {"CascadingFalls", {eAbilityKind::TarnCard}},
        {"PoolOfLight", {eAbilityKind::TarnCard}},
        {"RadiantPinnacle", {eAbilityKind::TarnCard}},
        {"TalonthornDen", {eAbilityKind::TarnCard}},
        {"StreamOfVigor", {eAbilityKind::TarnCard}},
        {"BloomingArbor", {eAbilityKind::TarnCard, true}},
        {"AshfoldOfEnts", {eAbilityKind::TarnCard, true}},
        {"SunstoneAerie", {eAbilityKind::TarnCard, true}},
        {"ManaTokenActiveBehaviour", {eAbilityKind::AmuletActive}},
    };
    return m;
}

TEST_F(BaseCatalogue, LoadsWithEveryTableFilled) {
    EXPECT_EQ(repo->Level1Advancements.size(), 14u);
    EXPECT_EQ(repo->Level2Advancements.size(), 14u);
    EXPECT_EQ(repo->Level3Advancements.size(), 12u);
    EXPECT_EQ(repo->Level1TarnCards->size(), 6u);
    EXPECT_EQ(repo->Level2TarnCards->size(), 4u);
    EXPECT_TRUE(repo->LeaderStartUpgradedPairs->empty());
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(repo->Amulets->size(), 1u);
    EXPECT_EQ((*repo->Amulets)[0]->Name, "Mana Token");
    ASSERT_TRUE(repo->FertileSoil);
    EXPECT_EQ(repo->FertileSoil->Name, "Fertile Soil");  // the market compares this name
    EXPECT_EQ(repo->FertileSoil->ObjectName, "FertileSoil");
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(repo->FertileSoilMeta, (DeckConstructionInfo{2, 2, 2}));
    EXPECT_EQ(repo->PlayerDeckTemplate->size(), 5u);
}

// Checks the table and the designs against each other in both directions. Each design's class is
// looked up and tallied in the map, then the tallies are compared with the table and with the
// global registry. A new ability class therefore needs a design that names it, and a table row if
// it belongs to an Advancement or a tarn card.
TEST_F(BaseCatalogue, EveryAbilityClassIsNamedByADesignAndEveryDesignIsComplete) {
    std::map<std::string, int> named;  // class -> designs naming it
    for (const auto& d : bundle->AdvancementDesigns()) {
        SCOPED_TRACE(d->ObjectName);
        ASSERT_TRUE(d->InlineAbility && d->VerticalAbility);
        EXPECT_EQ(d->Behaviour().Name, d->ObjectName);
        EXPECT_EQ(d->VerticalBehaviour().Name, d->ObjectName);
        EXPECT_FALSE(d->Behaviour().IsVertical());
        EXPECT_TRUE(d->VerticalBehaviour().IsVertical());
        // Both abilities are cast to their common base so that the braced list has one element
        // type and one loop body can check the two.
        for (const AdvancementAbilityBehaviour* a :
             {static_cast<const AdvancementAbilityBehaviour*>(&d->Behaviour()),
              static_cast<const AdvancementAbilityBehaviour*>(&d->VerticalBehaviour())}) {
            auto it = BaseSetClasses().find(a->ClassName);
            if (it == BaseSetClasses().end()) {
                // A plain ability: no flags, no rules text, no vertical functions.
                EXPECT_TRUE(AbilityRegistry::Global().Find(a->ClassName)->Framework) << a->ClassName;
                EXPECT_FALSE(a->CanEverBeManuallyInvoked);
                EXPECT_TRUE(a->Description.empty());
                if (a->IsVertical()) {
                    EXPECT_FALSE(d->VerticalBehaviour().HasFunctions);
                }
                continue;
            }
            // Only classes found in the table are tallied here, so framework classes, which many
            // designs may share, never reach the exactly-one checks below.
            ++named[a->ClassName];
            EXPECT_EQ(it->second.kind, a->IsVertical() ? eAbilityKind::Vertical : eAbilityKind::Inline);
            EXPECT_EQ(a->CanEverBeManuallyInvoked, it->second.invocable);
            EXPECT_EQ(a->IsWhenPlayedAbility(), it->second.whenPlayed) << a->Description;
            EXPECT_FALSE(a->HasWhenBoughtFunction);  // no base-set Advancement acts when bought
            EXPECT_FALSE(a->Description.empty());
            if (a->IsVertical()) {
                // Together with the plain branch above, this ties HasFunctions to the table: true
                // for a vertical ability whose class is listed, false for one that is not. The
                // texts test uses the same flag to decide which vertical descriptions must exist.
                EXPECT_TRUE(d->VerticalBehaviour().HasFunctions);
            }
        }
        EXPECT_FALSE(d->Eclipsable());  // eclipsing comes with an expansion
    }
    for (const auto& t : bundle->TarnCardDesigns()) {
        SCOPED_TRACE(t->ObjectName);
        const TarnCardAbilityBehaviour& a = t->Behaviour();
        EXPECT_EQ(a.Name, t->ObjectName);
        auto it = BaseSetClasses().find(a.ClassName);
        // Tarn cards have no plain fallback as Advancements do, so each class must be in the
        // table. The ASSERT also protects the uses of the iterator that follow.
        ASSERT_NE(it, BaseSetClasses().end()) << a.ClassName;
        ++named[a.ClassName];
        EXPECT_EQ(it->second.kind, eAbilityKind::TarnCard);
        EXPECT_EQ(a.CanEverBeManuallyInvoked, it->second.invocable);
        EXPECT_FALSE(a.HasWhenBoughtFunction);
        EXPECT_FALSE(t->Description.empty());
    }
    for (const auto& m : bundle->AmuletDesigns()) {
        ++named[m->ActiveBehaviour().ClassName];
        EXPECT_EQ(m->UsedBehaviour().ClassName, "AmuletUsedAbilityBehaviour");
    }
    // Each base-set class belongs to exactly one design.
    for (const auto& [cls, e] : BaseSetClasses()) EXPECT_EQ(named[cls], 1) << cls;
    // Every registered non-framework class belongs to a design.
    for (const std::string& cls : AbilityRegistry::Global().ClassNames()) {
        if (AbilityRegistry::Global().Find(cls)->Framework) continue;
        // Indexing the map inserts a zero for a class no design named, so a missing class shows up
        // as 0 against 1.
        EXPECT_EQ(named[cls], 1) << cls << " is registered but no design names it";
    }
    // What is not registered yet is only what the game-state rules will register.
    for (const std::string& cls : bundle->UnboundAbilityClasses())
        EXPECT_TRUE(BaseSetClasses().count(cls)) << cls;
}

TEST_F(BaseCatalogue, StrictLoadingAcceptsTheCatalogueAndNamesAnUnregisteredClass) {
    EXPECT_TRUE(bundle->UnboundAbilityClasses().empty());
    EXPECT_NO_THROW(CardBundle::Load(Source() / "assets/bundles/cards", AbilityRegistry::Global(),
                                     eAbilityBinding::Strict));
    // With only the framework's bases registered, every base-set class is missing.
    AbilityRegistry frameworkOnly;
    // A local registry leaves the global one, which the other tests use, unchanged.
    frameworkOnly.RegisterFramework();
    try {
        CardBundle::Load(Source() / "assets/bundles/cards", frameworkOnly, eAbilityBinding::Strict);
        // Reached only if Load returns normally. An exception of another type is not caught here,
        // and GoogleTest reports it as a failure.
        FAIL() << "strict loading accepted unregistered classes";
    } catch (const CardDataError& e) {
        EXPECT_NE(std::string(e.what()).find("is not registered"), std::string::npos) << e.what();
    }
}

TEST_F(BaseCatalogue, LevelsAndCountsAreInRangeAndTheMarketLastsAnExtendedGame) {
    // Indexed directly by level, so element 0 stays unused.
    int copies[4] = {0, 0, 0, 0};
    std::set<const AdvancementData*> market;
    for (int32_t level = 1; level <= 3; ++level)
        for (const auto& [d, counts] : repo->AdvancementsOfLevel(level)) {
            SCOPED_TRACE(d->ObjectName);
            EXPECT_EQ(d->Level, level);
            EXPECT_GE(d->Cost, level + 1);
            // The allowed cost widens with the level: 2 to 5 at level 1, 3 to 8 at level 2 and 4
            // to 11 at level 3.
            EXPECT_LE(d->Cost, 3 * level + 2);
            EXPECT_GE(counts.DeckUpperCount, 0);
            EXPECT_GE(counts.DeckMiddleCount, 0);
            EXPECT_GE(counts.DeckLowerCount, 0);
            // A single deck count may be zero, but a design with no copies at all could never
            // appear.
            EXPECT_GT(counts.Total(), 0);
            EXPECT_NE(d->Name, "Fertile Soil");
            copies[level] += counts.Total();
            market.insert(d.get());
        }
    // The level-1 pile is cut to 34 in an Extended four-seat game; rows refill from the next
    // level's pile, so the three levels together must outlast every sleeve of four players.
    EXPECT_GE(copies[1], 34);
    int freeSlots = 0;
    for (const StartingCardData& s : *repo->PlayerDeckTemplate) {
        EXPECT_GT(s.DeckCount, 0);
        int used = 0;
        for (const auto& [slot, d] : s.DefaultAdvancements) {
            EXPECT_EQ(d->Level, 0) << d->ObjectName;
            EXPECT_EQ(MiscExtensions::Count(slot), 1);
            // Each slot is a single bit, as the check above demands, and the mask gathers the bits
            // taken so far on this card. A non-zero overlap means the slot was already filled.
            EXPECT_FALSE(used & static_cast<int>(slot)) << "two starting Advancements share a slot";
            used |= static_cast<int>(slot);
            // Compares pointers, so it detects a starting Advancement that is the very object also
            // on sale.
            EXPECT_FALSE(market.count(d.get()));
        }
        // Each card has three slots. A template entry with two copies and one slot filled adds 2 *
        // (3 - 1) = 4 free slots.
        freeSlots += s.DeckCount * (3 - __builtin_popcount(static_cast<unsigned>(used)));
    }
    // Level 1 counts as 34 however many copies exist, because the cut discards the surplus. With
    // 50 and 40 copies at levels 2 and 3, the left side is 34 + 50 + 40 - 9 = 115, enough for 28
    // free slots per player.
    EXPECT_GE(34 + copies[2] + copies[3] - 9, 4 * freeSlots);
    EXPECT_EQ(repo->FertileSoil->Level, 1);
    for (int32_t level = 1; level <= 2; ++level)
        for (const auto& t : *repo->TarnCardsOfLevel(level)) {
            SCOPED_TRACE(t->ObjectName);
            EXPECT_EQ(t->Level, level);
            EXPECT_GT(t->DeckCount, 0);
            // The penalty is stored with its sign, as zero or a negative number.
            EXPECT_LE(t->NegativeVP, 0);
            EXPECT_GT(t->Cost.NonWildSpirit() + t->Cost.WildSpirit, 0);
        }
}

// Works both ways: each key the designs need must be in the file, and each text in the file must
// belong to a design or to the collection. Adding or removing a design means editing the texts
// too.
TEST_F(BaseCatalogue, EveryDesignHasItsEnglishTexts) {
    std::ifstream in(Source() / "assets/bundles/cards/texts_en.json");
    ASSERT_TRUE(in);
    const auto texts = nlohmann::json::parse(in);
    // The loop below calls key() on its iterators, which the JSON library allows only for objects.
    ASSERT_TRUE(texts.is_object());
    std::set<std::string> needed;
    for (const auto& d : bundle->AdvancementDesigns()) {
        needed.insert(d->NameKey());
        needed.insert(d->Behaviour().DescriptionKey());
        if (d->VerticalBehaviour().HasFunctions) needed.insert(d->VerticalBehaviour().DescriptionKey());
    }
    for (const auto& t : bundle->TarnCardDesigns()) {
        needed.insert(t->NameKey());
        needed.insert(t->DescriptionKey());
    }
    for (const auto& m : bundle->AmuletDesigns()) {
        needed.insert(m->NameKey());
        for (const AmuletAbilityBehaviour* f :
             {static_cast<const AmuletAbilityBehaviour*>(&m->ActiveBehaviour()),
              static_cast<const AmuletAbilityBehaviour*>(&m->UsedBehaviour())}) {
            needed.insert(f->DescriptionKey());
            needed.insert(f->PreDescriptionKey());
        }
    }
    for (const std::string& key : needed) EXPECT_TRUE(texts.contains(key)) << key;
    // Matches lowercase letters and underscores between double braces. In {{some_token}}, group 0
    // is the whole match and group 1 is some_token, the part passed to the symbol lookup.
    const std::regex token(R"(\{\{([a-z_]+)\}\})");
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        ASSERT_TRUE(it->is_string()) << it.key();
        // The collection's clarifications and lore ride in the same file; the collection's
        // own tests hold them to the cards they explain.
        const bool collectionText = it.key().rfind("card_clarification_", 0) == 0 || it.key().rfind("leader_lore_", 0) == 0;
        EXPECT_TRUE(collectionText || needed.count(it.key())) << "text for no design: " << it.key();
        // A clarification's other tokens are the collection's blurbs, which it fills in itself.
        if (collectionText) continue;
        // The regex iterators point into this string, so it must be a named copy that outlives the
        // loop.
        const std::string s = it->get<std::string>();
        for (std::sregex_iterator m(s.begin(), s.end(), token), end; m != end; ++m)
            EXPECT_FALSE(Symbols::ForToken((*m)[1].str()).empty()) << it.key() << ": " << (*m)[0];
        // The pattern passes over a malformed token, such as one with a capital letter, so the
        // replaced text is also searched for leftover opening braces.
        EXPECT_EQ(Symbols::ReplaceTokens(s).find("{{"), std::string::npos) << it.key();
    }
    // The rules texts of the abilities are the English texts.
    for (const auto& d : bundle->AdvancementDesigns())
        if (!d->Behaviour().Description.empty()) {
            // The match is exact, so rewording an ability means changing both the card data and
            // the English file. Plain abilities have an empty description and are skipped.
            EXPECT_EQ(texts[d->Behaviour().DescriptionKey()], d->Behaviour().Description);
        }
}

}  // namespace
}  // namespace kt
