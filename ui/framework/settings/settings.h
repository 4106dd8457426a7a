#pragma once
// What the settings panels share: the operations behind their controls (volumes, performance
// mode, language, game speed, pausing when the window loses the focus), the controls that each
// own one stored setting (game speed, particles, performance), the scaler that fits a dialog
// panel to the screen, and a progress routine for hand-made transitions.
//
// The toggles show the stored value when their panel starts and store the widget's value when
// the panel commits; the performance slider applies each change at once (and again on commit).

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <vector>

#include "engine/routine.h"
#include "foundation/localisation.h"
#include "ui/framework/layout/resolution.h"

namespace kt {

class FrameRateService;
class IAudioService;
class ILocalisationService;
class IPlayerPrefs;
class Time;

// The operations of a settings panel. The services are the host's; any may be null where a
// panel has no control for it.
class SettingsUI : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString languageName READ LanguageName NOTIFY languageChanged)
    Q_PROPERTY(int selectedLanguageIndex READ SelectedLanguageIndex NOTIFY languageChanged)
public:
    struct Services {
        IAudioService* audio = nullptr;
        FrameRateService* fps = nullptr;
        ILocalisationService* localisation = nullptr;
        IPlayerPrefs* prefs = nullptr;
    };
    explicit SettingsUI(QQuickItem* parent = nullptr) : QQuickItem(parent) {}
    void SetServices(Services services) { _services = services; }

    // Called by the dialog that hosts the panel when it opens.
    Q_INVOKABLE virtual void Init();
    Q_INVOKABLE virtual void OnPointerUp() { emit pointerUp(); }
    Q_INVOKABLE void ChangeMusicVolume(double value);
    Q_INVOKABLE void ChangeSFXVolume(double value);
    // 0 battery saving, 1 balanced, 2 high performance; others are refused (logged).
    Q_INVOKABLE void ChangePerformanceMode(int performanceMode);
    Q_INVOKABLE void ChangeLanguageRight();
    Q_INVOKABLE void ChangeLanguageLeft();
    void ChangeLanguage();
    Q_INVOKABLE void ToggleGameSpeed(bool fastModeEnabled);

    int SelectedLanguageIndex() const { return _selectedLanguageIndex; }
    QString LanguageName() const;

signals:
    void languageChanged();
    void pointerUp();

protected:
    Services _services;
    int _selectedLanguageIndex = -1;
};

class DesktopSettingsUI : public SettingsUI {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* focusLossToggle MEMBER _focusLossToggle)
public:
    static constexpr const char* PREFS_KEY_FOCUS_PAUSE = "pause_when_out_of_focus";
    using SettingsUI::SettingsUI;
    // Shows the stored focus-pause choice (it does not look at the language).
    Q_INVOKABLE void Init() override;
    // Stores the toggle's state.
    Q_INVOKABLE void SelectOutOfFocusOption();

private:
    QPointer<QQuickItem> _focusLossToggle;
};

// The contract of the controls that own one setting.
class ICommittable {
public:
    virtual ~ICommittable() = default;
    virtual void Commit() = 0;
};

// A toggle bound to one stored boolean ("checked" of the widget).
class PrefsToggleController : public QObject, public ICommittable {
    Q_OBJECT
public:
    PrefsToggleController(IPlayerPrefs& prefs, QQuickItem* toggle, std::string key, bool defaultValue,
                          QObject* parent = nullptr);
    // Shows the stored value.
    void Start();
    Q_INVOKABLE void Commit() override;

private:
    IPlayerPrefs* _prefs;
    QPointer<QQuickItem> _toggle;
    std::string _key;
    bool _default;
};

// Fast mode: gameplay animations at double speed; off unless stored.
class FastModeController final : public PrefsToggleController {
    Q_OBJECT
public:
    FastModeController(IPlayerPrefs& prefs, QQuickItem* gameSpeedToggle, QObject* parent = nullptr);
};

class ParticlesController final : public PrefsToggleController {
    Q_OBJECT
public:
    static constexpr const char* PARTICLES_ENABLED_KEY = "enable_particles";
    ParticlesController(IPlayerPrefs& prefs, QQuickItem* particlesToggle, QObject* parent = nullptr);
};

// The frame-rate profile slider ("value", "from", "to" of the widget).
class PerformanceModeController final : public QObject, public ICommittable {
    Q_OBJECT
public:
    PerformanceModeController(FrameRateService& fps, QQuickItem* slider, QObject* parent = nullptr);
    void Start();
    Q_INVOKABLE void OnPerformanceSliderChanged();
    void ChangePerformanceMode(int mode);
    Q_INVOKABLE void SetPerformanceProfileHighPerformance();
    Q_INVOKABLE void SetPerformanceProfileBatterySaver();
    Q_INVOKABLE void Commit() override;

private:
    FrameRateService* _fps;
    QPointer<QQuickItem> _slider;
};

// Caps a dialog panel's size and shrinks its contents uniformly until they fit its width (never
// enlarging them). -1: no limit. The minimum width applies on desktop players only.
class DialogScaler : public QObject, public ICustomLayoutElement {
    Q_OBJECT
public:
    DialogScaler(QQuickItem* parentContainer, std::vector<QQuickItem*> childContainers, bool desktop,
                 QObject* parent = nullptr);
    double minWidth = -1, maxWidth = -1, maxHeight = -1, padding = 0;
    void DoLayout() override;

private:
    QPointer<QQuickItem> _parentContainer;
    std::vector<QPointer<QQuickItem>> _childContainers;
    bool _desktop;
};

namespace TransitionHelper {
// Calls `transition` with the progress 0..1 once per frame over `totalTime` seconds of scaled
// time, then with exactly 1, then `callback`. A time of 0 or less finishes at once.
Routine Transition(const Time& time, double totalTime, std::function<void(double)> transition,
                   std::function<void()> callback = {});
}

}  // namespace kt
