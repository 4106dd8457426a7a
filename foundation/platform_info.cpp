/*
 * Answers questions about the platform and the screen for layout and feature choices. A
 * PlatformInfo holds a platform and an override, and its public queries let the override outrank
 * the stored platform, while the private IsDesktopPlayer looks at the stored one alone. ScreenInfo
 * turns pixels and density into inches, which isTablet uses for its size test. SetMetrics keeps
 * the density positive and finite, so physicalSize can divide by it without a check.
 */
#include "foundation/platform_info.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "foundation/global_settings.h"

namespace kt {

RuntimePlatform CurrentRuntimePlatform() {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void ScreenInfo::SetMetrics(ScreenMetrics metrics) {
    // The negated comparison also catches NaN, for which every ordering test is false; isfinite
    // then rejects infinity.
    if (!(metrics.dpi > 0.0f) || !std::isfinite(metrics.dpi)) {
        Log::Warning("Screen density " + std::to_string(metrics.dpi) +
                     " is unknown; using " + std::to_string(kDefaultDpi) + " dots per inch");
        metrics.dpi = kDefaultDpi;
    }
    _metrics = metrics;
}

std::pair<float, float> ScreenInfo::physicalSize() const {
    const float w = static_cast<float>(_metrics.width) / _metrics.dpi;
    const float h = static_cast<float>(_metrics.height) / _metrics.dpi;
    // Sorted, so turning the screen does not change the result: 1920 by 1080 at 96 dpi gives
    // (11.25, 20).
    return {std::min(w, h), std::max(w, h)};
}

ScreenInfo::LayoutOrientation ScreenInfo::orientation() const {
    // A square screen counts as Horizontal.
    return _metrics.width < _metrics.height ? LayoutOrientation::Vertical
                                            : LayoutOrientation::Horizontal;
}

RuntimePlatform PlatformInfo::GetPlatform() const {
    switch (platformOverride) {
        // Mobile stands for Android even on an iPhone, which is why isIOS is false under any
        // override.
        case PlatformOverride::Mobile: return RuntimePlatform::Android;
        case PlatformOverride::Desktop: return RuntimePlatform::WindowsPlayer;
        case PlatformOverride::None: break;
    }
    return _platform;
}

bool PlatformInfo::IsDesktopPlayer() const {
    return _platform == RuntimePlatform::OSXPlayer || _platform == RuntimePlatform::WindowsPlayer ||
           _platform == RuntimePlatform::LinuxPlayer;
}

const ScreenInfo& PlatformInfo::Screen() const {
    return _screen ? *_screen : TamberTechGlobalSettings::GetScreenInfo();
}

bool PlatformInfo::isStandalone() const {
    if (platformOverride != PlatformOverride::None) return platformOverride == PlatformOverride::Desktop;
    return IsDesktopPlayer();
}

bool PlatformInfo::isMobile() const {
    if (platformOverride != PlatformOverride::None) return platformOverride == PlatformOverride::Mobile;
    return _platform == RuntimePlatform::Android || _platform == RuntimePlatform::IPhonePlayer;
}

bool PlatformInfo::isAndroid() const {
    if (platformOverride != PlatformOverride::None) return platformOverride == PlatformOverride::Mobile;
    return _platform == RuntimePlatform::Android;
}

bool PlatformInfo::isIOS() const {
    return platformOverride == PlatformOverride::None && _platform == RuntimePlatform::IPhonePlayer;
}

bool PlatformInfo::isSwitch() const {
    return platformOverride == PlatformOverride::None && _platform == RuntimePlatform::Switch;
}

bool PlatformInfo::isEditor() const {
    return platformOverride == PlatformOverride::None &&
           (_platform == RuntimePlatform::OSXEditor || _platform == RuntimePlatform::WindowsEditor ||
            _platform == RuntimePlatform::LinuxEditor);
}

bool PlatformInfo::isTablet() const {
    if (platformOverride == PlatformOverride::Desktop) return false;
    if (platformOverride == PlatformOverride::None && IsDesktopPlayer()) return false;
    // The longer side decides: 2400 pixels at 400 dpi is 6 inches and no tablet, 2560 at 320 dpi
    // is 8 inches and a tablet. A desktop player gets this far only under the Mobile override.
    return Screen().physicalSize().second >= 7.0f;
}

}  // namespace kt
