#pragma once
// Small helpers the screens share.

#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QVector3D>

#include <functional>
#include <memory>

namespace kt {

class ValueTween;

// The four margins of a rectangle inside its parent's anchored area.
struct RectOffset {
    double Top = 0, Bottom = 0, Left = 0, Right = 0;
    QString ToString() const;
};

enum class Axis { X = 0, Y = 1, Z = 2, None = 3 };

// Speeds a gameplay animation up while the player has fast mode on.
struct FastMode {
    bool inEffect = false;
    double timeScale = 2.0;
};

namespace UIUtils {
// `target` cut to `container` (x, y, width, height); a target wholly outside comes back with a
// negative width or height.
QRectF ClipTo(QRectF target, const QRectF& container);
// Throws std::out_of_range "Axis must be X, Y or Z" for any other axis.
float GetAxis(const QVector3D& v, Axis axis);
QVector3D SetAxis(QVector3D v, Axis axis, float value);
// The first direct child (in stacking order) that matches; null when none does.
QQuickItem* FindChild(QQuickItem* item, const std::function<bool(QQuickItem*)>& match);
// True when `parent` is `item` itself or one of its ancestors.
bool HasParent(const QQuickItem* item, const QQuickItem* parent);
// The tween, sped up when fast mode is in effect.
std::shared_ptr<ValueTween> EnableFastMode(std::shared_ptr<ValueTween> tween, const FastMode& mode);
}  // namespace UIUtils

}  // namespace kt
