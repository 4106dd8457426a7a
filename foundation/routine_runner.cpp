/*
 * Ties routines to the lifetime of a component and lets callers wait for groups of them.
 * SceneComponent starts routines on the scheduler and remembers the running ones, so that
 * deactivating or destroying it stops them. RoutineRunner wraps one such component for routines
 * without an owner of their own. AsyncRoutinesJob wraps each added routine so that its id sits in
 * a shared running list while it runs, and waiting means checking that list once per frame.
 */
#include "foundation/routine_runner.h"

#include <algorithm>
#include <stdexcept>

namespace kt {

// --- SceneComponent ---------------------------------------------------------------------------

RoutineJobPtr SceneComponent::StartRoutine(Routine routine, std::string jobName) {
    if (!IsAlive()) {
        throw std::logic_error("Cannot start a routine on " + _name + ": the component is " +
                               (_destroyed ? "destroyed" : "inactive"));
    }
    // Finished jobs are dropped here, at the next start, which keeps the list from growing without
    // end.
    std::erase_if(_jobs, [](const RoutineJobPtr& j) { return !j->Running(); });
    RoutineJobPtr job =
        _scheduler->Start(std::move(routine), jobName.empty() ? _name : std::move(jobName));
    // A job that has already ended by the time Start returns is not tracked.
    if (job->Running()) _jobs.push_back(job);
    return job;
}

void SceneComponent::StopRoutine(const RoutineJobPtr& job) {
    if (!job) return;
    std::erase(_jobs, job);
    _scheduler->Stop(job);
}

void SceneComponent::StopAllRoutines() {
    // Stopping a routine destroys its frame, which may run code that starts or stops routines.
    auto jobs = std::move(_jobs);
    // A moved-from vector has no guaranteed content, so it is cleared before code run by the stops
    // below can add to it.
    _jobs.clear();
    for (auto& j : jobs) _scheduler->Stop(j);
}

void SceneComponent::SetActive(bool active) {
    if (_destroyed || active == _active) return;
    // Set before the stops, so code that runs while frames are destroyed already sees the
    // component as inactive.
    _active = active;
    if (!active) StopAllRoutines();
}

void SceneComponent::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    StopAllRoutines();
}

// --- RoutineRunner ----------------------------------------------------------------------------

void RoutineRunner::Initialize() {
    // Shutdown destroys the component but keeps _runner, so calling this after a shutdown throws
    // too.
    if (_runner) throw std::logic_error("RoutineRunner is already initialised");
    _runner = std::make_unique<SceneComponent>(*_scheduler, "RoutineRunner");
}

RoutineJobPtr RoutineRunner::Run(Routine routine, std::string name) {
    if (!Ready()) throw std::logic_error("RoutineRunner is not initialised or has shut down");
    return _runner->StartRoutine(std::move(routine), std::move(name));
}

void RoutineRunner::Stop(const RoutineJobPtr& job) {
    if (_runner) _runner->StopRoutine(job);
}

void RoutineRunner::Shutdown() {
    if (_runner) _runner->Destroy();
}

// --- AsyncRoutinesJob -------------------------------------------------------------------------

AsyncRoutinesJob::AsyncRoutinesJob(std::weak_ptr<SceneComponent> owner)
    : _owner(std::move(owner)) {}

AsyncRoutinesJob::AsyncRoutinesJob(RoutineRunner& routineRunner) : _routineRunner(&routineRunner) {}

// The parameters are taken by value because the coroutine frame must own them across suspensions;
// its share of the state lets a routine outlive the job object.
Routine AsyncRoutinesJob::Wrap(std::shared_ptr<State> state, int64_t id, Routine routine,
                               std::function<void()> callback) {
    state->running.push_back(id);
    // Leaves the running list however the wrapper ends: at its end, when the routine throws, or
    // when the job is stopped and the frame destroyed where it waits.
    struct LeaveRunningList {
        State& state;
        int64_t id;
        ~LeaveRunningList() { std::erase(state.running, id); }
    } leave{*state, id};
    co_await routine;
    // Runs while the id is still listed, so a waiter cannot finish before the callback has
    // returned. If the routine throws or is stopped, the callback is skipped.
    if (callback) callback();
}

// With nothing running it ends without waiting for a frame. Routines added during the wait prolong
// it.
Routine AsyncRoutinesJob::WaitUntilComplete(std::shared_ptr<const State> state) {
    while (!state->running.empty()) co_await NextFrame{};
}

void AsyncRoutinesJob::AddRoutine(Routine routine, std::function<void()> callback) {
    std::shared_ptr<SceneComponent> owner = _owner.lock();
    // An owner that exists but is inactive counts as unavailable too, and the routine goes to the
    // runner if there is one.
    const bool onOwner = owner && owner->IsAlive();
    if (!onOwner && !_routineRunner) {
        throw std::logic_error(
            "AsyncRoutinesJob: its owner is gone and it has no routine runner to run on");
    }
    ++_state->total;
    // Each routine gets its own id, so leaving the list removes only its own entry.
    Routine wrapped = Wrap(_state, _state->nextId++, std::move(routine), std::move(callback));
    if (onOwner) {
        owner->StartRoutine(std::move(wrapped));
    } else {
        _routineRunner->Run(std::move(wrapped));
    }
}

Routine AsyncRoutinesJob::WaitForCompletion() const {
    return WaitUntilComplete(_state);
}

// --- ComponentAsyncExt ------------------------------------------------------------------------

namespace ComponentAsyncExt {

std::shared_ptr<AsyncTaskStatus> RunTask(
    SceneComponent& mb, const std::function<Routine(std::shared_ptr<AsyncTask<>>)>& method) {
    auto task = std::make_shared<AsyncTask<>>(mb.Name());
    // Throws when the component is not alive, but method has already been called by then, since
    // its result is the argument.
    mb.StartRoutine(method(task));
    return task;
}

Routine WaitTasks(std::vector<std::shared_ptr<AsyncTaskStatus>> taskList) {
    // The reference stays valid across suspensions because taskList lives in the coroutine frame.
    // An empty list is complete at once; entries must not be null.
    auto allComplete = [&taskList] {
        return std::all_of(taskList.begin(), taskList.end(),
                           [](const auto& t) { return t->IsComplete(); });
    };
    while (!allComplete()) co_await NextFrame{};
}

}  // namespace ComponentAsyncExt

}  // namespace kt
