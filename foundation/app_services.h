#pragma once
// The services of one application context that used to be process-wide: the clock that names
// games and saves (a test's fake one instead of the real one), the service layer's settings with
// the platform and screen information, and the handlers told when the signed-in user changes.
//
// The application owns one (Process()); a test or a tool that wants its own binds one to its
// thread with Scope, and nothing it changes reaches anybody else. The statics the rest of the
// code calls (GameClock, TamberTechGlobalSettings::inst and friends, UserService's changed
// handlers) are front-ends over Current(). Nothing here affects how a game plays.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/platform_info.h"
#include "foundation/thread_binding.h"

namespace kt {

class IClock;
class TamberTechGlobalSettings;

class AppServices {
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The clock that replaces the real one, or null. Guarded: other threads name things too.
    const IClock* ClockOverride() const;
    void SetClock(std::shared_ptr<const IClock> clock);

    // Built with the services, never on first use: two threads asking first would each build one.
    std::shared_ptr<TamberTechGlobalSettings> Settings;
    std::unique_ptr<PlatformInfo> Platform;
    std::unique_ptr<ScreenInfo> Screen;
    // Guarded by UserChangedMutex: handlers come and go from any thread that signs a user in.
    std::mutex UserChangedMutex;
    std::vector<std::pair<int, std::function<void()>>> UserChangedHandlers;
    int NextUserChangedToken = 0;

    // The thread's bound services, else the application's.
    static AppServices& Current();
    static AppServices& Process();
    using Scope = ThreadBinding<AppServices>::Scope;

private:
    mutable std::mutex _clockMutex;
    std::shared_ptr<const IClock> _clock;
};

}  // namespace kt
