// Fuzz target of the saved-game reader: any byte string is read as a saved game. A read either
// succeeds or fails with SaveFormatError; any other exception, a crash, a leak or a hang is a
// fault. A text that reads must write back to a text that reads to the same state.
//
// Build and run (clang with libFuzzer; from the repository root):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_FUZZ=ON -DKT_SANITIZE=ON -DKT_BUILD_BENCH=OFF
//   cmake --build build/fuzz --target kt_save_reader_fuzz
//   mkdir -p build/fuzz/found
//   build/fuzz/controller/fuzz/kt_save_reader_fuzz -max_total_time=60 -timeout=10 \
//         -rss_limit_mb=2048 -dict=controller/fuzz/save_reader.dict \
//         build/fuzz/found controller/fuzz/corpus
// New inputs go to build/fuzz/found; controller/fuzz/corpus holds the seeds (real saves written
// by the save tests, see SaveGameTest.FuzzCorpusIsMadeOfReadableSaves).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "config/json_io.h"
#include "controller/persistent_game_state.h"
#include "controller/save_game_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<PersistentGameState> state;
    try {
        state = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(text, "fuzz input"));
    } catch (const SaveFormatError&) {
        return 0;
    }
    const std::string written = state->ToJsonText();
    std::shared_ptr<PersistentGameState> again;
    try {
        again = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(written, "rewritten"));
    } catch (const SaveFormatError& e) {
        std::fprintf(stderr, "a state read from the input does not read back: %s\n", e.what());
        std::abort();
    }
    if (again->ToJsonText() != written) {
        std::fprintf(stderr, "a state read from the input changes when written and read again\n");
        std::abort();
    }
    return 0;
}
