/*
 * Checks the task objects that one side completes or cancels while a routine waits for them. The
 * tests first call Complete and Cancel directly, then let routines wait through the shared status
 * types, stepped by a scheduler and headless.
 */
#include "foundation/async_task.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scheduler.h"

namespace kt {
namespace {

TEST(AsyncTask, SecondCompletionKeepsTheFirstResultAndWarnsOnce) {
    ScopedLogCapture log;
    AsyncTask<int> task("pick");
    EXPECT_TRUE(task.keepWaiting());
    // Reading the result early is allowed and gives the type's default value.
    EXPECT_EQ(task.Result(), 0);
    task.Complete(3);
    task.Complete(5);
    EXPECT_TRUE(task.IsComplete());
    EXPECT_FALSE(task.keepWaiting());
    EXPECT_FALSE(task.Cancelled());
    EXPECT_EQ(task.Result(), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "AsyncTask already Completed"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(AsyncTask, CancelWhilePendingOrAfterCompletion) {
    AsyncTask<std::string> pending;
    // Cancelling also completes the task, so a waiting routine resumes and must ask Cancelled
    // before it uses the result.
    pending.Cancel();
    EXPECT_TRUE(pending.IsComplete());
    EXPECT_TRUE(pending.Cancelled());
    EXPECT_EQ(pending.Result(), "");

    AsyncTask<std::string> done;
    done.Complete("room 7");
    // Cancelled and a real result can hold together: a late Cancel sets the flag and leaves the
    // value.
    done.Cancel();
    EXPECT_TRUE(done.Cancelled());
    EXPECT_EQ(done.Result(), "room 7");

    // A reference-typed result is shared with the producer.
    auto shared = std::make_shared<int>(4);
    AsyncTask<std::shared_ptr<int>> ref;
    ref.Complete(shared);
    *shared = 9;
    EXPECT_EQ(*ref.Result(), 9);
}

TEST(AsyncTask, ValueLessTaskCompletesTwiceSilently) {
    ScopedLogCapture log;
    AsyncTask<> task("dialog");
    EXPECT_EQ(task.Name, "dialog");
    EXPECT_FALSE(task.IsComplete());
    task.Complete();
    task.Complete();
    EXPECT_TRUE(task.IsComplete());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AsyncTask, RoutinesResumeInTheFirstFrameTheTaskIsComplete) {
    RoutineScheduler s;
    bool resumed = false;
    // The task is passed as a shared pointer by value, so the suspended routine keeps it alive
    // itself.
    auto wait = [](std::shared_ptr<AsyncTaskStatusT<int>> t, bool& r) -> Routine {
        co_await t;
        r = !t->Cancelled() && t->Result() == 8;
    };

    // Already complete: through at the first poll, without a frame.
    auto ready = std::make_shared<AsyncTask<int>>();
    ready->Complete(8);
    s.Start(wait(ready, resumed));
    EXPECT_TRUE(resumed);

    resumed = false;
    auto later = std::make_shared<AsyncTask<int>>();
    s.Start(wait(later, resumed));
    s.Tick();
    EXPECT_FALSE(resumed);
    later->Complete(8);
    s.Tick();
    EXPECT_TRUE(resumed);

    // Through the value-less status, stepped and headless.
    auto status = std::make_shared<AsyncTask<>>();
    auto waitStatus = [](std::shared_ptr<AsyncTaskStatus> t) -> Routine { co_await t; };
    status->Complete();
    // The 0 is the number of frames needed.
    EXPECT_EQ(RunRoutineStepped(waitStatus(status)), 0);
    RunRoutineImmediate(waitStatus(status));
}

}  // namespace
}  // namespace kt
