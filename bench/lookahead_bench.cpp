// The look-ahead at Master: one harvest move and one planting move on four-seat mid-game states
// taken from seeded games (median and worst over 100 states), the copies it makes per move and
// per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "controller/game_controller.h"
#include "engine/routine.h"
#include "opponent/ai.h"
#include "opponent/computer_opponent.h"
#include "opponent/lookahead.h"
#include "rules/card_loader.h"
#include "rules/game_state.h"
#include "rules/game_state_factory.h"
#include "rules/player.h"
#include "rules/contracts/null_ui_delegate.h"

#include "bench/bench_source.h"

namespace kt {
namespace {

using bench::SourceDir;

std::shared_ptr<const ComponentRepository> Repo() {
    static const auto repo = CardBundle::Load(SourceDir() / "assets/bundles/cards")
                                 .Repository("ComponentRepository");
    return repo;
}

// The state is shared with the controller, so State shows the game's progress as the routine
// advances.
struct MidGame {
    std::shared_ptr<GameState> State;
    std::unique_ptr<GameController> Controller;
};

// A four-seat game (Master at seat 0, Easy elsewhere) played stepped until seat 0 is asked for
// its first move of `phase` in round `round`; null when the game ends before.
std::unique_ptr<MidGame> MidGameState(int32_t seed, int32_t round, Turn::ePhase phase) {
    PlayerConfigs players;
    // Seat 0 alone plays at Master, which keeps the untimed play up to the wanted position
    // cheaper.
    for (int i = 0; i < 4; ++i)
        players.push_back(std::make_shared<GamePlayerConfig>(
            i, ePlayerType::AI, "AI", i == 0 ? AIDifficulty::Master : AIDifficulty::Easy, false));
    auto config = std::make_shared<GameConfig>(players, eGameType::Local, seed, eVPScalar::Standard,
                                               1, Expansions::None, Expansions::None,
                                               Expansions::None,
                                               std::make_shared<SoakConfig>(false, false, false));
    auto persistent =
        std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
    auto g = std::make_unique<MidGame>();
    g->State = GameStateFactory(Repo()).CreateGameState(config, persistent->SaveVersion);
    g->Controller = std::make_unique<GameController>(g->State, persistent, nullptr, nullptr, nullptr);
    g->Controller->SetComputerOpponent(&ComputerOpponent::Instance());
    g->State->Preloading = true;
    RunRoutineImmediate(g->Controller->PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::check));
    g->State->Preloading = false;
    // The game is stepped by hand instead of run to its end, so it can be left at a wait.
    // ResumeTree returns true once the game is over, which ends the loop with null.
    Routine game = g->Controller->RunGame();
    while (!game.ResumeTree()) {
        const Turn& t = g->State->Turn;
        // A later round is accepted too: asked for round 6, a game whose first match comes in
        // round 7 still counts. The empty action log picks the seat's first move of the phase.
        if (t.RoundNum >= round && t.Phase == phase && t.PlayerIdx == 0 &&
            g->Controller->ActionLog().IsEmpty())
            return g;
        // Spins until the current wait has passed, as no scheduler drives this routine.
        while (!game.WaitIsOver()) {
        }
    }
    return nullptr;
}

void MasterMove(benchmark::State& st, Turn::ePhase phase) {
    std::vector<std::unique_ptr<MidGame>> games;
    // Seeds whose game ends too early are skipped, so fewer than 100 states may be found; the
    // "states" counter shows how many were.
    for (int32_t seed = 1; games.size() < 100 && seed < 1000; ++seed)
        if (auto g = MidGameState(seed, 6, phase)) games.push_back(std::move(g));
    std::vector<double> ms;
    int64_t copies = 0;
    double seconds = 0;
    for (auto _ : st) {
        // Cleared on each pass, so the figures describe the last pass and not a sum.
        ms.clear();
        copies = 0;
        seconds = 0;
        for (auto& g : games) {
            std::vector<ActionPtr> queued;
            // A new context for each state, with the same arguments, keeps copy counts and search
            // data from carrying over between moves.
            LookaheadContext ctx(7, SearchSettings{});
            // Each move is clocked separately because the benchmark's own time covers the whole
            // pass over the states.
            const auto start = std::chrono::steady_clock::now();
            // The chosen actions are collected in `queued` and are not played here.
            RunRoutineImmediate(AI::EnqueueAIMove_Internal(
                0, *g->State, [&](ActionPtr a) { queued.push_back(std::move(a)); },
                NullUIDelegate::staticInstance(), &ctx));
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(queued.data());
            ms.push_back(s * 1000.0);
            seconds += s;
            copies += ctx.Copies();
        }
    }
    std::sort(ms.begin(), ms.end());
    st.counters["states"] = static_cast<double>(ms.size());
    // With 100 sorted times this is index 50, the upper of the two middle values. The sort also
    // puts the worst time last.
    st.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    st.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
    // 5000 copies over 100 moves give 50. The checks for an empty list and zero seconds avoid
    // dividing by zero.
    st.counters["copies_per_move"] = ms.empty() ? 0 : static_cast<double>(copies) / ms.size();
    st.counters["copies_per_s"] = seconds > 0 ? copies / seconds : 0;
}

void BM_MasterHarvestMove(benchmark::State& st) { MasterMove(st, Turn::ePhase::Harvest); }
// A planting move plays every candidate on through the seat's harvest, so it costs more.
void BM_MasterPlantingMove(benchmark::State& st) { MasterMove(st, Turn::ePhase::Planting); }
// One iteration already runs all the states. Fixing the count also stops the library from calling
// the function again to find one, which would replay all the games up to their positions.
BENCHMARK(BM_MasterHarvestMove)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterPlantingMove)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt
