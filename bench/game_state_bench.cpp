// The game state's look-ahead costs: copying a 4-seat mid-game state, hashing it, and evaluating
// a full field. Goals: copy under 10 µs, hash under 3 µs.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/mid_game_state.h"

namespace kt {
namespace {

using bench::MidGame;

void BM_GameStateClone(benchmark::State& st) {
    MidGame g(4);
    for (auto _ : st) {
        std::unique_ptr<GameState> copy = g.state->Clone();
        benchmark::DoNotOptimize(copy.get());
        copy->Free();
    }
}
BENCHMARK(BM_GameStateClone)->Name("GameState.Clone");

void BM_GameStateGetHash(benchmark::State& st) {
    MidGame g(4);
    MurmurHash3_int words;
    words.Reset(1234);
    g.state->CalculateHash(words);
    st.counters["words"] = static_cast<double>(words.Count());
    for (auto _ : st) benchmark::DoNotOptimize(g.state->GetHash());
}
BENCHMARK(BM_GameStateGetHash)->Name("GameState.GetHash");

// A full field: the whole starting deck played, every card evaluated in the harvest.
void BM_EvaluateResourcesFullField(benchmark::State& st) {
    MidGame g(9);
    Player& p = g.state->Players[0];
    st.counters["field"] = static_cast<double>(p.Field.size());
    for (auto _ : st) benchmark::DoNotOptimize(p.EvaluateResources(*g.state));
}
BENCHMARK(BM_EvaluateResourcesFullField)->Name("Player.EvaluateResources/full field");

void BM_EvaluateSpoilageFullField(benchmark::State& st) {
    MidGame g(9);
    Player& p = g.state->Players[0];
    for (auto _ : st) benchmark::DoNotOptimize(p.EvaluateSpoilage());
}
BENCHMARK(BM_EvaluateSpoilageFullField)->Name("Player.EvaluateSpoilage/full field");

}  // namespace
}  // namespace kt
