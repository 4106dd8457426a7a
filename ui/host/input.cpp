/*
 * Gathers keys, mouse, touches and gamepads into named actions that the rest of the program asks
 * about by name. LoadBindings builds the actions from JSON; between frames the event filter on the
 * watched window collects held keys and buttons and their press and release edges, while gamepads
 * are polled. BeginFrame combines both into each action's state and then clears the edges, so it
 * must run once per frame before the actions are queried. The getters return that stored result,
 * which stays the same until the next BeginFrame. Keys that belong to a focused text field are
 * kept apart along the way.
 */
#include "ui/host/input.h"

#include <QCoreApplication>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace kt {

namespace {
// Sticks rest a little off centre; below this they count as centred.
constexpr double kDeadZone = 0.2;
// A stick or trigger bound to a button presses it past half way.
constexpr double kPressPoint = 0.5;

// Gives the mask bit that the button bindings use too. Other buttons give 0, which leaves every
// mask unchanged.
uint32_t MouseBit(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return 1u;
        case Qt::RightButton: return 2u;
        case Qt::MiddleButton: return 4u;
        default: return 0u;
    }
}

// Values past the dead zone are not rescaled: 0.19 becomes 0, while 0.2 stays 0.2.
double Dead(double v) { return std::fabs(v) < kDeadZone ? 0.0 : v; }

// The result points into the given vector, so it is good only until that vector changes; null
// means the pad is not in it.
const GamepadState* FindPad(const std::vector<GamepadState>& pads, int id) {
    for (const auto& p : pads) {
        if (p.id == id) return &p;
    }
    return nullptr;
}
}  // namespace

// --- gamepad sources ---------------------------------------------------------------------------

struct SdlGamepadSource::Pad {
    SDL_GameController* controller = nullptr;
    // SDL's instance id, which stays with the pad while it is connected, unlike the device index,
    // which can shift as others come and go.
    int id = 0;
    QString name;
};

SdlGamepadSource::SdlGamepadSource() {
    // No events are queued for pads: their state is read directly each frame. Starting SDL's
    // events would also take SIGINT and SIGTERM from the program, unless told not to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // On failure _ready stays false: Poll then returns no pads and the destructor does not quit a
    // subsystem that was never started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads are off: ") + SDL_GetError());
        return;
    }
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    _ready = true;
}

SdlGamepadSource::~SdlGamepadSource() {
    // Controllers must be closed while their subsystem is still running.
    for (auto& p : _pads) SDL_GameControllerClose(p->controller);
    _pads.clear();
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Refreshes SDL's state, drops unplugged pads, opens new ones, then takes a snapshot of each open
// pad. The pads are returned in the order they were opened.
std::vector<GamepadState> SdlGamepadSource::Poll() {
    std::vector<GamepadState> out;
    if (!_ready) return out;
    SDL_GameControllerUpdate();  // also notices pads plugged in or out
    std::erase_if(_pads, [](const std::unique_ptr<Pad>& p) {
        if (SDL_GameControllerGetAttached(p->controller)) return false;
        // The controller is a raw SDL handle, so dropping the Pad alone would leave it open.
        SDL_GameControllerClose(p->controller);
        return true;
    });
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The loop index is only a position in the current device list; matching by instance id
        // keeps a pad from being opened twice.
        const int id = SDL_JoystickGetDeviceInstanceID(i);
        const bool open = std::any_of(_pads.begin(), _pads.end(),
                                      [id](const std::unique_ptr<Pad>& p) { return p->id == id; });
        if (open) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            auto pad = std::make_unique<Pad>();
            pad->controller = c;
            pad->id = id;
            const char* name = SDL_GameControllerName(c);
            pad->name = QString::fromUtf8(name ? name : "gamepad");
            _pads.push_back(std::move(pad));
        }
    }
    for (const auto& p : _pads) {
        GamepadState s;
        s.id = p->id;
        s.name = p->name;
        // Each button takes the bit of its SDL number in a 32-bit mask, hence the second limit.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b) {
            if (SDL_GameControllerGetButton(p->controller, static_cast<SDL_GameControllerButton>(b))) {
                s.buttons |= 1u << b;
            }
        }
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX && a < 6; ++a) {
            // SDL's range is -32768 to 32767, so full deflection one way is exactly 1.0 and the
            // other a hair below -1.0; action values are clamped later.
            s.axes[a] = static_cast<float>(
                SDL_GameControllerGetAxis(p->controller, static_cast<SDL_GameControllerAxis>(a)) /
                32767.0);
        }
        out.push_back(s);
    }
    return out;
}

