#include "ui/framework/ui_utils.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/quick/tween.h"

namespace kt {

QString RectOffset::ToString() const {
    return QStringLiteral("Top: %1, Bottom: %2, Left: %3, Right: %4").arg(Top).arg(Bottom).arg(Left).arg(Right);
}

namespace UIUtils {

QRectF ClipTo(QRectF target, const QRectF& container) {
    const double minX = container.x() - target.x(), minY = container.y() - target.y();
    const double maxX = target.right() - container.right(), maxY = target.bottom() - container.bottom();
    if (minX > 0) {
        target.setWidth(target.width() - minX);
        target.moveLeft(target.x() + minX);
    }
    if (maxX > 0) target.setWidth(target.width() - maxX);
    if (minY > 0) {
        target.setHeight(target.height() - minY);
        target.moveTop(target.y() + minY);
    }
    if (maxY > 0) target.setHeight(target.height() - maxY);
    return target;
}

float GetAxis(const QVector3D& v, Axis axis) {
    switch (axis) {
        case Axis::X: return v.x();
        case Axis::Y: return v.y();
        case Axis::Z: return v.z();
        default: throw std::out_of_range("Axis must be X, Y or Z");
    }
}

QVector3D SetAxis(QVector3D v, Axis axis, float value) {
    switch (axis) {
        case Axis::X: v.setX(value); break;
        case Axis::Y: v.setY(value); break;
        case Axis::Z: v.setZ(value); break;
        default: throw std::out_of_range("Axis must be X, Y or Z");
    }
    return v;
}

QQuickItem* FindChild(QQuickItem* item, const std::function<bool(QQuickItem*)>& match) {
    if (!item) return nullptr;
    for (auto* child : item->childItems())
        if (match(child)) return child;
    return nullptr;
}

bool HasParent(const QQuickItem* item, const QQuickItem* parent) {
    for (auto* i = item; i; i = i->parentItem())
        if (i == parent) return true;
    return false;
}

std::shared_ptr<ValueTween> EnableFastMode(std::shared_ptr<ValueTween> tween, const FastMode& mode) {
    if (tween && mode.inEffect) tween->SetTimeScale(mode.timeScale);
    return tween;
}

bool IsCurrentAspectRatioTaller(const QSizeF& screen, const QSizeF& reference) {
    if (screen.width() <= 0 || reference.width() <= 0) return false;
    return screen.height() / screen.width() > reference.height() / reference.width();
}

QPointF GetScreenRelativeRatio(const QSizeF& screen, const QSizeF& reference, double scaleFactor) {
    if (reference.width() <= 0 || reference.height() <= 0 || scaleFactor <= 0) return {};
    return {screen.width() / reference.width() / scaleFactor, screen.height() / reference.height() / scaleFactor};
}

QSizeF GetScaledScreenSize(const QSizeF& screen, double scaleFactor) {
    return scaleFactor > 0 ? screen / scaleFactor : QSizeF();
}

std::shared_ptr<ValueTween> TweenPunch(TweenRunner& tweens, QQuickItem* item, double startScale,
                                       double duration, double multiplier) {
    if (!item) return nullptr;
    item->setScale(startScale);  // the punch swings around the start, whatever the scale was
    QPointer<QQuickItem> target(item);
    auto punch = tweens.PunchScale(item, startScale * multiplier - startScale, duration, 8, 1.0);
    punch->SetEase(Ease::OutSine);
    punch->OnComplete([&tweens, target, startScale] {
        if (target) tweens.Scale(target, startScale, 0.1)->SetEase(Ease::OutSine);
    });
    return punch;
}

std::shared_ptr<ValueTween> TweenPunch(TweenRunner& tweens, QQuickItem* item, double duration, double multiplier) {
    return TweenPunch(tweens, item, 1.0, duration, multiplier);
}

std::vector<CurvedGlyph> CurveText(const std::vector<double>& glyphCentres, double width,
                                   const AnimationCurve& curve, double scale) {
    std::vector<CurvedGlyph> out;
    if (width <= 0 || curve.Empty()) {
        for (double x : glyphCentres) out.push_back({x, 0, 0});
        return out;
    }
    const double half = width / 2;
    for (double x : glyphCentres) {
        const double mx = x - half;  // from the label's middle
        const double t0 = (mx + half) / width, t1 = t0 + 0.0001;
        const double y0 = curve.Evaluate(t0) * scale, y1 = curve.Evaluate(t1) * scale;
        const double tx = t1 * width - half - mx, ty = y1 - y0;
        // The slope's angle, counter-clockwise with y up; drawn with y down it turns clockwise.
        const double angle = std::atan2(ty, tx) * 57.29578;
        out.push_back({x, -y0, angle == 0 ? 0.0 : -angle});
    }
    return out;
}

void FitTextContainer(QQuickItem* containerParent, QQuickItem* container, QQuickItem* text,
                      double paddingMultiplier) {
    if (!container || !text) return;
    const double height = text->height() * text->scale();
    double padding = 0;
    // The container and each item above it up to (not counting) the container's parent; an
    // item's top margin is its distance from its parent's top.
    for (QQuickItem* at = container; at && at != containerParent; at = at->parentItem()) padding += std::fabs(at->y());
    container->setHeight(std::max(0.0, height + padding * paddingMultiplier));
}

}  // namespace UIUtils

TextContainerFitter::TextContainerFitter(QQuickItem* containerParent, QQuickItem* container, QQuickItem* text,
                                         double paddingMultiplier, QObject* parent)
    : QObject(parent), _containerParent(containerParent), _container(container), _text(text),
      _paddingMultiplier(paddingMultiplier) {
    if (!container) return;
    connect(container, &QQuickItem::visibleChanged, this, [this] {
        if (_container && _container->isVisible()) Fit();
    });
    if (container->isVisible()) Fit();
}

void TextContainerFitter::Fit() { UIUtils::FitTextContainer(_containerParent, _container, _text, _paddingMultiplier); }

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

double AnimationCurve::Evaluate(double t) const {
    if (_keys.empty()) return 0;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](double v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const double dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const double s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

}  // namespace kt
