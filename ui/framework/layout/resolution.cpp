/*
 * Builds the list of screen sizes a player can choose from, applies a size and mode to the
 * display, and stores the choice in the preferences. A choice made in the controller goes to the
 * manager, whose routine writes the preferences first, then changes the display and has the custom
 * elements laid out again. Both classes also poll the display in Tick and compare its full-screen
 * state with the last frame's, to follow a switch they did not start. The controller's resolution
 * index counts along the manager's list, so its option texts must stay in that list's order.
 */
#include "ui/framework/layout/resolution.h"

#include <QQuickItem>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "ui/host/host.h"
#include "engine/waits.h"
#include "foundation/player_prefs.h"

namespace kt {

// The name becomes the end of a text key in DisplayResolutionController, so a changed name needs a
// changed key. The return after the switch serves values outside the enum.
const char* ScreenModeName(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::ExclusiveFullScreen: return "ExclusiveFullScreen";
        case ScreenMode::FullScreenWindow: return "FullScreenWindow";
        case ScreenMode::MaximizedWindow: return "MaximizedWindow";
        case ScreenMode::Windowed: return "Windowed";
    }
    return "Windowed";
}

// ---- ScreenDisplay -------------------------------------------------------------------------------

Resolution ScreenDisplay::CurrentResolution() const {
    // The size comes from the screen, but the refresh rate from the first listed mode, or 60 when
    // none is listed. Initialize prefers modes of this rate.
    const auto modes = _screen->DisplayModes();
    const QSize s = _screen->Size();
    return {s.width(), s.height(), modes.empty() ? 60 : modes.front().refreshRate};
}

std::vector<Resolution> ScreenDisplay::SupportedResolutions() const {
    std::vector<Resolution> out;
    for (const DisplayMode& m : _screen->DisplayModes()) out.push_back({m.width, m.height, m.refreshRate});
    return out;
}

std::vector<QSize> ScreenDisplay::NativeSizes() const {
    const auto modes = _screen->DisplayModes();
    if (modes.empty()) return {};
    return {QSize(modes.front().width, modes.front().height)};
}

bool ScreenDisplay::FullScreen() const { return _screen->Mode() == WindowMode::FullScreenWindow; }

void ScreenDisplay::Apply(QSize size, ScreenMode mode) {
    // Only Windowed gives a window; ExclusiveFullScreen and MaximizedWindow are applied as
    // FullScreenWindow too.
    _screen->SetResolution(size, mode == ScreenMode::Windowed ? WindowMode::Windowed : WindowMode::FullScreenWindow);
}

// ---- texts ---------------------------------------------------------------------------------------

QString ResolutionText::ToPref(const Resolution& r) { return QStringLiteral("%1x%2").arg(r.width).arg(r.height); }
// SetFullScreenMode finds a size in the option list by this exact text, so the options must be
// built with it as well.
QString ResolutionText::ToOption(const Resolution& r) { return QStringLiteral("%1 x %2").arg(r.width).arg(r.height); }

// Takes two positive whole numbers around a single lowercase x: "1920x1080" gives 1920 by 1080,
// while "1920x", "0x600" and "1x2x3" give nothing.
std::optional<QSize> ResolutionText::ParsePref(const QString& text) {
    const QStringList parts = text.split('x');
    if (parts.size() != 2) return std::nullopt;
    bool okW = false, okH = false;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0) return std::nullopt;
    return QSize(w, h);
}

// ---- layout pass ---------------------------------------------------------------------------------

