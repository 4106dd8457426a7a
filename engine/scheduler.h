#pragma once
// The per-frame scheduler: runs started routines once per frame until they end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace kt {

enum class RoutineJobStatus { Running, Completed, Failed, Stopped };

// One started routine. Waiting on a job (co_await job) lasts while it runs; a job that failed or
// was stopped releases its waiters like one that completed.
class RoutineJob {
public:
    RoutineJobStatus Status() const { return _status; }
    bool Running() const { return _status == RoutineJobStatus::Running; }
    bool keepWaiting() const { return Running(); }
    // The failure's message, for a job that failed.
    const std::string& Error() const { return _error; }
    const std::string& Name() const { return _name; }

private:
    friend class RoutineScheduler;
    Routine _routine;
    RoutineJobStatus _status = RoutineJobStatus::Running;
    std::string _error;
    std::string _name;
};

using RoutineJobPtr = std::shared_ptr<RoutineJob>;

class RoutineScheduler {
public:
    // Starts a routine: it runs at once up to its first wait, then once per Tick. A routine that
    // throws is logged as an error and its job ends as failed.
    RoutineJobPtr Start(Routine routine, std::string name = {});
    // Stops a running job: its routine is destroyed where it waits and never resumes.
    void Stop(const RoutineJobPtr& job);
    void StopAll();

    // One frame: every job whose wait is over is resumed, in the order the jobs started. Jobs
    // started during a tick are first resumed in the next one.
    void Tick();

    std::size_t RunningCount() const { return _jobs.size(); }
    int64_t FrameCount() const { return _frame; }

private:
    void Finish(RoutineJob& job);
    bool Resume(RoutineJob& job);
    std::vector<RoutineJob*> _resuming;  // jobs whose routines are on the call stack
    std::vector<RoutineJobPtr> _jobs;
    int64_t _frame = 0;
};

}  // namespace kt
