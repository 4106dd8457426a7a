// The achievements whose condition names Skyloom cards, on a rigged game with the Skyloom
// catalogue: each is earned by its fixture and not by the close miss beside it.

#include <gtest/gtest.h>

#include "expansions/skyloom/tests/skyloom_fixture.h"
#include "rules/advancement.h"
#include "rules/tarn_card.h"
#include "social/tests/achievement_fixture.h"

namespace kt::test {
namespace {

// Seat 0 is a local human on a Skyloom game whose card data carries the set's abilities.
struct SkyloomAchievements {
    // The order of the members matters. They are built from top to bottom, and Service takes Prefs
    // while Game takes Chooser, so each of those two has to come first. Destruction runs the other
    // way, so Listener goes before the service and game it was given.
    MemoryPrefs Prefs;
    std::unique_ptr<KTAchievementService> Service;
    ScriptedChooser Chooser;
    RiggedGame Game;
    std::unique_ptr<KTAchievementEventListener> Listener;

    explicit SkyloomAchievements(Turn::ePhase phase)
        : Service(LoadedService(Prefs, nullptr)),
          Game(StartRigged(std::make_shared<PersistentGameState>(Config(), std::make_shared<GameActionLog>()),
                           Chooser, nullptr, phase, SkyloomSet().WithAmulets)) {
        // Made in the body, when Game is complete, because the listener takes its state and
        // controller.
        Listener = std::make_unique<KTAchievementEventListener>(*Service, Game.State(), Game.Controller());
    }
    // The body of a destructor runs before any member is destroyed, so the handlers are removed
    // while the listener and the game state still exist.
    ~SkyloomAchievements() { Game.State().Context().Events.RemoveHandlers(); }
    static std::shared_ptr<GameConfig> Config() {
        auto c = LocalGame();
        c->EnabledExpansions = Expansions::Skyloom;
        // Set beside EnabledExpansions because the amulets have a switch of their own for each
        // expansion, and several rows need Skyloom amulets.
        c->EnableAmuletsPerExpansion = Expansions::Skyloom;
        return c;
    }
    // Hands the action to the listener, not to the controller. A row therefore has to set up for
    // itself any state that the condition reads, before it calls this.
    void Act(const IGameAction& a) { RunRoutineImmediate(Listener->ProcessAchievementEvent(a)); }
    // Gives seat 0 the points and reports the end of the game directly, with no play up to it.
    // Whatever a condition reads at the end must be in place before this call.
    void Win() {
        Game.Seat(0).VPTokens = 30;
        RunRoutineImmediate(Listener->ProcessAchievementEvent(GameCompleteEvent::staticInstance()));
    }
    int32_t Amulet(const std::string& design) {
        return GiveAmulet(Game.State(), 0, design, Amulet::AmuletState::Used).ID;
    }
    // The leader of the design on seat 0's first card, on its start or upgraded side.
    Advancement& Lead(const std::string& leader, bool upgraded) {
        AdvancementIndex& advs = Game.State().GetAdvancementIndex();
        for (int32_t id = 0; id < advs.GetNextId(); ++id) {
            // Ids can have gaps, so Contains is asked before Get. The order of the tests matters,
            // as || stops at the first that holds.
            if (!advs.Contains(id) || !advs.Get(id).IsLeader() || advs.Get(id).Data().Name != leader)
                continue;
            Advancement& l = advs.Get(id);
            const CardRef card = Game.Seat(0).AllDeckCards().front();
            // Puts the leader in slot 0 of the card before its side is set. The reference returned
            // is to the advancement in the index, so callers can use its ID for the workshop.
            card.GetCard(Game.State().GetCardIndex()).InsertAdvancement(0, LeaderRef(id), advs);
            l.SetUpgraded(upgraded);
            return l;
        }
        // A name the catalogue does not have ends the test with that name, instead of letting a
        // close miss pass for the wrong reason.
        throw std::logic_error("no leader " + leader);
    }
    // The same search as in Lead, but the leader stays off the cards: the selection action needs
    // only its id.
    int32_t LeaderId(const std::string& leader) {
        AdvancementIndex& advs = Game.State().GetAdvancementIndex();
        for (int32_t id = 0; id < advs.GetNextId(); ++id)
            if (advs.Contains(id) && advs.Get(id).IsLeader() && advs.Get(id).Data().Name == leader)
                return id;
        throw std::logic_error("no leader " + leader);
    }
    bool Complete(const char* id) { return Service->GetAchievement(id)->currentStateData().IsComplete; }
};

// Earn and Miss each get a fixture of their own, started in Phase. They should differ only in the
// point that decides the achievement, so that a miss shows which condition failed.
struct Row {
    const char* Id;
    Turn::ePhase Phase;
    std::function<void(SkyloomAchievements&)> Earn;
    std::function<void(SkyloomAchievements&)> Miss;
};

void OwnTarns(SkyloomAchievements& f, std::initializer_list<const char*> designs) {
    for (const char* d : designs) GiveTarn(f.Game.State(), 0, d);
}

const std::vector<Row>& Rows() {
    using P = Turn::ePhase;
    static const std::vector<Row> rows = {
        {"stay_evoke", P::Harvest,
         [](SkyloomAchievements& f) {
             OwnTarns(f, {"SundialSavanna", "FrostcrownCrest", "SilverTree"});
             // The amulet is given while the arguments are evaluated, so it is already on seat 0
             // when the listener gets the action. The miss evokes the same amulet, which leaves
             // the third tarn as the only difference.
             f.Act(EvokeAmuletAction(0, f.Amulet("MoonStone"), false));
         },
         [](SkyloomAchievements& f) {  // the Silver Tree missing
             OwnTarns(f, {"SundialSavanna", "FrostcrownCrest"});
             f.Act(EvokeAmuletAction(0, f.Amulet("MoonStone"), false));
         }},
        {"unflipped_leader", P::Harvest,
         [](SkyloomAchievements& f) {
             // Both rows win with Xanos on the same card, so only his side at the end of the game
             // decides.
             f.Lead("Xanos", true);
             f.Win();
         },
         [](SkyloomAchievements& f) {  // Xanos back on his start side
             f.Lead("Xanos", false);
             f.Win();
         }},
        {"hoarder", P::Harvest,
         [](SkyloomAchievements& f) {
             // One advancement lies in the workshop and none was sleeved from it: 1 against 0
             // earns. The workshop is filed under Barkarb's id, so he has to be found first.
             Advancement& barkarb = f.Lead("Barkarb", false);
             f.Game.Seat(0).AddToWorkshop(AdvancementRef(barkarb.ID),
                                          FreeAdvancement(f.Game.State(), "TarnBearer"));
             f.Win();
         },
         [](SkyloomAchievements& f) {  // as many sleeved from the workshop as it still holds
             Advancement& barkarb = f.Lead("Barkarb", true);
             // This one stays in the workshop while the Pridelord is reported as sleeved from it,
             // making 1 against 1: a tie is not enough. The decision has to come before Win, since
             // the count is judged when the game ends.
             const AdvancementRef kept = FreeAdvancement(f.Game.State(), "TarnBearer");
             f.Game.Seat(0).AddToWorkshop(AdvancementRef(barkarb.ID), kept);
             f.Act(DecisionBarkarbWorkshopAction(0, {FreeAdvancement(f.Game.State(), "Pridelord").ID},
                                                 kNullCardId, {0}, ePCard::Advancement, barkarb.ID,
                                                 kNullCardId));
             f.Win();
         }},
        {"relentless_push", P::Planting,
         [](SkyloomAchievements& f) {
             f.Amulet("MoonStone");
             // Each round is a push followed by the pass that closes the planting phase, three
             // phases in a row. The miss plays the same rounds and changes only the amulet.
             for (int i = 0; i < 3; ++i) {
                 f.Act(PlantingPushStartMarker(0));
                 f.Act(PlantingPassAction(0));
             }
         },
         [](SkyloomAchievements& f) {  // the Darksoul Ember's forced pushes do not count
             f.Amulet("DarksoulEmber");
             for (int i = 0; i < 3; ++i) {
                 f.Act(PlantingPushStartMarker(0));
                 f.Act(PlantingPassAction(0));
             }
         }},
        {"leaders_of_the_storm", P::Planting,
         [](SkyloomAchievements& f) {
             // Uses the names and target from the shipped bundle, without configuring them. Three
             // different leaders earn it; the miss also makes three selections, but Algeni comes
             // twice, which leaves two names.
             for (const char* l : {"Algeni", "Xanos", "Yaquei"}) f.Act(LeaderSelectionAction(0, f.LeaderId(l)));
         },
         [](SkyloomAchievements& f) {
             for (const char* l : {"Algeni", "Xanos", "Algeni"}) f.Act(LeaderSelectionAction(0, f.LeaderId(l)));
         }},
        {"power_of_the_amulets", P::Planting,
         [](SkyloomAchievements& f) {
             // Counted by design like the leaders: three different amulets earn it, while
             // MoonStone, WildfireEmber and MoonStone again make only two.
             for (const char* a : {"MoonStone", "WildfireEmber", "DarksoulEmber"})
                 f.Act(AmuletSelectionAction(0, f.Amulet(a)));
         },
         [](SkyloomAchievements& f) {
             for (const char* a : {"MoonStone", "WildfireEmber", "MoonStone"})
                 f.Act(AmuletSelectionAction(0, f.Amulet(a)));
         }},
    };
    return rows;
}

TEST(SkyloomAchievements, EachIsEarnedByItsFixtureAndNotByTheCloseMiss) {
    for (const Row& row : Rows()) {
        for (const bool earn : {true, false}) {
            SCOPED_TRACE(std::string(row.Id) + (earn ? " earned" : " close miss"));
            // A new fixture for each run, with empty preferences. The history lists are kept
            // there, so a shared one would carry names from the earned run into the close miss.
            SkyloomAchievements f(row.Phase);
            (earn ? row.Earn : row.Miss)(f);
            // The flag that picks the function is also the expected result: complete after Earn,
            // not complete after Miss.
            EXPECT_EQ(f.Complete(row.Id), earn);
        }
    }
}

}  // namespace
}  // namespace kt::test