std::vector<ICustomLayoutElement*> FindCustomLayoutElements(QQuickItem* root) {
    std::vector<ICustomLayoutElement*> out;
    if (!root) return out;
    // Breadth first, so an element comes before those on items below it, and DoLayout runs from
    // the outside in.
    std::vector<QQuickItem*> todo{root};
    while (!todo.empty()) {
        QQuickItem* item = todo.front();
        todo.erase(todo.begin());
        if (auto* e = dynamic_cast<ICustomLayoutElement*>(item)) out.push_back(e);
        for (QObject* child : item->children()) {
            // Child objects that are items are skipped here because the visual children are queued
            // below; taking them in both places would list them twice. Elements that are plain
            // objects are found only as direct children of an item.
            if (auto* e = dynamic_cast<ICustomLayoutElement*>(child); e && !qobject_cast<QQuickItem*>(child)) out.push_back(e);
        }
        const auto kids = item->childItems();
        todo.insert(todo.end(), kids.begin(), kids.end());
    }
    return out;
}

Routine SetScreenResolution(QuickHost* host, IDisplay& display, QSize size, ScreenMode mode) {
    // Read before the display changes and written back after the last wait, so a time scale set in
    // between does not last. Without a host the routine ends right after Apply and never waits.
    const double timeScale = host ? host->time().timeScale() : 1;
    display.Apply(size, mode);
    if (!host) co_return;
    co_await WaitForFrames(3);  // two frames: the first ask does not wait
    // The elements are collected after the wait, from the tree as it then stands. The list holds
    // plain pointers, so a DoLayout must not destroy an element that is still to come.
    for (ICustomLayoutElement* e : FindCustomLayoutElements(host->container())) e->DoLayout();
    co_await WaitForFrames(3);
    host->time().setTimeScale(timeScale);
}

// ---- ResolutionManager ---------------------------------------------------------------------------

const std::vector<QSize>& ResolutionManager::FallbackSizes() {
    static const std::vector<QSize> sizes = {
        {5120, 2880}, {4096, 2304}, {4096, 2160}, {3840, 2400}, {3840, 2160}, {3360, 2100}, {3240, 2160},
        {3200, 2000}, {3200, 1800}, {3000, 2000}, {2880, 1800}, {2800, 1750}, {2736, 1824}, {2700, 1800},
        {2560, 1600}, {2560, 1440}, {2400, 1500}, {2280, 1520}, {2256, 1504}, {2160, 1440}, {2048, 1152},
        {1920, 1280}, {1920, 1200}, {1920, 1080}, {1862, 1048}, {1800, 1200}, {1768, 992},  {1680, 1050},
        {1600, 1200}, {1600, 1080}, {1600, 1024}, {1600, 1000}, {1600, 900},  {1440, 1080}, {1440, 960},
        {1440, 900},  {1400, 1050}, {1400, 875},  {1366, 768},  {1360, 768},  {1280, 1024}, {1280, 960},
        {1280, 900},  {1280, 854},  {1280, 800},  {1280, 768},  {1280, 720},  {1200, 900},  {1200, 800},
        {1200, 750},  {1176, 664},  {1152, 864},  {1152, 768},  {1093, 614},  {1024, 768},  {1024, 600},
        {1024, 576},  {960, 720},   {960, 640},   {854, 480},   {800, 600},   {800, 480},   {768, 576},
        {720, 480},   {640, 480},
    };
    return sizes;
}

// The display and preferences are kept by address and must outlive the manager. The host may be
// null: changes then run at once, without the scheduler or a layout pass.
ResolutionManager::ResolutionManager(IDisplay& display, IPlayerPrefs& prefs, QuickHost* host)
    : _display(&display), _prefs(&prefs), _host(host) {}

