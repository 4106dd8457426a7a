#pragma once
// Resumable routines.
//
// A routine is a C++ coroutine returning `Routine`. Inside it:
//   co_await NextFrame{};           // wait for the next frame
//   co_await SomeRoutine(...);      // run a nested routine to its end (costs no frame by itself)
//   co_await waitObject;            // any object with `bool keepWaiting()`: asked once at once,
//                                   // then once per frame until it answers false
//
// Two ways to run one:
//   * RoutineScheduler (stepped): Start() runs the routine at once up to its first wait, and each
//     Tick() (one frame) resumes every routine whose wait is over.
//   * RunRoutineImmediate (headless): unrolls the routine to its end in one call; every wait
//     continues at once (a wait object is asked until it lets go, as if a frame passed between
//     asks). Replay, the computer opponent's look-ahead and tests run this way.
//
// The same routine has the same effects either way; only the frames differ.
//
// Cost: a routine call allocates its coroutine frame from a per-thread free list; resuming is a
// direct coroutine resume of the innermost waiting routine, never a walk of the tree.
//
// Stack depth: a routine that starts a nested one calls into it, as a function call would, and
// the nested one hands back by returning when it ends without having waited — the cheap path
// every headless run takes. A nested routine that waited (so its caller's call has long
// returned) hands back through the runner's loop (ResumeTree) instead, and so does a start
// beyond kMaxInlineDepth nested calls on the stack: the stack holds at most that many routine
// frames however deep the nesting or long the chain of calls grows, with or without the
// compiler's tail calls (sanitizer and debug builds have none).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/errors.h"

namespace kt {

// Raised in a headless run when a wait object never lets go (it would wait forever with no
// frames to wait for).
class RoutineStalled : public ContractErrorOf<std::runtime_error> {
public:
    using KindedError::KindedError;
};

template <class T>
concept WaitObject = requires(T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};

// Wait for the next frame (a frame wait; no-op in headless runs).
struct NextFrame {};

namespace detail {

// Depth of headless unrolling on this thread; waits continue at once while it is positive.
extern thread_local int t_headless;

// How many times a headless run asks one wait object before it gives up.
inline constexpr int kHeadlessPollLimit = 1 << 20;

// How many nested routine starts may be calls on the stack at once in one tree; a start deeper
// than that goes through the runner's loop.
inline constexpr int kMaxInlineDepth = 48;

void* AllocateFrame(std::size_t size);
void FreeFrame(void* p, std::size_t size) noexcept;

}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // The outermost routine of the tree this one runs in; it records which routine waits on
        // what, so the scheduler can resume the innermost one directly.
        promise_type* root = this;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        std::exception_ptr error;
        // Filled in the root only: the routine suspended at a wait and what it waits on.
        std::coroutine_handle<> leaf;
        // Filled in the root only: the routine to resume next without waiting (a nested routine
        // starting, or the caller of one that ended); taken by ResumeTree's loop.
        std::coroutine_handle<> next;
        bool (*poll)(void*) = nullptr;  // null: a frame wait
        void* pollObject = nullptr;
        // Filled in the root only: how many nested starts are calls on the stack right now.
        int inlineDepth = 0;
        // True while this routine runs inside its caller's start of it, which has not returned:
        // it hands back by returning. False once it has waited, or when it was started through
        // the runner's loop: it hands back through the loop.
        bool calledInline = false;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                // Called inline: returning goes back to the caller's start of this routine,
                // which sees it done and carries on.
                if (!p.calledInline && p.continuation) p.root->next = p.continuation;
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* p, std::size_t size) noexcept {
            detail::FreeFrame(p, size);
        }

        // --- what a routine may await -------------------------------------------------------
        struct FrameAwaiter {
            bool await_ready() const noexcept { return detail::t_headless > 0; }
            void await_suspend(Handle h) noexcept {
                auto* r = h.promise().root;
                r->leaf = h;
                r->poll = nullptr;
                r->pollObject = nullptr;
            }
            void await_resume() const noexcept {}
        };
        FrameAwaiter await_transform(NextFrame) noexcept { return {}; }

        template <WaitObject W>
        struct WaitAwaiter {
            W* object;
            bool await_ready() const {
                if (detail::t_headless > 0) {
                    for (int i = 0; i < detail::kHeadlessPollLimit; ++i) {
                        if (!object->keepWaiting()) return true;
                    }
                    throw RoutineStalled("a headless routine waits on something that never ends");
                }
                return !object->keepWaiting();
            }
            void await_suspend(Handle h) noexcept {
                auto* r = h.promise().root;
                r->leaf = h;
                r->poll = [](void* o) { return static_cast<bool>(static_cast<W*>(o)->keepWaiting()); };
                r->pollObject = object;
            }
            void await_resume() const noexcept {}
        };
        template <WaitObject W>
        WaitAwaiter<W> await_transform(W& w) noexcept { return {&w}; }
        template <WaitObject W>
            requires(!std::is_lvalue_reference_v<W>)
        WaitAwaiter<W> await_transform(W&& w) noexcept { return {&w}; }
        template <WaitObject W>
        WaitAwaiter<W> await_transform(const std::shared_ptr<W>& w) noexcept { return {w.get()}; }

        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            bool await_suspend(Handle parent) noexcept {
                auto* root = parent.promise().root;
                auto& c = child.promise();
                c.root = root;
                c.continuation = parent;
                if (root->inlineDepth >= detail::kMaxInlineDepth) {
                    root->next = child;  // deep enough: the runner's loop starts it
                    return true;
                }
                c.calledInline = true;
                ++root->inlineDepth;
                child.resume();
                --root->inlineDepth;
                if (child.done()) return false;  // ended without waiting: carry on at once
                // It (or one it called) waits, or went on through the loop; when it ends, the
                // loop hands back to this routine.
                c.calledInline = false;
                return true;
            }
            void await_resume() const {
                if (child && child.promise().error) std::rethrow_exception(child.promise().error);
            }
        };
        ChildAwaiter await_transform(Routine& r) noexcept { return {r._h}; }
        ChildAwaiter await_transform(Routine&& r) noexcept { return {r._h}; }
    };

    Routine() noexcept = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const noexcept { return static_cast<bool>(_h); }
    bool Done() const noexcept { return !_h || _h.done(); }
    // The error the routine ended with, if any.
    std::exception_ptr Error() const noexcept { return _h ? _h.promise().error : nullptr; }

    // Used by the runners: resumes the routine tree where it waits. Returns true when the tree
    // has ended.
    bool ResumeTree();
    // True when the tree's current wait is over (asks the wait object once).
    bool WaitIsOver();
    // True when the tree, started and not ended, waits for the next frame (not on an object).
    bool AtFrameWait() const noexcept {
        return _h && !_h.done() && _h.promise().leaf && !_h.promise().poll;
    }

