/*
 * Gives access to the current settings, platform and screen objects and answers which features a
 * platform gets. The three objects live in slots of AppServices::Current(), so the accessors
 * follow whichever services are current. Each feature question has a form that takes a
 * PlatformInfo and depends on that argument alone, and a form without arguments that passes in the
 * current platform.
 */
#include "foundation/global_settings.h"

#include <stdexcept>

#include "foundation/app_services.h"
#include "foundation/player_prefs.h"

namespace kt {

namespace {
std::shared_ptr<TamberTechGlobalSettings>& InstSlot() { return AppServices::Current().Settings; }
std::unique_ptr<PlatformInfo>& PlatformSlot() { return AppServices::Current().Platform; }
std::unique_ptr<ScreenInfo>& ScreenSlot() { return AppServices::Current().Screen; }
}  // namespace

// Dereferences the slot without a check, so it must have been filled, for instance by Set or
// Reset. The same holds for the platform and screen accessors below.
TamberTechGlobalSettings& TamberTechGlobalSettings::inst() { return *InstSlot(); }

void TamberTechGlobalSettings::Set(std::shared_ptr<TamberTechGlobalSettings> settings) {
    if (!settings) throw std::invalid_argument("TamberTechGlobalSettings::Set: null settings");
    InstSlot() = std::move(settings);
}

const PlatformInfo& TamberTechGlobalSettings::GetPlatformInfo() { return *PlatformSlot(); }

ScreenInfo& TamberTechGlobalSettings::GetScreenInfo() { return *ScreenSlot(); }

// Replaces all three objects. References obtained earlier from GetPlatformInfo or GetScreenInfo
// dangle afterwards; one from inst() survives only while someone else shares ownership of the old
// settings.
void TamberTechGlobalSettings::Reset() {
    InstSlot() = std::make_shared<TamberTechGlobalSettings>();
    PlatformSlot() = std::make_unique<kt::PlatformInfo>(PlatformOverride::None);
    ScreenSlot() = std::make_unique<kt::ScreenInfo>();
}

bool TamberTechGlobalSettings::FastModeEnabled() const {
    // PlayerPrefs must be set on the settings object before this is asked; a missing one is
    // reported as a logic error rather than read as "off".
    if (!PlayerPrefs) {
        throw std::logic_error("FastModeEnabled asked before the preferences were set");
    }
    return PlayerPrefs->GetBool(TamberTechGlobalPrefsKeys::EnableFastMode, false);
}

bool TamberTechGlobalSettings::EnableDesktopStore(const kt::PlatformInfo& p) {
    // An explicit override decides alone, so Desktop gives true even on a phone. Only None falls
    // through to the real platform.
    switch (p.platformOverride) {
        case PlatformOverride::Desktop: return true;
        case PlatformOverride::Mobile: return false;
        case PlatformOverride::None: break;
    }
    return p.isStandalone();
}

bool TamberTechGlobalSettings::EnableMobileGameServices(const kt::PlatformInfo& p) {
    return p.isAndroid() && !p.isEditor();
}

bool TamberTechGlobalSettings::EnableIOSGameServices(const kt::PlatformInfo& p) {
    // Any override, Mobile included, turns these services off, even where isIOS() is true.
    return p.platformOverride == PlatformOverride::None && p.isIOS();
}

bool TamberTechGlobalSettings::UseLocalStorage(const kt::PlatformInfo& p) {
    // Lists the platforms without a default, so compilers that check enum switches can point out a
    // newly added one. A value outside the list gets false from the final return.
    switch (p.GetPlatform()) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::Android:
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::Switch: return true;
        case RuntimePlatform::WebGLPlayer:
        case RuntimePlatform::PS4:
        case RuntimePlatform::XboxOne: return false;
    }
    return false;
}

bool TamberTechGlobalSettings::EnableDesktopStore() { return EnableDesktopStore(GetPlatformInfo()); }
bool TamberTechGlobalSettings::EnableMobileGameServices() {
    return EnableMobileGameServices(GetPlatformInfo());
}
bool TamberTechGlobalSettings::EnableIOSGameServices() {
    return EnableIOSGameServices(GetPlatformInfo());
}
bool TamberTechGlobalSettings::UseLocalStorage() { return UseLocalStorage(GetPlatformInfo()); }

}  // namespace kt
