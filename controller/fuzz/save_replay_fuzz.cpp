// Fuzz target of loading a saved game: any byte string that reads as a saved game of the base set
// is built, its log replayed headless as a load does, and the game played on by the random
// stand-in opponent for a bounded number of steps, actions and seconds. A load either succeeds,
// stops at a divergence (reported, the matching part kept) or fails with an exception; a crash,
// a leak, a hang or unbounded memory is a fault.
//
// Build and run (clang with libFuzzer; from the repository root):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_FUZZ=ON -DKT_SANITIZE=ON -DKT_BUILD_BENCH=OFF
//   cmake --build build/fuzz --target kt_save_replay_fuzz
//   python3 controller/fuzz/make_replay_corpus.py build/fuzz/replay_seeds
//   KT_SOURCE_DIR=$PWD build/fuzz/controller/fuzz/kt_save_replay_fuzz -max_total_time=180 \
//         -timeout=20 -rss_limit_mb=2048 -max_len=65536 -jobs=3 -workers=3 \
//         -dict=controller/fuzz/save_reader.dict build/fuzz/replay_found \
//         controller/fuzz/replay_corpus build/fuzz/replay_seeds

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "controller/game_runner.h"
#include "controller/persistent_game_state.h"
#include "controller/save_game_utils.h"
#include "controller/testing/random_move_opponent.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "rules/card_loader.h"

namespace {

// Bounds of the play after the load: a game that goes on past them is stopped, not a fault.
constexpr int64_t kMaxSteps = 200'000;
constexpr int32_t kMaxNewActions = 300;
constexpr auto kMaxTime = std::chrono::seconds(5);

std::shared_ptr<const kt::ComponentRepository> BaseRepo() {
    static const std::shared_ptr<const kt::ComponentRepository> repo = [] {
        const char* env = std::getenv("KT_SOURCE_DIR");
        const std::filesystem::path root = env ? env : ".";
        return kt::CardBundle::Load(root / "assets/bundles/cards").Repository("ComponentRepository");
    }();
    return repo;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kt::Log::SetConsoleLevel(kt::LogLevel::Error);
    BaseRepo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<PersistentGameState> state;
    try {
        state = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(text, "fuzz input"));
    } catch (const SaveFormatError&) {
        return 0;
    }
    RandomMoveStandIn ai(7);
    GameControllerRunner::Services services;
    services.ComputerOpponent = &ai;
    GameControllerRunner runner(BaseRepo(), services);
    try {
        RunRoutineImmediate(runner.Run(state, TutorialType::NONE, std::string(), nullptr));
        GameController* gc = runner.Controller();
        if (!gc) return 0;
        const int32_t limit = gc->ActionLog().Size() + kMaxNewActions;
        const auto until = std::chrono::steady_clock::now() + kMaxTime;
        Routine game = runner.GameRoutine();
        for (int64_t steps = 0; game && !game.ResumeTree(); ++steps) {
            if (steps > kMaxSteps || gc->ActionLog().Size() > limit ||
                std::chrono::steady_clock::now() > until)
                break;
            for (int i = 0; !game.WaitIsOver(); ++i)
                if (i >= (1 << 16)) return 0;
        }
    } catch (const std::exception&) {
        // A clear error: the load or the game refused the input.
    }
    if (runner.Controller() && !runner.Controller()->IsFreed()) runner.Controller()->Free();
    return 0;
}