// Creates the pad on first use, which the next poll comparison sees as a pad being connected. The
// reference can be invalidated when a later call adds another pad.
GamepadState& FakeGamepadSource::Pad(int id) {
    for (auto& p : pads) {
        if (p.id == id) return p;
    }
    pads.push_back({id, QStringLiteral("fake pad %1").arg(id), 0, {}});
    return pads.back();
}

void FakeGamepadSource::SetButton(int id, const QString& button, bool down) {
    const int b = SDL_GameControllerGetButtonFromString(button.toUtf8().constData());
    // Unknown names are ignored before Pad is called, so a misspelt button does not create a pad.
    if (b < 0) return;
    auto& pad = Pad(id);
    if (down) {
        pad.buttons |= 1u << b;
    } else {
        pad.buttons &= ~(1u << b);
    }
}

void FakeGamepadSource::SetAxis(int id, const QString& axis, float value) {
    const int a = SDL_GameControllerGetAxisFromString(axis.toUtf8().constData());
    if (a < 0 || a >= 6) return;
    Pad(id).axes[a] = value;
}

// --- bindings ----------------------------------------------------------------------------------

InputSystem::InputSystem(QObject* parent) : QObject(parent) {}

InputSystem::~InputSystem() {
    if (_window) _window->removeEventFilter(this);
}

// Each binding reads "device:control" with an optional ":scale", for example "key:Space",
// "mouse:left" or "pad:leftx:-1". The whole text is checked into local lists first, so when
// anything is refused the bindings already in use stay as they were.
bool InputSystem::LoadBindings(const QByteArray& json, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        Log::Error("Input bindings refused: " + why.toStdString());
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull()) return fail(parseError.errorString());
    if (!doc.isObject() || !doc.object().value("actions").isArray()) {
        return fail(QStringLiteral("expected an object with an \"actions\" list"));
    }
    std::vector<Action> actions;
    QHash<QString, int> index;
    for (const auto& value : doc.object().value("actions").toArray()) {
        const QJsonObject a = value.toObject();
        Action action;
        action.name = a.value("name").toString();
        // An entry that is not an object reads as an empty one and is refused here as well.
        if (action.name.isEmpty()) return fail(QStringLiteral("an action has no name"));
        if (index.contains(action.name)) return fail("action " + action.name + " is listed twice");
        const QString type = a.value("type").toString(QStringLiteral("button"));
        if (type != "button" && type != "axis") return fail("action " + action.name + ": unknown type " + type);
        action.axis = type == "axis";
        for (const auto& b : a.value("bindings").toArray()) {
            const QStringList parts = b.toString().split(':');
            if (parts.size() < 2 || parts.size() > 3) {
                return fail("action " + action.name + ": malformed binding \"" + b.toString() + "\"");
            }
            // Without a third part the scale is 1.0.
            Binding binding{Source::Key, 0, 1.0};
            if (parts.size() == 3) {
                bool ok = false;
                binding.scale = parts[2].toDouble(&ok);
                if (!ok) return fail("action " + action.name + ": bad scale in \"" + b.toString() + "\"");
            }
            const QString& kind = parts[0];
            const QString& what = parts[1];
            if (kind == "key") {
                const QKeySequence seq = QKeySequence::fromString(what, QKeySequence::PortableText);
                // Exactly one key combination is accepted, and only its key is stored, without
                // modifiers, to be compared with the key of an event.
                if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown) return fail("action " + action.name + ": unknown key " + what);
                binding.source = Source::Key;
                binding.code = seq[0].key();
            } else if (kind == "mouse") {
                const uint32_t bit = what == "left" ? 1u : what == "right" ? 2u : what == "middle" ? 4u : 0u;
                if (!bit) return fail("action " + action.name + ": unknown mouse button " + what);
                binding.source = Source::Mouse;
                binding.code = static_cast<int>(bit);
            } else if (kind == "pad") {
                const QByteArray n = what.toUtf8();
                // Button and axis names share the "pad" device. SDL answers a negative number for
                // a name it does not know, so whichever lookup succeeds decides the source.
                const int button = SDL_GameControllerGetButtonFromString(n.constData());
                const int axis = SDL_GameControllerGetAxisFromString(n.constData());
                if (button >= 0) {
                    binding.source = Source::PadButton;
                    binding.code = button;
                } else if (axis >= 0 && axis < 6) {
                    binding.source = Source::PadAxis;
                    binding.code = axis;
                } else {
                    return fail("action " + action.name + ": unknown gamepad control " + what);
                }
            } else {
                return fail("action " + action.name + ": unknown device " + kind);
            }
            action.bindings.push_back(binding);
        }
        // The index is the position the action is about to take, so this must come before the
        // push.
        index.insert(action.name, static_cast<int>(actions.size()));
        actions.push_back(std::move(action));
    }
    // Both are replaced together, because _index holds positions in _actions.
    _actions = std::move(actions);
    _index = std::move(index);
    return true;
}

