#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "foundation/chat_filter.h"

namespace kt {
namespace {

std::string Repeat(const std::string& unit, std::size_t bytes) {
    std::string s;
    while (s.size() + unit.size() <= bytes) s += unit;
    return s;
}

// 10 KB messages built to make a backtracking matcher work hard: stems that never finish,
// separated by long runs of characters that are both separators and look-alikes; a message full
// of real matches; and look-alike letters outside ASCII.
void BM_ChatFilter10KB(benchmark::State& state, const std::string& unit) {
    const std::string message = Repeat(unit, 10 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(ChatFilter::CensorText(message));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.size()));
}
BENCHMARK_CAPTURE(BM_ChatFilter10KB, near_misses, std::string("f.u.c !!$$##**@@||[[ a s s h o l "))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChatFilter10KB, separator_soup, std::string("@#$*!|[]"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChatFilter10KB, all_matches, std::string("fuck shit cum cucumber "))
    ->Unit(benchmark::kMillisecond);
// Pseudo-random letters and separators: every word's letters are present, so no word is skipped.
std::string Scrambled() {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz @#$*!|.-";
    std::string s;
    uint32_t x = 2463534242u;
    for (int i = 0; i < 64; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        s += alphabet[x % alphabet.size()];
    }
    return s;
}
BENCHMARK_CAPTURE(BM_ChatFilter10KB, scrambled, Scrambled())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChatFilter10KB, unicode_lookalikes, std::string("ΑRSΕ ŞĤÏŤ ƒüçκ "))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kt
