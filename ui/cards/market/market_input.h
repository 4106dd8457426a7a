#pragma once
// The pointer as the market and zoomed cards hear it.
//
// Qt delivers presses, moves and releases; the cards' gesture code thinks in the pointer-down,
// click, begin-drag, drag and end-drag events of the game's input system. `MarketPointerArea` is
// the item the QML lays over a card that turns the one into the other:
//
//   press      pointer down (the card records where)
//   move       once the pointer is more than 10 px from the press: begin drag, then a drag on
//              every move, the first one included
//   release    a click when the pointer is still over the area (the card itself ignores a click
//              that moved too far or ended a drag), then end drag when a drag began
//   hover      pointer enter and exit
//   cancel     a gesture taken away (another item grabs the pointer, the window loses it) ends
//              the drag where the pointer last was, so no card is left hanging in the air
//
// Positions are the window's (scene) pixels, the card roots' world.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include "ui/cards/market/market_cards.h"

namespace kt {

class MarketPointerArea : public QQuickItem {
    Q_OBJECT
    // The card: any object that is an IMarketPointerTarget (others are refused, logged).
    Q_PROPERTY(QObject* card READ card WRITE setCard NOTIFY cardChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
public:
    // How far the pointer moves before a press becomes a drag.
    static constexpr double kDragThreshold = 10;

    explicit MarketPointerArea(QQuickItem* parent = nullptr);
    ~MarketPointerArea() override;

    QObject* card() const { return _card; }
    void setCard(QObject* card);
    bool dragging() const { return _dragging; }

signals:
    void cardChanged();
    void draggingChanged();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* e) override;
    void hoverLeaveEvent(QHoverEvent* e) override;

private:
    IMarketPointerTarget* Target() const;
    void SetDragging(bool d);
    void EndGesture(QPointF at, bool click);
    QPointer<QObject> _card;
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressAt, _lastAt;
};

// Makes MarketPointerArea known to QML as KessaTarn.Cards 1.0 (once per process; later calls
// do nothing).
void RegisterMarketInputTypes();

}  // namespace kt
