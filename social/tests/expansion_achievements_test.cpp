// The achievements of the expansion sets that can be shown without those sets' cards: their
// conditions read names, events, resources and clans, which base-set cards stand in for here.
// Those whose condition is a set's own ability are not tested here (the sets are not in the game).
#include <gtest/gtest.h>

#include "rules/tarn_card.h"
#include "social/tests/achievement_fixture.h"

namespace kt::test {
namespace {

void Configure(Fixture& f, const std::string& id, const nlohmann::json& fields) {
    f.Service->GetAchievement(id)->currentState->Configure(fields);
}

int32_t AmuletId(Fixture& f) {
    AmuletIndex& amulets = f.Game.State().GetAmuletIndex();
    for (int32_t id = 0; id < amulets.GetNextId(); ++id)
        if (amulets.Contains(id)) return id;
    throw std::logic_error("no amulet");
}

// A card of the other seat (another clan).
CardRef OtherClansCard(Fixture& f) { return f.Game.Seat(1).AllDeckCards().front(); }

const std::vector<AchievementRow>& Rows() {
    using P = Turn::ePhase;
    static const std::vector<AchievementRow> rows = {
        {"arcane_overload", P::Planting,
         [](Fixture& f) {
             f.Modify(Currency{}.With(&Currency::Mana, 80));
             f.Act(PlantingPassAction(0));
         },
         [](Fixture& f) {
             f.Modify(Currency{}.With(&Currency::Mana, 79));
             f.Act(PlantingPassAction(0));
         }},
        {"supreme_victory", P::Harvest,
         [](Fixture& f) {
             f.Modify(Currency{}.With(&Currency::TurnVP, 100));
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {
             f.Modify(Currency{}.With(&Currency::TurnVP, 99));
             f.Act(HarvestPassAction(0));
         }},
        {"bountiful_harvest", P::Harvest, [](Fixture& f) { f.Event(std::make_shared<BountifulHarvestGameEvent>(0, 2)); },
         [](Fixture& f) { f.Event(std::make_shared<BountifulHarvestGameEvent>(0, 1)); }},
        {"troll_bonus", P::Harvest, [](Fixture& f) { f.Event(std::make_shared<MossTrollBonusEvent>(0, 5)); },
         [](Fixture& f) { f.Event(std::make_shared<MossTrollBonusEvent>(0, 4)); }},
        {"whisperer_of_the_spirits", P::Harvest,
         [](Fixture& f) { f.Event(std::make_shared<SpiritWhispererAchievedGameEvent>(0)); },
         [](Fixture& f) { f.Event(std::make_shared<SpiritWhispererAchievedGameEvent>(1)); }},  // the computer's
        {"thief", P::Harvest,
         [](Fixture& f) {
             f.Act(DecisionMoveAdvancementAction(0, OtherClansCard(f).ID, f.C.ID, f.AdvancementOf("BearDen"), 0,
                                                 ePCard::Card, f.C.ID));
         },
         [](Fixture& f) {  // between two cards of the other clan
             const CardRef other = OtherClansCard(f);
             f.Act(DecisionMoveAdvancementAction(0, other.ID, other.ID, f.AdvancementOf("BearDen"), 0, ePCard::Card,
                                                 f.C.ID));
         }},
        {"saboteur", P::Harvest,
         [](Fixture& f) {
             f.Act(PurchaseAdvancementAction(0, f.AdvancementOf("TangledRoots"), OtherClansCard(f).ID, 0));
         },
         [](Fixture& f) {  // no Decay in what it receives
             f.Act(PurchaseAdvancementAction(0, f.AdvancementOf("DewdropSpring"), OtherClansCard(f).ID, 0));
         }},
        {"leaders_of_the_storm", P::Planting,
         [](Fixture& f) {
             Configure(f, "leaders_of_the_storm", {{"_sklmLeaderNames", {"Bear Den", "Elder Tree"}}, {"TargetCount", 2}});
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("ElderTree")));
         },
         [](Fixture& f) {  // the same leader twice counts once; an unlisted one not at all
             Configure(f, "leaders_of_the_storm", {{"_sklmLeaderNames", {"Bear Den", "Elder Tree"}}, {"TargetCount", 2}});
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("Aurora")));
         }},
        {"leader_of_the_wild", P::Planting,
         [](Fixture& f) {
             Configure(f, "leader_of_the_wild", {{"_brmrLeaderNames", {"Bear Den"}}, {"TargetCount", 1}});
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
         },
         [](Fixture& f) {  // a name another list holds does not count for this one
             f.Prefs.SetString("lots_history", "QmVhciBEZW4=,");
             Configure(f, "leader_of_the_wild", {{"_brmrLeaderNames", {"Elder Tree"}}, {"TargetCount", 1}});
             f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
         }},
        {"power_of_the_amulets", P::Planting,
         [](Fixture& f) {
             Configure(f, "power_of_the_amulets", {{"_sklmAmuletNames", {"Mana Token"}}, {"TargetCount", 1}});
             f.Act(AmuletSelectionAction(0, AmuletId(f)));
         },
         [](Fixture& f) {
             Configure(f, "power_of_the_amulets", {{"_sklmAmuletNames", {"Mana Token"}}, {"TargetCount", 2}});
             f.Act(AmuletSelectionAction(0, AmuletId(f)));
         }},
        {"relentless_push", P::Planting,
         [](Fixture& f) {
             f.Game.Seat(0).AmuletRef = AmuletRef(AmuletId(f));  // held, and used
             for (int i = 0; i < 3; ++i) {
                 f.Act(PlantingPushStartMarker(0));
                 f.Act(PlantingPassAction(0));
             }
         },
         [](Fixture& f) {  // the third planting phase without a push
             f.Game.Seat(0).AmuletRef = AmuletRef(AmuletId(f));
             for (int i = 0; i < 2; ++i) {
                 f.Act(PlantingPushStartMarker(0));
                 f.Act(PlantingPassAction(0));
             }
             f.Act(PlantingPassAction(0));
         }},
    };
    return rows;
}

