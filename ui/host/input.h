#pragma once
// Input: named actions over the keyboard, the mouse, touch and gamepads.
//
// The screens never ask for a key: they ask for an action by name ("UICancel", "UIScrollY"),
// and a bindings file (JSON, shipped in a bundle) says which keys, mouse buttons and gamepad
// controls drive it:
//
//   {"actions": [
//     {"name": "UICancel",  "bindings": ["key:Escape", "pad:b"]},
//     {"name": "UIScrollY", "type": "axis", "bindings": ["pad:lefty", "key:Up:1", "key:Down:-1"]}
//   ]}
//
// A binding is "key:<Qt key name>", "mouse:left|right|middle", "pad:<SDL button or axis name>"
// with an optional scale (an axis's direction; a stick bound to a button counts as pressed past
// half way in the scale's direction). Any connected gamepad drives a "pad:" binding.
//
// The state of an action is read once per frame (BeginFrame, the frame driver's Input phase):
// held, just pressed, just released (a press and release between two frames still counts as
// both), and an axis value in -1..1. Keyboard, mouse and touch arrive as Qt events on the
// watched window; gamepads are polled through a gamepad source (SDL2's game-controller API, or
// a fake in tests), which also reports connections and disconnections.
//
// SendPointer sends synthetic mouse events to a window, for a virtual cursor driven by a stick.

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class QKeyEvent;
class QQuickWindow;
class QWindow;

namespace kt {

struct GamepadState {
    int id = 0;  // stable while the pad stays connected
    QString name;
    uint32_t buttons = 0;           // bit per SDL game-controller button
    std::array<float, 6> axes{};    // SDL's axis order: sticks -1..1, triggers 0..1
};

class IGamepadSource {
public:
    virtual ~IGamepadSource() = default;
    // The pads connected now, with their state.
    virtual std::vector<GamepadState> Poll() = 0;
};

// Gamepads through SDL2's game-controller API. Without a usable SDL (no subsystem) it reports
// no pads (logged once).
class SdlGamepadSource final : public IGamepadSource {
public:
    SdlGamepadSource();
    ~SdlGamepadSource() override;
    std::vector<GamepadState> Poll() override;

private:
    struct Pad;
    bool _ready = false;
    std::vector<std::unique_ptr<Pad>> _pads;
};

// Pads a test sets by hand.
class FakeGamepadSource final : public IGamepadSource {
public:
    std::vector<GamepadState> pads;
    std::vector<GamepadState> Poll() override { return pads; }
    // Convenience for tests: presses or releases a named button ("a", "dpright") on pad `id`,
    // connecting the pad first if needed.
    void SetButton(int id, const QString& button, bool down);
    void SetAxis(int id, const QString& axis, float value);

private:
    GamepadState& Pad(int id);
};

enum class PointerPhase { Press, Move, Release };

class InputSystem : public QObject {
    Q_OBJECT
public:
    explicit InputSystem(QObject* parent = nullptr);
    ~InputSystem() override;

    // Replaces the bindings. False, with the reason in `error`, for malformed JSON, an unknown
    // key, button or axis name; the previous bindings then stay.
    bool LoadBindings(const QByteArray& json, QString* error = nullptr);
    bool LoadBindingsFile(const QString& path, QString* error = nullptr);
    bool HasAction(const QString& name) const { return _index.contains(name); }

    void SetGamepadSource(std::unique_ptr<IGamepadSource> source);
    IGamepadSource* GamepadSource() const { return _gamepads.get(); }
    // Takes keyboard, mouse and touch events from `window` (they still reach the items).
    void Watch(QWindow* window);
    // On: a key bound to an action is the action's alone and no longer reaches the focused item
    // (so a focused button is not pressed once by its own key handling and again by the action),
    // except while the focus is on a text input, which needs every key. Off by default.
    void SetBoundKeysToActionsOnly(bool on) { _boundKeysToActionsOnly = on; }
    bool BoundKeysToActionsOnly() const { return _boundKeysToActionsOnly; }

    // Reads this frame's state of every action.
    void BeginFrame();

    bool GetButton(const QString& action) const;
    bool GetButtonDown(const QString& action) const;
    bool GetButtonUp(const QString& action) const;
    // The action was let go this frame, but only by keys pressed while the focus was on a text
    // input: keys typed into a field (Escape leaving the chat's line, Return sending it), which
    // a screen behind the field leaves alone.
    bool ReleasedFromText(const QString& action) const;
    double GetAxis(const QString& action) const;
    // A finger on the screen or the primary mouse button held.
    bool PointerHeld() const { return _touches > 0 || (_mouseHeld & 1u) != 0; }
    int TouchCount() const { return _touches; }
    // The last input came from a gamepad.
    bool ControllerActive() const { return _controllerActive; }
    std::vector<int> ConnectedGamepads() const;
    // The stick or trigger value of `action` on each connected pad (in ConnectedGamepads order),
    // from that pad's axis bindings alone: one player's share of an axis.
    std::vector<double> GetPadAxes(const QString& action) const;

    // A synthetic mouse event at `pos` (window coordinates) with the primary button.
    void SendPointer(QQuickWindow* window, PointerPhase phase, QPointF pos);

signals:
    void gamepadConnected(int id, const QString& name);
    void gamepadDisconnected(int id);
    // Gamepad input after input from elsewhere (or the first gamepad input).
    void controllerInputActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Source { Key, Mouse, PadButton, PadAxis };
    struct Binding {
        Source source;
        int code;
        double scale;
    };
    struct Action {
        QString name;
        bool axis = false;
        std::vector<Binding> bindings;
        bool held = false, down = false, up = false, upFromText = false;
        double value = 0;
    };
    struct Edges {
        bool down = false, up = false;
    };
    Edges KeyEdges(int key) const;
    bool BindingHeld(const Binding& b, bool& down, bool& up) const;
    double BindingValue(const Binding& b) const;
    void ReleaseEverything();
    void SetControllerActive(bool active);

    std::vector<Action> _actions;
    QHash<QString, int> _index;
    std::unique_ptr<IGamepadSource> _gamepads;
    QPointer<QWindow> _window;

    std::set<int> _keysHeld, _keysDown, _keysUp;  // Qt key codes; edges since the last frame
    std::set<int> _textKeys;                      // held keys pressed while the focus took text
    uint32_t _mouseHeld = 0, _mouseDown = 0, _mouseUp = 0;
    int _touches = 0;
    std::vector<GamepadState> _pads, _previousPads;
    bool _controllerActive = false;
    uint32_t _virtualButtons = 0;
    bool _boundKeysToActionsOnly = false;
    bool KeyIsBound(int key) const;
    bool FocusTakesText() const;
    // Backspace, Delete, the caret keys along a line and any key that types a character.
    static bool EditsText(const QKeyEvent& e);
};

}  // namespace kt
