// The controller's headless replay of a complete four-seat game: the work of loading a stored
// game, and of the computer opponent's look-ahead, which replays the same routines.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "controller/game_controller.h"
#include "controller/testing/random_move_opponent.h"
#include "engine/routine.h"
#include "rules/card_loader.h"
#include "rules/game_state_factory.h"
#include "rules/contracts/null_ui_delegate.h"

#include "bench/bench_source.h"

namespace kt {
namespace {

using bench::SourceDir;

// The static loads the card bundle on the first call and later calls share the result.
// FinishedGame makes that first call before the benchmark loop starts, so reading the bundle stays
// out of the timings.
std::shared_ptr<const ComponentRepository> Repo() {
    static const auto repo = CardBundle::Load(SourceDir() / "assets/bundles/cards")
                                 .Repository("ComponentRepository");
    return repo;
}

std::shared_ptr<GameConfig> FourComputerSeats() {
    PlayerConfigs players;
    for (int i = 0; i < 4; ++i)
        players.push_back(std::make_shared<GamePlayerConfig>(i, ePlayerType::AI, "AI",
                                                             AIDifficulty::Easy, false));
    // An automated game that is not real-time: the controller's debug lines are off.
    return std::make_shared<GameConfig>(players, eGameType::Local, 2024, eVPScalar::Standard, 1,
                                        Expansions::None, Expansions::None, Expansions::None,
                                        std::make_shared<SoakConfig>(false, false, false));
}

// Builds a fresh state from the stored configuration and save version. The state has to be made
// before `persistent` is moved into the controller, because its fields are read through that
// pointer.
std::unique_ptr<GameController> Controller(std::shared_ptr<PersistentGameState> persistent) {
    GameStateFactory factory(Repo());
    std::shared_ptr<GameState> state =
        factory.CreateGameState(persistent->Config, persistent->SaveVersion);
    return std::make_unique<GameController>(std::move(state), std::move(persistent), nullptr,
                                            nullptr, nullptr);
}

// Preloading is set just around the preload, which runs to its end before the flag is cleared.
// Hashes are checked on the way, and the caller reads any mismatch from Desyncs().
void Replay(GameController& c) {
    c.State().Preloading = true;
    RunRoutineImmediate(c.PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::check));
    c.State().Preloading = false;
}

// A finished game's log, played once by the stand-in opponent.
const std::shared_ptr<PersistentGameState>& FinishedGame() {
    // Runs once, on first use. The opponent is declared before the controller that holds its
    // address, so it outlives it. The log starts empty, and playing the game fills the log that
    // the benchmark replays.
    static const std::shared_ptr<PersistentGameState> finished = [] {
        auto persistent = std::make_shared<PersistentGameState>(FourComputerSeats(),
                                                                std::make_shared<GameActionLog>());
        RandomMoveStandIn ai(99);
        auto c = Controller(persistent);
        c->SetComputerOpponent(&ai);
        Replay(*c);
        RunRoutineImmediate(c->RunGame());
        return persistent;
    }();
    return finished;
}

void BM_ReplayFourSeatGame(benchmark::State& state) {
    const auto& finished = FinishedGame();
    // Written to text once; parsing it again for each iteration gives every replay a log of its
    // own.
    const std::string text = finished->ToJsonText();
    int64_t entries = 0;
    for (auto _ : state) {
        // Parsing is left out of the time, while building the state and controller is counted.
        state.PauseTiming();
        auto persistent = PersistentGameState::FromJsonText(text, "bench");
        state.ResumeTiming();
        auto c = Controller(persistent);
        Replay(*c);
        // The error stops further iterations, but the rest of this one still runs.
        if (!c->Desyncs().empty()) state.SkipWithError("desync");
        entries += persistent->ActionLog->Size();
        benchmark::DoNotOptimize(c->State().GetHash());
    }
    // The log's length for one game; the rate below uses the sum over all iterations, so three
    // replays of 200 entries count 600.
    state.counters["entries"] =
        benchmark::Counter(static_cast<double>(finished->ActionLog->Size()));
    state.counters["entries/s"] =
        benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayFourSeatGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt
