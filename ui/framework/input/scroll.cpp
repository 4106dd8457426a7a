#include "ui/framework/input/scroll.h"

#include <algorithm>
#include <cmath>

#include "ui/host/frame_rate_service.h"
#include "engine/log.h"
#include "ui/host/clock_wait.h"
#include "ui/host/host.h"
#include "ui/framework/button_menu.h"

namespace kt {

namespace {

double Range(const QQuickItem* f, bool vertical) {
    return vertical ? f->property("contentHeight").toDouble() - f->height()
                    : f->property("contentWidth").toDouble() - f->width();
}

// The position along the axis from the start of the content (the top, vertically), 0..1.
double Progress(const QQuickItem* f, bool vertical) {
    const double range = Range(f, vertical);
    if (range <= 0) return 0;
    return f->property(vertical ? "contentY" : "contentX").toDouble() / range;
}

void SetProgress(QQuickItem* f, bool vertical, double p) {
    const double range = Range(f, vertical);
    f->setProperty(vertical ? "contentY" : "contentX", std::max(0.0, range) * p);
}

}  // namespace

double NormalizedPosition(const QQuickItem* flickable, bool vertical) {
    const double p = Progress(flickable, vertical);
    return vertical ? 1 - p : p;
}

void SetNormalizedPosition(QQuickItem* flickable, bool vertical, double value) {
    SetProgress(flickable, vertical, vertical ? 1 - value : value);
}

// ---- ScrollMath ----------------------------------------------------------------------------------

int ScrollMath::AxisToButtonValue(double v) {
    return static_cast<int>(std::ceil(std::abs(v))) * (v < 0 ? -1 : 1);
}

QPointF ScrollMath::StickScrollDelta(QPointF stick, QPointF pos, bool horizontal, bool vertical, double deadZone) {
    const double x = stick.x(), y = stick.y();
    const bool canX = x > 0 ? pos.x() > 0 : pos.x() < 1;
    const bool canY = y > 0 ? pos.y() < 1 : pos.y() > 0;
    return {horizontal && std::abs(x) >= deadZone && canX ? AxisToButtonValue(x) : 0.0,
            vertical && std::abs(y) >= deadZone && canY ? AxisToButtonValue(y) : 0.0};
}

bool ScrollMath::ShouldStopInertia(QPointF v) {
    const double sq = v.x() * v.x() + v.y() * v.y();
    return sq > 0 && sq <= kMinSpeedThresholdSquared;
}

double ScrollMath::Overshoot(double targetMin, double targetMax, double viewMin, double viewMax, double padding) {
    if (targetMax + padding > viewMax) return targetMax + padding - viewMax;
    if (targetMin - padding < viewMin) return targetMin - padding - viewMin;
    return 0;
}

// ---- AxisSensitiveScroll -------------------------------------------------------------------------

AxisSensitiveScroll::AxisSensitiveScroll(QuickHost& host, QQuickItem* flickable, QObject* parent)
    : QObject(parent), _host(&host), _flickable(flickable) {}

QPointF AxisSensitiveScroll::OnScroll(QPointF stick, double stepPixels) {
    if (!_flickable || !_flickable->isVisible()) return {};
    const QPointF pos(NormalizedPosition(_flickable, false), NormalizedPosition(_flickable, true));
    const QPointF step = ScrollMath::StickScrollDelta(stick, pos, horizontal, vertical, axisDeadZone);
    // A positive stick moves towards the far end (right, or up towards the top).
    auto move = [&](bool v, double s) {
        if (s == 0) return;
        const double range = Range(_flickable, v);
        if (range <= 0) return;
        const char* prop = v ? "contentY" : "contentX";
        const double now = _flickable->property(prop).toDouble();
        _flickable->setProperty(prop, std::clamp(now + (v ? -s : s) * stepPixels, 0.0, range));
    };
    move(false, step.x());
    move(true, step.y());
    return step;
}

void AxisSensitiveScroll::OnBeginDrag() {
    _dragging = true;
    if (_scrolling) _host->scheduler().Stop(_scrolling);
    _scrolling.reset();
}

void AxisSensitiveScroll::OnEndDrag() { _dragging = false; }

void AxisSensitiveScroll::LateUpdate(QPointF velocity) {
    if (_flickable && ScrollMath::ShouldStopInertia(velocity)) QMetaObject::invokeMethod(_flickable, "cancelFlick");
}

void AxisSensitiveScroll::SnapTargetToViewportExtent(QRectF target, double time) {
    if (!_flickable) return;
    const QRectF view = _flickable->mapRectToScene(QRectF(0, 0, _flickable->width(), _flickable->height()));
    auto apply = [&](bool v, double overshoot) {
        const double range = Range(_flickable, v);
        if (range <= 0 || std::abs(overshoot) <= 0.001) return;
        const double now = Progress(_flickable, v);
        SetProgress(_flickable, v, std::clamp(now + overshoot / range * std::clamp(time, 0.0, 1.0), 0.0, 1.0));
    };
    if (horizontal) apply(false, ScrollMath::Overshoot(target.left(), target.right(), view.left(), view.right(), cardPadding));
    // Vertically the same rule on its own axis, without the padding, kept within the ends.
    if (vertical) apply(true, ScrollMath::Overshoot(target.top(), target.bottom(), view.top(), view.bottom(), 0));
}

void AxisSensitiveScroll::SmoothScrollToViewportExtent(QQuickItem* target, double seconds) {
    if (_dragging) return;
    _target = target;
    _timer = _duration = seconds;
    if (IsScrolling()) return;
    _scrolling = _host->scheduler().Start(SmoothScrollRoutine(), "AxisSensitiveScroll.Smooth");
}

Routine AxisSensitiveScroll::SmoothScrollRoutine() {
    while (_timer > 0) {
        const double share = _duration > 0 ? std::clamp(1 - _timer / _duration, 0.0, 1.0) : 1.0;
        if (!_target) co_return;
        SnapTargetToViewportExtent(_target->mapRectToScene(QRectF(0, 0, _target->width(), _target->height())), share);
        _timer -= _host->time().deltaTime();
        co_await NextFrame{};
    }
}

// ---- ScrollSnap ----------------------------------------------------------------------------------

ScrollSnap::ScrollSnap(QuickHost& host, QQuickItem* flickable, QQuickItem* pages, SnapDirection direction,
                       FrameRateService* frameRate, QObject* parent)
    : QObject(parent), _host(&host), _flickable(flickable), _pages(pages), _direction(direction), _frameRate(frameRate) {
    if (_flickable) {
        connect(_flickable, Vertical() ? SIGNAL(contentYChanged()) : SIGNAL(contentXChanged()), this,
                SLOT(OnScrollPosChanged()));
    }
    SetViewedIdx(0);
}

ScrollSnap::~ScrollSnap() {
    if (_idle) _host->scheduler().Stop(_idle);
    if (_tween) _tween->Kill();
}

int ScrollSnap::GetActualChildCount(const QQuickItem* pages) {
    if (!pages) return 0;
    const auto children = pages->childItems();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [](QQuickItem* c) { return c->isVisible(); }));
}

