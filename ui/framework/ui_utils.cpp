#include "ui/framework/ui_utils.h"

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

}  // namespace UIUtils
}  // namespace kt
