#pragma once
// The virtual cursor: a pointer a gamepad stick moves over the screen, for screens built for a
// mouse. It sends synthetic pointer events to the window, so the controls under it see ordinary
// presses; its input can be switched off (the curtains do while a scene changes).
//
// Where it rests when no pad drives it matters on phones: (0, 0) of a portrait screen lies over
// the bottom-left controls, so an idle cursor is parked outside the window and hovers nothing.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include "ui/framework/input_modules.h"

class QQuickWindow;

namespace kt {

class InputSystem;
class FrameDriver;
class IPlayerPrefs;
class NavigationInputModule;

struct VirtualCursorSettings {
    // Screen widths per second at full stick deflection.
    double speed = 0.6;
    // Stick deflection below which the cursor does not move.
    double deadZone = 0.15;
    QString moveXAction = QStringLiteral("UICursorX");
    QString moveYAction = QStringLiteral("UICursorY");
    QString pressAction = QStringLiteral("UISubmit");
};

// The UI's players: this system has one, the main player (id 0), whom every keyboard, mouse and
// pad drives; its pointer is the cursor below.
struct VirtualPointer {
    int playerId = 0;
    bool enabled = true;
    double speed = 1.25;  // times the settings' speed
};

class VirtualCursorModule : public FrameInputModule {
    Q_OBJECT
    Q_PROPERTY(QPointF position READ Position NOTIFY positionChanged)
    Q_PROPERTY(bool shown READ Shown NOTIFY shownChanged)
public:
    // Where the cursor rests when nothing drives it: outside every window.
    static QPointF RestingPosition() { return {-10000.0, -10000.0}; }

    // Reads `input` once per frame (the frame driver's Update phase) and drives `window`.
    VirtualCursorModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window,
                        VirtualCursorSettings settings = {}, QObject* parent = nullptr);

    static constexpr const char* kPointerSpeedPrefKey = "pointer_speed";
    static constexpr double kDefaultPointerSpeed = 1.25;
    static constexpr int kMainPlayerId = 0;

    // The pointers' speed from "pointer_speed"; on the first run the default is stored there
    // and the preferences saved.
    void InitPlayerPointers(IPlayerPrefs& prefs);
    // The pointer of player `playerIndex`, or null (logged by the queries below).
    VirtualPointer* GetMouseForPlayer(int playerIndex);
    // (0, 0) with a warning for a player without a pointer.
    QPointF GetPointerScreenPosition(int playerIndex);
    double GetPointerSpeed(int playerIndex);
    // Stores a changed speed in "pointer_speed" without saving (the settings panel saves).
    void SetPointerSpeed(int playerIndex, double speed);
    // A pad is connected to the main player.
    bool ControllerConnected() const;
    // The last input came from a pad (not a touch).
    bool ControllerInputActive() const { return _controllerActive; }
    void SetControllerInputState(bool isController);

    // The module that moves the selection: switched with the cursor's input.
    void SetNavigationModule(NavigationInputModule* navigation);
    // Only the selection's moves and submits on or off (the cursor keeps going).
    void ToggleUINavigationEvents(bool enabled);
    // The cursor and the navigation both (the curtains switch them off while a scene changes).
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return _enabled; }
    // Shows the cursor at the middle of the window (a pad took over) or parks it (a touch or
    // the mouse took over).
    void Activate();
    void Park();
    QPointF Position() const { return _position; }
    bool Shown() const { return _shown; }

signals:
    void positionChanged();
    void shownChanged();
    void pressed(QPointF at);
    // Pad input after a touch; the screens put the selection back on their menus.
    void controllerInputActive();

private:
    void Update() override;
    VirtualCursorSettings _settings;
    bool _enabled = true;
    bool _shown = false;
    bool _held = false;
    QPointF _position = RestingPosition();
    VirtualPointer _pointer;
    IPlayerPrefs* _prefs = nullptr;
    QPointer<NavigationInputModule> _navigation;
    bool _controllerActive = true;
};

}  // namespace kt
