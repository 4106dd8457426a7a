#pragma once
// A dialog's copy of a board card on its way between the board and the dialog: `flight` runs
// from 0 (over the board card, at `fromRect`) to 1 (at its place in the dialog), and the layout
// draws the copy between the two. `fromRect` is in the coordinates of `flightSpace`, the item the
// layout draws the copy in; with no board place (board_card_places.h) it is empty and the layout
// lets the copy rise from below.
//
//   flight.SetBoard(places, cardId);   // per run; null places: no board card
//   co_await flight.Out(0.4);          // hides the board's picture, flies out, one frame more
//   co_await flight.Back(0.2);         // flies back to where the card is, frame by frame, then shows it
//
// Out is taken at once when a run is over before its show: Back then only shows the card again.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <memory>

#include "engine/routine.h"
#include "ui/dialogs/board_card_places.h"
#include "ui/host/tween.h"

namespace kt {

class BoardCardFlight : public QObject {
    Q_OBJECT
    Q_PROPERTY(double flight READ flight WRITE setFlight NOTIFY flightChanged)
    Q_PROPERTY(QRectF fromRect READ fromRect NOTIFY flightChanged)
    Q_PROPERTY(bool boardCardHidden READ boardCardHidden NOTIFY flightChanged)
    Q_PROPERTY(QQuickItem* flightSpace READ flightSpace WRITE setFlightSpace NOTIFY flightChanged)
public:
    BoardCardFlight(TweenRunner& tweens, QObject* parent) : QObject(parent), _tweens(&tweens) {}
    // The board card's picture comes back when the copy goes while out.
    ~BoardCardFlight() override;

    // The card the copy stands in for, on `places` (which must outlive the run, or be reset).
    void SetBoard(std::weak_ptr<IBoardCardPlaces> places, int32_t cardId);
    // A fixed place to fly from, in `flightSpace`'s coordinates, when there are no board places.
    void SetFixedFrom(QRectF from) { _fixedFrom = from; }
    Routine Out(double seconds);
    Routine Back(double seconds);

    double flight() const { return _flight; }
    void setFlight(double f) { _flight = f; emit flightChanged(); }
    QRectF fromRect() const { return _from; }
    bool boardCardHidden() const { return _out; }
    QQuickItem* flightSpace() const { return _space; }
    void setFlightSpace(QQuickItem* space) { _space = space; emit flightChanged(); }

signals:
    void flightChanged();

private:
    // Where the board card is now, in `flightSpace`'s coordinates; empty when not drawn.
    QRectF BoardPlace() const;
    void SetBoardHidden(bool hidden);

    TweenRunner* _tweens;
    std::weak_ptr<IBoardCardPlaces> _places;
    int32_t _cardId = -1;
    QPointer<QQuickItem> _space;
    QRectF _from, _fixedFrom;
    double _flight = 0;
    bool _out = false, _boardHidden = false;
    TweenPtr _move;
};

}  // namespace kt
