#pragma once
// A card hopping from one place of a dialog's layout to another (the discount dialog's placed
// Advancement onto its field card, an undone one back into its row). `progress` runs from 0 at
// `fromRect` to 1 at `toRect`, both in the coordinates of `space`, the item the layout draws the
// hopping card in; the layout draws `view` there while `flying`.
//
// The ends are the layout's items of the widgets (`place` of a dialog entry, set by the layout).
// The start is taken when the hop begins (its widget may leave its row at once); the end is asked
// again every frame, so a row that is still laying itself out is met where it ends up. Without a
// layout (no items, no space) there is nothing to draw and the hop ends at once.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <functional>

#include "engine/routine.h"
#include "ui/host/tween.h"

namespace kt {

// Eases `object`'s property `name` to `to` over `seconds` (OutSine) and, after every frame until
// the tween ends, calls `aim` with the rectangle `target` answers then, when it is not empty (a
// moving end followed on the way). The tween is handed back in `move` for the caller to stop.
Routine EaseFollowing(TweenRunner& tweens, QObject* object, const char* name, double to, double seconds,
                      TweenPtr& move, std::function<QRectF()> target, std::function<void(QRectF)> aim);

class CardHop : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* view READ view NOTIFY hopChanged)
    Q_PROPERTY(bool flying READ flying NOTIFY hopChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY hopChanged)
    Q_PROPERTY(QRectF fromRect READ fromRect NOTIFY hopChanged)
    Q_PROPERTY(QRectF toRect READ toRect NOTIFY hopChanged)
    Q_PROPERTY(QQuickItem* space READ space WRITE setSpace NOTIFY hopChanged)
public:
    CardHop(TweenRunner& tweens, QObject* parent) : QObject(parent), _tweens(&tweens) {}
    ~CardHop() override;

    // Flies `view` from `from` to the item `to` answers (asked each frame) over `seconds`.
    Routine Fly(QObject* view, QQuickItem* from, std::function<QQuickItem*()> to, double seconds);
    // Ends a hop at once (the dialog closes).
    void Stop();

    QObject* view() const { return _view; }
    bool flying() const { return _flying; }
    double progress() const { return _progress; }
    void setProgress(double p) { _progress = p; emit hopChanged(); }
    QRectF fromRect() const { return _from; }
    QRectF toRect() const { return _to; }
    QQuickItem* space() const { return _space; }
    void setSpace(QQuickItem* space) { _space = space; emit hopChanged(); }

signals:
    void hopChanged();

private:
    QRectF RectOf(QQuickItem* item) const;

    TweenRunner* _tweens;
    QPointer<QObject> _view;
    QPointer<QQuickItem> _space;
    QRectF _from, _to;
    double _progress = 0;
    bool _flying = false;
    int _runs = 0;
    TweenPtr _move;
};

}  // namespace kt
