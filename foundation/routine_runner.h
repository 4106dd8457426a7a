#pragma once
// Running routines for objects that are not scene components.
//
// SceneComponent: the smallest owner of routines: a named object that starts routines on a
// scheduler and stops them all when it is destroyed or deactivated.
// RoutineRunner: the service that owns one persistent component and runs services' routines.
// AsyncRoutinesJob: routines that run side by side, with one wait for all and progress counts.
// ComponentAsyncExt: pairs a routine with an AsyncTask.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/async_task.h"

namespace kt {

// Real time since start-up, unaffected by time scaling. Injected so that time-outs can be tested
// with a fake clock.
class IRealtimeClock {
public:
    virtual ~IRealtimeClock() = default;
    virtual double RealtimeSinceStartup() const = 0;
};

// The machine's steady clock, counted from the clock's creation.
class SteadyRealtimeClock final : public IRealtimeClock {
public:
    double RealtimeSinceStartup() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

// Lets a routine go once `seconds` of the clock have passed since it was made.
class WaitForRealSeconds {
public:
    WaitForRealSeconds(const IRealtimeClock& clock, double seconds)
        : _clock(clock), _until(clock.RealtimeSinceStartup() + seconds) {}
    bool keepWaiting() const { return _clock.RealtimeSinceStartup() < _until; }

private:
    const IRealtimeClock& _clock;
    double _until;
};

// A component on a scene object: its routines run on the scheduler while it is alive, and are
// stopped where they wait when it is destroyed or deactivated.
class SceneComponent {
public:
    SceneComponent(RoutineScheduler& scheduler, std::string objectName)
        : _scheduler(&scheduler), _name(std::move(objectName)) {}
    virtual ~SceneComponent() { Destroy(); }
    SceneComponent(const SceneComponent&) = delete;
    SceneComponent& operator=(const SceneComponent&) = delete;

    // The name of the component's scene object.
    const std::string& Name() const { return _name; }
    bool IsDestroyed() const { return _destroyed; }
    bool IsActive() const { return _active; }
    // Neither destroyed nor deactivated: it can run routines.
    bool IsAlive() const { return !_destroyed && _active; }

    // Starts a routine on this component: it runs at once up to its first wait. Starting a
    // routine on a component that is not alive is a caller error (std::logic_error). The job is
    // named `jobName`, or after the component when that is empty.
    RoutineJobPtr StartRoutine(Routine routine, std::string jobName = {});
    void StopRoutine(const RoutineJobPtr& job);
    void StopAllRoutines();

    // Deactivating stops every routine of the component; it may be activated again.
    void SetActive(bool active);
    // Stops every routine; the component is gone for good.
    void Destroy();

    RoutineScheduler& Scheduler() const { return *_scheduler; }

private:
    RoutineScheduler* _scheduler;
    std::string _name;
    bool _active = true;
    bool _destroyed = false;
    std::vector<RoutineJobPtr> _jobs;
};

class RoutineRunner {
public:
    // `clock` (not owned) must outlive the runner; null means the machine's steady clock.
    explicit RoutineRunner(RoutineScheduler& scheduler, const IRealtimeClock* clock = nullptr)
        : _scheduler(&scheduler), _clock(clock ? clock : &_steadyClock) {}

    // Called once after injection: creates the runner's persistent component.
    void Initialize();
    // True while the runner's component exists.
    bool Ready() const { return _runner && !_runner->IsDestroyed(); }

    // Starts the routine on the runner's component (at once up to its first wait) and returns the
    // scheduler's handle. Running before Initialize is a caller error (std::logic_error).
    RoutineJobPtr Run(Routine routine, std::string name = {});
    void Stop(const RoutineJobPtr& job);
    // Destroys the runner's component, stopping every routine it runs.
    void Shutdown();

    const IRealtimeClock& Clock() const { return *_clock; }

private:
    RoutineScheduler* _scheduler;
    SteadyRealtimeClock _steadyClock;
    const IRealtimeClock* _clock;
    std::unique_ptr<SceneComponent> _runner;
};

// Routines that run side by side; one routine can wait for all of them and read the progress.
// A routine that ends with an error or is stopped leaves the running list like one that ended
// (its callback is not called), so the job still completes.
class AsyncRoutinesJob {
public:
    // Routines run on `owner` while it is alive.
    explicit AsyncRoutinesJob(std::weak_ptr<SceneComponent> owner);
    // Routines run on the runner (not owned; it must outlive the job's routines).
    explicit AsyncRoutinesJob(RoutineRunner& routineRunner);

    // Starts the routine (on the owner when alive, else on the runner); `callback` runs when the
    // routine has ended, before it leaves the running list. With neither a live owner nor a
    // runner this is a caller error (std::logic_error).
    void AddRoutine(Routine routine, std::function<void()> callback = {});

    int TotalRoutineCount() const { return _state->total; }
    bool IsComplete() const { return _state->running.empty(); }
    int CompleteRoutinesCount() const {
        return _state->total - static_cast<int>(_state->running.size());
    }
    // A fraction between 0 and 1; a job that never had a routine counts as done (1).
    float PercentComplete() const {
        if (_state->total == 0) return 1.0f;
        return static_cast<float>(CompleteRoutinesCount()) / static_cast<float>(_state->total);
    }
    // Ends when the job is complete, checking once per frame; at once when it already is.
    Routine WaitForCompletion() const;

private:
    struct State {
        int total = 0;
        int64_t nextId = 0;
        std::vector<int64_t> running;  // ids of the routines that have started and not ended
    };
    static Routine Wrap(std::shared_ptr<State> state, int64_t id, Routine routine,
                        std::function<void()> callback);
    static Routine WaitUntilComplete(std::shared_ptr<const State> state);

    std::shared_ptr<State> _state = std::make_shared<State>();
    std::weak_ptr<SceneComponent> _owner;
    RoutineRunner* _routineRunner = nullptr;
};

namespace ComponentAsyncExt {

// Creates a task named after the component's scene object, starts `method(task)` on the
// component and returns the task; completing it is the routine's business.
std::shared_ptr<AsyncTaskStatus> RunTask(
    SceneComponent& mb, const std::function<Routine(std::shared_ptr<AsyncTask<>>)>& method);

// Ends when every task reports IsComplete, checking once per frame (an empty list ends at once).
Routine WaitTasks(std::vector<std::shared_ptr<AsyncTaskStatus>> taskList);

}  // namespace ComponentAsyncExt

}  // namespace kt
