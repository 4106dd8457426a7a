/*
 * Carries values between the settings widgets and the services that hold them. SettingsUI passes
 * each change straight to a service and skips the work when that service is null; it also tracks
 * the chosen language as an index into the supported list. The controllers read their setting into
 * a widget in Start and take the widget's value back in Commit, through its dynamic properties.
 * DialogScaler and Transition stand apart: one fits a panel and its contents, the other reports
 * progress frame by frame.
 */
#include "ui/framework/settings/settings.h"

#include <cmath>
#include <stdexcept>

#include "engine/log.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/time.h"
#include "foundation/audio_service.h"
#include "foundation/global_settings.h"
#include "foundation/localisation_service.h"
#include "foundation/player_prefs.h"

namespace kt {

// ---- SettingsUI ----------------------------------------------------------------------------------

void SettingsUI::Init() {
    // -1 means that the current language is not in the list, or that there is no localisation
    // service.
    _selectedLanguageIndex = -1;
    if (_services.localisation) {
        const auto languages = _services.localisation->GetSupportedLanguages();
        const auto current = _services.localisation->CurrentLanguage();
        for (int i = 0; i < static_cast<int>(languages.size()); ++i) {
            if (languages[i] == current) _selectedLanguageIndex = i;
        }
    }
    // Sent even when nothing was found, so that QML bindings read the name and index again.
    emit languageChanged();
}

void SettingsUI::ChangeMusicVolume(double value) {
    if (_services.audio) _services.audio->SetMusicVolume(static_cast<float>(value));
}

void SettingsUI::ChangeSFXVolume(double value) {
    if (_services.audio) _services.audio->SetSFXVolume(static_cast<float>(value));
}

void SettingsUI::ChangePerformanceMode(int performanceMode) {
    if (!_services.fps) return;
    // A refused mode arrives as an exception. It is caught here because Qt does not support
    // exceptions passing through its signal and event code.
    try {
        _services.fps->setPerformanceMode(performanceMode);
    } catch (const std::out_of_range& e) {
        Log::Error(e.what());
    }
}

void SettingsUI::ChangeLanguageRight() {
    if (!_services.localisation) return;
    const int n = static_cast<int>(_services.localisation->GetSupportedLanguages().size());
    if (n == 0) return;
    // With three languages, index 2 becomes 3 and wraps to 0. The unset index -1 becomes 0, the
    // first language.
    if (++_selectedLanguageIndex >= n) _selectedLanguageIndex = 0;
    ChangeLanguage();
}

void SettingsUI::ChangeLanguageLeft() {
    if (!_services.localisation) return;
    const int n = static_cast<int>(_services.localisation->GetSupportedLanguages().size());
    if (n == 0) return;
    // With three languages, index 0 becomes -1 and wraps to 2. The unset index -1 becomes -2 and
    // also lands on the last language.
    if (--_selectedLanguageIndex < 0) _selectedLanguageIndex = n - 1;
    ChangeLanguage();
}

// The list is fetched anew, so the index is checked against its present size before use. The
// signal follows SetLanguage, so listeners that react to it find the new language already set.
void SettingsUI::ChangeLanguage() {
    if (!_services.localisation) return;
    const auto languages = _services.localisation->GetSupportedLanguages();
    if (_selectedLanguageIndex < 0 || _selectedLanguageIndex >= static_cast<int>(languages.size())) return;
    _services.localisation->SetLanguage(languages[_selectedLanguageIndex]);
    emit languageChanged();
}

// Empty when there is no service, no valid index, or no name for the language.
QString SettingsUI::LanguageName() const {
    if (!_services.localisation) return {};
    const auto languages = _services.localisation->GetSupportedLanguages();
    if (_selectedLanguageIndex < 0 || _selectedLanguageIndex >= static_cast<int>(languages.size())) return {};
    return QString::fromStdString(LanguageExtensions::Name(languages[_selectedLanguageIndex]).value_or(""));
}

void SettingsUI::ToggleGameSpeed(bool fastModeEnabled) {
    if (!_services.prefs) return;
    _services.prefs->SetInt(TamberTechGlobalPrefsKeys::EnableFastMode, fastModeEnabled ? 1 : 0);
    _services.prefs->Save();
}

void DesktopSettingsUI::Init() {
    if (_focusLossToggle && _services.prefs)
        _focusLossToggle->setProperty("checked", _services.prefs->GetBool(PREFS_KEY_FOCUS_PAUSE, false));
}

void DesktopSettingsUI::SelectOutOfFocusOption() {
    if (!_focusLossToggle || !_services.prefs) return;
    _services.prefs->SetBool(PREFS_KEY_FOCUS_PAUSE, _focusLossToggle->property("checked").toBool());
    _services.prefs->Save();
}

// ---- controls ------------------------------------------------------------------------------------

PrefsToggleController::PrefsToggleController(IPlayerPrefs& prefs, QQuickItem* toggle, std::string key,
                                             bool defaultValue, QObject* parent)
    : QObject(parent), _prefs(&prefs), _toggle(toggle), _key(std::move(key)), _default(defaultValue) {}

void PrefsToggleController::Start() {
    if (_toggle) _toggle->setProperty("checked", _prefs->GetBool(_key, _default));
}

void PrefsToggleController::Commit() {
    // Without the widget there is no state to read, so the stored value stays as it was.
    if (!_toggle) return;
    _prefs->SetBool(_key, _toggle->property("checked").toBool());
    _prefs->Save();
}

FastModeController::FastModeController(IPlayerPrefs& prefs, QQuickItem* toggle, QObject* parent)
    : PrefsToggleController(prefs, toggle, TamberTechGlobalPrefsKeys::EnableFastMode, false, parent) {}

ParticlesController::ParticlesController(IPlayerPrefs& prefs, QQuickItem* toggle, QObject* parent)
    : PrefsToggleController(prefs, toggle, PARTICLES_ENABLED_KEY, true, parent) {}

PerformanceModeController::PerformanceModeController(FrameRateService& fps, QQuickItem* slider, QObject* parent)
    : QObject(parent), _fps(&fps), _slider(slider) {}

void PerformanceModeController::Start() {
    if (_slider) _slider->setProperty("value", _fps->performanceMode());
}

void PerformanceModeController::OnPerformanceSliderChanged() {
    // The cast drops the fraction: a slider at 1.9 selects mode 1.
    if (_slider) ChangePerformanceMode(static_cast<int>(_slider->property("value").toDouble()));
}

void PerformanceModeController::ChangePerformanceMode(int mode) {
    try {
        _fps->setPerformanceMode(mode);
    } catch (const std::out_of_range& e) {
        Log::Error(e.what());
    }
}

// Moves only the widget. The mode itself changes when OnPerformanceSliderChanged runs, either from
// the slider's change handler or through Commit. This relies on the slider's upper end being the
// high-performance mode, and its lower end the battery-saving one.
void PerformanceModeController::SetPerformanceProfileHighPerformance() {
    if (_slider) _slider->setProperty("value", _slider->property("to"));
}

void PerformanceModeController::SetPerformanceProfileBatterySaver() {
    if (_slider) _slider->setProperty("value", _slider->property("from"));
}

void PerformanceModeController::Commit() { OnPerformanceSliderChanged(); }

// ---- DialogScaler --------------------------------------------------------------------------------

DialogScaler::DialogScaler(QQuickItem* parentContainer, std::vector<QQuickItem*> childContainers, bool desktop,
                           QObject* parent)
    : QObject(parent), _parentContainer(parentContainer), _desktop(desktop) {
    for (QQuickItem* c : childContainers) _childContainers.emplace_back(c);
}

void DialogScaler::DoLayout() {
    // Scales are reset first because the loop below writes a scale only for contents that are too
    // wide; one that fits again after the panel grew would otherwise stay shrunk.
    for (auto& c : _childContainers) {
        if (c) c->setScale(1);
    }
    if (!_parentContainer) return;
    QQuickItem* p = _parentContainer;
    if (maxWidth != -1 && p->width() > maxWidth) p->setWidth(maxWidth);
    // Runs after the maximum, so on desktop the minimum wins if the two limits conflict.
    if (_desktop && minWidth != -1 && p->width() < minWidth) p->setWidth(minWidth);
    if (maxHeight != -1 && p->height() > maxHeight) p->setHeight(maxHeight);
    for (auto& c : _childContainers) {
        // The width is the divisor below, so contents not yet sized are left at scale 1.
        if (!c || c->width() <= 0) continue;
        const double available = p->width() - padding;
        // A panel 600 wide with padding 40 leaves 560, so contents 700 wide get scale 0.8. Setting
        // the scale leaves width() unchanged, so repeated layouts do not add up.
        if (available < c->width()) c->setScale(available / c->width());
    }
}

// ---- TransitionHelper ----------------------------------------------------------------------------

Routine TransitionHelper::Transition(const Time& time, double totalTime, std::function<void(double)> transition,
                                     std::function<void()> callback) {
    // The routine keeps `time` by reference across its suspensions, so that object must outlive
    // it. The two functions are taken by value and live in the coroutine's own frame.
    const double start = time.time();
    if (totalTime > 0) {
        // Starting at 2.0 with a total of 0.5, a frame at 2.25 reports 0.5 and a frame at 2.6
        // leaves the loop.
        while (time.time() <= start + totalTime) {
            transition(std::clamp((time.time() - start) / totalTime, 0.0, 1.0));
            co_await NextFrame{};
        }
    }
    // Frames seldom land exactly on the end, so this call guarantees the finished state before the
    // callback runs. It is also the only progress call when the total is 0 or less.
    transition(1);
    if (callback) callback();
}

}  // namespace kt
