// One computer-only game as the soak plays it: four seats, the base set, the easiest level,
// from its seed to the end, headless. The figure is the game loop's whole cost (the random
// player's candidate lists, every rules evaluation, the per-action hash); games per second on
// one core is its inverse.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debug/soak_runner.h"
#include "engine/log.h"
#include "telemetry/exception_service.h"

namespace kt {
namespace {

SoakOptions SoakBenchOptions(std::vector<std::string> extra) {
    std::vector<std::string> args{"--seats", "4", "--seed", "46"};
    args.insert(args.end(), extra.begin(), extra.end());
    return ParseSoakArgs(args, KT_BENCH_BUNDLES);
}

struct SoakStand {
    explicit SoakStand(std::vector<std::string> extra = {})
        : options(SoakBenchOptions(std::move(extra))) {}
    SoakOptions options;
    CardCatalogues catalogues{options.Bundles};
    std::unique_ptr<SaveGameUtils> saves =
        MakeSoakSaveGameUtils(options.DataFolder, &catalogues.Kinds());
    ExceptionService exceptions{{}, [] { return 0.0f; }};
    SoakGCRunner runner{catalogues, *saves, exceptions};
};

void PlaySoakGames(benchmark::State& state, SoakStand& stand) {
    const LogLevel console = Log::ConsoleLevel();
    Log::SetConsoleLevel(LogLevel::Error);
    int32_t seed = 1;
    int64_t actions = 0;
    for (auto _ : state) {
        DrawnGame game;  // four seats, base set, Easy, no leaders or amulets
        game.Seed = seed++;
        // The game's number picks its replay's source, as in a soak of these games.
        const SoakGameResult r = stand.runner.PlayGame(game, game.Seed - 1, stand.options);
        if (!r.Finished || r.Errors > 0 || r.Desyncs > 0) {
            state.SkipWithError("the game did not finish cleanly");
            break;
        }
        actions += r.Actions;
    }
    Log::SetConsoleLevel(console);
    state.counters["actions/game"] = benchmark::Counter(
        static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RandomFourSeatGame(benchmark::State& state) {
    SoakStand stand;
    PlaySoakGames(state, stand);
}
// A fixed count, so that every run plays the same games (seeds 1 to 60).
BENCHMARK(BM_RandomFourSeatGame)->Unit(benchmark::kMillisecond)->Iterations(60);

// The same games, each replayed from its log at its end and its stored hashes compared (as
// `kt-soak --replay-check` does: every 32nd game through its save's text, the others from
// memory).
void BM_RandomFourSeatGameReplayCheck(benchmark::State& state) {
    SoakStand stand({"--replay-check"});
    PlaySoakGames(state, stand);
}
BENCHMARK(BM_RandomFourSeatGameReplayCheck)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
}  // namespace kt
