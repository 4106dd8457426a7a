#include "ui/dialogs/board_card_flight.h"

#include "ui/dialogs/card_hop.h"

namespace kt {

BoardCardFlight::~BoardCardFlight() {
    if (_move) _move->Kill(false);
    SetBoardHidden(false);
}

void BoardCardFlight::SetBoard(std::weak_ptr<IBoardCardPlaces> places, int32_t cardId) {
    // A card still hidden for an earlier run is shown before the next one is chosen.
    SetBoardHidden(false);
    _places = std::move(places);
    _cardId = cardId;
}

QRectF BoardCardFlight::BoardPlace() const {
    const std::shared_ptr<IBoardCardPlaces> places = _places.lock();
    if (!places) return _fixedFrom;
    const std::optional<QRectF> scene = places->FieldCardSceneRect(_cardId);
    if (!scene) return {};
    return _space ? _space->mapRectFromScene(*scene) : *scene;
}

void BoardCardFlight::SetBoardHidden(bool hidden) {
    if (_boardHidden == hidden) return;
    _boardHidden = hidden;
    if (const std::shared_ptr<IBoardCardPlaces> places = _places.lock()) places->SetFieldCardHidden(_cardId, hidden);
}

Routine BoardCardFlight::Out(double seconds) {
    _from = BoardPlace();
    _out = true;
    SetBoardHidden(true);
    if (_move) _move->Kill(false);
    setFlight(0);
    _move = _tweens->Property(this, "flight", 1.0, seconds);
    _move->SetEase(Ease::OutSine);
    const TweenPtr move = _move;
    co_await *move;
    co_await NextFrame{};
}

Routine BoardCardFlight::Back(double seconds) {
    if (_move) _move->Kill(false);
    if (_out && _flight > 0) {
        // Back to where the card is now, not where it was when the copy left.
        _from = BoardPlace();
        emit flightChanged();
        // Each frame of the way the copy aims at where the card is then.
        std::function<QRectF()> target = [this] { return BoardPlace(); };
        std::function<void(QRectF)> aim = [this](QRectF now) {
            _from = now;
            emit flightChanged();
        };
        co_await EaseFollowing(*_tweens, this, "flight", 0.0, seconds, _move, target, aim);
    }
    setFlight(0);
    // The board card shows again once the copy is back over it.
    _out = false;
    SetBoardHidden(false);
    emit flightChanged();
}

}  // namespace kt