bool InputSystem::LoadBindingsFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = "cannot read " + path;
        Log::Error("Input bindings: cannot read " + path.toStdString());
        return false;
    }
    return LoadBindings(f.readAll(), error);
}

void InputSystem::SetGamepadSource(std::unique_ptr<IGamepadSource> source) {
    _gamepads = std::move(source);
}

void InputSystem::Watch(QWindow* window) {
    // One window is watched at a time; passing null just stops watching.
    if (_window) _window->removeEventFilter(this);
    _window = window;
    if (window) window->installEventFilter(this);
}

// --- events ------------------------------------------------------------------------------------

bool InputSystem::KeyIsBound(int key) const {
    for (const auto& a : _actions) {
        for (const auto& b : a.bindings) {
            if (b.source == Source::Key && b.code == key) return true;
        }
    }
    return false;
}

bool InputSystem::FocusTakesText() const {
    QObject* focus = _window ? _window->focusObject() : nullptr;
    if (!focus) return false;
    // Asks the focused object itself whether it accepts input method text, so no particular text
    // field type has to be known here. No answer reads as false.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// True for keys that change text or move the cursor in it. Enter, Escape and Tab carry control
// characters, which are not printable, so they give false and can still trigger actions from
// inside a field.
bool InputSystem::EditsText(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            break;
    }
    const QString text = e.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool InputSystem::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* e = static_cast<QKeyEvent*>(event);
            // A key that edits the text of a focused field is the field's: Backspace deletes a
            // letter there, it does not also cancel the dialog around the field.
            if (EditsText(*e) && FocusTakesText()) break;
            // Auto-repeat would otherwise report a fresh press again and again while a key stays
            // down.
            if (!e->isAutoRepeat()) {
                _keysHeld.insert(e->key());
                _keysDown.insert(e->key());
                if (FocusTakesText()) {
                    // Remembers that the press was made in a text field, because the focus may
                    // have moved by the time the key is released. A later press elsewhere clears
                    // the mark.
                    _textKeys.insert(e->key());
                } else {
                    _textKeys.erase(e->key());
                }
                SetControllerActive(false);
            }
            // Returning true stops the event here, so a bound key acts only through its action and
            // not also on the focused item.
            if (_boundKeysToActionsOnly && KeyIsBound(e->key()) && !FocusTakesText()) return true;
            break;
        }
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            // Only a key whose press was counted is let go (a press the field kept is not).
            if (!e->isAutoRepeat() && _keysHeld.erase(e->key()) > 0) _keysUp.insert(e->key());
            if (_boundKeysToActionsOnly && KeyIsBound(e->key()) && !FocusTakesText()) return true;
            break;
        }
        case QEvent::MouseButtonPress: {
            const uint32_t bit = MouseBit(static_cast<QMouseEvent*>(event)->button());
            _mouseHeld |= bit;
            // The press is latched apart from the held bit: a click that begins and ends between
            // two frames still gives down and up in the next one, with held false.
            _mouseDown |= bit;
            SetControllerActive(false);
            break;
        }
        case QEvent::MouseButtonRelease: {
            const uint32_t bit = MouseBit(static_cast<QMouseEvent*>(event)->button());
            _mouseHeld &= ~bit;
            _mouseUp |= bit;
            break;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* e = static_cast<QTouchEvent*>(event);
            int down = 0;
            for (const auto& p : e->points()) {
                if (p.state() != QEventPoint::Released) ++down;
            }
            // A point being released is still listed in its event, so it is left out of the count;
            // the end or cancel of the sequence always gives zero.
            _touches = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel ? 0 : down;
            SetControllerActive(false);
            break;
        }
        case QEvent::FocusOut:
            // Keys let go while another window had the focus would otherwise stay held.
            ReleaseEverything();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void InputSystem::ReleaseEverything() {
    // Held keys and buttons become ordinary releases, so their actions report up in the next frame
    // instead of just going quiet.
    for (int k : _keysHeld) _keysUp.insert(k);
    _keysHeld.clear();
    _mouseUp |= _mouseHeld;
    _mouseHeld = 0;
    _touches = 0;
}