void ResolutionManager::Initialize() {
    const Resolution c = _display->CurrentResolution();
    const auto platform = _display->SupportedResolutions();
    std::vector<Resolution> list;
    auto hasSize = [&list](int w, int h) {
        return std::any_of(list.begin(), list.end(), [&](const Resolution& r) { return r.width == w && r.height == h; });
    };
    // Two passes keep one entry per size, preferring the current refresh rate. At 60, the modes
    // 1920x1080 at 144, 1920x1080 at 60 and 1280x720 at 144 leave 1920x1080 at 60 and 1280x720 at
    // 144.
    for (const Resolution& r : platform) {
        if (r.refreshRate == c.refreshRate && !hasSize(r.width, r.height)) list.push_back(r);
    }
    for (const Resolution& r : platform) {
        if (!hasSize(r.width, r.height)) list.push_back(r);
    }
    if (list.empty()) {
        for (const QSize& s : FallbackSizes()) list.push_back({s.width(), s.height(), c.refreshRate});
    }
    // A native size that is not listed yet joins with refresh rate 0, and the sort below moves it
    // into place.
    for (const QSize& s : _display->NativeSizes()) {
        if (!hasSize(s.width(), s.height())) list.push_back({s.width(), s.height(), 0});
    }
    // Platform modes run from small to large, the fallback sizes from large to small.
    // UpdateResolutionFromPrefs tells the two apart by comparing the widths at both ends, so the
    // directions must stay different.
    const bool ascending = !platform.empty();
    std::stable_sort(list.begin(), list.end(), [ascending](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return ascending ? a.width < b.width : a.width > b.width;
        return ascending ? a.height < b.height : a.height > b.height;
    });
    _supportedResolutions = std::move(list);
    _lastFrameFullscreen = _display->FullScreen();
    // Once Tick has run, the remembered size is kept: SetScreenMode may call this in the middle of
    // a switch and still needs the size from before it.
    if (!_ticked) _lastFrameResolution = c;
}

Resolution ResolutionManager::ChooseWindowSize(Resolution chosen) const {
    if (_supportedResolutions.empty()) return chosen;
    const int tw = static_cast<int>(std::lround(chosen.width * kWindowShare));
    const int th = static_cast<int>(std::lround(chosen.height * kWindowShare));
    const Resolution c = _display->CurrentResolution();
    // The shape to match is the current display's, not that of the chosen size.
    const double aspect = c.height > 0 ? double(c.width) / c.height : 1;
    // The largest size that fits and keeps the display's aspect, whichever way the list runs;
    // none: the smallest listed size (a window never larger than it must be).
    const Resolution* best = nullptr;
    const Resolution* smallest = nullptr;
    auto larger = [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    };
    for (const Resolution& r : _supportedResolutions) {
        if (!smallest || larger(*smallest, r)) smallest = &r;
        const bool fits = r.width <= tw && r.height <= th;
        // The tolerance admits near matches: 1366x768 is about 0.0009 away from 1920x1080 in
        // aspect, while 1280x800 is about 0.18 away. A zero height is ruled out before the
        // division.
        const bool matches = r.height > 0 && std::abs(double(r.width) / r.height - aspect) <= kAspectTolerance;
        if (fits && matches && (!best || larger(r, *best))) best = &r;
    }
    // The list is not empty here, so there is a smallest entry to fall back on.
    return best ? *best : *smallest;
}

// Starts from the size seen in the last frame, since after a switch the display may already report
// another. The chosen size is returned at once, even if the scheduled routine is still waiting for
// frames, so the controller can select it in its list.
Resolution ResolutionManager::SetScreenMode(ScreenMode mode) {
    if (_supportedResolutions.empty()) Initialize();
    Resolution chosen = _lastFrameResolution;
    if (mode == ScreenMode::Windowed) chosen = ChooseWindowSize(chosen);
    if (_host) _host->scheduler().Start(SetScreenResolutionAndMode(chosen, mode), "ResolutionManager.Apply");
    else RunRoutineImmediate(SetScreenResolutionAndMode(chosen, mode));
    return chosen;
}

