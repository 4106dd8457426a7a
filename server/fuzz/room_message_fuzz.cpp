// Fuzz target of the room server's frame reader: any byte string is read as a client frame. A
// read either gives a request or an error text; an exception, a crash, a leak or a hang is a
// fault. A request that reads must write back (as the JSON the server relays) without throwing,
// and a refused one must give an error frame that writes as strict JSON (valid UTF-8: whatever
// the reader cut of the frame's op is cut on a character boundary).
//
// Build and run (clang with libFuzzer; from the repository root):
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
//         -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKT_FUZZ=ON -DKT_SANITIZE=ON -DKT_BUILD_BENCH=OFF
//   cmake --build build/fuzz --target kt_room_message_fuzz
//   mkdir -p build/fuzz/room-found
//   build/fuzz/server/fuzz/kt_room_message_fuzz -max_total_time=60 -timeout=10 \
//         -rss_limit_mb=2048 -dict=server/fuzz/room_message.dict \
//         build/fuzz/room-found server/fuzz/corpus
// New inputs go to build/fuzz/room-found; server/fuzz/corpus holds one seed per op.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "server/message_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kt::roomserver;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const ReadLimits limits;
    const ReadResult r = ReadClientMessage(text, limits);
    if (r.message.has_value() == !r.error.empty()) {
        std::fprintf(stderr, "a read must give a request or an error, not both or neither\n");
        std::abort();
    }
    if (!r.message) {
        const std::string frame = ErrorFrameJson(ErrorCode::InvalidRequest, r.error, r.op).dump();
        if (r.op.size() > limits.maxIdLength) {
            std::fprintf(stderr, "the error frame names more of the op than the reader keeps\n");
            std::abort();
        }
        (void)frame;
    }
    if (r.message) {
        const ClientMessage& m = *r.message;
        (void)m.props.dump();
        if (m.change.props) (void)m.change.props->dump();
        if (m.op == Op::Event) (void)JsonNestingDepth(m.content, 32);
    }
    return 0;
}
