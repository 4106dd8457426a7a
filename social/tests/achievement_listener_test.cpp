// The listener: it joins the controller's handler chain and the game-event bus, feeds only the
// real game's own actions and events to the achievements, and follows the seat rules.
#include <gtest/gtest.h>

#include "controller/testing/random_move_opponent.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "social/tests/achievement_fixture.h"

namespace kt::test {
namespace {

bool Complete(KTAchievementService& s, const std::string& id) {
    return s.GetAchievement(id)->currentStateData().IsComplete;
}

// What the Tarn-growth count must be after a game: purchases less undos, up to the target.
int32_t TarnGrowthOf(const GameActionLog& log, int32_t seat, int32_t target) {
    int32_t n = 0;
    for (const auto& e : log.Entries()) {
        if (e->Action->PlayerIdx != seat) continue;
        if (dynamic_cast<const PurchaseTarnCardAction*>(e->Action.get())) ++n;
        if (const auto* undo = dynamic_cast<const UndoPurchaseAction*>(e->Action.get()))
            if (dynamic_cast<const PurchaseTarnCardAction*>(undo->Action.get())) --n;
        if (n >= target) return n;
    }
    return n;
}

// A whole game of computer seats, seat 0 standing in for the player: the listener sees the
// controller's actions and the bus's events; a replay of the finished game earns nothing more.
TEST(AchievementListener, FollowsAWholeGameAndNotItsReplay) {
    MemoryPrefs prefs;
    auto service = LoadedService(prefs);
    RandomMoveStandIn ai(7);
    Game g = NewGame(LocalGame({ePlayerType::AI, ePlayerType::AI}), &ai);
    GameEventBus& bus = g.State->Context().Events;
    const std::size_t handlers = bus.HandlerCount();
    KTAchievementEventListener listener(*service, *g.State, *g.Controller, {0, nullptr});
    EXPECT_EQ(bus.HandlerCount(), handlers + 1);
    Preload(*g.Controller);
    RunRoutineImmediate(g.Controller->RunGame());
    ASSERT_TRUE(g.Controller->GameOver);

    const int32_t target = dynamic_cast<KTCountableAchievement&>(*service->GetAchievement("tarn_growth")->currentState).TargetCount;
    EXPECT_EQ(Countable(*service, "tarn_growth").currentCount, TarnGrowthOf(g.Controller->ActionLog(), 0, target));
    bool seat0First = false;
    for (const PlayerResult& r : Scoring::CalcResults(*g.State)) seat0First |= r.PlayerIdx == 0 && r.PositionIdx == 0;
    EXPECT_EQ(Complete(*service, "cleansed"), seat0First);  // fed by the bus's game-end event
    EXPECT_GT(listener.EarnedCount(), 0);
    bus.RemoveHandlers();

    // The finished game replayed from its log (as a reload does) feeds nothing.
    MemoryPrefs freshPrefs;
    auto fresh = LoadedService(freshPrefs);
    Game replay = NewGame(SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(g.Persistent->ToJsonText(), "t")), &ai);
    KTAchievementEventListener replayListener(*fresh, *replay.State, *replay.Controller, {0, nullptr});
    Preload(*replay.Controller);
    EXPECT_EQ(replayListener.EarnedCount(), 0);
    EXPECT_EQ(Countable(*fresh, "tarn_growth").currentCount, 0);
    replay.State->Context().Events.RemoveHandlers();
}

// Each achievement sees only the kinds of action and event it names; whole games show that it
// misses nothing: a listener offering everything to every achievement ends every game with the
// same achievements, counts and earnings.
TEST(AchievementListener, OfferingOnlyTheNamedKindsChangesNothing) {
    int32_t earnedInAll = 0, counted = 0;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        MemoryPrefs prefsIndexed, prefsEverything;
        auto indexed = LoadedService(prefsIndexed), everything = LoadedService(prefsEverything);
        RandomMoveStandIn ai(seed);
        Game g = NewGame(LocalGame({ePlayerType::AI, ePlayerType::AI, ePlayerType::AI}), &ai);
        KTAchievementEventListener byKind(*indexed, *g.State, *g.Controller, {0, nullptr});
        KTAchievementEventListener reference(*everything, *g.State, *g.Controller, {0, nullptr, true});
        Preload(*g.Controller);
        RunRoutineImmediate(g.Controller->RunGame());
        ASSERT_TRUE(g.Controller->GameOver);
        EXPECT_EQ(byKind.EarnedCount(), reference.EarnedCount());
        for (const AchievementStateData& a : everything->GetAchievements()) {
            const std::string& id = a.currentStateData().achievementID;
            const AchievementData& mine = indexed->GetAchievement(id)->currentStateData();
            EXPECT_EQ(mine.IsComplete, a.currentStateData().IsComplete) << id;
            const auto* count = dynamic_cast<const CountableAchievementData*>(&a.currentStateData());
            if (count) {
                EXPECT_EQ(dynamic_cast<const CountableAchievementData&>(mine).currentCount, count->currentCount)
                    << id;
                counted += count->currentCount;
            }
        }
        earnedInAll += reference.EarnedCount();
        g.State->Context().Events.RemoveHandlers();
    }
    EXPECT_GT(earnedInAll, 2) << "the games earn something to compare";
    EXPECT_GT(counted, 16) << "and count something";
}

