#pragma once
// Which platform the application runs on, and the screen's physical size.

#include <cstdint>
#include <utility>

namespace kt {

// The engine's platform codes.
enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
    PS4 = 25,
    XboxOne = 27,
    Switch = 32,
};

// The platform this build runs on.
RuntimePlatform CurrentRuntimePlatform();

enum class PlatformOverride : int32_t { Mobile = 0, Desktop = 1, None = 2 };

// Screen facts as the window layer reports them.
struct ScreenMetrics {
    int32_t width = 1920;
    int32_t height = 1080;
    float dpi = 96.0f;
};

class ScreenInfo {
public:
    enum class LayoutOrientation : int32_t { Horizontal = 0, Vertical = 1 };

    // The density used when the reported one is unknown (0), negative or not a number.
    static constexpr float kDefaultDpi = 96.0f;

    ScreenInfo() = default;
    explicit ScreenInfo(ScreenMetrics metrics) { SetMetrics(metrics); }

    // A density that is not a positive number is logged and replaced by kDefaultDpi.
    void SetMetrics(ScreenMetrics metrics);
    const ScreenMetrics& Metrics() const { return _metrics; }

    // (shorter side, longer side) in inches.
    std::pair<float, float> physicalSize() const;
    LayoutOrientation orientation() const;

private:
    ScreenMetrics _metrics;
};

class PlatformInfo {
public:
    // `screen` answers the tablet test; null means the shared screen information.
    explicit PlatformInfo(PlatformOverride platformOverride = PlatformOverride::None,
                          RuntimePlatform platform = CurrentRuntimePlatform(),
                          const ScreenInfo* screen = nullptr)
        : platformOverride(platformOverride), _platform(platform), _screen(screen) {}

    PlatformOverride platformOverride;

    RuntimePlatform GetPlatform() const;
    bool isStandalone() const;
    bool isMobile() const;
    bool isAndroid() const;
    bool isIOS() const;
    bool isSwitch() const;
    bool isEditor() const;
    bool isTablet() const;

private:
    bool IsDesktopPlayer() const;
    const ScreenInfo& Screen() const;
    RuntimePlatform _platform;
    const ScreenInfo* _screen;
};

}  // namespace kt
