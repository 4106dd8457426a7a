/*
 * Drives a service from Created to Ready or Failed. Initialize starts LoadService, which awaits
 * WaitForDependencies and then the derived LoadRoutine, and fires the signal only if both succeed.
 * Dependents poll that signal, so a service that failed keeps them waiting until their own
 * time-outs fail them too.
 */
#include "foundation/async_service.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/log.h"

namespace kt {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Keep what follows the last "::" outside template arguments.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<' || name[i] == '(') ++depth;
        if (name[i] == '>' || name[i] == ')') --depth;
        // For "kt::Foo<kt::Bar>" the first "::" sets start to 4 and the second is ignored at depth
        // 1, which leaves "Foo<kt::Bar>".
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

AsyncService::~AsyncService() {
    // The load routine refers to this service; it must not outlive it.
    if (_loadJob && _loadJob->Running()) _routineRunner->Stop(_loadJob);
}

std::string AsyncService::ServiceName() const {
    return ShortTypeName(typeid(*this));
}

void AsyncService::Initialize() {
    // The state never returns to Created, so a service that failed can't be initialised again
    // either.
    if (_state != AsyncServiceState::Created) {
        throw std::logic_error(ServiceName() + " is already initialised");
    }
    _state = AsyncServiceState::WaitingForDependencies;
    _loadJob = _routineRunner->Run(LoadService(), ServiceName() + ".LoadService");
}

Routine AsyncService::LoadRoutine() {
    co_await NextFrame{};
}

Routine AsyncService::LoadService() {
    bool dependenciesReady = false;
    co_await WaitForDependencies(dependenciesReady);
    if (!dependenciesReady) {
        _state = AsyncServiceState::Failed;
        co_return;
    }

    _state = AsyncServiceState::Loading;
    std::string error;
    bool loadFailed = false;
    try {
        co_await LoadRoutine();
    } catch (const std::exception& e) {
        loadFailed = true;
        error = e.what();
    } catch (...) {
        loadFailed = true;
        error = "unknown error";
    }
    if (loadFailed) {
        Log::Error(ServiceName() + " failed to load: " + error);
        _state = AsyncServiceState::Failed;
        co_return;
    }

    // There is no suspension between firing the signal and setting the state, so other routines on
    // the same thread see both changes together.
    _waitSignal.Trigger();
    _state = AsyncServiceState::Ready;
}

Routine AsyncService::WaitForDependencies(bool& allReady) {
    const IRealtimeClock& clock = _routineRunner->Clock();
    // One start time serves all the dependencies: the time-out limits the whole wait, not each
    // dependency in turn.
    const double start = clock.RealtimeSinceStartup();
    auto notReady = [](IAsyncService* d) { return !d->Ready().Triggered(); };
    for (;;) {
        // True for an empty list as well, so a service without dependencies goes on after one
        // frame. Testing this before the time-out lets a dependency that became ready just at the
        // limit still count.
        if (std::none_of(_dependencies.begin(), _dependencies.end(), notReady)) {
            co_await NextFrame{};
            allReady = true;
            co_return;
        }
        if (clock.RealtimeSinceStartup() - start >= _dependencyTimeoutSeconds) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", _dependencyTimeoutSeconds);
            std::vector<IAsyncService*> reported;
            for (IAsyncService* d : _dependencies) {
                // A dependency may be declared more than once; reported keeps it to one log line.
                if (!notReady(d) ||
                    std::find(reported.begin(), reported.end(), d) != reported.end()) {
                    continue;
                }
                reported.push_back(d);
                Log::Error(ServiceName() + " -> " + ShortTypeName(typeid(*d)) +
                           ": the dependency is not ready after " + seconds +
                           " s; the service's load has failed");
            }
            allReady = false;
            co_return;
        }
        co_await NextFrame{};
    }
}

}  // namespace kt
