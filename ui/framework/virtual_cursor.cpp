#include "ui/framework/virtual_cursor.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

#include "engine/quick/frame_driver.h"
#include "engine/quick/input.h"

namespace kt {

VirtualCursorModule::VirtualCursorModule(InputSystem& input, FrameDriver& frames,
                                         QQuickWindow* window, VirtualCursorSettings settings,
                                         QObject* parent)
    : QObject(parent), _input(&input), _frames(&frames), _window(window), _settings(std::move(settings)) {
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] { Update(); });
}

VirtualCursorModule::~VirtualCursorModule() { _frames->RemoveHook(_hook); }

void VirtualCursorModule::SetInputEnabled(bool enabled) {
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
    if (!_shown) {
        _position = QPointF(_window->width() / 2.0, _window->height() / 2.0);
        _shown = true;
        emit shownChanged();
        emit positionChanged();
    }
}

void VirtualCursorModule::Park() {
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
    if (!_enabled || !_window) return;
    const double x = _input->HasAction(_settings.moveXAction) ? _input->GetAxis(_settings.moveXAction) : 0;
    const double y = _input->HasAction(_settings.moveYAction) ? _input->GetAxis(_settings.moveYAction) : 0;
    const bool moving = std::hypot(x, y) > _settings.deadZone;
    const bool press = _input->HasAction(_settings.pressAction) && _input->GetButtonDown(_settings.pressAction);
    if (!moving && !press && !_held) return;
    Activate();
    if (moving) {
        const double step = _settings.speed * _window->width() * _frames->time().unscaledDeltaTime();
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
        _held = false;
        _input->SendPointer(_window, PointerPhase::Release, _position);
    }
}

}  // namespace kt
