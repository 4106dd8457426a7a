// Every achievement of the base game on the smallest game that earns it, beside a close miss.
// The fixture: a dealt two-seat game (seat 0 the local human) whose seat 0 holds one blank card
// in its field and nothing else, so every sum an achievement reads is the rig's own.
#include <gtest/gtest.h>

#include <set>

#include "social/tests/achievement_fixture.h"

namespace kt::test {
namespace {

// The pointer to member picks which currency gets the amount, so a row can raise exactly the one
// its achievement reads.
Currency One(int32_t Currency::*field, int32_t n) { return Currency{}.With(field, n); }

// Earn and Miss each run on a fixture of their own, started in Phase, so neither sees what the
// other did.
struct Row {
    const char* Id;
    Turn::ePhase Phase;
    std::function<void(Fixture&)> Earn;
    std::function<void(Fixture&)> Miss;
};

const Turn::ePhase Planting = Turn::ePhase::Planting;
const Turn::ePhase Harvest = Turn::ePhase::Harvest;

// Ids must match those in the achievements bundle, since the test looks each one up in the
// service. A new row also changes the expected total at the end of the test.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"clan_battle", Harvest, [](Fixture& f) { f.Win(0); }, [](Fixture& f) { f.Win(1); }},
        {"cleansed", Harvest, [](Fixture& f) { f.Win(0); }, [](Fixture& f) { f.Win(1); }},
        {"clean_green_thumb", Planting,
         [](Fixture& f) {
             f.Act(PlantingPassAction(0));
             f.Win(0);
         },
         [](Fixture& f) {  // one spoiled planting pass rules it out, even after a clean win
             f.Spoil();
             f.Act(PlantingPassAction(0));
             // Removed before the win, so the win itself is clean and only the memory of the
             // earlier pass can refuse the achievement.
             f.Unspoil();
             f.Win(0);
         }},
        {"infertile_soil", Harvest, [](Fixture& f) { f.Win(0); },
         [](Fixture& f) {
             // The action is kept in a variable because the undo needs the same one that was
             // carried out.
             auto buy = f.Buy("FertileSoil");
             f.Act(*buy);
             f.Undo(buy);  // the soil was bought all the same
             f.Win(0);
         }},
        {"clearing_the_fields", Harvest,
         [](Fixture& f) {
             // Nine earns and the eight below does not, and the sum is judged when the harvest
             // pass is made.
             f.Growth(9);
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {
             f.Growth(8);
             f.Act(HarvestPassAction(0));
         }},
        {"thriving_tarn", Harvest,
         [](Fixture& f) {
             f.Decay(2);
             f.Growth(3);
             f.Event(GameCompleteEvent::staticInstance());
         },
         [](Fixture& f) {
             f.Decay(2);
             // Growth only equals decay here, 2 against 2, where the earning case has 3 against 2:
             // a tie is not enough.
             f.Growth(2);
             f.Event(GameCompleteEvent::staticInstance());
         }},
        {"high_tier_advancements", Harvest,
         [](Fixture& f) {
             f.LevelThree(5);
             f.Event(GameCompleteEvent::staticInstance());
         },
         [](Fixture& f) {
             f.LevelThree(4);
             // Brings the number of Advancements to five again, so a check that counted them
             // without looking at their level would wrongly pass.
             f.Sleeve("Dawnsinger");  // level 2
             f.Event(GameCompleteEvent::staticInstance());
         }},
        {"garden_guardian", Harvest,
         [](Fixture& f) {
             // Both halves use the same four designs and differ only in order. Here the three with
             // Guardians come first; in the miss MeadowBloom stands third and breaks them up.
             for (const char* d : {"Dawnsinger", "Grovetender", "WoodlandWarden", "MeadowBloom"}) f.Sleeve(d);
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {  // two Guardians, then one without
             for (const char* d : {"Dawnsinger", "Grovetender", "MeadowBloom", "WoodlandWarden"}) f.Sleeve(d);
             f.Act(HarvestPassAction(0));
         }},
        {"life_from_lifelessness", Harvest,
         [](Fixture& f) {
             f.Sleeve("LifebringerSeed");
             f.Decay(2);
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {
             f.Sleeve("LifebringerSeed");
             // The seed is present in both halves, so the single point of decay, 1 instead of 2,
             // is what decides.
             f.Decay(1);
             f.Act(HarvestPassAction(0));
         }},
        {"mana_hoard", Planting,
         [](Fixture& f) {
             f.Modify(One(&Currency::Mana, 30));
             f.Act(PlantingPassAction(0));
         },
         [](Fixture& f) {
             // One short of the 30 that earns it, with the same pass as the trigger.
             f.Modify(One(&Currency::Mana, 29));
             f.Act(PlantingPassAction(0));
         }},
        {"true_blue_victory", Harvest,
         [](Fixture& f) {
             f.Modify(One(&Currency::TurnVP, 10));
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {
             f.Modify(One(&Currency::TurnVP, 9));
             f.Act(HarvestPassAction(0));
         }},
        {"field_of_expertise", Planting, [](Fixture& f) { f.Act(PlantingPushEndMarker(0)); },
         [](Fixture& f) {
             // A card belonging to the other seat is placed straight into seat 0's discard, and
             // that alone rules the achievement out.
             f.Game.Seat(0).Discard.push_back(f.Game.Seat(1).AllDeckCards().front());
             f.Act(PlantingPushEndMarker(0));
         }},
        {"free_advancement", Harvest,
         [](Fixture& f) {
             // The transaction is recorded directly, without a purchase, so its price is exactly
             // zero whatever the cards cost.
             f.Game.Seat(0).CurrentTurnTransactions.emplace_back(Currency::Zero, Transaction::ePCardType::Advancement);
             f.Act(HarvestPassAction(0));
         },
         [](Fixture& f) {
             // Two near misses in one turn: an Advancement that cost 1 mana, and a free card of
             // another kind. Zero cost and the Advancement kind must meet in the same transaction.
             f.Game.Seat(0).CurrentTurnTransactions.emplace_back(One(&Currency::Mana, 1),
                                                                 Transaction::ePCardType::Advancement);
             f.Game.Seat(0).CurrentTurnTransactions.emplace_back(Currency::Zero, Transaction::ePCardType::TarnCard);
             f.Act(HarvestPassAction(0));
         }},
        {"future_investment", Harvest,
         [](Fixture& f) {
             for (const char* t : {"AshfoldOfEnts", "SunstoneAerie", "AncientLiferoots"}) f.Act(*f.BuyTarn(t));
         },
         [](Fixture& f) {
             f.Act(*f.BuyTarn("AshfoldOfEnts"));
             auto second = f.BuyTarn("SunstoneAerie");
             f.Act(*second);
             // Three purchases are made in all, but the undo takes one off the count, which ends
             // at two.
             f.Undo(second);
             f.Act(*f.BuyTarn("AncientLiferoots"));
         }},
        {"give_a_hoot", Harvest,
         [](Fixture& f) {
             f.Sleeve("MindfulOwl");
             for (int i = 0; i < 3; ++i) f.Act(DecisionDiscardAction(0, 1, ePCard::Card, f.C.ID, false));
         },
         [](Fixture& f) {
             f.Sleeve("MindfulOwl");
             for (int i = 0; i < 2; ++i) f.Act(DecisionDiscardAction(0, 1, ePCard::Card, f.C.ID, false));
             // This is the third decision but not a third discard: the null card id means nothing
             // was chosen, so the count stays at two.
             f.Act(DecisionDiscardAction(0, kNullCardId, ePCard::Card, f.C.ID, false));  // declined
         }},
        {"goldilocks", Harvest,
         [](Fixture& f) {
             for (int i = 0; i < 3; ++i) f.Act(*f.Buy("BearDen"));
         },
         [](Fixture& f) {
             f.Act(*f.Buy("BearDen"));
             auto second = f.Buy("BearDen");
             f.Act(*second);
             // Undone between the second and third purchase, so the count runs 1, 2, 1, 2 and
             // never reaches three.
             f.Undo(second);
             f.Act(*f.Buy("BearDen"));
         }},
        {"elder_march", Harvest,
         [](Fixture& f) {
             for (int i = 0; i < 2; ++i) f.Act(*f.Buy("ElderTree"));
         },
         [](Fixture& f) {
             auto first = f.Buy("ElderTree");
             f.Act(*first);
             // The undo brings the count back to zero, and the purchase after it makes one, where
             // two are needed.
             f.Undo(first);
             f.Act(*f.Buy("ElderTree"));
         }},
        {"learning", Planting,
         [](Fixture& f) {
             // The flags have to be in the prefs before the event, which says only that a tutorial
             // was completed and not which one.
             for (int i = 1; i <= 4; ++i) f.Prefs.SetInt("tutorial_" + std::to_string(i) + "_complete", 1);
             f.Event(TutorialCompletedEvent::staticInstance());
         },
         [](Fixture& f) {
             // Tutorial 4 is left out, so the same event arrives with three of the four flags set.
             for (int i = 1; i <= 3; ++i) f.Prefs.SetInt("tutorial_" + std::to_string(i) + "_complete", 1);
             f.Event(TutorialCompletedEvent::staticInstance());
         }},
        {"push_your_luck", Planting,
         [](Fixture& f) {
             for (int i = 0; i < 6; ++i) f.Act(PlantingPushEndMarker(0));
         },
         [](Fixture& f) {
             // Five good pushes and a spoiled sixth make as many pushes as the earning case, so
             // counting pushes alone would not tell the two apart.
             for (int i = 0; i < 5; ++i) f.Act(PlantingPushEndMarker(0));
             f.Spoil();
             f.Act(PlantingPushEndMarker(0));  // a spoiled push starts the count again
         }},
        {"tarn_growth", Harvest,
         [](Fixture& f) {
             // Four different cards match the target of 4 that the description of this achievement
             // shows.
             for (const char* t : {"AzureLake", "CascadingFalls", "RadiantPinnacle", "TalonthornDen"})
                 f.Act(*f.BuyTarn(t));
         },
         [](Fixture& f) {  // four bought, one of them taken back
             auto first = f.BuyTarn("AzureLake");
             f.Act(*first);
             f.Act(*f.BuyTarn("CascadingFalls"));
             // The count runs 1, 2, 1, 2, 3 and stays one below the target, though four cards were
             // bought. The card undone is the first, not the latest.
             f.Undo(first);
             f.Act(*f.BuyTarn("RadiantPinnacle"));
             f.Act(*f.BuyTarn("TalonthornDen"));
         }},
    };
    return rows;
}

// Running both halves of a row guards against a condition that is never met as well as one that is
// met too easily.
TEST(BaseSetAchievements, EachIsEarnedByItsFixtureAndNotByTheCloseMiss) {
    std::set<std::string> covered;
    for (const Row& row : Rows()) {
        covered.insert(row.Id);
        for (const bool earn : {true, false}) {
            SCOPED_TRACE(std::string(row.Id) + (earn ? " earned" : " close miss"));
            // A fresh game, service and prefs for each half; progress left by the earning run
            // would otherwise complete the close miss.
            Fixture f(row.Phase);
            (earn ? row.Earn : row.Miss)(f);
            const AchievementStateData* state = f.Service->GetAchievement(row.Id);
            // Fatal, since the next line dereferences the pointer. An id unknown to the service
            // therefore ends the whole test, and later rows are not run.
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->currentStateData().IsComplete, earn);
            // An earned achievement is stored at once.
            if (earn) {
                // The fallbacks to an empty object and an empty array turn a save that never
                // happened into a failed expectation below, not a parse error or an exception.
                const auto stored = nlohmann::json::parse(f.Prefs.GetString("achievement_data").value_or("{}"));
                // Starts false, so an achievement with no stored entry fails just like one stored
                // as incomplete.
                bool storedComplete = false;
                for (const auto& e : stored.value("_achievements", nlohmann::json::array()))
                    if (e["currentStateData"]["achievementID"] == row.Id)
                        storedComplete = e["currentStateData"]["IsComplete"].get<bool>();
                EXPECT_TRUE(storedComplete);
            }
        }
    }
    // The set drops repeats, so a row copied without changing its id leaves the total short, as
    // does a row that was removed.
    EXPECT_EQ(covered.size(), 20u);
}

}  // namespace
}  // namespace kt::test
