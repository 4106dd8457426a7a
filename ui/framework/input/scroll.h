#pragma once
// Scroll views for the gamepad as well as touch and mouse, and paged carousels.
//
// Both drive a Flickable (any item with contentX/contentY, contentWidth/contentHeight, width and
// height) through its normalised position per axis, 0..1. Horizontally 0 is the left end;
// vertically 1 is the top, so a stick pushed up (positive) scrolls towards 1 on either axis's
// far end the same way.
//
//   AxisSensitiveScroll  turns stick values into whole scroll steps past a dead zone, stops slow
//                        inertia early and scrolls a target rectangle into view, at once or
//                        smoothly over a time
//   ScrollSnap           snaps to whole pages, turns a page on a flick, reports the page in
//                        view and pages on by itself after a pause; Horizontal or Vertical, each
//                        reading, flicking and moving along its own axis

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include <memory>

#include "engine/routine.h"
#include "engine/scheduler.h"

namespace kt {

class QuickHost;
class ValueTween;
class FrameRateService;

// The normalised position of a Flickable on one axis (vertical: 1 at the top).
double NormalizedPosition(const QQuickItem* flickable, bool vertical);
void SetNormalizedPosition(QQuickItem* flickable, bool vertical, double value);

namespace ScrollMath {
inline constexpr double kMinSpeedThresholdSquared = 625;  // 25 units per second
// ceil(|v|) with v's sign: a stick pushed halfway scrolls one whole step.
int AxisToButtonValue(double v);
// The scroll step of a stick, per axis: 0 inside the dead zone, on an axis the view does not
// scroll, or towards an end the view already reached.
QPointF StickScrollDelta(QPointF stick, QPointF normalizedPos, bool horizontal, bool vertical,
                         double deadZone = 0.5);
// True when inertia this slow should stop now.
bool ShouldStopInertia(QPointF velocity);
// How far `target` passes out of `viewport` along one axis: the far edge (plus padding) past the
// viewport's far edge, else the near edge (less padding) before the near edge, else 0.
double Overshoot(double targetMin, double targetMax, double viewMin, double viewMax, double padding);
}  // namespace ScrollMath

class AxisSensitiveScroll : public QObject {
    Q_OBJECT
public:
    AxisSensitiveScroll(QuickHost& host, QQuickItem* flickable, QObject* parent = nullptr);
    QQuickItem* Flickable() const { return _flickable; }

    double axisDeadZone = 0.5;
    double cardPadding = 0;
    bool horizontal = true;
    bool vertical = false;

    // A stick or wheel event: the scroll step it makes, applied as whole content steps of
    // `stepPixels`.
    QPointF OnScroll(QPointF stick, double stepPixels = 40);
    void OnBeginDrag();
    void OnEndDrag();
    bool IsDragging() const { return _dragging; }
    // The end-of-frame stop of slow inertia (the Flickable's own velocity).
    void LateUpdate(QPointF velocity);
    // Applies `time` (0..1) of the correction that brings `target` (scene rectangle) into view;
    // each axis is clamped to its ends.
    void SnapTargetToViewportExtent(QRectF target, double time);
    // Moves `target` (an item of the content, followed as it moves) into view over `seconds`;
    // a second call while one runs retargets it and restarts its timer. Nothing while dragging.
    void SmoothScrollToViewportExtent(QQuickItem* target, double seconds);
    bool IsScrolling() const { return _scrolling && _scrolling->Running(); }
    double TimerLeft() const { return _timer; }

private:
    Routine SmoothScrollRoutine();
    QuickHost* _host;
    QPointer<QQuickItem> _flickable;
    RoutineJobPtr _scrolling;
    QPointer<QQuickItem> _target;
    double _timer = 0, _duration = 0;
    bool _dragging = false;
};

// Placed on each item of a scroll view: when the item takes the selection it tells its menu,
// raises `focused` and scrolls itself into view over 0.35 s (when the view is shown).
class ScrollViewFocusItem : public QObject {
    Q_OBJECT
public:
    static constexpr double kScrollSeconds = 0.35;
    // `menu` may be null (no menu records the selection); so may `scroll` (a warning).
    ScrollViewFocusItem(QQuickItem* item, AxisSensitiveScroll* scroll, class ButtonMenu* menu, QObject* parent = nullptr);
    void OnSelected();

signals:
    void focused();

private:
    QPointer<QQuickItem> _item;
    QPointer<AxisSensitiveScroll> _scroll;
    QPointer<class ButtonMenu> _menu;
};

// A view that drifts slowly back and forth on its own while nobody touches it: after `delay`
// seconds without a drag or scroll it swings between the ends of its drifting axes at
// `scrollSpeed` normalised units per second, easing in and out at each end.
class IdleScroll : public QObject {
    Q_OBJECT
public:
    IdleScroll(QuickHost& host, QQuickItem* flickable, bool horizontal, bool vertical, QObject* parent = nullptr);
    ~IdleScroll() override;