void InputSystem::SetControllerActive(bool active) {
    // Signals only the change to gamepad input, not each further frame of it.
    if (active == _controllerActive) return;
    _controllerActive = active;
    if (active) emit controllerInputActive();
}

// --- the frame ---------------------------------------------------------------------------------

InputSystem::Edges InputSystem::KeyEdges(int key) const {
    return {_keysDown.count(key) > 0, _keysUp.count(key) > 0};
}

// Returns whether the binding is held and adds its edges to down and up without ever clearing
// them, so the caller must start both at false and can pass the same flag for several bindings.
bool InputSystem::BindingHeld(const Binding& b, bool& down, bool& up) const {
    switch (b.source) {
        case Source::Key: {
            const auto e = KeyEdges(b.code);
            down = down || e.down;
            up = up || e.up;
            return _keysHeld.count(b.code) > 0;
        }
        case Source::Mouse: {
            const auto bit = static_cast<uint32_t>(b.code);
            down = down || (_mouseDown & bit);
            up = up || (_mouseUp & bit);
            return (_mouseHeld & bit) != 0;
        }
        case Source::PadButton:
        case Source::PadAxis: {
            bool now = false, before = false;
            auto pressed = [&](const GamepadState& p) {
                if (b.source == Source::PadButton) return (p.buttons >> b.code & 1u) != 0;
                // The sign of the scale picks the direction: with -1, an axis at -0.8 gives 0.8
                // and is pressed, while +0.8 gives -0.8 and is not.
                return p.axes[b.code] * b.scale > kPressPoint;
            };
            for (const auto& p : _pads) {
                const bool n = pressed(p);
                // Edges are found pad by pad, matched by id, so a press on a second pad counts
                // even while the first still holds the same control. A pad that has just appeared
                // with the control pressed counts as a new press.
                const GamepadState* old = FindPad(_previousPads, p.id);
                const bool o = old && pressed(*old);
                now = now || n;
                before = before || o;
                down = down || (n && !o);
                up = up || (!n && o);
            }
            for (const auto& old : _previousPads) {  // a pad pulled out while held lets go
                if (!FindPad(_pads, old.id) && pressed(old)) up = true;
            }
            (void)before;
            return now;
        }
    }
    return false;
}

double InputSystem::BindingValue(const Binding& b) const {
    if (b.source == Source::PadAxis) {
        double best = 0;
        for (const auto& p : _pads) {
            // The dead zone applies to the raw axis, before the scale, so a small scale does not
            // push a real deflection into it.
            const double v = Dead(p.axes[b.code]) * b.scale;
            // The strongest deflection on any pad wins, whatever its sign: 0.3 and -0.6 give -0.6.
            if (std::fabs(v) > std::fabs(best)) best = v;
        }
        return best;
    }
    bool down = false, up = false;
    // The edges are thrown away here; a held key or button counts as its full scale.
    return BindingHeld(b, down, up) ? b.scale : 0.0;
}