int ScrollSnap::PageOf(double position, int pageCount) {
    if (pageCount <= 1) return 0;
    return static_cast<int>(std::nearbyint(position * (pageCount - 1)));  // ties to even
}

double ScrollSnap::GetNormPos() const { return _flickable ? Progress(_flickable, Vertical()) : 0; }

double ScrollSnap::PageStep() const {
    const int n = GetActualChildCount(_pages);
    return n > 1 ? 1.0 / (n - 1) : 0.0;
}

void ScrollSnap::SetViewedIdx(int idx) {
    const int last = GetActualChildCount(_pages) - 1;
    _currentChildIdx = std::min(std::max(idx, 0), last);
    emit viewedChildChanged(_currentChildIdx);
}

void ScrollSnap::TweenTo(double position) {
    if (!_flickable) return;
    if (_tween) _tween->Kill();
    QPointer<QQuickItem> f = _flickable;
    const bool v = Vertical();
    _tween = _host->tweens().To([f, v] { return TweenValue(f ? Progress(f, v) : 0.0); },
                                [f, v](const TweenValue& t) { if (f) SetProgress(f, v, t.v[0]); },
                                TweenValue(std::clamp(position, 0.0, 1.0)), snapTime);
    _tween->SetEase(Ease::OutSine)->SetLink(f);
    SetFrameRatePriority(_tween, _frameRate, FrameRatePriority::High);
}

void ScrollSnap::SnapPosition() {
    SetViewedIdx(PageOf(GetNormPos(), GetActualChildCount(_pages)));
    TweenTo(PageStep() * _currentChildIdx);
}

void ScrollSnap::ViewChild(int childIdx) {
    StartIdleScroll();
    SetViewedIdx(childIdx);
    TweenTo(std::max(0, childIdx) * PageStep());
}

void ScrollSnap::OnBeginDrag(QPointF scenePos) {
    _doScroll = false;
    if (_tween) _tween->Kill();
    _doSnap = false;
    _dragging = true;
    SetViewedIdx(PageOf(GetNormPos(), GetActualChildCount(_pages)));
    _startDragPos = scenePos;
}

void ScrollSnap::OnEndDrag(QPointF scenePos) {
    _doSnap = true;
    _dragging = false;
    const double d = Along(_startDragPos) - Along(scenePos);
    if (std::abs(d) >= flickThresholdDistance) {
        _doSnap = false;
        if (PageOf(GetNormPos(), GetActualChildCount(_pages)) == _currentChildIdx) {
            ViewChild(d > 0 ? _currentChildIdx + 1 : _currentChildIdx - 1);
        } else {
            SnapPosition();
        }
    } else {
        SnapPosition();
    }
    StartIdleScroll();
}

void ScrollSnap::OnScrollPosChanged() {
    if (!_doSnap || _dragging) return;
    _doSnap = false;
    SnapPosition();
}

