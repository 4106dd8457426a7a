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

class QQuickWindow;

namespace kt {

class InputSystem;
class FrameDriver;

struct VirtualCursorSettings {
    // Screen widths per second at full stick deflection.
    double speed = 0.6;
    // Stick deflection below which the cursor does not move.
    double deadZone = 0.15;
    QString moveXAction = QStringLiteral("UICursorX");
    QString moveYAction = QStringLiteral("UICursorY");
    QString pressAction = QStringLiteral("UISubmit");
};

class VirtualCursorModule : public QObject {
    Q_OBJECT
    Q_PROPERTY(QPointF position READ Position NOTIFY positionChanged)
    Q_PROPERTY(bool shown READ Shown NOTIFY shownChanged)
public:
    // Where the cursor rests when nothing drives it: outside every window.
    static QPointF RestingPosition() { return {-10000.0, -10000.0}; }

    // Reads `input` once per frame (the frame driver's Update phase) and drives `window`.
    VirtualCursorModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window,
                        VirtualCursorSettings settings = {}, QObject* parent = nullptr);
    ~VirtualCursorModule() override;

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

private:
    void Update();
    InputSystem* _input;
    FrameDriver* _frames;
    QPointer<QQuickWindow> _window;
    VirtualCursorSettings _settings;
    int _hook = 0;
    bool _enabled = true;
    bool _shown = false;
    bool _held = false;
    QPointF _position = RestingPosition();
};

}  // namespace kt
