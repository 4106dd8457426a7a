#include "engine/scheduler.h"

#include <algorithm>

#include "engine/log.h"

namespace kt {

namespace {
std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

void RoutineScheduler::Finish(RoutineJob& job) {
    if (auto e = job._routine.Error()) {
        job._status = RoutineJobStatus::Failed;
        job._error = Describe(e);
        Log::Error("Routine " + (job._name.empty() ? std::string("(unnamed)") : job._name) +
                   " failed: " + job._error);
    } else {
        job._status = RoutineJobStatus::Completed;
    }
    job._routine = Routine();
}

// Resumes a job's routine; true when the job has ended. A routine may stop its own job while it
// runs: its frame is then destroyed here, once the resume has returned.
bool RoutineScheduler::Resume(RoutineJob& job) {
    _resuming.push_back(&job);
    bool ended;
    try {
        ended = job._routine.ResumeTree();
    } catch (...) {
        _resuming.pop_back();
        throw;
    }
    _resuming.pop_back();
    if (job._status == RoutineJobStatus::Stopped) {
        job._routine = Routine();
        return true;
    }
    if (ended) Finish(job);
    return ended;
}

RoutineJobPtr RoutineScheduler::Start(Routine routine, std::string name) {
    auto job = std::make_shared<RoutineJob>();
    job->_name = std::move(name);
    job->_routine = std::move(routine);
    if (!Resume(*job)) _jobs.push_back(job);
    return job;
}

void RoutineScheduler::Stop(const RoutineJobPtr& job) {
    if (!job || !job->Running()) return;
    job->_status = RoutineJobStatus::Stopped;
    if (std::find(_resuming.begin(), _resuming.end(), job.get()) != _resuming.end()) {
        return;  // on the call stack: destroyed when its resume returns
    }
    job->_routine = Routine();
    // Removed from the list at the end of the current or next tick.
}

void RoutineScheduler::StopAll() {
    auto jobs = std::move(_jobs);
    _jobs.clear();
    for (auto& j : jobs) Stop(j);
}

void RoutineScheduler::Tick() {
    ++_frame;
    const std::size_t n = _jobs.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Copy: a routine may stop or start jobs while it runs, which can move the vector.
        RoutineJobPtr job = _jobs[i];
        if (!job->Running()) continue;
        if (!job->_routine.WaitIsOver()) continue;
        Resume(*job);
    }
    std::erase_if(_jobs, [](const RoutineJobPtr& j) { return !j->Running(); });
}

}  // namespace kt
