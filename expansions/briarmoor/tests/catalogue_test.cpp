// The Briarmoor set's card data: it loads strictly with the set's abilities, every design names
// its own class with the flags its rules need, both sides of every leader are there with the
// names the rules compare, the texts exist, and the merged catalogue gives leader games a blank
// card to sleeve the leader onto while other games keep the base deck.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "expansions/briarmoor/tests/briarmoor_fixture.h"
#include "foundation/symbols.h"

namespace kt::test {
namespace {

nlohmann::json Texts() {
    std::ifstream in(SourceDir() / "assets/bundles/briarmoor/texts_en.json");
    return nlohmann::json::parse(in);
}

std::string Text(const nlohmann::json& texts, const std::string& key) {
    return texts.contains(key) ? texts[key].get<std::string>() : std::string();
}

TEST(BriarmoorCatalogue, EveryDesignNamesItsClassWithTheFlagsItsRulesNeed) {
    const CardBundle& set = *Briarmoor().Set;
    const nlohmann::json texts = Texts();
    std::set<std::string> named;
    const std::set<std::string> invocableTarns{"BrambleSpire", "EaglesCryPeak", "NectarColony",
                                               "PoolOfVisions", "Stormcaller", "VerdantPath",
                                               "WayfarerPortal"};
    for (const auto& t : set.TarnCardDesigns()) {
        SCOPED_TRACE(t->ObjectName);
        const TarnCardAbilityBehaviour& a = t->Behaviour();
        EXPECT_EQ(a.ClassName, t->ObjectName);
        EXPECT_EQ(a.CanEverBeManuallyInvoked, invocableTarns.count(t->ObjectName) == 1);
        EXPECT_EQ(a.HasWhenBoughtFunction, t->ObjectName == "TalonGorge");
        EXPECT_GT(t->DeckCount, 0);
        EXPECT_EQ(Text(texts, "card_name_" + t->ObjectName), t->Name);
        EXPECT_EQ(Text(texts, "card_desc_" + t->ObjectName), t->Description);
        named.insert(a.ClassName);
    }
    int eclipsable = 0;
    for (const auto& d : set.AdvancementDesigns()) {
        if (dynamic_cast<const LeaderData*>(d.get())) continue;
        SCOPED_TRACE(d->ObjectName);
        EXPECT_EQ(Text(texts, "card_name_" + d->ObjectName), d->Name);
        EXPECT_TRUE(d->Level >= 1 && d->Level <= 3);
        int rules = 0;
        for (const AdvancementAbilityBehaviour* a :
             {static_cast<const AdvancementAbilityBehaviour*>(&d->Behaviour()),
              static_cast<const AdvancementAbilityBehaviour*>(&d->VerticalBehaviour())}) {
            if (a->ClassName != d->ObjectName) continue;
            ++rules;
            named.insert(a->ClassName);
            EXPECT_EQ(Text(texts, a->DescriptionKey()), a->Description);
        }
        EXPECT_EQ(rules, 1) << "each Briarmoor Advancement carries one rule of its own";
        if (d->Eclipsable()) {
            ++eclipsable;
            EXPECT_TRUE(d->VerticalBehaviour().HasFunctions);
            EXPECT_NE(d->EclipsableVerticalBehaviour()->Resources, Currency::Zero);
        }
    }
    EXPECT_EQ(eclipsable, 5);
    for (const auto& d : set.AdvancementDesigns()) {
        if (d->ObjectName == "SeedSowers") {
            EXPECT_TRUE(d->VerticalBehaviour().CanEverBeManuallyInvoked);
        }
    }
    // The set's module registers exactly the classes its designs name.
    for (const auto& l : set.LeaderDesigns())
        if (l->InlineAbility->ClassName != "LeaderBehaviour") named.insert(l->InlineAbility->ClassName);
    AbilityRegistry own;
    BriarmoorSetModule().RegisterAbilities(own);
    const std::vector<std::string> classes = own.ClassNames();
    EXPECT_EQ(std::set<std::string>(classes.begin(), classes.end()), named);
}

TEST(BriarmoorCatalogue, EveryLeaderHasBothSidesWithTheNamesTheRulesCompare) {
    const auto repo = Briarmoor().Set->BasicRepository("BriarmoorRepository");
    const nlohmann::json texts = Texts();
    ASSERT_EQ(repo->LeaderStartUpgradedPairs->size(), 7u);
    std::set<std::string> names;
    for (const auto& [start, upgraded] : *repo->LeaderStartUpgradedPairs) {
        SCOPED_TRACE(start->ObjectName);
        EXPECT_EQ(start->Side, 1);
        EXPECT_EQ(upgraded->Side, 2);
        EXPECT_EQ(start->Name, upgraded->Name);
        names.insert(start->Name);
        // Every side is scored by the computer through its leader ability.
        EXPECT_NE(start->GetLeaderBehaviour(), nullptr);
        EXPECT_NE(upgraded->GetLeaderBehaviour(), nullptr);
        EXPECT_TRUE(start->EverAllowUpgrade);
        EXPECT_GT(start->Cost, 0) << "the upgrade is paid in Mana";
        EXPECT_NE(start->AltUpgradeCost, Currency::Zero);
        EXPECT_NE(start->SlotOccupation, eSlot::None);
        for (const LeaderData* side : {start.get(), upgraded.get()}) {
            EXPECT_EQ(Text(texts, "card_name_" + side->ObjectName), side->Name);
            EXPECT_FALSE(Text(texts, side->SubtitleKey()).empty());
            // A side whose form is used needs the flag, or the game never runs it.
            const auto* form = side->GetLeaderBehaviour();
            const bool base = form->ClassName == "LeaderBehaviour";
            EXPECT_EQ(Text(texts, form->DescriptionKey()).empty(), base);
        }
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ashae", "Cyrilla", "Dione", "GinGan", "Guilduin",
                                             "Hempero", "Nepeto"}));
    EXPECT_EQ(repo->LeaderStartUpgradedPairs->at(4).first->GetLeaderBehaviour()->ClassName,
              "LeaderBehaviour");
}