void ScrollSnap::StartIdleScroll() {
    _doScroll = true;
    if (!idleScroll) return;
    if (_idle) _host->scheduler().Stop(_idle);
    _idle = _host->scheduler().Start(IdleScrollRoutine(), "ScrollSnap.Idle");
}

Routine ScrollSnap::IdleScrollRoutine() {
    Time& time = _host->time();
    for (double wait : {idleScrollDelay, idleScrollPageTime}) co_await WaitSeconds(time, wait);
    if (!_doScroll || !idleScroll) co_return;
    const int n = GetActualChildCount(_pages);
    // Restarts this routine: leave it before the next page is asked for.
    const int next = _currentChildIdx + 1 >= n ? 0 : _currentChildIdx + 1;
    _host->frames().RunAtEndOfFrame([self = QPointer<ScrollSnap>(this), next] {
        if (self) self->ViewChild(next);
    });
}

// ---- ScrollViewFocusItem -------------------------------------------------------------------------

ScrollViewFocusItem::ScrollViewFocusItem(QQuickItem* item, AxisSensitiveScroll* scroll, ButtonMenu* menu, QObject* parent)
    : QObject(parent), _item(item), _scroll(scroll), _menu(menu) {
    if (!_scroll) Log::Warning("Failed to find parent scroll rect for scroll view focus item");
    if (_item) {
        connect(_item, &QQuickItem::activeFocusChanged, this, [this](bool has) {
            if (has) OnSelected();
        });
    }
}

void ScrollViewFocusItem::OnSelected() {
    if (!_item) return;
    if (_menu) _menu->ButtonSelected(_item);
    emit focused();
    if (_scroll && _scroll->Flickable() && _scroll->Flickable()->isVisible()) {
        _scroll->SmoothScrollToViewportExtent(_item, kScrollSeconds);
    }
}

// ---- IdleScroll ----------------------------------------------------------------------------------

IdleScroll::IdleScroll(QuickHost& host, QQuickItem* flickable, bool horizontal, bool vertical, QObject* parent)
    : QObject(parent), _host(&host), _flickable(flickable), _horizontal(horizontal), _vertical(vertical) {}

IdleScroll::~IdleScroll() {
    if (_waiting) _host->scheduler().Stop(_waiting);
    if (_tween) _tween->Kill();
}

void IdleScroll::setIdleScrollEnabled(bool enabled) {
    _scrollEnabled = enabled;
    if (enabled) {
        StartScroll();
        return;
    }
    if (_waiting) _host->scheduler().Stop(_waiting);
    if (_tween) _tween->Kill();
}

void IdleScroll::StartScroll() {
    _doScroll = true;
    if (!_scrollEnabled) return;
    if (_waiting) _host->scheduler().Stop(_waiting);
    _waiting = _host->scheduler().Start(WaitThenDrift(), "IdleScroll.Wait");
}

void IdleScroll::OnBeginDrag() {
    _doScroll = false;
    if (_tween) _tween->Pause();
}

bool IdleScroll::Drifting() const { return _tween && _tween->IsPlaying(); }

Routine IdleScroll::WaitThenDrift() {
    co_await WaitSeconds(_host->time(), delay);
    if (_doScroll && _scrollEnabled) UpdateScrollTween();
}

QPointF IdleScroll::GetTargetPos() {
    const QPointF now(NormalizedPosition(_flickable, false), NormalizedPosition(_flickable, true));
    auto flip = [](double target, double pos) {
        if (std::abs(target - pos) > 0.05) return target;
        return target == 1 ? 0.0 : 1.0;
    };
    if (_horizontal) _currentTarget.setX(flip(_currentTarget.x(), now.x()));
    if (_vertical) _currentTarget.setY(flip(_currentTarget.y(), now.y()));
    return {_horizontal ? _currentTarget.x() : now.x(), _vertical ? _currentTarget.y() : now.y()};
}

void IdleScroll::UpdateScrollTween() {
    if (!_flickable) return;
    if (_tween) _tween->Kill();
    QPointer<QQuickItem> f = _flickable;
    const QPointF target = GetTargetPos();
    _tween = _host->tweens().To(
        [f] { return f ? TweenValue(NormalizedPosition(f, false), NormalizedPosition(f, true)) : TweenValue(0.0, 0.0); },
        [f](const TweenValue& v) {
            if (!f) return;
            SetNormalizedPosition(f, false, v.v[0]);
            SetNormalizedPosition(f, true, v.v[1]);
        },
        TweenValue(target.x(), target.y()), scrollSpeed);
    _tween->SetSpeedBased()->SetEase(Ease::InOutSine)->SetLink(f);
    // Swings back at once from each end.
    QPointer<IdleScroll> self = this;
    _tween->OnComplete([self] {
        if (self) self->_host->frames().RunAtEndOfFrame([self] { if (self && self->_doScroll) self->UpdateScrollTween(); });
    });
}

}  // namespace kt