// Only the real game feeds achievements: not a look-ahead copy, not a log being replayed, not a
// game that is over, not a game the runner no longer shows.
TEST(AchievementListener, OnlyTheLiveRealGameCounts) {
    struct Case {
        const char* What;
        std::function<void(Fixture&)> Make;
        bool Counts;
    };
    const std::vector<Case> cases = {
        {"the real game", [](Fixture&) {}, true},
        {"a look-ahead copy", [](Fixture& f) { f.Game.State().RealityIndex = 3; }, false},
        {"a replay", [](Fixture& f) { f.Game.State().Preloading = true; }, false},
        {"a finished game", [](Fixture& f) { f.Game.Controller().GameOver = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Fixture f(Turn::ePhase::Planting);
        c.Make(f);
        f.Modify(Currency{}.With(&Currency::Mana, 30));
        f.Game.Play(std::make_shared<PlantingPassAction>(0));  // through the controller's chain
        EXPECT_EQ(Complete(*f.Service, "mana_hoard"), c.Counts);
        f.Game.Seat(0).VPTokens = 30;
        RunRoutineImmediate(
            f.Game.State().Context().Events.TriggerEvent(GameCompleteEvent::staticInstance()));
        EXPECT_EQ(Complete(*f.Service, "cleansed"), c.Counts);
    }
}

TEST(AchievementListener, SeatRules) {
    using T = ePlayerType;
    struct Case {
        const char* What;
        std::vector<ePlayerType> Seats;
        std::vector<bool> LoggedIn;
        int32_t ActingSeat;
        bool ActionCounts;
        int32_t WinnerThatCounts;  // the game-end seat
    };
    const std::vector<Case> cases = {
        {"local player", {T::Human, T::AI}, {false, false}, 0, true, 0},
        {"computer seat", {T::Human, T::AI}, {false, false}, 1, false, 0},
        {"no seat", {T::Human, T::AI}, {false, false}, -1, false, 0},
        {"hot-seat, second logged in: first seat", {T::Human, T::Human}, {false, true}, 0, false, 1},
        {"hot-seat, second logged in: second seat", {T::Human, T::Human}, {false, true}, 1, true, 1},
        {"hot-seat, nobody logged in", {T::Human, T::Human}, {false, false}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto config = LocalGame(c.Seats);
        for (std::size_t i = 0; i < c.LoggedIn.size(); ++i) config->Players[i]->IsLoggedInPlayer = c.LoggedIn[i];
        Fixture f(Turn::ePhase::Planting, config);
        f.Modify(Currency{}.With(&Currency::Mana, 30));
        if (c.ActingSeat == 1) {
            Player& p = f.Game.Seat(1);
            p.Field = {f.C};
            p.AddCardResourceModifier(f.C, Currency{}.With(&Currency::Mana, 30));
        }
        GameActionProcessor processor;
        PlantingPassAction pass(c.ActingSeat);
        f.Listener->ProcessAction(pass, processor);
        EXPECT_EQ(Complete(*f.Service, "mana_hoard"), c.ActionCounts);

        f.Game.Seat(c.WinnerThatCounts).VPTokens = 30;
        RunRoutineImmediate(f.Listener->ProcessGameEvent(GameCompleteEvent::staticInstance()));
        EXPECT_TRUE(Complete(*f.Service, "cleansed"));
    }
}

TEST(AchievementListener, GatesOfOneAchievement) {
    {  // an online-only achievement never reacts in a local game
        Fixture f(Turn::ePhase::Harvest);
        dynamic_cast<KTAchievement&>(*f.Service->GetAchievement("cleansed")->currentState).OnlineOnly = true;
        f.Win(0);
        EXPECT_FALSE(Complete(*f.Service, "cleansed"));
        EXPECT_TRUE(Complete(*f.Service, "clan_battle"));
    }
    {  // a soak game feeds nothing
        Fixture f(Turn::ePhase::Harvest, AIConfig(2, 31, false, {ePlayerType::Human, ePlayerType::AI}));
        f.Win(0);
        EXPECT_FALSE(Complete(*f.Service, "cleansed"));
    }
    {  // two earned by one trigger, in list order, each reported and stored
        FakeProvider provider("P");
        Fixture f(Turn::ePhase::Harvest, LocalGame(), &provider);
        f.Win(0);
        ASSERT_GE(provider.Awarded.size(), 3u);
        const std::vector<std::string> firsts(provider.Awarded.begin(), provider.Awarded.begin() + 3);
        EXPECT_EQ(firsts, (std::vector<std::string>{"clan_battle", "clean_green_thumb", "cleansed"}));
        EXPECT_EQ(f.Listener->EarnedCount(), static_cast<int32_t>(provider.Awarded.size()));
    }
    {  // leaving a game clears the per-game counts; the cross-game ones stay
        Fixture f(Turn::ePhase::Harvest);
        f.Act(*f.BuyTarn("AzureLake"));
        EXPECT_EQ(Countable(*f.Service, "tarn_growth").currentCount, 1);
        f.Event(std::make_shared<PlayerQuitGameEvent>(0));
        EXPECT_EQ(Countable(*f.Service, "tarn_growth").currentCount, 0);
    }
}

// The runner's creation hook puts the listener on its game; after a reload that replaces the
// controller, the old listener no longer reads the game it was made for.
TEST(AchievementListener, JoinsThroughTheRunnersCreationHook) {
    MemoryPrefs prefs;
    auto service = LoadedService(prefs);
    KTAchievementListeners hook(*service);
    RandomMoveStandIn ai(3);
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    services.CreateListener = hook.Listener();
    GameControllerRunner runner(BaseRepo(), services);
    GameControllerRunner::UnrollIterator(runner.RunController(LocalGame({ePlayerType::AI, ePlayerType::AI}),
                                                              TutorialType::NONE, "", nullptr));
    ASSERT_EQ(hook.All().size(), 1u);
    EXPECT_EQ(runner.Context().Events.HandlerCount(), 1u);
    runner.Context().Events.RemoveHandlers();
}

}  // namespace
}  // namespace kt::test