private:
    explicit Routine(Handle h) noexcept : _h(h) {}
    void Reset() noexcept {
        if (_h) {
            _h.destroy();
            _h = {};
        }
    }
    Handle _h;
};

// A routine that does nothing; for optional steps.
Routine EmptyRoutine();

// True while a headless run is unrolling routines on this thread (waits continue at once).
inline bool RunningHeadless() noexcept { return detail::t_headless > 0; }

// Runs a routine to its end without frames (see above). Rethrows the routine's error.
void RunRoutineImmediate(Routine routine);

// Runs `inner` so that each stretch of it — its start and every return from a wait — runs
// inside a scope made by `enter()` (an RAII binding such as a thread binding), and nothing of
// it runs outside one. Between stretches the scope is closed, so two routines interleaved on
// one thread each see their own binding. The waits are the inner routine's own: a frame wait
// stays a frame wait, and a wait object is asked as often as it would be unwrapped (it is asked
// inside the scope too). The inner routine's error is rethrown.
template <class Enter>
Routine ResumeInScope(Routine inner, Enter enter) {
    // The inner routine asked its wait object once already when it stopped, so the first ask
    // here is answered without asking again; later asks (once per frame) ask the inner wait.
    struct InnerWait {
        Routine* inner;
        Enter* enter;
        bool asked = false;
        bool keepWaiting() {
            if (!asked) {
                asked = true;
                return true;
            }
            auto scope = (*enter)();
            return !inner->WaitIsOver();
        }
    };
    for (;;) {
        bool done;
        {
            auto scope = enter();
            done = inner.ResumeTree();
        }
        if (done) break;
        if (inner.AtFrameWait()) {
            co_await NextFrame{};
        } else {
            co_await InnerWait{&inner, &enter};
        }
    }
    if (std::exception_ptr error = inner.Error()) std::rethrow_exception(error);
}

// Runs `routine` to its end stepped, calling `onFrame` between frames; returns the number of
// frames it took (0 when it ended without waiting). Throws RoutineStalled after `maxFrames`.
// For tests and tools that want frame counts without a scheduler.
int64_t RunRoutineStepped(Routine routine, int64_t maxFrames = 1'000'000);

}  // namespace kt
