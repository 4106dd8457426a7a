#include "engine/routine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/waits.h"

namespace kt {
namespace {

struct Flag {
    bool set = false;
    int asks = 0;
    bool keepWaiting() {
        ++asks;
        return !set;
    }
};

Routine Leaf(std::vector<std::string>& trace, std::string name, int frames) {
    trace.push_back(name + ">");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace.push_back(name + "<");
}

Routine Tree(std::vector<std::string>& trace, int depth) {
    trace.push_back("d" + std::to_string(depth) + ">");
    if (depth > 0) {
        co_await Tree(trace, depth - 1);
        co_await Leaf(trace, "leaf" + std::to_string(depth), depth);
    }
    co_await WaitForFrames(2);
    trace.push_back("d" + std::to_string(depth) + "<");
}

TEST(Routine, SteppedAndUnrolledHaveTheSameEffects) {
    std::vector<std::string> stepped, unrolled;
    int64_t frames = RunRoutineStepped(Tree(stepped, 3));
    RunRoutineImmediate(Tree(unrolled, 3));
    EXPECT_EQ(stepped, unrolled);
    // Four WaitForFrames(2) (one frame each) and leaves of 1 + 2 + 3 frames.
    EXPECT_EQ(frames, 4 + 6);
}

TEST(Routine, NestedRoutineCostsNoFrame) {
    std::vector<std::string> trace;
    EXPECT_EQ(RunRoutineStepped(Leaf(trace, "a", 0)), 0);
    auto outer = [](std::vector<std::string>& t) -> Routine {
        co_await Leaf(t, "x", 0);
        co_await Leaf(t, "y", 1);
        co_await Leaf(t, "z", 0);
    };
    EXPECT_EQ(RunRoutineStepped(outer(trace)), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<", "x>", "x<", "y>", "y<", "z>", "z<"}));
}

TEST(Routine, WaitForFramesEndsAtTheNthAsk) {
    for (int n : {1, 2, 3, 7}) {
        auto r = [](int n) -> Routine { co_await WaitForFrames(n); };
        EXPECT_EQ(RunRoutineStepped(r(n)), n - 1) << n;
    }
}

TEST(Routine, WaitObjectIsAskedAtOnceThenOncePerFrame) {
    Flag flag;
    bool done = false;
    auto r = [](Flag& f, bool& d) -> Routine {
        co_await f;
        d = true;
    };
    RoutineScheduler s;
    auto job = s.Start(r(flag, done));
    EXPECT_EQ(flag.asks, 1);
    s.Tick();
    s.Tick();
    EXPECT_EQ(flag.asks, 3);
    EXPECT_FALSE(done);
    flag.set = true;
    s.Tick();
    EXPECT_TRUE(done);
    EXPECT_EQ(job->Status(), RoutineJobStatus::Completed);
    EXPECT_EQ(s.RunningCount(), 0u);

    // Already over: resumed without a frame.
    Flag ready{true};
    bool done2 = false;
    s.Start(r(ready, done2));
    EXPECT_TRUE(done2);
}

TEST(Routine, HeadlessRunOfAWaitThatNeverEndsIsAnError) {
    Flag never;
    auto r = [](Flag& f) -> Routine { co_await f; };
    EXPECT_THROW(RunRoutineImmediate(r(never)), RoutineStalled);
}

TEST(Routine, ErrorsReachTheRunnerAndReleaseWaiters) {
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto nested = [](auto& f) -> Routine { co_await f(); };
    EXPECT_THROW(RunRoutineImmediate(nested(failing)), std::runtime_error);
    EXPECT_THROW(RunRoutineStepped(nested(failing)), std::runtime_error);

    ScopedLogCapture log;
    RoutineScheduler s;
    auto job = s.Start(nested(failing), "failing");
    bool waiterDone = false;
    auto waiter = [](RoutineJobPtr j, bool& d) -> Routine {
        co_await j;
        d = true;
    };
    s.Start(waiter(job, waiterDone));
    s.Tick();
    EXPECT_EQ(job->Status(), RoutineJobStatus::Failed);
    EXPECT_EQ(job->Error(), "boom");
    EXPECT_EQ(log.Count(LogLevel::Error, "failing failed: boom"), 1);
    s.Tick();
    EXPECT_TRUE(waiterDone);
}

TEST(Routine, StoppedJobNeverResumesAndMayStopItself) {
    RoutineScheduler s;
    int steps = 0;
    auto counting = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto job = s.Start(counting(steps));
    s.Tick();
    s.Stop(job);
    s.Tick();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(job->Status(), RoutineJobStatus::Stopped);

    RoutineJobPtr self;
    auto selfStopping = [](RoutineScheduler& sch, RoutineJobPtr& me, int& n) -> Routine {
        co_await NextFrame{};
        ++n;
        sch.Stop(me);
        co_await NextFrame{};
        ++n;  // never reached
    };
    int n = 0;
    self = s.Start(selfStopping(s, self, n));
    s.Tick();
    s.Tick();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s.RunningCount(), 0u);
}

TEST(Routine, JobsStartedDuringATickFirstResumeNextTick) {
    RoutineScheduler s;
    std::vector<std::string> trace;
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child start");
        co_await NextFrame{};
        t.push_back("child resumed");
    };
    auto parent = [&child](RoutineScheduler& sch, std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        sch.Start(child(t));
        t.push_back("parent after start");
    };
    s.Start(parent(s, trace));
    s.Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"child start", "parent after start"}));
    s.Tick();
    EXPECT_EQ(trace.back(), "child resumed");
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// The frame address of a plain function called from the innermost running routine: how deep
// the stack is at that point.
[[gnu::noinline]] std::uintptr_t StackMark() {
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

Routine Step(std::vector<std::uintptr_t>& marks, int level) {
    if (level > 0) co_await Step(marks, level - 1);
    marks.push_back(StackMark());
}

Routine LongChain(std::vector<std::uintptr_t>& marks, int steps) {
    for (int i = 0; i < steps; ++i) co_await Step(marks, i % 4);
}

TEST(Routine, StackDepthStaysTheSameHoweverLongTheChainOfNestedRoutines) {
    // A headless game is one long chain of nested routines starting and ending without a real
    // wait. Were each start and end a call into the other routine, the stack would grow with the
    // game until it overflowed (in builds without tail calls); it must stay where it began.
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "stepped");
        std::vector<std::uintptr_t> marks;
        if (headless)
            RunRoutineImmediate(LongChain(marks, 200'000));
        else
            RunRoutineStepped(LongChain(marks, 200'000));
        ASSERT_EQ(marks.size(), 500'000u);  // levels 0 to 3 mark 1 to 4 times
        const auto [low, high] = std::minmax_element(marks.begin(), marks.end());
        EXPECT_LT(*high - *low, 4096u) << "the stack grew by " << (*high - *low) << " bytes";
    }
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

struct DeepTrace {
    std::vector<std::uintptr_t> marks;
    int entered = 0;
    int nextToLeave = 0;  // levels leave innermost first
    bool outOfOrder = false;
};

// Nests `level` routines inside each other; every `waitEvery`-th level waits a frame before and
// after its nested call, so the stepped run hands back through the runner's loop mid-chain.
Routine Deep(DeepTrace& t, int level, int waitEvery) {
    ++t.entered;
    const bool waits = waitEvery > 0 && level % waitEvery == 0;
    if (waits) co_await NextFrame{};
    if (level > 0) co_await Deep(t, level - 1, waitEvery);
    t.marks.push_back(StackMark());
    if (waits) co_await NextFrame{};
    if (level != t.nextToLeave++) t.outOfOrder = true;
}

TEST(Routine, StackDepthStaysBoundedHoweverDeepTheNesting) {
    // Nested starts are calls on the stack only up to a fixed depth; beyond it they go through
    // the runner's loop, so even a recursion far deeper than any stack ends, in order.
    constexpr int kLevels = 100'000;
    struct Case {
        const char* name;
        bool headless;
        int waitEvery;
    };
    for (const Case& c : {Case{"headless", true, 0}, Case{"stepped, no waits", false, 0},
                          Case{"stepped, waits", false, 997}}) {
        SCOPED_TRACE(c.name);
        DeepTrace t;
        if (c.headless)
            RunRoutineImmediate(Deep(t, kLevels, c.waitEvery));
        else
            RunRoutineStepped(Deep(t, kLevels, c.waitEvery));
        EXPECT_EQ(t.entered, kLevels + 1);
        ASSERT_EQ(t.nextToLeave, kLevels + 1);
        EXPECT_FALSE(t.outOfOrder);
        const auto [low, high] = std::minmax_element(t.marks.begin(), t.marks.end());
        EXPECT_LT(*high - *low, 256u * 1024u) << "the stack grew by " << (*high - *low) << " bytes";
    }
}

TEST(Routine, ErrorOfADeeplyNestedRoutineReachesTheTop) {
    // Thrown below the depth where starts stop being calls: it must travel up through both
    // kinds of hand-back.
    struct Thrower {
        static Routine Run(int level) {
            if (level == 0) throw BadDataError("deep fault");
            co_await Run(level - 1);
        }
    };
    EXPECT_THROW(RunRoutineImmediate(Thrower::Run(5'000)), DataError);
    EXPECT_THROW(RunRoutineStepped(Thrower::Run(5'000)), DataError);
}

}  // namespace
}  // namespace kt
