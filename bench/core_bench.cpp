#include <benchmark/benchmark.h>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/anvil_random.h"
#include "foundation/murmur3.h"

namespace kt {
namespace {

void BM_RandomRange(benchmark::State& state) {
    AnvilRandom r(42);
    for (auto _ : state) benchmark::DoNotOptimize(r.Range(0, 100));
}
BENCHMARK(BM_RandomRange);

void BM_RandomClone(benchmark::State& state) {
    AnvilRandom r(42);
    for (auto _ : state) {
        AnvilRandom c = r.Clone();
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_RandomClone);

void BM_Hash1000Words(benchmark::State& state) {
    MurmurHash3_int h;
    for (auto _ : state) {
        h.Reset(1234);
        for (int32_t i = 0; i < 1000; ++i) h.Add(i);
        benchmark::DoNotOptimize(h.Digest());
    }
}
BENCHMARK(BM_Hash1000Words);

Routine Nested(int depth, int waits, int& counter) {
    if (depth > 1) {
        co_await Nested(depth - 1, waits, counter);
    } else {
        for (int i = 0; i < waits; ++i) {
            ++counter;
            co_await NextFrame{};
        }
    }
}

// One resume of a routine waiting five deep, stepped by the scheduler.
void BM_ResumeFiveDeepStepped(benchmark::State& state) {
    int counter = 0;
    RoutineScheduler s;
    s.Start(Nested(5, 1 << 30, counter));
    for (auto _ : state) s.Tick();
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_ResumeFiveDeepStepped);

// A five-deep routine tree with 100 waits unrolled headless (the cost of calls plus waits).
void BM_UnrollFiveDeep100Waits(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state) RunRoutineImmediate(Nested(5, 100, counter));
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_UnrollFiveDeep100Waits);

// Creating and finishing a five-deep tree (frame allocation from the pool).
void BM_CallFiveDeep(benchmark::State& state) {
    int counter = 0;
    for (auto _ : state) RunRoutineImmediate(Nested(5, 1, counter));
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_CallFiveDeep);

}  // namespace
}  // namespace kt
