/*
 * Moves keyboard focus between items by direction, and turns key, mouse and touch input into
 * button presses and long presses. An arrow key on a button goes through MoveSelection, which asks
 * the button for a target by its mode for that direction and then gives the target active focus.
 * Mouse and touch share one pressed flag, and a click needs that flag still set on release. The
 * two long-press classes poll the frame clock from an update hook they hold for their whole life.
 */
#include "ui/framework/selectables.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QTouchEvent>

#include <cmath>
#include <limits>

#include "ui/host/frame_driver.h"

namespace kt {

SelectableNavigation* SelectableNavigation::Of(QQuickItem* item, bool create) {
    return item ? qobject_cast<SelectableNavigation*>(qmlAttachedPropertiesObject<SelectableNavigation>(item, create))
                : nullptr;
}

NavigationMode SelectableNavigation::ModeOf(QQuickItem* item) {
    auto* nav = Of(item, false);
    // An item with nothing attached counts as Automatic, and asking does not attach anything.
    return nav ? static_cast<NavigationMode>(nav->mode()) : NavigationMode::Automatic;
}

void SelectableNavigation::SetMode(QQuickItem* item, NavigationMode mode) {
    if (auto* nav = Of(item, true)) nav->setMode(static_cast<int>(mode));
}

namespace {

QPointF Centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

QPointF Vector(NavDirection d) {
    switch (d) {
        case NavDirection::Left: return {-1, 0};
        case NavDirection::Right: return {1, 0};
        case NavDirection::Up: return {0, -1};
        case NavDirection::Down: return {0, 1};
    }
    return {};
}

// Tab focus is the opt-in: an item without it is never picked by the directional search.
bool Navigable(QQuickItem* item) {
    return SelectableExtensions::IsUsable(item) && item->activeFocusOnTab() &&
           SelectableNavigation::ModeOf(item) != NavigationMode::None;
}

void Collect(QQuickItem* item, QList<QQuickItem*>& out) {
    // A hidden item ends its branch, so its children are not visited.
    if (!item->isVisible()) return;
    out << item;
    for (auto* child : item->childItems()) Collect(child, out);
}

}  // namespace

QQuickItem* FindNearestInDirection(QQuickItem* from, NavDirection direction, QQuickItem* scope) {
    if (!from) return nullptr;
    if (!scope) scope = from->window() ? from->window()->contentItem() : from->parentItem();
    if (!scope) return nullptr;
    QList<QQuickItem*> items;
    Collect(scope, items);
    // Centres are taken in scene coordinates, which lets items under different parents be
    // compared.
    const QPointF origin = Centre(from);
    const QPointF dir = Vector(direction);
    QQuickItem* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    for (auto* candidate : items) {
        if (candidate == from || !Navigable(candidate)) continue;
        const QPointF d = Centre(candidate) - origin;
        // The dot product gives the distance along the direction, and the cross product below the
        // distance off to the side. Going right from (0, 0), an item at (100, 0) scores 100 and
        // one at (50, 40) scores 50 + 2 * 40 = 130, so the farther one wins.
        const double along = d.x() * dir.x() + d.y() * dir.y();
        // Drops what lies behind or exactly level with the start.
        if (along <= 0) continue;
        const double across = std::abs(d.x() * dir.y() - d.y() * dir.x());
        // Prefer what lies straight ahead over what is nearer but off to the side.
        const double score = along + 2 * across;
        // The strict comparison keeps the first item collected on a tie, which is a parent before
        // its children.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

BetterButton::BetterButton(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

void BetterButton::SetNavigationModes(Mode up, Mode down, Mode left, Mode right) {
    _up = up;
    _down = down;
    _left = left;
    _right = right;
}

bool BetterButton::CanSelectSelectable(QQuickItem* target) const {
    if (!_checkTarget) return true;
    return target && SelectableExtensions::IsUsable(target);
}

QQuickItem* BetterButton::FindSelectableOn(NavDirection direction) {
    // The attached mode None switches off all four directions, whatever the button's own modes
    // say.
    if (SelectableNavigation::ModeOf(this) == NavigationMode::None) return nullptr;
    const int mode = direction == NavDirection::Up     ? _up
                     : direction == NavDirection::Down ? _down
                     : direction == NavDirection::Left ? _left
                                                       : _right;
    switch (mode) {
        case Explicit: {
            // An explicit neighbour that is missing or refused ends the move; there is no fallback
            // to the search.
            QQuickItem* target = Neighbour(this, direction);
            return target && CanSelectSelectable(target) ? target : nullptr;
        }
        case Automatic: return FindNearestInDirection(this, direction);
        default: return nullptr;
    }
}

bool MoveSelection(QQuickItem* current, NavDirection direction) {
    QQuickItem* target = nullptr;
    // A button applies its own four modes, while other items take the general search. A null
    // `current` fails both tests and gives false.
    if (auto* button = qobject_cast<BetterButton*>(current)) {
        target = button->FindSelectableOn(direction);
    } else if (current && SelectableNavigation::ModeOf(current) != NavigationMode::None) {
        target = SelectableExtensions::FindNextInteractive(current, direction);
    }
    if (!target) return false;
    target->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

void BetterButton::Submit() {
    if (!isVisible() || !isEnabled()) return;
    // A submit raises one of the two signals, never both, so a listener to clicked hears no key
    // presses in this mode.
    if (_separateInputEvents) {
        SetPressed(true);  // stays pressed until its next state change
        emit submitted();
    } else {
        emit clicked();
    }
}

void BetterButton::SetPressed(bool pressed) {
    if (_pressed == pressed) return;
    _pressed = pressed;
    emit pressedChanged();
}

void BetterButton::Release(bool inside) {
    // Read before the flag is cleared. A release after a cancel or a lost grab finds it false and
    // does not click, and a handler of clicked already sees the button up.
    const bool wasPressed = _pressed;
    SetPressed(false);
    if (wasPressed && inside && isEnabled()) emit clicked();
}

void BetterButton::keyPressEvent(QKeyEvent* e) {
    // Repeats are swallowed without action, so a held key submits or moves once and the repeats do
    // not travel on to the parent.
    if (e->isAutoRepeat()) return e->accept();
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: Submit(); return e->accept();
        // With no target the key is ignored, which lets Qt offer it to the parent item.
        case Qt::Key_Left: return MoveSelection(this, NavDirection::Left) ? e->accept() : e->ignore();
        case Qt::Key_Right: return MoveSelection(this, NavDirection::Right) ? e->accept() : e->ignore();
        case Qt::Key_Up: return MoveSelection(this, NavDirection::Up) ? e->accept() : e->ignore();
        case Qt::Key_Down: return MoveSelection(this, NavDirection::Down) ? e->accept() : e->ignore();
        default: e->ignore();
    }
}

void BetterButton::mousePressEvent(QMouseEvent* e) {
    // A press Qt made up from a touch was counted as the touch already.
    if (e->source() != Qt::MouseEventNotSynthesized &&
        e->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) {
        return e->ignore();
    }
    SetPressed(true);
    e->accept();
}

void BetterButton::mouseReleaseEvent(QMouseEvent* e) {
    Release(contains(e->position()));
    e->accept();
}

// Losing the grab, for instance to a flickable that starts to scroll, ends the press without a
// click. After a normal release the flag is already false and nothing is emitted.
void BetterButton::mouseUngrabEvent() { SetPressed(false); }

void BetterButton::touchEvent(QTouchEvent* e) {
    if (e->type() == QEvent::TouchBegin) {
        SetPressed(true);
    } else if (e->type() == QEvent::TouchEnd) {
        const auto& points = e->points();
        // The first point decides whether the finger was lifted inside; an event without points
        // counts as outside.
        Release(!points.isEmpty() && contains(points.first().position()));
    } else if (e->type() == QEvent::TouchCancel) {
        SetPressed(false);
    }
    e->accept();
}

void BetterButton::hoverEnterEvent(QHoverEvent* e) {
    // Hovering moves the one selection the gamepad also moves.
    if (isEnabled()) forceActiveFocus(Qt::MouseFocusReason);
    // Ignored so that the hover is not kept from other items.
    e->ignore();
}

void BetterButton::focusInEvent(QFocusEvent* e) {
    QQuickItem::focusInEvent(e);
    emit selectedChanged();
}

void BetterButton::focusOutEvent(QFocusEvent* e) {
    QQuickItem::focusOutEvent(e);
    emit selectedChanged();
}

LongPress::LongPress(FrameDriver& frames, double holdDelay, QObject* parent)
    : QObject(parent), _frames(&frames), _holdDelay(holdDelay) {
    // Checked once per update, so the signal comes on the first frame at or past the delay:
    // pressed at 10.0 with a delay of 0.5, it fires at 10.5 or the next frame after. Clearing the
    // hold first limits it to one signal per press.
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] {
        if (_holding && _frames->time().time() - _pressedAt >= _holdDelay) {
            _holding = false;
            _hasTriggered = true;
            emit longPressed();
        }
    });
}

// The hook captures this object, so it has to go first; the frame driver must outlive the object.
LongPress::~LongPress() { _frames->RemoveHook(_hook); }

void LongPress::PointerDown() {
    _holding = true;
    _pressedAt = _frames->time().time();
    // Handlers of this signal run before the flag below is reset, so during them it still tells
    // how the previous press ended.
    emit pointerDown();
    _hasTriggered = false;
}

void LongPress::PointerUp() {
    _holding = false;
    emit pointerUp();
}

// Leaving the area cancels the pending long press without a pointerUp signal.
void LongPress::PointerExit() { _holding = false; }

LongPressEvent::LongPressEvent(FrameDriver& frames, double durationThreshold, QObject* parent)
    : QObject(parent), _frames(&frames), _threshold(durationThreshold) {
    // The comparison is strict here, so a press of exactly the threshold waits for a later frame.
    // The pointer flag stays set after firing, and the triggered flag is what prevents a second
    // signal.
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] {
        if (_isPointerDown && !_longPressTriggered &&
            _frames->time().time() - _timePressStarted > _threshold) {
            _longPressTriggered = true;
            emit longPressed();
        }
    });
}

LongPressEvent::~LongPressEvent() { _frames->RemoveHook(_hook); }

void LongPressEvent::PointerDown() {
    _timePressStarted = _frames->time().time();
    _isPointerDown = true;
    // Rearms the hook for the new press.
    _longPressTriggered = false;
}

}  // namespace kt
