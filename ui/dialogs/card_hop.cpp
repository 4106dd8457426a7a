/*
 * Moves a card view between two layout items by easing a progress value while a coroutine keeps
 * re-reading where the destination lies. The hop's fields are shared by successive flights, so a
 * new flight first stops the one under way, and a run number tells a resumed older coroutine that
 * they are no longer its own.
 */
#include "ui/dialogs/card_hop.h"

namespace kt {

Routine EaseFollowing(TweenRunner& tweens, QObject* object, const char* name, double to, double seconds,
                      TweenPtr& move, std::function<QRectF()> target, std::function<void(QRectF)> aim) {
    move = tweens.Property(object, name, to, seconds);
    move->SetEase(Ease::OutSine);
    // The loop watches its own copy, because Stop() or a newer hop may reset or replace `move`
    // while this coroutine waits for a frame.
    const TweenPtr mine = move;
    QRectF last = target();
    while (mine->IsActive() && !mine->IsComplete()) {
        co_await NextFrame{};
        if (const QRectF now = target(); !now.isEmpty() && now != last) {
            last = now;
            aim(now);
        }
    }
}

CardHop::~CardHop() {
    if (_move) _move->Kill(false);
}

QRectF CardHop::RectOf(QQuickItem* item) const {
    if (!item || !_space) return {};
    return item->mapRectToItem(_space, QRectF(0, 0, item->width(), item->height()));
}

void CardHop::Stop() {
    if (_move) _move->Kill(false);
    _move.reset();
    if (!_flying) return;
    _flying = false;
    _view = nullptr;
    emit hopChanged();
}

Routine CardHop::Fly(QObject* view, QQuickItem* from, std::function<QQuickItem*()> to, double seconds) {
    Stop();
    // The flying flag alone would not do: a newer hop sets it again before the older coroutine
    // resumes.
    const int run = ++_runs;
    _from = RectOf(from);
    _to = RectOf(to ? to() : nullptr);
    if (_from.isEmpty()) co_return;
    _view = view;
    _flying = true;
    _progress = 0;
    emit hopChanged();
    // Named, not temporaries of the co_await: they live in this frame until the hop ends.
    std::function<QRectF()> target = [this, &to] { return RectOf(to ? to() : nullptr); };
    std::function<void(QRectF)> aim = [this](QRectF now) {
        _to = now;
        emit hopChanged();
    };
    co_await EaseFollowing(*_tweens, this, "progress", 1.0, seconds, _move, target, aim);
    if (run != _runs || !_flying) co_return;  // stopped, or a newer hop took over
    _flying = false;
    _view = nullptr;
    emit hopChanged();
}

}  // namespace kt
