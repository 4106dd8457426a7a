// The Starwick set's card data: it loads strictly with the set's abilities, every design the
// rules name is there with the flags its rules need, the texts exist, the names do not collide
// with the base set's, and the merged market keeps the base set's economy.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "expansions/starwick/tests/starwick_fixture.h"
#include "rules/rules_extensions.h"

namespace kt::test {
namespace {

// What the tests expect of one ability class. Rows are brace-initialised by position and flags
// left out stay false, so the field order matters: {Vertical, false, false, true, true} sets
// whenPlayed and readsGuardian.
struct Design {
    eAbilityKind kind;
    bool invocable = false;
    bool whenBought = false;
    bool whenPlayed = false;
    bool readsGuardian = false;  // its rule counts the card's Guardian symbols
};

// Keyed by ability class name, which the first test also requires to be the design's ObjectName.
// The map is one function-local static, so an iterator from one call may be compared with end()
// from another, as the lookups below do.
const std::map<std::string, Design>& StarwickDesigns() {
    static const std::map<std::string, Design> m{
        {"AetherTree", {eAbilityKind::TarnCard, true}},
        {"Amberwood", {eAbilityKind::TarnCard, false, true}},
        {"DirewolfBurrow", {eAbilityKind::TarnCard, false, true}},
        {"EarthCradle", {eAbilityKind::TarnCard, false, true}},
        {"FaunaHollow", {eAbilityKind::TarnCard, false, true}},
        {"ManadewMeadow", {eAbilityKind::TarnCard}},
        {"Roost", {eAbilityKind::TarnCard, true}},
        {"ShimmercliffRookery", {eAbilityKind::TarnCard, false, true}},
        {"SunwellTemple", {eAbilityKind::TarnCard, false, true}},
        {"Starwick", {eAbilityKind::TarnCard}},
        {"WoodSpriteHoard", {eAbilityKind::TarnCard, false, true}},
        {"CanopyExplorer", {eAbilityKind::Vertical, false, false, false, true}},
        {"GiantToad", {eAbilityKind::Inline, false, false, false, true}},
        {"GoldenwingGryphon", {eAbilityKind::Inline, false, false, true}},
        {"Hatchery", {eAbilityKind::Inline}},
        {"LeyLineOverflow", {eAbilityKind::Inline}},
        {"LifetapOracle", {eAbilityKind::Vertical, false, false, true, true}},
        {"SporelingReclaimer", {eAbilityKind::Vertical, false, false, false, true}},
    };
    return m;
}

// A file that can't be opened gives the parser an empty input; it throws, and the calling test
// fails there instead of comparing cards with no texts.
nlohmann::json Texts() {
    std::ifstream in(SourceDir() / "assets/bundles/starwick/texts_en.json");
    return nlohmann::json::parse(in);
}

TEST(StarwickCatalogue, EveryDesignIsThereWithTheFlagsItsRulesNeed) {
    const CardBundle& set = *Starwick().Set;
    const nlohmann::json texts = Texts();
    std::map<std::string, int> named;
    // A missing key gives an empty string and so shows as a mismatch. The contains() test is
    // needed because operator[] on a const json must not be given an absent key.
    auto text = [&](const std::string& key) {
        return texts.contains(key) ? texts[key].get<std::string>() : std::string();
    };
    for (const auto& t : set.TarnCardDesigns()) {
        SCOPED_TRACE(t->ObjectName);
        const TarnCardAbilityBehaviour& a = t->Behaviour();
        const auto it = StarwickDesigns().find(a.ClassName);
        ASSERT_NE(it, StarwickDesigns().end()) << a.ClassName;
        ++named[a.ClassName];
        EXPECT_EQ(a.ClassName, t->ObjectName);
        EXPECT_EQ(it->second.kind, eAbilityKind::TarnCard);
        EXPECT_EQ(a.CanEverBeManuallyInvoked, it->second.invocable);
        EXPECT_EQ(a.HasWhenBoughtFunction, it->second.whenBought);
        EXPECT_TRUE(t->Level == 1 || t->Level == 2);
        EXPECT_GT(t->DeckCount, 0);
        EXPECT_GE(t->FinalVP, t->Level);
        EXPECT_EQ(text("card_name_" + t->ObjectName), t->Name);
        EXPECT_EQ(text("card_desc_" + t->ObjectName), t->Description);
        // Without this a card with no description and no text entry would pass the comparison
        // above, empty against empty.
        EXPECT_FALSE(t->Description.empty());
    }
    for (const auto& d : set.AdvancementDesigns()) {
        SCOPED_TRACE(d->ObjectName);
        EXPECT_EQ(text("card_name_" + d->ObjectName), d->Name);
        EXPECT_TRUE(d->Level == 2 || d->Level == 3);
        // The cost band follows the level: 3 to 8 for level 2, 4 to 11 for level 3.
        EXPECT_GE(d->Cost, d->Level + 1);
        EXPECT_LE(d->Cost, 3 * d->Level + 2);
        int rules = 0;
        for (const AdvancementAbilityBehaviour* a :
             {static_cast<const AdvancementAbilityBehaviour*>(&d->Behaviour()),
              static_cast<const AdvancementAbilityBehaviour*>(&d->VerticalBehaviour())}) {
            const auto it = StarwickDesigns().find(a->ClassName);
            // A slot whose class isn't in the table is passed over; the count after the loop still
            // demands that exactly one of the two matched.
            if (it == StarwickDesigns().end()) continue;
            ++rules;
            ++named[a->ClassName];
            EXPECT_EQ(a->ClassName, d->ObjectName);
            EXPECT_EQ(it->second.kind, a->IsVertical() ? eAbilityKind::Vertical : eAbilityKind::Inline);
            EXPECT_FALSE(a->CanEverBeManuallyInvoked);
            EXPECT_FALSE(a->HasWhenBoughtFunction);
            EXPECT_EQ(a->IsWhenPlayedAbility(), it->second.whenPlayed) << a->Description;
            EXPECT_EQ(text(a->DescriptionKey()), a->Description);
            if (a->IsVertical()) {
                EXPECT_TRUE(d->VerticalBehaviour().HasFunctions);
            }
            // A rule that counts Guardian needs some among its own card's resources. The check
            // runs one way: Guardian on a card whose rule ignores it is no failure.
            if (it->second.readsGuardian) {
                EXPECT_GT(d->Resources.Guardian, 0);
            }
        }
        EXPECT_EQ(rules, 1) << "each Starwick Advancement carries one rule of its own";
    }
    // The reverse direction: operator[] makes a zero entry for a class no design named, so a table
    // row without a card fails with 0, and a class shared by two cards fails with 2.
    for (const auto& [cls, e] : StarwickDesigns()) EXPECT_EQ(named[cls], 1) << cls;
    // The set's module registers exactly the classes its designs name.
    AbilityRegistry own;
    StarwickSetModule().RegisterAbilities(own);
    EXPECT_EQ(own.ClassNames().size(), StarwickDesigns().size());
    for (const std::string& cls : own.ClassNames()) EXPECT_EQ(named[cls], 1) << cls;
}

TEST(StarwickCatalogue, StrictLoadingNeedsTheSetsAbilities) {
    AbilityRegistry baseOnly;
    baseOnly.RegisterFramework();
    BaseSetModule().RegisterAbilities(baseOnly);
    try {
        CardBundle::Load(SourceDir() / "assets/bundles/starwick", baseOnly, eAbilityBinding::Strict);
        FAIL() << "strict loading accepted the set without its abilities";
    } catch (const CardDataError& e) {
        // The error type alone isn't enough: the message must speak of a missing registration, or
        // a set rejected for some other data error would pass.
        EXPECT_NE(std::string(e.what()).find("is not registered"), std::string::npos) << e.what();
    }
}

TEST(StarwickCatalogue, NamesStayDistinctFromTheBaseSetsAndTheMarketGrows) {
    // The rules compare design names as strings: a Starwick name must not stand for a base card.
    std::set<std::string> names, objects;
    // The two sets span both bundles and both kinds of card, so a Tarn card may not share a name
    // with an Advancement either. insert().second is false on a duplicate.
    for (const CardBundle* b : {Starwick().Base.get(), Starwick().Set.get()}) {
        for (const auto& d : b->AdvancementDesigns()) {
            EXPECT_TRUE(names.insert(d->Name).second) << d->Name;
            EXPECT_TRUE(objects.insert(d->ObjectName).second) << d->ObjectName;
        }
        for (const auto& t : b->TarnCardDesigns()) {
            EXPECT_TRUE(names.insert(t->Name).second) << t->Name;
            EXPECT_TRUE(objects.insert(t->ObjectName).second) << t->ObjectName;
        }
    }
    const auto base = Starwick().Base->Repository("ComponentRepository");
    const auto& merged = *Starwick().Merged;
    // The growth adds up to the table's rows: 6 + 5 for its 11 Tarn cards, 4 + 3 for its 7
    // Advancements. A new design must raise the figure for its level as well as get a row.
    EXPECT_EQ(merged.Level1TarnCards->size(), base->Level1TarnCards->size() + 6);
    EXPECT_EQ(merged.Level2TarnCards->size(), base->Level2TarnCards->size() + 5);
    EXPECT_EQ(merged.Level2Advancements.size(), base->Level2Advancements.size() + 4);
    EXPECT_EQ(merged.Level3Advancements.size(), base->Level3Advancements.size() + 3);
    EXPECT_EQ(merged.Level1Advancements.size(), base->Level1Advancements.size());
    EXPECT_EQ(merged.FertileSoil, base->FertileSoil);
}

}  // namespace
}  // namespace kt::test
