/*
 * Checks, tick by tick, how an AsyncService gets from Initialize to Ready or Failed. Services name
 * their dependencies through DependsOn; Initialize starts a routine that waits for the
 * dependencies' ready signals and then runs LoadRoutine. The fixture's Run moves a fake clock one
 * second per tick, so tick numbers serve both as frame counts and as seconds towards the
 * dependency time out. Class names matter, because the expected log texts contain them. The last
 * test takes the wait signals on their own, without any service.
 */
#include "foundation/async_service.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/waits.h"

namespace kt {
namespace {

// Time stands still unless a test changes `now`. Ticking the scheduler directly, as the dependency
// order test does, therefore brings no time out nearer.
class FakeClock : public IRealtimeClock {
public:
    double now = 0;
    double RealtimeSinceStartup() const override { return now; }
};

// A service with the default load and the given asynchronous dependencies.
class LeafService : public AsyncService {
public:
    explicit LeafService(RoutineRunner& r) : AsyncService(r) {}
};

class MiddleService : public AsyncService {
public:
    // Takes pointers since a vector cannot hold references. The services passed in have to outlive
    // this one, and a repeated entry is registered again.
    MiddleService(RoutineRunner& r, std::vector<IAsyncService*> deps) : AsyncService(r) {
        for (IAsyncService* d : deps) DependsOn(*d);
    }
};

class TopService : public MiddleService {
public:
    using MiddleService::MiddleService;
};

// Offers a ready signal that nobody triggers.
class NeverReadyService : public IAsyncService {
public:
    // Hands out the trigger as a plain WaitSignal, so those who wait on it can watch it but not
    // fire it.
    WaitSignal& Ready() override { return _signal; }

private:
    WaitSignalTrigger _signal;
};

class FailingLoadService : public AsyncService {
public:
    using AsyncService::AsyncService;

protected:
    Routine LoadRoutine() override {
        // Waits a frame first, so that the exception comes out of a resumed load and not out of
        // its very first step.
        co_await NextFrame{};
        throw std::runtime_error("bundle missing");
    }
};

class AsyncServiceTest : public ::testing::Test {
protected:
    void SetUp() override { runner.Initialize(); }

    // Ticks `frames` times (the clock advancing one second before each tick) and returns, per
    // service, the tick after which it first read as ready (absent: never).
    std::map<const AsyncService*, int> Run(const std::vector<AsyncService*>& services, int frames) {
        // Ticks count from 1 in every call, while the clock carries on from the call before.
        // Looking up a service that did not become ready with [] yields 0, which matches none of
        // the expected ticks.
        std::map<const AsyncService*, int> readyAt;
        for (int tick = 1; tick <= frames; ++tick) {
            clock.now += 1.0;
            scheduler.Tick();
            for (auto* s : services) {
                if (s->Ready().Triggered() && !readyAt.count(s)) readyAt[s] = tick;
            }
        }
        return readyAt;
    }