Routine ResolutionManager::SetScreenResolutionAndMode(Resolution resolution, ScreenMode mode) {
    // The preferences are saved before the display is touched, so the choice is kept even if the
    // routine is stopped during its waits. The mode is stored as its enum number; renumbering
    // ScreenMode would change the meaning of stored values.
    _prefs->SetInt(SELECTED_SCREEN_MODE_PREF, static_cast<int>(mode));
    _prefs->SetString(SELECTED_RESOLUTION_PREF, ResolutionText::ToPref(resolution).toStdString());
    _prefs->SetInt(SELECTED_REFRESH_RATE_PREF, resolution.refreshRate);
    _prefs->Save();
    ++_applied;
    co_await SetScreenResolution(_host, *_display, QSize(resolution.width, resolution.height), mode);
}

void ResolutionManager::Tick() {
    const bool full = _display->FullScreen();
    if (full != _lastFrameFullscreen) SetScreenMode(full ? ScreenMode::FullScreenWindow : ScreenMode::Windowed);
    // Read again instead of reusing the value above, because SetScreenMode may have changed the
    // display; an outdated value would look like another switch in the next frame. The resolution
    // is also updated only now, so that SetScreenMode still saw the earlier one.
    _lastFrameFullscreen = _display->FullScreen();
    _lastFrameResolution = _display->CurrentResolution();
    _ticked = true;
}

// ---- DisplayResolutionController -----------------------------------------------------------------

DisplayResolutionController::DisplayResolutionController(ResolutionManager& manager, IPlayerPrefs& prefs,
                                                         IDisplay& display,
                                                         std::function<QString(const QString&)> localise,
                                                         bool hasModeList, bool inEditor)
    : _manager(&manager), _prefs(&prefs), _display(&display), _hasModeList(hasModeList) {
    for (const Resolution& r : _manager->GetSupportedResolutions()) _resolutionOptions << ResolutionText::ToOption(r);
    if (_hasModeList) {
        for (ScreenMode m : _manager->GetSupportedScreenModes()) {
            // For example "settings_FullScreenMode_Windowed"; without a localise function the key
            // itself is the option text.
            const QString key = QStringLiteral("settings_FullScreenMode_") + ScreenModeName(m);
            _modeOptions << (localise ? localise(key) : key);
        }
    }
    UpdateResolutionFromPrefs();
    // With no stored mode, the display's present state decides. A mode that is not in the
    // supported list selects entry 0 below.
    const int stored = _prefs->HasKey(ResolutionManager::SELECTED_SCREEN_MODE_PREF)
                           ? _prefs->GetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF)
                           : static_cast<int>(_display->FullScreen() ? ScreenMode::FullScreenWindow : ScreenMode::Windowed);
    _windowed = stored == static_cast<int>(ScreenMode::Windowed);
    if (_hasModeList) {
        const auto modes = _manager->GetSupportedScreenModes();
        const auto it = std::find(modes.begin(), modes.end(), static_cast<ScreenMode>(stored));
        _modeIndex = it == modes.end() ? 0 : static_cast<int>(it - modes.begin());
    }
    _interactable = !inEditor;
    _lastFrameFullscreen = _display->FullScreen();
    _settingUp = false;
}

void DisplayResolutionController::UpdateResolutionFromPrefs() {
    const auto& list = _manager->GetSupportedResolutions();
    if (list.empty()) return;
    std::optional<QSize> wanted;
    if (_prefs->HasKey(ResolutionManager::SELECTED_RESOLUTION_PREF)) {
        const QString text = QString::fromStdString(_prefs->GetString(ResolutionManager::SELECTED_RESOLUTION_PREF).value_or(""));
        wanted = ResolutionText::ParsePref(text);
        if (!wanted) {
            Log::Warning("The stored resolution \"" + text.toStdString() + "\" is not a size; the list keeps its choice");
            return;
        }
    } else {
        // Without a stored size, a list that starts wider than it ends is the fallback one, and
        // the display's current size is wanted. Otherwise the last entry is taken, the largest:
        // 1280x720 up to 1920x1080 gives 1920x1080.
        const Resolution c = list.front().width > list.back().width ? _display->CurrentResolution() : list.back();
        wanted = QSize(c.width, c.height);
    }
    // A size that is not in the list leaves the index as it was.
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[i].width == wanted->width() && list[i].height == wanted->height()) {
            _resolutionIndex = i;
            return;
        }
    }
}

