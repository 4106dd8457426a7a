/*
 * Turns stick and button readings into synthetic pointer events for the window, one step per
 * frame. Update first settles whether a pad or a touch is in charge, then moves, presses or
 * releases. Update, Park and SetInputEnabled share _held: while the window exists, whichever of
 * them ends a press also sends its Release, so the two stay paired. Pointer speed is mirrored into
 * the preferences once InitPlayerPointers has supplied them.
 */
#include "ui/framework/virtual_cursor.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "ui/host/frame_driver.h"
#include "engine/log.h"
#include "ui/host/input.h"
#include "foundation/player_prefs.h"
#include "ui/framework/input_modules.h"

namespace kt {

VirtualCursorModule::VirtualCursorModule(InputSystem& input, FrameDriver& frames,
                                         QQuickWindow* window, VirtualCursorSettings settings,
                                         QObject* parent)
    : FrameInputModule(input, frames, window, parent), _settings(std::move(settings)) {}

void VirtualCursorModule::InitPlayerPointers(IPlayerPrefs& prefs) {
    // Set before SetPointerSpeed below, which writes to the preferences only when this is
    // non-null.
    _prefs = &prefs;
    const bool stored = prefs.HasKey(kPointerSpeedPrefKey);
    const double speed = stored ? prefs.GetFloat(kPointerSpeedPrefKey) : kDefaultPointerSpeed;
    _pointer.speed = speed;
    if (!stored) {
        SetPointerSpeed(kMainPlayerId, speed);
        prefs.Save();
    }
}

VirtualPointer* VirtualCursorModule::GetMouseForPlayer(int playerIndex) {
    return playerIndex == _pointer.playerId ? &_pointer : nullptr;
}

QPointF VirtualCursorModule::GetPointerScreenPosition(int playerIndex) {
    if (!GetMouseForPlayer(playerIndex)) {
        Log::Warning("no mouse found for player with index: " + std::to_string(playerIndex));
        return {};
    }
    return _position;
}

double VirtualCursorModule::GetPointerSpeed(int playerIndex) {
    if (auto* p = GetMouseForPlayer(playerIndex)) return p->speed;
    Log::Warning("no mouse found for player with index: " + std::to_string(playerIndex));
    return 0;
}

void VirtualCursorModule::SetPointerSpeed(int playerIndex, double speed) {
    auto* pointer = GetMouseForPlayer(playerIndex);
    if (!pointer) {
        Log::Warning("attempted to set speed for null player mouse");
        return;
    }
    pointer->speed = speed;
    // Compared as floats because that is what gets stored: 1.1 as a double differs from its float,
    // so it would be written again on each call. Before InitPlayerPointers the speed changes in
    // memory only.
    if (_prefs && (!_prefs->HasKey(kPointerSpeedPrefKey) ||
                   _prefs->GetFloat(kPointerSpeedPrefKey) != static_cast<float>(speed)))
        _prefs->SetFloat(kPointerSpeedPrefKey, static_cast<float>(speed));
}

bool VirtualCursorModule::ControllerConnected() const { return !_input->ConnectedGamepads().empty(); }

void VirtualCursorModule::SetControllerInputState(bool isController) {
    _controllerActive = isController;
    if (!isController) {
        Park();
        return;
    }
    emit controllerInputActive();
}


void VirtualCursorModule::SetNavigationModule(NavigationInputModule* navigation) {
    _navigation = navigation;
    if (navigation) navigation->SetEnabled(_enabled);
}

void VirtualCursorModule::ToggleUINavigationEvents(bool enabled) {
    if (_navigation) _navigation->SetEnabled(enabled);
}

void VirtualCursorModule::SetInputEnabled(bool enabled) {
    // Runs before the early return, so a state set separately through ToggleUINavigationEvents is
    // overridden even when _enabled does not change.
    ToggleUINavigationEvents(enabled);
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!enabled && _held && _window) {
        // A press the cursor started must end, or the control under it stays pressed; it ends
        // off the control, so switching input off never clicks anything.
        _input->SendPointer(_window, PointerPhase::Release, RestingPosition());
    }
    _held = false;
}

void VirtualCursorModule::Activate() {
    if (!_window) return;
    // Only a parked cursor is centred (an 800x600 window gives 400, 300); one already shown keeps
    // its place, so Update can call this repeatedly.
    if (!_shown) {
        _position = QPointF(_window->width() / 2.0, _window->height() / 2.0);
        _shown = true;
        emit shownChanged();
        emit positionChanged();
    }
}

void VirtualCursorModule::Park() {
    // Sent before _position is overwritten, so the release lands where the cursor was, not at the
    // resting position.
    if (_held && _window) _input->SendPointer(_window, PointerPhase::Release, _position);
    _held = false;
    _position = RestingPosition();
    if (_shown) {
        _shown = false;
        emit shownChanged();
    }
    emit positionChanged();
}

void VirtualCursorModule::Update() {
    // A touch hands the screen to the fingers (no event); the next pad button hands it back.
    if (_input->TouchCount() > 0 && _controllerActive) {
        SetControllerInputState(false);
    } else if (!_controllerActive && _input->TouchCount() == 0 && _input->ControllerActive()) {
        SetControllerInputState(true);
    }
    if (!_enabled || !_window) return;
    const double x = _input->HasAction(_settings.moveXAction) ? _input->GetAxis(_settings.moveXAction) : 0;
    const double y = _input->HasAction(_settings.moveYAction) ? _input->GetAxis(_settings.moveYAction) : 0;
    // Length of the stick vector, so the dead zone is round: with 0.15, (0.1, 0.1) gives 0.14 and
    // stays still, (0.12, 0.12) gives 0.17 and moves.
    const bool moving = std::hypot(x, y) > _settings.deadZone;
    const bool press = _input->HasAction(_settings.pressAction) && _input->GetButtonDown(_settings.pressAction);
    // _held keeps the frame going with the stick at rest, or the button's release would go
    // unnoticed.
    if (!moving && !press && !_held) return;
    Activate();
    if (moving) {
        // The width scales both axes, so up and sideways are equally fast. With the default
        // speeds, a width of 1000 and a 0.02 s frame, full deflection moves 0.6 * 1.25 / 1.25 *
        // 1000 * 0.02 = 12 pixels.
        const double step = _settings.speed * _pointer.speed / kDefaultPointerSpeed * _window->width() *
                             _frames->time().unscaledDeltaTime();
        QPointF next = _position + QPointF(x * step, y * step);
        next.setX(std::clamp(next.x(), 0.0, _window->width() - 1.0));
        next.setY(std::clamp(next.y(), 0.0, _window->height() - 1.0));
        if (next != _position) {
            _position = next;
            emit positionChanged();
            _input->SendPointer(_window, PointerPhase::Move, _position);
        }
    }
    if (press && !_held) {
        _held = true;
        _input->SendPointer(_window, PointerPhase::Press, _position);
        emit pressed(_position);
    } else if (_held && !_input->GetButton(_settings.pressAction)) {
        // Being the else branch, this cannot run in the frame of the press: a tap shorter than a
        // frame is released in a later Update.
        _held = false;
        _input->SendPointer(_window, PointerPhase::Release, _position);
    }
}

}  // namespace kt
