/*
 * Turns an item's mouse and hover events into gesture calls on the card it holds. A press stores
 * the start point, moves past the threshold open a drag, and release, lost grab, card swap and
 * destruction all close the gesture through `EndGesture`. Points are passed on in scene
 * coordinates, so both spaces of each event are the window's.
 */
#include "ui/cards/views/rules_model.h"  // first: see there
#include "ui/cards/market/market_input.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlEngine>

namespace kt {

namespace {
Q_LOGGING_CATEGORY(lcMarketInput, "kt.cards.input")
}

MarketPointerArea::MarketPointerArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
}

// A card taken away mid-drag still hears its drop, so it never stays lifted.
MarketPointerArea::~MarketPointerArea() {
    if (_dragging) EndGesture(_lastAt, false);
}

IMarketPointerTarget* MarketPointerArea::Target() const {
    // A cross-cast, since the gesture interface does not derive from QObject.
    return _card ? dynamic_cast<IMarketPointerTarget*>(_card.data()) : nullptr;
}

void MarketPointerArea::setCard(QObject* card) {
    if (card == _card) return;
    if (card && !dynamic_cast<IMarketPointerTarget*>(card)) {
        qCWarning(lcMarketInput) << "MarketPointerArea: not a card that takes gestures:" << card;
        card = nullptr;
    }
    // A card swapped mid-gesture: the old one ends its drag first.
    if (_pressed || _dragging) EndGesture(_lastAt, false);
    // Assigned only after the old gesture has ended, because `EndGesture` finds its receiver
    // through `_card`.
    _card = card;
    emit cardChanged();
}

void MarketPointerArea::SetDragging(bool d) {
    if (_dragging == d) return;
    _dragging = d;
    emit draggingChanged();
}

void MarketPointerArea::mousePressEvent(QMouseEvent* e) {
    IMarketPointerTarget* target = Target();
    if (!target) {
        e->ignore();
        return;
    }
    _pressed = true;
    _pressAt = _lastAt = e->scenePosition();
    target->OnPointerDown(MarketPointerEvent::InWindow(_pressAt));
    e->accept();
}

void MarketPointerArea::mouseMoveEvent(QMouseEvent* e) {
    if (!_pressed) return;
    _lastAt = e->scenePosition();
    IMarketPointerTarget* target = Target();
    if (!target) return;
    if (!_dragging) {
        const QPointF d = _lastAt - _pressAt;
        // Compares squared lengths, so no root is needed; a move of exactly the threshold is not
        // yet a drag.
        if (QPointF::dotProduct(d, d) <= kDragThreshold * kDragThreshold) return;
        SetDragging(true);
        target->OnBeginDrag(MarketPointerEvent::InWindow(_lastAt));
    }
    // The move that begins the drag also delivers a first `OnDrag` at the same point.
    target->OnDrag(MarketPointerEvent::InWindow(_lastAt));
}

void MarketPointerArea::mouseReleaseEvent(QMouseEvent* e) {
    if (!_pressed) return;
    _lastAt = e->scenePosition();
    EndGesture(_lastAt, contains(mapFromScene(_lastAt)));
}

void MarketPointerArea::mouseUngrabEvent() {
    // Qt can also report an ungrab after an ordinary release; `_pressed` is false by then, so the
    // gesture ends once.
    if (_pressed) EndGesture(_lastAt, false);
}

void MarketPointerArea::EndGesture(QPointF at, bool click) {
    // Saved before the flags are cleared; they are cleared before the card is called, so a handler
    // that re-enters finds no gesture open.
    const bool wasDragging = _dragging;
    _pressed = false;
    SetDragging(false);
    IMarketPointerTarget* target = Target();
    if (!target) return;
    // A drag released inside the item yields both calls, click first.
    if (click) target->OnPointerClick(MarketPointerEvent::InWindow(at));
    if (wasDragging) target->OnEndDrag(MarketPointerEvent::InWindow(at));
}

void MarketPointerArea::hoverEnterEvent(QHoverEvent*) {
    if (IMarketPointerTarget* t = Target()) t->OnPointerEnter();
}

void MarketPointerArea::hoverLeaveEvent(QHoverEvent*) {
    if (IMarketPointerTarget* t = Target()) t->OnPointerExit();
}

void RegisterMarketInputTypes() {
    static const bool done = [] {
        qmlRegisterType<MarketPointerArea>("KessaTarn.Cards", 1, 0, "MarketPointerArea");
        return true;
    }();
    (void)done;
}

}  // namespace kt
