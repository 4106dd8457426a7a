// A runner with a board reloads a saved game onto that board: the reloaded game is mounted and
// plays on, whether the runner starts the loop on its scheduler or leaves it to the caller.
// Games of several runners on one thread each see their own context. The board finds a network
// game's net service in the game's context.

#include <gtest/gtest.h>

#include "controller/testing/in_memory_room.h"
#include "controller/tests/controller_test_support.h"
#include "engine/errors.h"
#include "engine/scheduler.h"
#include "rules/game_context.h"

namespace kt::test {
namespace {

// A board that remembers which game it shows.
class Board final : public SilentUIDelegate {
public:
    Routine MountRoutine(GameState& gameState, GameController& controller, std::string) override {
        ++Mounts;
        Shown = &gameState;
        Online = gameState.Context().Online;
        Controller = &controller;
        co_await NextFrame{};
    }
    int Mounts = 0;
    GameState* Shown = nullptr;
    GameController* Controller = nullptr;
    KTTetherNetService* Online = nullptr;
};

std::shared_ptr<PersistentGameState> RoundTrip(const PersistentGameState& s) {
    return SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(s.ToJsonText(), "test"));
}

// A game stopped at its first round end, as saved.
std::shared_ptr<PersistentGameState> FirstRoundEnd(RandomMoveStandIn& ai) {
    auto config = AIConfig(2, 21);
    config->ChangeSoakConfig(std::make_shared<SoakConfig>(false, true, true));
    Game g = NewGame(config, &ai);
    Preload(*g.Controller);
    RunRoutineImmediate(g.Controller->RunGame());
    EXPECT_TRUE(g.Controller->Saves().Reload);
    return RoundTrip(*g.Persistent);
}

TEST(RunnerReload, TheReloadedGameIsMountedOnTheRunnersBoardAndPlaysOn) {
    RandomMoveStandIn ai(4);
    const auto saved = FirstRoundEnd(ai);
    const int32_t savedSize = saved->ActionLog->Size();
    for (const bool scheduled : {true, false}) {
        SCOPED_TRACE(scheduled ? "on the runner's scheduler" : "run by the caller");
        Board board;
        RoutineScheduler scheduler;
        GameControllerRunner::Services services;
        services.ComputerOpponent = &ai;
        services.UIDelegate = &board;
        services.Scheduler = scheduled ? &scheduler : nullptr;
        GameControllerRunner runner(BaseRepo(), services);
        for (int load = 1; load <= 2; ++load) {
            runner.ReloadGame(RoundTrip(*saved));
            EXPECT_EQ(board.Mounts, load);
            EXPECT_EQ(board.Shown, runner.State().get());
            EXPECT_EQ(board.Controller, runner.Controller());
        }
        // The loop goes on to the next round end.
        GameContext::SaveRecord& saves = runner.Controller()->Saves();
        saves.Reload = false;
        if (scheduled) {
            for (int i = 0; i < 10'000 && !saves.Reload; ++i) scheduler.Tick();
        } else {
            RunRoutineImmediate(runner.GameRoutine());
        }
        EXPECT_TRUE(saves.Reload);
        EXPECT_GT(runner.Controller()->ActionLog().Size(), savedSize);
    }
}

// A board that notes, at each turn start, whether the context bound is its runner's.
class ContextWatchingBoard final : public SilentUIDelegate {
public:
    Routine StartPlayerTurn(int32_t) override {
        ++Turns;
        if (&GameContext::Current() != Expected) ++Foreign;
        co_await NextFrame{};  // the other game runs in between
        if (&GameContext::Current() != Expected) ++Foreign;
    }
    GameContext* Expected = nullptr;
    int Turns = 0;
    int Foreign = 0;
};

TEST(RunnerContext, TwoGamesInterleavedOnOneThreadEachSeeTheirOwnContext) {
    RandomMoveStandIn aiOne(5), aiTwo(6);
    RoutineScheduler scheduler;
    ContextWatchingBoard boardOne, boardTwo;
    auto services = [&](RandomMoveStandIn& ai, ContextWatchingBoard& board) {
        GameControllerRunner::Services s;
        s.ComputerOpponent = &ai;
        s.UIDelegate = &board;
        s.Scheduler = &scheduler;
        return s;
    };
    GameControllerRunner one(BaseRepo(), services(aiOne, boardOne));
    GameControllerRunner two(BaseRepo(), services(aiTwo, boardTwo));
    boardOne.Expected = &one.Context();
    boardTwo.Expected = &two.Context();
    scheduler.Start(one.RunController(AIConfig(2, 31), TutorialType::NONE, "", nullptr));
    scheduler.Start(two.RunController(AIConfig(3, 32), TutorialType::NONE, "", nullptr));
    for (int i = 0; i < 200000 && !(one.GameOver() && two.GameOver()); ++i) scheduler.Tick();
    ASSERT_TRUE(one.GameOver());
    ASSERT_TRUE(two.GameOver());
    EXPECT_GT(boardOne.Turns, 4);
    EXPECT_GT(boardTwo.Turns, 4);
    EXPECT_EQ(boardOne.Foreign, 0);
    EXPECT_EQ(boardTwo.Foreign, 0);
    // Between the runners' stretches nothing is bound.
    EXPECT_THROW(GameContext::Current(), ContractError);
}

TEST(RunnerBoard, TheBoardFindsANetworkGamesNetServiceInTheGamesContext) {
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "a network game" : "a game on one device");
        InMemoryRoomHub hub;
        InMemoryNetService net(&hub.Join("A"));
        RandomMoveStandIn ai(4);
        Board board;
        GameControllerRunner::Services services;
        services.ComputerOpponent = &ai;
        services.UIDelegate = &board;
        GameControllerRunner runner(BaseRepo(), services);
        auto config = AIConfig(2, 21);
        if (network) {
            config->GameType = eGameType::Network;
            config->Players[0]->OnlineID = "A";
        }
        RunRoutineImmediate(runner.RunController(config, TutorialType::NONE, "", &net));
        EXPECT_EQ(board.Mounts, 1);
        EXPECT_EQ(board.Online, network ? &net : nullptr);
    }
}

}  // namespace
}  // namespace kt::test
