// The room server's relay: events per second through one room of 4 members and 5 spectators,
// every event delivered to all 9 (the sender included). The server runs in-process on threads of
// its own; the clients are blocking loopback clients on the benchmark's thread. Rooms held at
// once under load are measured with the load tool (server/tools/kt_room_load.cpp).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "server/testing/test_server.h"

namespace {

using namespace kt::roomserver;
using testing::EventFrame;
using testing::TestServer;
using testing::WireClient;

void BM_RoomRelay_4Members5Spectators(benchmark::State& state) {
    ServerSettings settings = testing::QuietSettings();
    settings.messageBurst = 1 << 30;
    settings.messagesPerSecond = 1e12;
    settings.threads = static_cast<unsigned>(state.range(1));  // the server's I/O threads
    TestServer server(settings);
    std::vector<std::unique_ptr<WireClient>> clients;
    for (int i = 0; i < 9; ++i) {
        clients.push_back(std::make_unique<WireClient>(server.Port(), "u" + std::to_string(i)));
        if (i >= 4) clients.back()->SendJson({{"op", "setPlayerProps"}, {"props", {{"Spectator", 1}}}});
        clients.back()->SendJson(i == 0 ? Json{{"op", "create"}, {"room", "bench"}, {"visible", false}}
                                        : Json{{"op", "join"}, {"room", "bench"}});
        if (i >= 4) clients.back()->Expect("error");  // the property needs a room: refused before the join
        clients.back()->Expect("joined");
        for (int k = 0; k < i; ++k) clients[static_cast<std::size_t>(k)]->Expect("memberJoined");
    }
    const int batch = static_cast<int>(state.range(0));
    const Json frame = EventFrame("bench_event", Json{{"n", 1}}, "none");
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) clients[static_cast<std::size_t>(i % 4)]->SendJson(frame);
        for (auto& c : clients)
            for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(c->Next());
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["deliveries/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * batch * 9), benchmark::Counter::kIsRate);
}
// Arguments: events sent before the deliveries are read (1: one round trip each), I/O threads.
BENCHMARK(BM_RoomRelay_4Members5Spectators)
    ->Args({1, 1})
    ->Args({64, 1})
    ->Args({1, 4})
    ->Args({64, 4})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