void DisplayResolutionController::SelectScreenResOption(int index) {
    // While the fields are being set from code, a selection reported back by the panel must not
    // apply the resolution again.
    if (_settingUp || !_interactable) return;
    const auto& list = _manager->GetSupportedResolutions();
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    _resolutionIndex = index;
    SetScreenRes(list[index]);
}

void DisplayResolutionController::SetScreenRes(const Resolution& resolution) {
    RunRoutineImmediate(_manager->SetScreenResolutionAndMode(
        resolution, _windowed ? ScreenMode::Windowed : ScreenMode::FullScreenWindow));
}

void DisplayResolutionController::SetWindowedToggle(bool on) {
    if (_settingUp || !_interactable) return;
    _windowed = on;
    SelectFullScreenModeOption();
}

void DisplayResolutionController::SelectModeOption(int index) {
    if (_settingUp || !_interactable) return;
    const auto modes = _manager->GetSupportedScreenModes();
    if (index < 0 || index >= static_cast<int>(modes.size())) return;
    // This index lasts only until SetFullScreenMode, which replaces it with that of the toggle's
    // mode: choosing Windowed with the toggle off still applies FullScreenWindow.
    _modeIndex = index;
    // The toggle decides, as the panel shows both.
    SelectFullScreenModeOption();
}

void DisplayResolutionController::SelectFullScreenModeOption() {
    SetFullScreenMode(_windowed ? ScreenMode::Windowed : ScreenMode::FullScreenWindow);
}

void DisplayResolutionController::SetFullScreenMode(ScreenMode mode) {
    _settingUp = true;
    _windowed = mode == ScreenMode::Windowed;
    if (_hasModeList) {
        const auto modes = _manager->GetSupportedScreenModes();
        const auto it = std::find(modes.begin(), modes.end(), mode);
        _modeIndex = it == modes.end() ? 0 : static_cast<int>(it - modes.begin());
    }
    // For a window the manager may pick a smaller size than the present one, so the selected
    // option is looked up from the size it returns. A size without an option selects entry 0.
    const Resolution chosen = _manager->SetScreenMode(mode);
    const int i = static_cast<int>(_resolutionOptions.indexOf(ResolutionText::ToOption(chosen)));
    _resolutionIndex = i < 0 ? 0 : i;
    _settingUp = false;
}

void DisplayResolutionController::Tick() {
    const bool full = _display->FullScreen();
    const ScreenMode current = full ? ScreenMode::FullScreenWindow : ScreenMode::Windowed;
    if (_hasModeList) {
        const auto modes = _manager->GetSupportedScreenModes();
        // The index is used unchecked, so a controller with a mode list needs at least one
        // supported mode.
        if (modes[_modeIndex] != current) {
            _settingUp = true;
            const auto it = std::find(modes.begin(), modes.end(), current);
            _modeIndex = it == modes.end() ? 0 : static_cast<int>(it - modes.begin());
            _windowed = current != ScreenMode::FullScreenWindow;
            _settingUp = false;
        }
    }
    if (full != _lastFrameFullscreen) {
        _settingUp = true;
        // The count drops in this same call, so 3 becomes 2 now, 1 in the next Tick and 0 in the
        // one after, when the preferences are read. This gives the manager time to store the new
        // mode and size; until then the setters ignore input. Another switch during the wait
        // starts the count again.
        _refreshIn = 3;
    }
    _lastFrameFullscreen = full;
    if (_refreshIn > 0 && --_refreshIn == 0) {
        UpdateResolutionFromPrefs();
        _windowed = _prefs->GetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF) == static_cast<int>(ScreenMode::Windowed);
        _settingUp = false;
        _refreshIn = -1;
    }
}

}  // namespace kt
