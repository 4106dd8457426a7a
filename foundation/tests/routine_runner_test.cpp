/*
 * Steps coroutine routines by hand to check who runs them, when they end and who is told. A
 * RoutineScheduler resumes waiting routines on Tick; a RoutineRunner or SceneComponent starts them
 * and stops them when it goes away. AsyncRoutinesJob counts a group started through either of
 * these, and further helpers wait for tasks or call back after a routine. Routines run at once up
 * to their first wait, so the state before the first Tick matters as much as the state after it.
 */
#include "foundation/routine_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scheduler.h"
#include "foundation/scene_object_ext.h"

namespace kt {
namespace {

// Ends during the n-th Tick after it is started; with n = 0 it ends during the start itself.
Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
}

// Has no end of its own, so a test must stop it through its runner or owner.
Routine Forever() {
    for (;;) co_await NextFrame{};
}

class RoutineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { runner.Initialize(); }
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler};
};

TEST(RoutineRunner, RunsOnlyWhileItsComponentExists) {
    RoutineScheduler s;
    RoutineRunner r(s);
    EXPECT_FALSE(r.Ready());
    EXPECT_THROW(r.Run(Frames(1)), std::logic_error);
    r.Initialize();
    EXPECT_TRUE(r.Ready());
    EXPECT_THROW(r.Initialize(), std::logic_error);

    int steps = 0;
    // State comes in as a parameter, not a capture: parameters are kept in the coroutine frame,
    // while captures belong to the lambda object and would be gone if that died during a wait.
    auto count = [](int& n) -> Routine {
        ++n;  // runs at once up to the first wait
        co_await NextFrame{};
        ++n;
        co_await NextFrame{};
        ++n;
    };
    RoutineJobPtr job = r.Run(count(steps), "counter");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(job->Name(), "counter");
    s.Tick();
    // Stopped at its second wait, so the third increment is not reached by the next Tick.
    r.Stop(job);
    s.Tick();
    EXPECT_EQ(steps, 2);

    RoutineJobPtr forever = r.Run(Forever());
    r.Shutdown();
    EXPECT_FALSE(r.Ready());
    // The job pointer stays usable after Shutdown and tells how the routine ended.
    EXPECT_EQ(forever->Status(), RoutineJobStatus::Stopped);
    EXPECT_THROW(r.Run(Frames(1)), std::logic_error);
}

TEST_F(RoutineRunnerTest, JobCountsRoutinesAsTheyEnd) {
    AsyncRoutinesJob job(runner);
    EXPECT_TRUE(job.IsComplete());
    for (int frames : {1, 2, 3}) job.AddRoutine(Frames(frames));
    EXPECT_FALSE(job.IsComplete());  // routines that wait are running as soon as they are added
    EXPECT_EQ(job.TotalRoutineCount(), 3);

    bool waited = false;
    auto waiter = [](const AsyncRoutinesJob& j, bool& done) -> Routine {
        co_await j.WaitForCompletion();
        done = true;
    };
    runner.Run(waiter(job, waited));

    // Entry 0 of both lists is the state before the first Tick.
    std::vector<int> counts{job.CompleteRoutinesCount()};
    std::vector<bool> waits{waited};
    for (int i = 0; i < 3; ++i) {
        scheduler.Tick();
        counts.push_back(job.CompleteRoutinesCount());
        waits.push_back(waited);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3}));
    // The waiter, started after the routines, is resumed after them in the frame the last ends.
    EXPECT_EQ(waits, (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(job.IsComplete());
    EXPECT_FLOAT_EQ(job.PercentComplete(), 1.0f);
}

TEST_F(RoutineRunnerTest, ProgressFallsWhenRoutinesAreAddedLater) {
    AsyncRoutinesJob job(runner);
    job.AddRoutine(Frames(1));
    job.AddRoutine(Frames(1));
    job.AddRoutine(Frames(5));
    job.AddRoutine(Frames(5));
    scheduler.Tick();
    EXPECT_FLOAT_EQ(job.PercentComplete(), 0.5f);
    job.AddRoutine(Frames(5));
    // Progress was 2 of 4, falls to 2 of 5 with the routine above, and returns to one half, 3 of
    // 6, here.
    job.AddRoutine(Frames(0));  // ends at once: counted and complete
    EXPECT_EQ(job.TotalRoutineCount(), 6);
    EXPECT_EQ(job.CompleteRoutinesCount(), 3);
    EXPECT_FLOAT_EQ(job.PercentComplete(), 0.5f);
}

TEST_F(RoutineRunnerTest, CallbackRunsBeforeTheRoutineLeavesTheRunningList) {
    AsyncRoutinesJob job(runner);
    std::vector<std::string> seen;
    // Even the last routine's callback sees the job as incomplete, so it cannot use IsComplete to
    // notice the end.
    job.AddRoutine(Frames(1), [&] {
        seen.push_back("complete=" + std::to_string(job.IsComplete()) +
                       " done=" + std::to_string(job.CompleteRoutinesCount()));
    });
    scheduler.Tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"complete=0 done=0"}));
    EXPECT_TRUE(job.IsComplete());
}

TEST_F(RoutineRunnerTest, FailedAndStoppedRoutinesLeaveTheJob) {
    ScopedLogCapture log;
    auto owner = std::make_shared<SceneComponent>(scheduler, "BoardLoader");
    // Given a component, the job runs its routines there, so they stop with it.
    AsyncRoutinesJob job(owner);
    int callbacks = 0;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("scene missing");
    };
    // Throws in the first Tick; the error is logged, the routine counts as ended and its callback
    // is skipped.
    job.AddRoutine(failing(), [&] { ++callbacks; });
    job.AddRoutine(Forever(), [&] { ++callbacks; });

    bool waited = false;
    auto waiter = [](const AsyncRoutinesJob& j, bool& done) -> Routine {
        co_await j.WaitForCompletion();
        done = true;
    };
    runner.Run(waiter(job, waited));  // on the runner: outlives the owner

    scheduler.Tick();
    EXPECT_EQ(job.CompleteRoutinesCount(), 1);  // the failure counts as ended
    EXPECT_EQ(log.Count(LogLevel::Error, "scene missing"), 1);
    owner->SetActive(false);  // stops the endless routine where it waits
    EXPECT_TRUE(job.IsComplete());
    EXPECT_EQ(callbacks, 0);
    // One more frame lets the waiter see that the job is complete.
    scheduler.Tick();
    EXPECT_TRUE(waited);
}

TEST_F(RoutineRunnerTest, JobWhoseOwnerIsGoneRunsOnTheRunnerOrRefuses) {
    auto owner = std::make_shared<SceneComponent>(scheduler, "Menu");
    AsyncRoutinesJob onOwner(owner);
    // owner still holds the object, so AddRoutine has to check for destruction and not just for a
    // dead pointer.
    owner->Destroy();
    EXPECT_THROW(onOwner.AddRoutine(Frames(1)), std::logic_error);
    EXPECT_EQ(onOwner.TotalRoutineCount(), 0);

    AsyncRoutinesJob orphan{std::weak_ptr<SceneComponent>()};
    EXPECT_THROW(orphan.AddRoutine(Frames(1)), std::logic_error);

    // An empty job is complete and its wait ends at once.
    EXPECT_FLOAT_EQ(orphan.PercentComplete(), 1.0f);
    EXPECT_EQ(RunRoutineStepped(orphan.WaitForCompletion()), 0);
}

TEST_F(RoutineRunnerTest, RunTaskNamesTheTaskAndWaitTasksWaitsForAll) {
    SceneComponent dialog(scheduler, "ConfirmDialog");
    auto answerIn = [](int frames) {
        return [frames](std::shared_ptr<AsyncTask<>> task) -> Routine {
            co_await Frames(frames);
            task->Complete();
        };
    };
    auto first = ComponentAsyncExt::RunTask(dialog, answerIn(1));
    auto second = ComponentAsyncExt::RunTask(dialog, answerIn(3));
    EXPECT_EQ(std::static_pointer_cast<AsyncTask<>>(first)->Name, "ConfirmDialog");
    EXPECT_EQ(RunRoutineStepped(ComponentAsyncExt::WaitTasks({}), 0), 0);

    bool all = false;
    auto waiter = [](std::vector<std::shared_ptr<AsyncTaskStatus>> tasks, bool& done) -> Routine {
        co_await ComponentAsyncExt::WaitTasks(std::move(tasks));
        done = true;
    };
    runner.Run(waiter({first, second}, all));
    // Two frames finish the one-frame task but not the three-frame one, so the waiter is still
    // held.
    for (int i = 0; i < 2; ++i) scheduler.Tick();
    EXPECT_TRUE(first->IsComplete());
    EXPECT_FALSE(all);
    scheduler.Tick();
    EXPECT_TRUE(second->IsComplete());
    EXPECT_TRUE(all);
}

TEST_F(RoutineRunnerTest, WaitForCallsBackOnlyWhileTheComponentLives) {
    std::vector<std::string> trace;
    auto work = [](std::vector<std::string>& t) -> Routine {
        co_await NextFrame{};
        t.push_back("signal done");
    };
    SceneComponent panel(scheduler, "Panel");
    SceneObjectExtensions::WaitFor(panel, work(trace), [&] { trace.push_back("complete"); });
    scheduler.Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"signal done", "complete"}));

    trace.clear();
    SceneComponent closing(scheduler, "Closing");
    SceneObjectExtensions::WaitFor(closing, work(trace), [&] { trace.push_back("complete"); });
    // Destroyed while the work waits: neither its remaining step nor the callback may run.
    closing.Destroy();
    scheduler.Tick();
    EXPECT_TRUE(trace.empty());
    EXPECT_THROW(closing.StartRoutine(Frames(1)), std::logic_error);

    // Not tied to a component; the callback still follows the routine.
    RunRoutineImmediate(
        SceneObjectExtensions::WaitForRoutine(work(trace), [&] { trace.push_back("complete"); }));
    EXPECT_EQ(trace, (std::vector<std::string>{"signal done", "complete"}));
}

}  // namespace
}  // namespace kt
