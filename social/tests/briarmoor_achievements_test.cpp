// The achievements whose conditions name Briarmoor cards, with the name lists of the bundle as
// shipped: three different Briarmoor leaders chosen over games, three different eclipsable
// Advancements bought. Each row is earned by its fixture and not by the close miss beside it.
// The set's card data is read without its abilities: these conditions read names and kinds only.

#include <gtest/gtest.h>

#include "rules/advancement.h"
#include "social/tests/achievement_fixture.h"

namespace kt::test {
namespace {

std::shared_ptr<const ComponentRepository> BriarmoorCatalogue() {
    static const std::shared_ptr<const ComponentRepository> repo = [] {
        static const CardBundle set = CardBundle::Load(SourceDir() / "assets/bundles/briarmoor");
        return BaseRepo()->AddExpansion(*set.BasicRepository("BriarmoorRepository"), true, true);
    }();
    return repo;
}

// The undealt leader whose start side has the name.
int32_t LeaderNamed(Fixture& f, const std::string& name) {
    for (LeaderRef l : f.Game.State().Leaders)
        if (l.GetAdvancement(f.Game.State().GetAdvancementIndex()).Data().Name == name) return l.ID;
    throw std::logic_error("no leader " + name);
}

struct Row {
    const char* Id;
    Turn::ePhase Phase;
    std::function<void(Fixture&)> Earn;
    std::function<void(Fixture&)> Miss;
};

const std::vector<Row>& Rows() {
    using P = Turn::ePhase;
    static const std::vector<Row> rows = {
        {"leader_of_the_wild", P::Planting,
         [](Fixture& f) {
             for (const char* name : {"Ashae", "GinGan", "Hempero"})
                 f.Act(LeaderSelectionAction(0, LeaderNamed(f, name)));
         },
         [](Fixture& f) {  // the same leader twice counts once
             for (const char* name : {"Ashae", "GinGan", "GinGan"})
                 f.Act(LeaderSelectionAction(0, LeaderNamed(f, name)));
         }},
        {"total_eclipse", P::Harvest,
         [](Fixture& f) {
             for (const char* design : {"StagChampion", "Unicorn", "CallOfTheHunt"}) f.Act(*f.Buy(design));
         },
         [](Fixture& f) {  // an Advancement that is not eclipsable does not count
             for (const char* design : {"StagChampion", "Unicorn", "Centaur"}) f.Act(*f.Buy(design));
         }},
    };
    return rows;
}

TEST(BriarmoorAchievements, EachIsEarnedByItsFixtureAndNotByTheCloseMiss) {
    for (const Row& row : Rows()) {
        for (const bool earn : {true, false}) {
            SCOPED_TRACE(std::string(row.Id) + (earn ? " earned" : " close miss"));
            Fixture f(row.Phase, LocalGame(), nullptr, BriarmoorCatalogue());
            (earn ? row.Earn : row.Miss)(f);
            EXPECT_EQ(f.Service->GetAchievement(row.Id)->currentStateData().IsComplete, earn);
        }
    }
}

// The shipped lists hold exactly the names of the set's leaders and eclipsable Advancements.
TEST(BriarmoorAchievements, TheNameListsAreTheSetsOwn) {
    std::set<std::string> leaders, eclipsable;
    const CardBundle set = CardBundle::Load(SourceDir() / "assets/bundles/briarmoor");
    for (const auto& l : set.LeaderDesigns()) leaders.insert(l->Name);
    for (const auto& d : set.AdvancementDesigns())
        if (d->Eclipsable()) eclipsable.insert(d->Name);
    std::ifstream in(AchievementsBundleDir() + "/AchievementRepo.json");
    const nlohmann::json repo = nlohmann::json::parse(in);
    std::set<std::string> listedLeaders, listedEclipsable;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "_brmrLeaderNames")
                    for (const auto& n : it.value()) listedLeaders.insert(n.get<std::string>());
                if (it.key() == "_brmrEclipsableAdvancementNames")
                    for (const auto& n : it.value()) listedEclipsable.insert(n.get<std::string>());
                walk(it.value());
            }
        } else if (j.is_array()) {
            for (const auto& e : j) walk(e);
        }
    };
    walk(repo);
    EXPECT_EQ(listedLeaders, leaders);
    EXPECT_EQ(listedEclipsable, eclipsable);
}

}  // namespace
}  // namespace kt::test
