// The discount dialog's sandbox: one confirm round over a four-seat mid-game state (the cards
// copied, every offered Advancement tried on every field card, one placed, the answer taken, the
// copy freed), beside the whole state's copy that the opponent makes. Goal: the round well under
// the state's copy, since it copies only the cards.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/mid_game_state.h"
#include "ui/dialogs/discount_sandbox.h"

namespace kt {
namespace {

void BM_DiscountConfirmRound(benchmark::State& st) {
    bench::MidGame g(4);
    GameState& gs = *g.state;
    std::vector<int32_t> field, offered;
    for (CardRef c : gs.Players[0].Field) field.push_back(c.ID);
    for (const auto* row : {&gs.Commons.Level1Advancements, &gs.Commons.Level2Advancements})
        for (const auto& slot : row->Slots)
            if (slot) offered.push_back(slot->ID);
    std::size_t placed = 0;
    for (auto _ : st) {
        DiscountSandbox box(gs, 0, DiscountMode::Free, 0, field, offered);
        for (int32_t adv : offered)
            for (int32_t card : field) benchmark::DoNotOptimize(box.Check(card, adv));
        for (int32_t adv : offered)
            for (int32_t card : field)
                if (box.Placements().empty() && box.Place(card, adv) == PlacementCheck::Fits) ++placed;
        std::vector<DiscountPlacement> answer = box.Placements();
        benchmark::DoNotOptimize(answer.data());
    }
    st.counters["field"] = static_cast<double>(field.size());
    st.counters["offered"] = static_cast<double>(offered.size());
    st.counters["placed"] = benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DiscountConfirmRound)->Name("DiscountSandbox.ConfirmRound");

}  // namespace
}  // namespace kt
