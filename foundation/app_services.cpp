/*
 * Holds the application's services and decides which set a caller gets: the one bound to its
 * thread if there is one, else the shared set. That shared set is a local static, built on the
 * first call that needs it.
 */
#include "foundation/app_services.h"

#include "foundation/clock.h"
#include "foundation/global_settings.h"

namespace kt {

AppServices::AppServices()
    : Settings(std::make_shared<TamberTechGlobalSettings>()),
      Platform(std::make_unique<PlatformInfo>(PlatformOverride::None)),
      Screen(std::make_unique<ScreenInfo>()) {}
AppServices::~AppServices() = default;

const IClock* AppServices::ClockOverride() const {
    // Takes the same mutex as SetClock, so the pointer is never read halfway through a
    // replacement.
    std::lock_guard lock(_clockMutex);
    return _clock.get();
}

void AppServices::SetClock(std::shared_ptr<const IClock> clock) {
    std::lock_guard lock(_clockMutex);
    _clock = std::move(clock);
}

AppServices& AppServices::Process() {
    static AppServices services;
    return services;
}

AppServices& AppServices::Current() {
    if (AppServices* bound = ThreadBinding<AppServices>::Bound()) return *bound;
    return Process();
}

}  // namespace kt