    RoutineScheduler scheduler;
    FakeClock clock;
    RoutineRunner runner{scheduler, &clock};
};

TEST_F(AsyncServiceTest, ServiceWithoutDependenciesIsReadyAfterTwoFrames) {
    LeafService a(runner);
    EXPECT_EQ(a.State(), AsyncServiceState::Created);
    a.Initialize();
    EXPECT_FALSE(a.Ready().Triggered());  // never in the frame of Initialize
    EXPECT_EQ(a.State(), AsyncServiceState::WaitingForDependencies);
    auto readyAt = Run({&a}, 5);
    EXPECT_EQ(readyAt[&a], 2);
    EXPECT_EQ(a.State(), AsyncServiceState::Ready);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    // A service can be initialised once; a second call throws even after a successful load.
    EXPECT_THROW(a.Initialize(), std::logic_error);
}

TEST_F(AsyncServiceTest, ServicesBecomeReadyInDependencyOrderWhateverTheInitializeOrder) {
    // B depends on A (twice, as if injected in two fields: changes nothing); C on B and A.
    struct Case {
        std::vector<char> order;
        int a, b, c;
    };
    // A service needs two more ticks once it sees its dependencies ready, and routines run in the
    // order of Initialize. With a, b, c, b runs after a and sees it in tick 2, so it is ready at 4
    // and c at 6. With c, b, a, b has already been polled when a becomes ready, sees it in tick 3
    // and is ready at 5; c sees that at 6 and is ready at 8. With b, a, c the delay happens once:
    // 2, 5, 7.
    for (const Case& tc : {Case{{'a', 'b', 'c'}, 2, 4, 6}, Case{{'c', 'b', 'a'}, 2, 5, 8},
                           Case{{'b', 'a', 'c'}, 2, 5, 7}}) {
        // A fresh scheduler per case, so ticks start at 1 and no routine of the previous case
        // affects the running order.
        RoutineScheduler sched;
        RoutineRunner run(sched, &clock);
        run.Initialize();
        LeafService a(run);
        MiddleService b(run, {&a, &a});
        TopService c(run, {&b, &a});
        std::map<char, AsyncService*> byName{{'a', &a}, {'b', &b}, {'c', &c}};
        for (char n : tc.order) byName[n]->Initialize();
        std::map<char, int> readyAt;
        for (int tick = 1; tick <= 12; ++tick) {
            sched.Tick();
            for (auto& [n, s] : byName) {
                if (s->Ready().Triggered() && !readyAt.count(n)) readyAt[n] = tick;
            }
        }
        std::string order(tc.order.begin(), tc.order.end());
        EXPECT_EQ(readyAt['a'], tc.a) << order;
        EXPECT_EQ(readyAt['b'], tc.b) << order;
        EXPECT_EQ(readyAt['c'], tc.c) << order;
        EXPECT_EQ(b.Dependencies().size(), 2u);
    }
}

TEST_F(AsyncServiceTest, DependencyThatNeverBecomesReadyIsReportedAfterTheTimeOut) {
    ScopedLogCapture log;
    NeverReadyService never;
    MiddleService b(runner, {&never});
    TopService c(runner, {&b});
    b.Initialize();
    c.Initialize();

    // One second short of the limit: 59 ticks are 59 s, and nothing may be logged yet. The next
    // call adds the missing second.
    Run({&b, &c}, 59);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(b.State(), AsyncServiceState::WaitingForDependencies);

    Run({&b, &c}, 1);  // 60 s
    EXPECT_EQ(log.Count(LogLevel::Error, "MiddleService -> NeverReadyService"), 1);
    // One report from each service. A failed dependency does not fire Ready, so c is not released
    // by b's failure and ends through its own time out, which falls in the same tick because both
    // were initialised at time 0.
    EXPECT_EQ(log.Count(LogLevel::Error, "not ready after 60 s"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "TopService -> MiddleService"), 1);
    EXPECT_TRUE(b.Failed());
    EXPECT_TRUE(c.Failed());
    EXPECT_FALSE(b.Ready().Triggered());
    EXPECT_EQ(scheduler.RunningCount(), 0u);  // nothing left waiting for ever
}

TEST_F(AsyncServiceTest, DependencyReadyBeforeTheTimeOutIsWaitedFor) {
    ScopedLogCapture log;
    WaitSignalTrigger lateSignal;
    struct Late : IAsyncService {
        WaitSignal* s;
        WaitSignal& Ready() override { return *s; }
    } late;
    late.s = &lateSignal;
    MiddleService b(runner, {&late});
    b.SetDependencyTimeout(10);
    b.Initialize();
    // Leaves the clock at 9 s. The next tick makes it 10, exactly the limit, yet the signal fired
    // in between still wins: readiness has to be looked at before the time out.
    Run({&b}, 9);
    lateSignal.Trigger();
    auto readyAt = Run({&b}, 5);
    EXPECT_EQ(readyAt[&b], 3);  // sees it, one frame in the wait, one in the load
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AsyncServiceTest, CycleFailsBothServicesInsteadOfHanging) {
    ScopedLogCapture log;
    struct Cyclic : AsyncService {
        explicit Cyclic(RoutineRunner& r) : AsyncService(r) {}
        // Lets the dependency be added after construction, since two services that need each other
        // cannot both receive the other in their constructors.
        void Need(IAsyncService& other) { DependsOn(other); }
    } x(runner), y(runner);
    x.Need(y);
    y.Need(x);
    x.Initialize();
    y.Initialize();
    // The cycle is ended by the ordinary 60 s time out, with one tick to spare.
    Run({&x, &y}, 61);
    EXPECT_TRUE(x.Failed());
    EXPECT_TRUE(y.Failed());
    EXPECT_EQ(log.Count(LogLevel::Error, "Cyclic -> Cyclic"), 2);
}

TEST_F(AsyncServiceTest, LoadRoutineThatThrowsEndsAsFailedAndNeverFiresReady) {
    ScopedLogCapture log;
    FailingLoadService f(runner);
    f.Initialize();
    Run({&f}, 4);
    EXPECT_TRUE(f.Failed());
    EXPECT_FALSE(f.Ready().Triggered());
    EXPECT_EQ(log.Count(LogLevel::Error, "FailingLoadService failed to load: bundle missing"), 1);
}

TEST_F(AsyncServiceTest, DestroyingAServiceStopsItsLoad) {
    NeverReadyService never;
    {
        MiddleService b(runner, {&never});
        b.Initialize();
        Run({&b}, 2);
        // Proves that the load is still waiting when b goes out of scope; otherwise the check
        // after the block would show nothing.
        EXPECT_EQ(scheduler.RunningCount(), 1u);
    }
    Run({}, 2);  // must not touch the destroyed service
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST(WaitSignal, TriggersAndTypedResults) {
    WaitSignalTrigger already = WaitSignalTrigger::CreatedTriggered();
    bool through = false;
    auto wait = [](WaitSignal& s, bool& t) -> Routine {
        co_await s;
        t = true;
    };
    RoutineScheduler s;
    s.Start(wait(already.Wait(), through));
    EXPECT_TRUE(through);  // first poll

    WaitSignalTrigger trigger;
    through = false;
    s.Start(wait(trigger.Wait(), through));
    s.Tick();
    EXPECT_FALSE(through);
    trigger.Trigger();
    trigger.Trigger();
    s.Tick();
    EXPECT_TRUE(through);

    WaitSignalTriggerT<bool> typed;
    EXPECT_FALSE(typed.Result());
    EXPECT_TRUE(typed.keepWaiting());
    typed.Trigger(true);
    typed.Trigger(false);
    EXPECT_TRUE(typed.Triggered());
    // The opposite of AsyncTask, where a second Complete is refused and the first result is kept.
    EXPECT_FALSE(typed.Result());  // the second result stays
}

}  // namespace
}  // namespace kt