void InputSystem::BeginFrame() {
    // The last poll must be kept before the new one replaces it, since connections and pad edges
    // are found by comparing the two.
    _previousPads = std::move(_pads);
    _pads = _gamepads ? _gamepads->Poll() : std::vector<GamepadState>{};
    for (const auto& p : _pads) {
        // Emitted before the actions are worked out, so a handler that queries an action still
        // sees the previous frame's state.
        if (!FindPad(_previousPads, p.id)) emit gamepadConnected(p.id, p.name);
    }
    for (const auto& p : _previousPads) {
        if (!FindPad(_pads, p.id)) emit gamepadDisconnected(p.id);
    }
    bool padInput = false;
    for (const auto& p : _pads) {
        const GamepadState* old = FindPad(_previousPads, p.id);
        // A button that is merely kept down does not count again, so using the mouse meanwhile can
        // switch away from the gamepad. A deflected stick counts in every frame.
        if (p.buttons && (!old || p.buttons != old->buttons)) padInput = true;
        for (float a : p.axes) {
            if (std::fabs(a) >= kDeadZone) padInput = true;
        }
    }
    if (padInput) SetControllerActive(true);

    for (auto& a : _actions) {
        bool down = false, up = false, held = false, upElsewhere = false;
        double value = 0;
        for (const auto& b : a.bindings) {
            bool bindingUp = false;
            // BindingHeld stands first so that it runs for each binding; the other way round, a
            // held first binding would skip the rest and lose their edges.
            held = BindingHeld(b, down, bindingUp) || held;
            // Bindings add up, so opposite keys with scales 1 and -1 cancel to 0. For button
            // actions the value stays 0.
            if (a.axis) value += BindingValue(b);
            up = up || bindingUp;
            // A release counts as coming from text only if all bindings released in this frame are
            // keys pressed in a text field. If Enter from a field and a pad button are let go
            // together, upFromText is false.
            if (bindingUp && !(b.source == Source::Key && _textKeys.count(b.code) > 0)) upElsewhere = true;
        }
        a.held = held;
        a.down = down;
        a.up = up;
        a.upFromText = up && !upElsewhere;
        a.value = std::clamp(value, -1.0, 1.0);
    }
    // Has to follow the loop above, which still reads these marks. Keys that are still down keep
    // theirs until they are released.
    for (int key : _keysUp) _textKeys.erase(key);
    // Clearing the edges here makes each last exactly one frame; events arriving from now on
    // belong to the next.
    _keysDown.clear();
    _keysUp.clear();
    _mouseDown = _mouseUp = 0;
}

bool InputSystem::GetButton(const QString& action) const {
    // A name without an action gives -1, which all these getters answer with false or 0.
    const int i = _index.value(action, -1);
    return i >= 0 && _actions[i].held;
}
bool InputSystem::GetButtonDown(const QString& action) const {
    const int i = _index.value(action, -1);
    return i >= 0 && _actions[i].down;
}
bool InputSystem::GetButtonUp(const QString& action) const {
    const int i = _index.value(action, -1);
    return i >= 0 && _actions[i].up;
}
bool InputSystem::ReleasedFromText(const QString& action) const {
    const int i = _index.value(action, -1);
    return i >= 0 && _actions[i].upFromText;
}
double InputSystem::GetAxis(const QString& action) const {
    const int i = _index.value(action, -1);
    return i >= 0 ? _actions[i].value : 0.0;
}

std::vector<int> InputSystem::ConnectedGamepads() const {
    std::vector<int> ids;
    for (const auto& p : _pads) ids.push_back(p.id);
    return ids;
}

// One value per pad, in the same order as ConnectedGamepads, so the two lists can be read side by
// side. Keys, mouse and pad buttons are left out, and an unknown action gives zeros.
std::vector<double> InputSystem::GetPadAxes(const QString& action) const {
    std::vector<double> values(_pads.size(), 0.0);
    const int i = _index.value(action, -1);
    if (i < 0) return values;
    for (std::size_t p = 0; p < _pads.size(); ++p)
        for (const auto& b : _actions[i].bindings)
            if (b.source == Source::PadAxis) values[p] = std::clamp(values[p] + Dead(_pads[p].axes[b.code]) * b.scale, -1.0, 1.0);
    return values;
}

// Sends a left-button mouse event at once, before returning. If the window is the watched one, it
// passes through eventFilter and counts like a real click.
void InputSystem::SendPointer(QQuickWindow* window, PointerPhase phase, QPointF pos) {
    if (!window) return;
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    if (phase == PointerPhase::Press) {
        type = QEvent::MouseButtonPress;
        button = Qt::LeftButton;
        // Remembered between calls so that a move after a press carries the left button and reads
        // as a drag.
        _virtualButtons |= 1u;
    } else if (phase == PointerPhase::Release) {
        type = QEvent::MouseButtonRelease;
        button = Qt::LeftButton;
        _virtualButtons &= ~1u;
    }
    // Worked out after the update: the button is included in a press and already gone in a
    // release, as Qt expects.
    const Qt::MouseButtons buttons = (_virtualButtons & 1u) ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, pos, window->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

}  // namespace kt
