#pragma once
// Signals and asynchronous services.
//
// A WaitSignal holds a routine (`co_await signal;`) until it is triggered. An AsyncService waits
// until every asynchronous service it depends on is ready, runs its own load routine and then
// fires its `Ready` signal, so start-up follows the dependency graph with no central list.

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/routine_runner.h"

namespace kt {

class WaitSignal {
public:
    bool Triggered() const { return _triggered; }
    bool keepWaiting() const { return !_triggered; }

protected:
    bool _triggered = false;
};

class WaitSignalTrigger : public WaitSignal {
public:
    // A trigger that has already fired.
    static WaitSignalTrigger CreatedTriggered() {
        WaitSignalTrigger t;
        t.Trigger();
        return t;
    }
    void Trigger() { _triggered = true; }
    // The signal to hand to waiters.
    WaitSignal& Wait() { return *this; }
};

template <class T>
class WaitSignalT {
public:
    bool Triggered() const { return _triggered; }
    bool keepWaiting() const { return !_triggered; }
    const T& Result() const { return _result; }

protected:
    T _result{};
    bool _triggered = false;
};

template <class T>
class WaitSignalTriggerT : public WaitSignalT<T> {
public:
    // Stores the result (a later trigger replaces it), then fires.
    void Trigger(T result) {
        this->_result = std::move(result);
        this->_triggered = true;
    }
    WaitSignalT<T>& Wait() { return *this; }
};

class IAsyncService {
public:
    virtual ~IAsyncService() = default;
    virtual WaitSignal& Ready() = 0;
};

enum class AsyncServiceState { Created, WaitingForDependencies, Loading, Ready, Failed };

// The base of every asynchronous service. A derived service declares each asynchronous service
// it holds with DependsOn (in its constructor, once per injected field, duplicates allowed) and
// does its loading in LoadRoutine; it never fires Ready itself.
//
// A dependency that is not ready after DependencyTimeoutSeconds of real time is logged as an
// error naming both services, and the service's load ends as failed (Ready never fires). A load
// routine that throws ends the load as failed too.
class AsyncService : public IAsyncService {
public:
    static constexpr double kDefaultDependencyTimeoutSeconds = 60.0;

    explicit AsyncService(RoutineRunner& routineRunner) : _routineRunner(&routineRunner) {}
    ~AsyncService() override;
    AsyncService(const AsyncService&) = delete;
    AsyncService& operator=(const AsyncService&) = delete;

    // Called once after injection: starts the load on the routine runner and returns at once.
    virtual void Initialize();
    WaitSignal& Ready() override { return _waitSignal; }

    AsyncServiceState State() const { return _state; }
    bool Failed() const { return _state == AsyncServiceState::Failed; }
    // The services this one waits for, in declaration order.
    const std::vector<IAsyncService*>& Dependencies() const { return _dependencies; }

    void SetDependencyTimeout(double seconds) { _dependencyTimeoutSeconds = seconds; }
    double DependencyTimeout() const { return _dependencyTimeoutSeconds; }

    // The name used in logs: the concrete type's name without namespace.
    std::string ServiceName() const;

protected:
    // The service's own loading; the default waits one frame.
    virtual Routine LoadRoutine();

    void DependsOn(IAsyncService& dependency) { _dependencies.push_back(&dependency); }

    Routine LoadService();
    // Ends one frame after every dependency is ready (allReady set), or at the time-out, having
    // logged the dependencies still not ready (allReady cleared).
    Routine WaitForDependencies(bool& allReady);

    RoutineRunner& Runner() const { return *_routineRunner; }

private:
    RoutineRunner* _routineRunner;
    WaitSignalTrigger _waitSignal;
    std::vector<IAsyncService*> _dependencies;
    AsyncServiceState _state = AsyncServiceState::Created;
    double _dependencyTimeoutSeconds = kDefaultDependencyTimeoutSeconds;
    RoutineJobPtr _loadJob;
};

// A type's name without namespace or template arguments' namespaces, for logs.
std::string ShortTypeName(const std::type_info& type);

}  // namespace kt
