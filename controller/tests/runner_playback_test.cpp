// A stored game shown on a board: the runner replays its log through the board one step at a
// time on the frame loop, reaches every stored hash, hands the board the input once the replay
// is over and plays on from where the log ends. A replay that stops matching stops there.

#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"
#include "engine/scheduler.h"
#include "rules/player.h"

namespace kt::test {
namespace {

// A board that takes a frame for every turn it shows, as a board on screen does, and notes
// whether the replay was still running when it was shown a turn or given the input.
class Board final : public SilentUIDelegate {
public:
    Routine MountRoutine(GameState& gameState, GameController&, std::string) override {
        ++Mounts;
        Shown = &gameState;
        co_await NextFrame{};
    }
    Routine StartPlayerTurn(int32_t) override { return TurnShown(); }
    void InitialiseInputContext() override {
        ++InputGiven;
        InputWhileReplaying = InputWhileReplaying || (Shown && Shown->Preloading);
    }
    int Mounts = 0, ReplayedTurns = 0, InputGiven = 0;
    bool InputWhileReplaying = false;
    GameState* Shown = nullptr;

private:
    Routine TurnShown() {
        if (Shown && Shown->Preloading) ++ReplayedTurns;
        co_await NextFrame{};
    }
};

std::shared_ptr<PersistentGameState> RoundTrip(const PersistentGameState& s) {
    return SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(s.ToJsonText(), "test"));
}

struct Shown {
    Board board;
    RoutineScheduler scheduler;
    std::unique_ptr<GameControllerRunner> runner;
    int frames = 0;

    explicit Shown(IComputerOpponent& ai) {
        GameControllerRunner::Services services;
        services.ComputerOpponent = &ai;
        services.UIDelegate = &board;
        services.Scheduler = &scheduler;
        runner = std::make_unique<GameControllerRunner>(BaseRepo(), services);
    }
    // Frames until the game is over (or the loop has nothing left to do).
    void RunToEnd() {
        for (; frames < 200'000 && !runner->GameOver() && scheduler.RunningCount() > 0; ++frames)
            scheduler.Tick();
    }
};

TEST(RunnerPlayback, AStoredGameIsShownStepByStepToItsEndAndReachesTheStoredHashes) {
    RandomMoveStandIn ai(7);
    Game played = PlayWholeGame(2, 33, ai);
    ASSERT_TRUE(played.Controller->GameOver);
    const std::vector<uint32_t> stored = Hashes(played.Controller->ActionLog());

    Shown shown(ai);
    shown.runner->Playback(RoundTrip(*played.Persistent));
    // The log is not played through at once: it waits for the frames.
    EXPECT_TRUE(shown.runner->State()->Preloading);
    shown.RunToEnd();

    EXPECT_TRUE(shown.runner->GameOver());
    EXPECT_EQ(shown.runner->DesyncCount(), 0);
    EXPECT_FALSE(shown.runner->Divergence().has_value());
    EXPECT_EQ(Hashes(shown.runner->Controller()->ActionLog()), stored);
    for (std::size_t seat = 0; seat < played.State->Players.size(); ++seat)
        EXPECT_EQ(shown.runner->State()->Players[seat].BlueVPTokens(),
                  played.State->Players[seat].BlueVPTokens());
    // Shown on the board, a turn at least a frame: not unrolled at once.
    EXPECT_EQ(shown.board.Mounts, 1);
    EXPECT_EQ(shown.board.Shown, shown.runner->State().get());
    EXPECT_GE(shown.board.ReplayedTurns, played.State->Turn.Num - 1);
    EXPECT_GT(shown.frames, shown.board.ReplayedTurns);
    EXPECT_EQ(shown.board.InputGiven, 1);
    EXPECT_FALSE(shown.board.InputWhileReplaying);
}

TEST(RunnerPlayback, AGameStoredMidwayPlaysOnAfterItsReplay) {
    RandomMoveStandIn ai(8);
    Game played = PlayWholeGame(2, 34, ai);
    const int32_t cut = played.Persistent->ActionLog->Size() / 2;
    const auto stored = GameControllerRunner::KeptPart(*played.Persistent, cut);

    Shown shown(ai);
    shown.runner->Playback(RoundTrip(*stored));
    shown.RunToEnd();
    EXPECT_TRUE(shown.runner->GameOver());
    EXPECT_EQ(shown.runner->DesyncCount(), 0);
    EXPECT_GT(shown.runner->Controller()->ActionLog().Size(), cut);
    EXPECT_EQ(shown.board.InputGiven, 1);
}

TEST(RunnerPlayback, AReplayThatStopsMatchingStopsThereAndDoesNotPlayOn) {
    RandomMoveStandIn ai(9);
    Game played = PlayWholeGame(2, 35, ai);
    Json damaged = played.Persistent->ToJson();
    Json& entries = damaged["ActionLog"]["_actions"]["$values"];
    std::size_t changed = entries.size() / 2;
    while (changed + 1 < entries.size() && entries[changed]["ResultingHash"] == entries[changed - 1]["ResultingHash"])
        ++changed;
    entries[changed]["ResultingHash"] = entries[changed]["ResultingHash"].get<uint32_t>() ^ 0x5A5Au;
    // Sealed again: it is the replay that must find the change.
    PersistentGameState::Seal(damaged);

    Shown shown(ai);
    shown.runner->Playback(
        SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(damaged.dump(), "edited")));
    shown.RunToEnd();
    ASSERT_TRUE(shown.runner->Divergence().has_value());
    EXPECT_FALSE(shown.runner->GameOver());
    EXPECT_EQ(shown.scheduler.RunningCount(), 0u);
    EXPECT_EQ(shown.board.InputGiven, 0);
}

TEST(RunnerPlayback, IsRefusedWithoutAFrameLoopOrAWholeState) {
    RandomMoveStandIn ai(10);
    Game played = PlayWholeGame(2, 36, ai);
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    GameControllerRunner headless(BaseRepo(), services);
    EXPECT_THROW(headless.Playback(RoundTrip(*played.Persistent)), std::logic_error);
    EXPECT_EQ(headless.Controller(), nullptr);

    Shown shown(ai);
    shown.runner->Playback(RoundTrip(*played.Persistent));
    GameController* running = shown.runner->Controller();
    EXPECT_THROW(shown.runner->Playback(nullptr), std::invalid_argument);
    EXPECT_EQ(shown.runner->Controller(), running);
    shown.RunToEnd();
    EXPECT_TRUE(shown.runner->GameOver());
}

}  // namespace
}  // namespace kt::test