    double scrollSpeed = 0.05;
    double delay = 1.5;

    bool idleScrollEnabled() const { return _scrollEnabled; }
    void setIdleScrollEnabled(bool enabled);
    // When the view starts, after a drag ends and after a scroll event.
    void StartScroll();
    void OnBeginDrag();
    void OnEndDrag() { StartScroll(); }
    void OnScroll() { StartScroll(); }
    bool Drifting() const;
    QPointF CurrentTarget() const { return _currentTarget; }

private:
    Routine WaitThenDrift();
    void UpdateScrollTween();
    QPointF GetTargetPos();
    QuickHost* _host;
    QPointer<QQuickItem> _flickable;
    bool _horizontal, _vertical;
    bool _scrollEnabled = true, _doScroll = false;
    std::shared_ptr<ValueTween> _tween;
    RoutineJobPtr _waiting;
    QPointF _currentTarget{1, 1};
};

class ScrollSnap : public QObject {
    Q_OBJECT
public:
    enum class SnapDirection { Horizontal = 0, Vertical = 1 };

    // `pages`: the item whose visible children are the pages.
    ScrollSnap(QuickHost& host, QQuickItem* flickable, QQuickItem* pages, SnapDirection direction,
               FrameRateService* frameRate = nullptr, QObject* parent = nullptr);
    ~ScrollSnap() override;

    double flickThresholdDistance = 0.3;  // scene units along the snap axis
    bool idleScroll = false;
    double idleScrollDelay = 2;
    double idleScrollPageTime = 5;
    double snapTime = 0.2;

    static int GetActualChildCount(const QQuickItem* pages);
    // The page a normalised position belongs to (halves round to the even page).
    static int PageOf(double position, int pageCount);
    double GetNormPos() const;
    int ViewedIdx() const { return _currentChildIdx; }
    // Clamped to the pages (-1 with none); raises viewedChildChanged every time.
    void SetViewedIdx(int idx);
    void ViewChild(int childIdx);
    void SnapPosition();
    void OnBeginDrag(QPointF scenePos);
    void OnEndDrag(QPointF scenePos);
    void StartIdleScroll();
    void StopIdleScroll() { _doScroll = false; }
    // A control on a page took or left the selection.
    void ButtonSelected() { _doScroll = false; }
    void ButtonDeselected() { StartIdleScroll(); }

signals:
    void viewedChildChanged(int idx);

public slots:
    // The view's position changed (the Flickable's contentX/contentY).
    void OnScrollPosChanged();

private:
    bool Vertical() const { return _direction == SnapDirection::Vertical; }
    double PageStep() const;
    void TweenTo(double position);
    double Along(QPointF p) const { return Vertical() ? p.y() : p.x(); }
    Routine IdleScrollRoutine();

    QuickHost* _host;
    QPointer<QQuickItem> _flickable, _pages;
    SnapDirection _direction;
    FrameRateService* _frameRate;
    std::shared_ptr<ValueTween> _tween;
    RoutineJobPtr _idle;
    QPointF _startDragPos;
    bool _doSnap = false, _dragging = false, _doScroll = false;
    int _currentChildIdx = 0;
};

}  // namespace kt
