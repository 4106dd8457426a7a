#pragma once
// The window size and whether the game runs windowed or in a window filling the screen.
//
//   ResolutionManager          the list of selectable resolutions (one per size, at the
//                              display's current refresh rate where offered), the window size
//                              chosen on leaving full screen, and the stored choice
//                              ("SelectedScreenMode" 1 or 3, "SelectedResolution" "WxH",
//                              "SelectedRefreshRate"); it follows full-screen toggles made with
//                              the platform's own controls
//   DisplayResolutionController the logic behind the settings panel's resolution list, mode list
//                              and windowed toggle
//   ICustomLayoutElement        screen elements that lay themselves out from the screen size;
//                              every one under the scene container hears DoLayout after a change
//
// The display is behind IDisplay (the screen of the host in the game, a fake in tests).

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "engine/routine.h"
#include "engine/scheduler.h"

class QQuickItem;

namespace kt {

class IPlayerPrefs;
class IScreen;
class QuickHost;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

// The platform's screen-mode numbers; the game offers two of them.
enum class ScreenMode : int { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };
const char* ScreenModeName(ScreenMode mode);

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual Resolution CurrentResolution() const = 0;
    // The full-screen resolutions the platform offers, in its order (may be empty).
    virtual std::vector<Resolution> SupportedResolutions() const = 0;
    // The native sizes of the connected displays.
    virtual std::vector<QSize> NativeSizes() const = 0;
    virtual bool FullScreen() const = 0;
    virtual void Apply(QSize size, ScreenMode mode) = 0;
};

// The host's screen as a display: its current size at the first mode's refresh rate.
class ScreenDisplay final : public IDisplay {
public:
    explicit ScreenDisplay(IScreen& screen) : _screen(&screen) {}
    Resolution CurrentResolution() const override;
    std::vector<Resolution> SupportedResolutions() const override;
    std::vector<QSize> NativeSizes() const override;
    bool FullScreen() const override;
    void Apply(QSize size, ScreenMode mode) override;

private:
    IScreen* _screen;
};

class ICustomLayoutElement {
public:
    virtual ~ICustomLayoutElement() = default;
    virtual void DoLayout() = 0;
};

namespace ResolutionText {
// "1920x1080", as stored.
QString ToPref(const Resolution& r);
// "1920 x 1080", as listed.
QString ToOption(const Resolution& r);
// Width and height from a stored text; none for anything that is not two positive integers
// joined by "x".
std::optional<QSize> ParsePref(const QString& text);
}  // namespace ResolutionText

class ResolutionManager {
public:
    static constexpr const char* SELECTED_SCREEN_MODE_PREF = "SelectedScreenMode";
    static constexpr const char* SELECTED_RESOLUTION_PREF = "SelectedResolution";
    static constexpr const char* SELECTED_REFRESH_RATE_PREF = "SelectedRefreshRate";
    static constexpr double kWindowShare = 0.84;
    static constexpr double kAspectTolerance = 0.1;
    static const std::vector<QSize>& FallbackSizes();

    // `host` applies the change and lays the screen out again (its frames, scheduler and
    // scene container); null: the change is applied at once with no layout pass (tests).
    ResolutionManager(IDisplay& display, IPlayerPrefs& prefs, QuickHost* host = nullptr);

    void Initialize();
    void Tick();
    const std::vector<Resolution>& GetSupportedResolutions() const { return _supportedResolutions; }
    std::vector<ScreenMode> GetSupportedScreenModes() const { return {ScreenMode::Windowed, ScreenMode::FullScreenWindow}; }
    // The size for the mode (the display's own in full screen; in a window the largest listed
    // size within 84% of the display with its aspect, else the smallest listed size); applies
    // it and returns it.
    Resolution SetScreenMode(ScreenMode mode);
    Resolution ChooseWindowSize(Resolution display) const;
    // Stores the choice, saves, and applies it.
    Routine SetScreenResolutionAndMode(Resolution resolution, ScreenMode mode);
    int Applied() const { return _applied; }

private:
    Routine Apply(Resolution resolution, ScreenMode mode);
    IDisplay* _display;
    IPlayerPrefs* _prefs;
    QuickHost* _host;
    std::vector<Resolution> _supportedResolutions;
    bool _lastFrameFullscreen = false;
    Resolution _lastFrameResolution;
    bool _ticked = false;
    int _applied = 0;
};

// Applies a size and mode, then, two frames later, lays out every ICustomLayoutElement under the
// host's scene container, and two frames after that puts the time scale back as it was.
Routine SetScreenResolution(QuickHost* host, IDisplay& display, QSize size, ScreenMode mode);
// Every item under `root` (itself included, hidden ones too) that lays itself out.
std::vector<ICustomLayoutElement*> FindCustomLayoutElements(QQuickItem* root);

class DisplayResolutionController {
public:
    DisplayResolutionController(ResolutionManager& manager, IPlayerPrefs& prefs, IDisplay& display,
                                std::function<QString(const QString&)> localise, bool hasModeList = true,
                                bool inEditor = false);

    // The widgets' state.
    const QStringList& ResolutionOptions() const { return _resolutionOptions; }
    const QStringList& ModeOptions() const { return _modeOptions; }
    int SelectedResolution() const { return _resolutionIndex; }
    int SelectedMode() const { return _modeIndex; }
    bool Windowed() const { return _windowed; }
    bool Interactable() const { return _interactable; }
    bool SettingUp() const { return _settingUp; }

    // The widgets' change handlers: ignored while the panel sets itself up.
    void SelectScreenResOption(int index);
    void SetWindowedToggle(bool on);
    void SelectModeOption(int index);
    void SetScreenRes(const Resolution& resolution);
    void SetFullScreenMode(ScreenMode mode);
    void UpdateResolutionFromPrefs();
    void Commit() {}
    // Once per frame: follows a mode changed elsewhere; the delayed refresh runs three frames
    // after a full-screen toggle.
    void Tick();

private:
    void SelectFullScreenModeOption();
    ResolutionManager* _manager;
    IPlayerPrefs* _prefs;
    IDisplay* _display;
    bool _hasModeList;
    QStringList _resolutionOptions, _modeOptions;
    int _resolutionIndex = 0, _modeIndex = 0;
    bool _windowed = false;
    bool _interactable = true;
    bool _settingUp = true;
    bool _lastFrameFullscreen = false;
    int _refreshIn = -1;
};

}  // namespace kt
