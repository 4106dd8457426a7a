/*
 * Polls named input actions once per frame and turns them into selection moves, button submits and
 * wheel events for one window. The shared base class owns the frame hook, and each derived module
 * does its work in Update. Navigation carries the held direction and the next repeat time from
 * frame to frame.
 */
#include "ui/framework/input_modules.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>

#include "ui/host/frame_driver.h"
#include "ui/host/input.h"
#include "ui/host/navigation.h"
#include "ui/host/time.h"
#include "ui/framework/selectables.h"

namespace kt {

FrameInputModule::FrameInputModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window, QObject* parent)
    : QObject(parent), _input(&input), _frames(&frames), _window(window) {
    // The callback calls a pure virtual method, so it must not run until the derived constructor
    // has finished.
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] { Update(); });
}

// The hook captures this, so it has to go with the object; the driver must outlive the module.
FrameInputModule::~FrameInputModule() { _frames->RemoveHook(_hook); }

NavigationInputModule::NavigationInputModule(InputSystem& input, FrameDriver& frames, QQuickWindow* window,
                                             NavigationInputSettings settings, QObject* parent)
    : FrameInputModule(input, frames, window, parent), _settings(std::move(settings)) {}

void NavigationInputModule::SetEnabled(bool enabled) {
    _enabled = enabled;
    _heldX = _heldY = 0;  // a direction held across the switch does not move at once
}

void NavigationInputModule::Update() {
    if (!_enabled || !_window) return;
    auto push = [&](const QString& action) {
        if (!_input->HasAction(action)) return 0;
        const double v = _input->GetAxis(action);
        return v > _settings.threshold ? 1 : v < -_settings.threshold ? -1 : 0;
    };
    const int x = push(_settings.horizontalAction), y = push(_settings.verticalAction);
    const double now = _frames->time().unscaledTime();
    bool move = false;
    // Comparing both axes makes any change of direction a new push, even adding or dropping one
    // half of a diagonal. With the default settings a push at 2.0 s moves then, again at about 2.5
    // s, and then about every 0.1 s.
    if ((x || y) && (x != _heldX || y != _heldY)) {
        move = true;  // a new push moves at once
        _nextRepeat = now + _settings.repeatDelay;
    } else if ((x || y) && now >= _nextRepeat) {
        move = true;
        // Counted from now, so a slow frame yields one move and not a burst; the floor of 1 avoids
        // a division by zero.
        _nextRepeat = now + 1.0 / std::max(1.0, _settings.movesPerSecond);
    }
    _heldX = x;
    _heldY = y;
    QQuickItem* current = _window->activeFocusItem();
    if (move && current) {
        // Horizontal wins a diagonal, as a d-pad reads it.
        const NavDirection direction = x > 0   ? NavDirection::Right
                                       : x < 0 ? NavDirection::Left
                                       : y > 0 ? NavDirection::Down
                                               : NavDirection::Up;
        if (MoveSelection(current, direction)) emit moved(current, _window->activeFocusItem(), direction);
    }
    if (_input->HasAction(_settings.submitAction) && _input->GetButtonDown(_settings.submitAction)) {
        // The focus is read again here, so a move and a submit in one frame act on the newly
        // selected button.
        if (auto* button = qobject_cast<BetterButton*>(_window->activeFocusItem())) {
            button->Submit();
            emit submitted(button);
        }
    }
}

GamepadScrollInputModule::GamepadScrollInputModule(InputSystem& input, FrameDriver& frames,
                                                   QQuickWindow* window, QObject* parent)
    : FrameInputModule(input, frames, window, parent) {}

void GamepadScrollInputModule::SetActions(QString horizontal, QString vertical) {
    _horizontal = std::move(horizontal);
    _vertical = std::move(vertical);
}

double GamepadScrollInputModule::Sum(const QString& action) const {
    if (!_input->HasAction(action)) return 0;
    double sum = 0;
    // Not clamped: two pads at full deflection give 2, which becomes 240 wheel units.
    for (double v : _input->GetPadAxes(action)) sum += v;
    return sum;
}

QPointF GamepadScrollInputModule::RawScrollVector() const { return {Sum(_horizontal), Sum(_vertical)}; }

QQuickItem* GamepadScrollInputModule::SendScrollEvent() {
    const QPointF v = RawScrollVector();
    if (v.isNull() || !_window) return nullptr;
    const QPoint angle(qRound(v.x() * kDeltaPerUnit), qRound(v.y() * kDeltaPerUnit));
    // Up the parents from the selection to the first that takes a wheel turn (a scroll view).
    for (QQuickItem* item = _window->activeFocusItem(); item; item = item->parentItem()) {
        // The window's root content item ends the walk and does not get the event itself.
        if (item == _window->contentItem()) break;
        const QPointF local(item->width() / 2, item->height() / 2);
        QWheelEvent wheel(local, item->mapToGlobal(local), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // An item that does not want the wheel ignores the event, so each one must start out
        // accepted.
        wheel.setAccepted(true);
        QCoreApplication::sendEvent(item, &wheel);
        if (wheel.isAccepted()) {
            emit scrolled(item, v);
            return item;
        }
    }
    return nullptr;
}

}  // namespace kt