TEST(ExpansionAchievements, EachTestableOneIsEarnedByItsFixtureAndNotByTheCloseMiss) {
    ExpectEarnedOnlyByTheRig(Rows(), [](Turn::ePhase phase) { return std::make_unique<Fixture>(phase); });
}

// The cross-game lists: one Base64 entry per name, kept across games, emptied by the reset.
TEST(ExpansionAchievements, HistoryListsOutliveGamesUntilTheReset) {
    Fixture f(Turn::ePhase::Planting);
    Configure(f, "leaders_of_the_storm", {{"_sklmLeaderNames", {"Bear Den", "Elder Tree"}}, {"TargetCount", 3}});
    f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
    f.Event(std::make_shared<PlayerQuitGameEvent>(0));  // leaving a game does not clear it
    f.Act(LeaderSelectionAction(0, f.AdvancementOf("BearDen")));
    EXPECT_EQ(f.Prefs.GetString("lots_history"), "QmVhciBEZW4=,");
    EXPECT_EQ(Countable(*f.Service, "leaders_of_the_storm").currentCount, 1);
    f.Service->ResetAllAchievements();
    EXPECT_EQ(f.Prefs.GetString("lots_history"), "");
    f.Act(LeaderSelectionAction(0, f.AdvancementOf("ElderTree")));
    EXPECT_EQ(Countable(*f.Service, "leaders_of_the_storm").currentCount, 1);
    // Text that is not Base64 is compared as text and counted like any other entry.
    f.Prefs.SetString("pota_history", "not base64,,");
    Configure(f, "power_of_the_amulets", {{"_sklmAmuletNames", {"Mana Token"}}, {"TargetCount", 2}});
    f.Act(AmuletSelectionAction(0, AmuletId(f)));
    EXPECT_TRUE(f.Service->GetAchievement("power_of_the_amulets")->currentStateData().IsComplete);
}

}  // namespace
}  // namespace kt::test
