#include "engine/routine.h"

#include <array>
#include <new>

namespace kt {
namespace detail {

thread_local int t_headless = 0;

namespace {

// Coroutine frames come in a few sizes that repeat millions of times during a look-ahead, so
// freed frames are kept on per-thread lists by size class and handed out again.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;  // frames up to 1 KiB are pooled

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame's lifetime
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif

struct FreeNode {
    FreeNode* next;
};

struct FramePool {
    std::array<FreeNode*, kClasses> heads{};
    ~FramePool() {
        for (auto*& head : heads) {
            while (head) {
                FreeNode* n = head;
                head = n->next;
                ::operator delete(static_cast<void*>(n));
            }
        }
    }
};

thread_local FramePool t_pool;

}  // namespace

void* AllocateFrame(std::size_t size) {
    if (kPoolFrames) {
        std::size_t c = (size + kGranule - 1) / kGranule;
        if (c < kClasses) {
            if (FreeNode* n = t_pool.heads[c]) {
                t_pool.heads[c] = n->next;
                return n;
            }
            return ::operator new(c * kGranule);
        }
    }
    return ::operator new(size);
}

void FreeFrame(void* p, std::size_t size) noexcept {
    if (kPoolFrames) {
        std::size_t c = (size + kGranule - 1) / kGranule;
        if (c < kClasses) {
            auto* n = static_cast<FreeNode*>(p);
            n->next = t_pool.heads[c];
            t_pool.heads[c] = n;
            return;
        }
    }
    ::operator delete(p);
}

}  // namespace detail

bool Routine::ResumeTree() {
    if (Done()) return true;
    auto& root = _h.promise();
    std::coroutine_handle<> next = root.leaf ? root.leaf : std::coroutine_handle<>(_h);
    root.leaf = {};
    // The trampoline: each routine that starts a nested one or hands back to its caller returns
    // here first, so the stack never grows with the chain.
    while (next) {
        root.next = {};
        next.resume();
        next = root.next;
    }
    return _h.done();
}

bool Routine::WaitIsOver() {
    if (Done()) return true;
    auto& root = _h.promise();
    if (!root.leaf) return true;       // not started yet
    if (!root.poll) return true;       // a frame wait: over by the next frame
    return !root.poll(root.pollObject);
}

Routine EmptyRoutine() { co_return; }

namespace {
struct HeadlessScope {
    HeadlessScope() { ++detail::t_headless; }
    ~HeadlessScope() { --detail::t_headless; }
};
}  // namespace

void RunRoutineImmediate(Routine routine) {
    if (!routine) return;
    HeadlessScope headless;
    // Every wait continues at once in a headless run, so the tree ends within one resume; the
    // loop only covers a routine that was already suspended before it was handed over.
    int guard = 0;
    while (!routine.ResumeTree()) {
        for (int i = 0; !routine.WaitIsOver(); ++i) {
            if (i >= detail::kHeadlessPollLimit) {
                throw RoutineStalled("a headless routine waits on something that never ends");
            }
        }
        if (++guard > detail::kHeadlessPollLimit) {
            throw RoutineStalled("a headless routine does not end");
        }
    }
    if (auto e = routine.Error()) std::rethrow_exception(e);
}

int64_t RunRoutineStepped(Routine routine, int64_t maxFrames) {
    if (!routine) return 0;
    int64_t frames = 0;
    if (!routine.ResumeTree()) {
        for (;;) {
            if (++frames > maxFrames) throw RoutineStalled("a stepped routine did not end in time");
            if (routine.WaitIsOver() && routine.ResumeTree()) break;
        }
    }
    if (auto e = routine.Error()) std::rethrow_exception(e);
    return frames;
}

}  // namespace kt