TEST(BriarmoorCatalogue, LeaderGamesGetABlankCardAndOtherGamesKeepTheBaseDeck) {
    const auto base = Briarmoor().Base->Repository("ComponentRepository");
    const auto set = Briarmoor().Set->BasicRepository("BriarmoorRepository");
    auto blank = [](const ComponentRepository& r) {
        int32_t n = 0;
        for (const StartingCardData& c : *r.PlayerDeckTemplate)
            if (c.DefaultAdvancements.empty()) n += c.DeckCount;
        return n;
    };
    EXPECT_EQ(blank(*base), 0);
    EXPECT_EQ(blank(*base->AddExpansion(*set, true, true)), 1);
    EXPECT_EQ(base->AddExpansion(*set, false, true)->PlayerDeckTemplate, base->PlayerDeckTemplate);
    // A second set asking for the same blank card adds none.
    BasicComponentRepository another;
    another.LeaderBlankCards = 1;
    EXPECT_EQ(blank(*base->AddExpansion(*set, true, true)->AddExpansion(another, true, true)), 1);
}

TEST(BriarmoorCatalogue, EveryIconTokenOfTheTextsIsAnIcon) {
    const nlohmann::json texts = Texts();
    for (const auto& [key, value] : texts.items()) {
        SCOPED_TRACE(key);
        // A clarification's other tokens are the collection's blurbs, which it fills in itself
        // (and its tests hold every clarification to them).
        if (key.starts_with("card_clarification_")) continue;
        EXPECT_EQ(Symbols::ReplaceTokens(value.get<std::string>()).find("{{"), std::string::npos);
    }
}

TEST(BriarmoorCatalogue, StrictLoadingNeedsTheSetsAbilities) {
    AbilityRegistry baseOnly;
    baseOnly.RegisterFramework();
    BaseSetModule().RegisterAbilities(baseOnly);
    EXPECT_THROW(CardBundle::Load(SourceDir() / "assets/bundles/briarmoor", baseOnly,
                                  eAbilityBinding::Strict),
                 CardDataError);
}

}  // namespace
}  // namespace kt::test
