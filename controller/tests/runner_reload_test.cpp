// A runner with a board reloads a saved game onto that board: the reloaded game is mounted and
// plays on, whether the runner starts the loop on its scheduler or leaves it to the caller. The
// board finds a network game's net service in the game's context.

#include <gtest/gtest.h>

#include "controller/testing/in_memory_room.h"
#include "controller/tests/controller_test_support.h"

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
