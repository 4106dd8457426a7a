// The achievements whose condition names a Starwick card, each earned by the smallest rigged
// Starwick game and missed by a close one. They recognise the set's abilities by class name, so
// these rows also show that the names match those the set registers.
#include <gtest/gtest.h>

#include "expansions/starwick/tests/starwick_fixture.h"
#include "rules/tarn_card.h"
#include "social/tests/achievement_fixture.h"

namespace kt::test {
namespace {

std::shared_ptr<GameConfig> StarwickGame() {
    auto config = LocalGame();
    config->EnabledExpansions = Expansions::Starwick;
    return config;
}

Currency Guardian(int32_t n) { return Currency::Zero.With(&Currency::Guardian, n); }

// The Aether Tree's choice: `growth` Growth for seat 0's card.
DecisionResourceModAction AetherTreeChoice(Fixture& f, int32_t growth) {
    return DecisionResourceModAction(0, f.C.ID, Currency::Zero.With(&Currency::Growth, growth), ePCard::TarnCard,
                                     FreeTarn(f.Game.State(), "AetherTree").ID);
}

// A discard decision of seat 0's card, which carries the Lifetap Oracle; kNullCardId declines.
void OracleDiscard(Fixture& f, int32_t cardId) {
    f.Act(DecisionDiscardAction(0, cardId, ePCard::Card, f.C.ID, false));
}
int32_t SomeCard(Fixture& f) { return f.Game.Seat(1).AllDeckCards().front().ID; }

const std::vector<AchievementRow>& Rows() {
    using P = Turn::ePhase;
    static const std::vector<AchievementRow> rows = {
        {"big_green", P::Harvest,
         [](Fixture& f) {  // the toad's own Guardian and this turn's two more: three
             f.Sleeve("GiantToad");
             f.Modify(Guardian(2));
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {  // two in all; the card's own print would not count either
             f.Sleeve("GiantToad");
             f.Modify(Guardian(1));
             f.Act(HarvestPassAction(0));
         }},
        {"new_life", P::Harvest,
         [](Fixture& f) {  // the hatchery's Growth and one more Advancement's on the same card
             f.Sleeve("Hatchery");
             f.Growth(1);
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {
             f.Sleeve("Hatchery");
             f.Act(HarvestPassAction(0));
         }},
        {"fresh_air", P::Harvest, [](Fixture& f) { f.Act(AetherTreeChoice(f, 3)); },
         [](Fixture& f) { f.Act(AetherTreeChoice(f, 2)); }},
        {"foresight", P::Harvest,
         [](Fixture& f) {  // three discards through the oracle in a row
             f.Sleeve("LifetapOracle");
             for (int i = 0; i < 3; ++i) OracleDiscard(f, SomeCard(f));
         },
         [](Fixture& f) {  // a declined discard in between starts the count again
             f.Sleeve("LifetapOracle");
             OracleDiscard(f, SomeCard(f));
             OracleDiscard(f, SomeCard(f));
             OracleDiscard(f, kNullCardId);
             OracleDiscard(f, SomeCard(f));
         }},
    };
    return rows;
}

TEST(StarwickAchievements, EachIsEarnedByItsFixtureAndNotByTheCloseMiss) {
    ExpectEarnedOnlyByTheRig(Rows(), [](Turn::ePhase phase) {
        return std::make_unique<Fixture>(phase, StarwickGame(), nullptr, Starwick().Merged);
    });
}

// Another action of the player between two oracle discards also starts the count again.
TEST(StarwickAchievements, ForesightCountsOnlyDiscardsInARow) {
    Fixture f(Turn::ePhase::Harvest, StarwickGame(), nullptr, Starwick().Merged);
    f.Sleeve("LifetapOracle");
    OracleDiscard(f, SomeCard(f));
    OracleDiscard(f, SomeCard(f));
    f.Act(HarvestPassAction(0));
    OracleDiscard(f, SomeCard(f));
    OracleDiscard(f, SomeCard(f));
    EXPECT_FALSE(f.Service->GetAchievement("foresight")->currentStateData().IsComplete);
    OracleDiscard(f, SomeCard(f));
    EXPECT_TRUE(f.Service->GetAchievement("foresight")->currentStateData().IsComplete);
}

}  // namespace
}  // namespace kt::test
