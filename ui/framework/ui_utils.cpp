/*
 * Measures, places, scales and animates Qt Quick items for the screens, mostly through free
 * functions that keep no state. Margins are reached through an item's `anchors` object, and the
 * offset getters and setters turn them into y-up vectors that RectOffset and the offset tweens
 * build on. Scales and pointer positions come instead from mapping points to the scene, which
 * takes in the transforms of all ancestors. Work that runs over several frames holds its item
 * through a QPointer and checks it before use, since the item may be destroyed meanwhile.
 * AnimationCurve supplies the heights that CurveText samples, and TextContainerFitter repeats the
 * text fit whenever its panel appears.
 */
#include "ui/framework/ui_utils.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <QPointer>
#include <QPointerEvent>
#include <QPolygonF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QTransform>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ui/kit/particles/particle_settings.h"
#include "ui/host/tween.h"

namespace kt {

namespace {

// The type behind `anchors` is private to Qt, so it is reached as a plain QObject through the
// property system. A null item gives null, which makes margins read as 0 and writes do nothing.
QObject* AnchorsOf(const QQuickItem* item) {
    return item ? item->property("anchors").value<QObject*>() : nullptr;
}

double Margin(const QQuickItem* item, const char* name) {
    auto* anchors = AnchorsOf(item);
    return anchors ? anchors->property(name).toDouble() : 0.0;
}

void SetMargin(QQuickItem* item, const char* name, double value) {
    if (auto* anchors = AnchorsOf(item)) anchors->setProperty(name, value);
}

// The Scale transform SetScaleTo gives an item whose axes differ.
constexpr const char* kAxisScaleName = "kt_axis_scale";

// Only direct children are searched, so the transform of an item nested inside this one is not
// taken for its own.
QObject* AxisScaleOf(const QQuickItem* item) {
    return item ? item->findChild<QObject*>(kAxisScaleName, Qt::FindDirectChildrenOnly) : nullptr;
}

// The item's uniform scale times the named Scale transform: scale 1.5 with an xScale of 2 gives 3
// across. Other transforms on the item are not counted.
QVector2D LocalScale(const QQuickItem* item) {
    QVector2D s(static_cast<float>(item->scale()), static_cast<float>(item->scale()));
    if (auto* axes = AxisScaleOf(item))
        s *= QVector2D(axes->property("xScale").toFloat(), axes->property("yScale").toFloat());
    return s;
}

// The map from `item`'s coordinates to the scene's, projective when an ancestor is tilted.
// False when it flattens the plane to a line (seen edge-on).
bool SceneTransform(const QQuickItem* item, QTransform& out) {
    // The images of a square's four corners are enough to fix a projective map, so no matrix has
    // to be gathered from each ancestor.
    const QPolygonF unit({QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)});
    QPolygonF scene;
    for (const QPointF& p : unit) scene << item->mapToScene(p);
    return QTransform::quadToQuad(unit, scene, out) && out.isInvertible();
}

}  // namespace

// The maximum offset holds negated margins, so it is negated back here. Margins of left 10, bottom
// 20, right 30 and top 40 give a minimum of (10, 20) and a maximum of (-30, -40), and so Top 40,
// Bottom 20, Left 10, Right 30.
RectOffset RectOffset::Of(const QQuickItem* item) {
    const QPointF min = UIUtils::OffsetMin(item), max = UIUtils::OffsetMax(item);
    return {-max.y(), min.y(), min.x(), -max.x()};
}

QString RectOffset::ToString() const {
    return QStringLiteral("Top: %1, Bottom: %2, Left: %3, Right: %4").arg(Top).arg(Bottom).arg(Left).arg(Right);
}

namespace UIUtils {

QRectF ClipTo(QRectF target, const QRectF& container) {
    // All four overhangs are measured before the target changes. A target at x -10 and 50 wide in
    // a container from 0 to 30 overhangs by 10 on each side: it shrinks to 40, moves to x 0, then
    // shrinks to 30. One at x 40 and 10 wide overhangs by 20 on the right and ends with width -10.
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

// A null item or a null `parent` gives false, since the loop ends before null could be compared
// with null.
bool HasParent(const QQuickItem* item, const QQuickItem* parent) {
    for (auto* i = item; i; i = i->parentItem())
        if (i == parent) return true;
    return false;
}

namespace {
// Walks the tree from the top of the stack down. An item that misses the point is still searched
// unless it clips, because its children may lie outside its bounds.
void CollectItemsAt(QQuickItem* item, QPointF scenePos, std::vector<QQuickItem*>& under) {
    const bool contains = item->contains(item->mapFromScene(scenePos));
    if (item->clip() && !contains) return;
    QList<QQuickItem*> children = item->childItems();
    // The sort must be stable: children of equal z keep the order they were added in, and the
    // later one is drawn on top.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    // `above` stops at the first negative z and the last loop goes on from there, so each child is
    // met once. Children with z -1, 0 and 2 are visited as 2, 0, the item itself, then -1.
    auto above = children.rbegin();
    for (; above != children.rend() && (*above)->z() >= 0; ++above)
        if ((*above)->isVisible()) CollectItemsAt(*above, scenePos, under);
    if (contains) under.push_back(item);
    for (auto below = above; below != children.rend(); ++below)
        if ((*below)->isVisible()) CollectItemsAt(*below, scenePos, under);
}

// A rectangle with a transparent colour still paints if it has a gradient, so both are checked.
bool UnfilledRectangle(const QQuickItem* item) {
    if (!item->inherits("QQuickRectangle") || item->property("color").value<QColor>().alpha() > 0) return false;
    const QJSValue gradient = item->property("gradient").value<QJSValue>();
    return gradient.isUndefined() || gradient.isNull();
}
}  // namespace

std::vector<QQuickItem*> ItemsAt(QQuickItem* root, QPointF scenePos) {
    std::vector<QQuickItem*> under;
    if (!root || !root->isVisible() || !root->contains(root->mapFromScene(scenePos))) return under;
    CollectItemsAt(root, scenePos, under);
    return under;
}

bool CoversBeneath(const QQuickItem* item) {
    if (!item || !(item->flags() & QQuickItem::ItemHasContents)) return false;
    double opacity = 1;
    // opacity() is the item's own value, so the ancestors' are multiplied in: 0.5 under a parent
    // at 0.01 gives 0.005, which counts as faded out.
    for (const QQuickItem* up = item; up; up = up->parentItem()) opacity *= up->opacity();
    return opacity > 0.01 && !UnfilledRectangle(item);
}

std::shared_ptr<ValueTween> EnableFastMode(std::shared_ptr<ValueTween> tween, const FastMode& mode) {
    // A null tween passes straight through, so the result of a helper that returns null for a null
    // item can be wrapped directly.
    if (tween && mode.inEffect) tween->SetTimeScale(mode.timeScale);
    return tween;
}

bool IsCurrentAspectRatioTaller(const QSizeF& screen, const QSizeF& reference) {
    if (screen.width() <= 0 || reference.width() <= 0) return false;
    return screen.height() / screen.width() > reference.height() / reference.width();
}

QPointF GetScreenRelativeRatio(const QSizeF& screen, const QSizeF& reference, double scaleFactor) {
    // A screen of 3840x2160 against 1920x1080 at scale 2 gives (1, 1). A size or scale that cannot
    // be divided by gives (0, 0).
    if (reference.width() <= 0 || reference.height() <= 0 || scaleFactor <= 0) return {};
    return {screen.width() / reference.width() / scaleFactor, screen.height() / reference.height() / scaleFactor};
}

QSizeF GetScaledScreenSize(const QSizeF& screen, double scaleFactor) {
    // The default QSizeF is Qt's invalid size, (-1, -1), and not an empty one, so callers can tell
    // it with isValid().
    return scaleFactor > 0 ? screen / scaleFactor : QSizeF();
}

std::shared_ptr<ValueTween> TweenPunch(TweenRunner& tweens, QQuickItem* item, double startScale,
                                       double duration, double multiplier) {
    if (!item) return nullptr;
    item->setScale(startScale);  // the punch swings around the start, whatever the scale was
    QPointer<QQuickItem> target(item);
    // The punch is given as a distance from the start: start 2 with multiplier 1.2 passes 0.4. The
    // completion step then settles the scale, and it uses `tweens` by reference, so the runner
    // must outlive the punch.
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
    // Without a width there is no place along the curve to compute, so the characters stay on a
    // straight baseline.
    if (width <= 0 || curve.Empty()) {
        for (double x : glyphCentres) out.push_back({x, 0, 0});
        return out;
    }
    const double half = width / 2;
    for (double x : glyphCentres) {
        const double mx = x - half;  // from the label's middle
        // The slope is taken between two samples 0.0001 of the width apart. With width 200 and x
        // 50, t0 is 0.25 and tx is 0.02; a rise of 0.02 over that step gives 45 degrees, returned
        // as -45. At the right edge t1 passes 1, where a curve ending at 1 is held flat and the
        // rotation is 0.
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
    // A text 40 high, with the container at y 10 inside an item at y 5 and a multiplier of 2,
    // gives 40 + 15 * 2 = 70. If `containerParent` is null or not an ancestor, the sum runs up to
    // the root.
    container->setHeight(std::max(0.0, height + padding * paddingMultiplier));
}

QPointF OffsetMin(const QQuickItem* item) { return {Margin(item, "leftMargin"), Margin(item, "bottomMargin")}; }

QPointF OffsetMax(const QQuickItem* item) { return {-Margin(item, "rightMargin"), -Margin(item, "topMargin")}; }

void SetOffsetMin(QQuickItem* item, QPointF offset) {
    SetMargin(item, "leftMargin", offset.x());
    SetMargin(item, "bottomMargin", offset.y());
}

void SetOffsetMax(QQuickItem* item, QPointF offset) {
    SetMargin(item, "rightMargin", -offset.x());
    SetMargin(item, "topMargin", -offset.y());
}

namespace {
// Shared by both offset tweens, which differ only in the accessor pair. If the item is gone, the
// getter yields (0, 0) and the setter does nothing, so a late tick is harmless.
std::shared_ptr<ValueTween> TweenOffset(TweenRunner& tweens, QQuickItem* item, QPointF end, double duration,
                                        QPointF (*get)(const QQuickItem*), void (*set)(QQuickItem*, QPointF)) {
    if (!item) return nullptr;
    QPointer<QQuickItem> target(item);
    auto tween = tweens.To([target, get] { return TweenValue::FromPoint(target ? get(target) : QPointF()); },
                           [target, set](const TweenValue& v) {
                               if (target) set(target, v.ToPoint());
                           },
                           TweenValue::FromPoint(end), duration);
    tween->SetLink(item);
    return tween;
}
}  // namespace

std::shared_ptr<ValueTween> TweenOffsetMin(TweenRunner& tweens, QQuickItem* item, QPointF end, double duration) {
    return TweenOffset(tweens, item, end, duration, &OffsetMin, &SetOffsetMin);
}

std::shared_ptr<ValueTween> TweenOffsetMax(TweenRunner& tweens, QQuickItem* item, QPointF end, double duration) {
    return TweenOffset(tweens, item, end, duration, &OffsetMax, &SetOffsetMax);
}

// Measures how long a unit step along each axis becomes in the scene. Lengths ignore rotation and
// are not negative, so a mirrored item reports a positive scale.
QVector2D WorldScale(const QQuickItem* item) {
    if (!item) return {};
    const QPointF o = item->mapToScene(QPointF(0, 0));
    return {static_cast<float>(QLineF(o, item->mapToScene(QPointF(1, 0))).length()),
            static_cast<float>(QLineF(o, item->mapToScene(QPointF(0, 1))).length())};
}

QVector2D SetScaleTo(QQuickItem* source, const QQuickItem* target) {
    if (!source || !target) return {};
    const QVector2D from = WorldScale(source), to = WorldScale(target);
    if (from.x() == 0 || from.y() == 0) return {};
    // A source with local scale 2 under a parent at 1.5 is drawn at 3; to match a target drawn at
    // 6 it gets 2 * 6 / 3 = 4. The zero test above protects this division.
    const QVector2D scale = LocalScale(source) * to / from;
    QObject* axes = AxisScaleOf(source);
    if (!axes && !qFuzzyCompare(scale.x(), scale.y())) {
        QQmlEngine* engine = qmlEngine(source);
        if (!engine) {
            qWarning("SetScaleTo: %s has no QML engine for a scale of unequal axes", qPrintable(source->objectName()));
            return {};
        }
        QQmlComponent component(engine);
        component.setData("import QtQuick\nScale {}", QUrl());
        axes = component.create();
        if (!axes) return {};
        axes->setObjectName(kAxisScaleName);
        // Being a child of the source ties the transform's life to it and, with the name, lets
        // AxisScaleOf find it on the next call instead of adding a second one.
        axes->setParent(source);
        QQmlListReference(source, "transform").append(axes);
    }
    // Once the transform exists it carries the whole scale, even for equal axes, and the item's
    // own scale goes to 1 so that the two don't multiply.
    if (axes) {
        // Unequal axes on the transform, about the point the item's own scale is about.
        source->setScale(1);
        const QPointF origin = source->transformOriginPoint();
        axes->setProperty("origin", QVector3D(static_cast<float>(origin.x()), static_cast<float>(origin.y()), 0));
        axes->setProperty("xScale", scale.x());
        axes->setProperty("yScale", scale.y());
    } else {
        source->setScale(scale.x());
    }
    return scale;
}

QPointF GetWorldPosFromEvent(const QQuickItem* item, QPointF scenePos) {
    // The item's own rotation and tilt transforms act inside its parent's plane, so the
    // parent's map leaves them out: nothing of the item needs to be changed and put back.
    const QQuickItem* plane = item ? item->parentItem() : nullptr;
    QTransform toScene;
    if (!plane || !SceneTransform(plane, toScene)) return {};
    return toScene.inverted().map(scenePos);
}

QPointF GetWorldPosFromEvent(const QQuickItem* item, const QPointerEvent& event) {
    // Only the first point counts; an event without points gives (0, 0).
    if (event.points().isEmpty()) return {};
    return GetWorldPosFromEvent(item, event.points().front().scenePosition());
}

// The label is taken as a QPointer by value because the routine outlasts the call, and it is
// tested only after the wait, when it may be gone.
Routine SetGlowColour(QPointer<QQuickItem> label, QColor colour) {
    for (int i = 0; i < 3; ++i) co_await NextFrame{};
    if (label) {
        const char* property = label->metaObject()->indexOfProperty("glowColor") >= 0 ? "glowColor" : "styleColor";
        label->setProperty(property, colour);
    }
    co_await NextFrame{};
}

QQuickItem* PlayParticle(QQmlComponent* particleTemplate, QQuickItem* parent, QPointF position, bool worldSpace,
                         const ParticleSettings* settings) {
    if (!particleTemplate || !parent) {
        qWarning("PlayParticle: no %s", particleTemplate ? "parent" : "particle template");
        return nullptr;
    }
    // An item made in C++ may have no QML context, in which case the engine's root context serves.
    QQmlContext* context = qmlContext(parent);
    if (!context && particleTemplate->engine()) context = particleTemplate->engine()->rootContext();
    QObject* made = particleTemplate->beginCreate(context);
    auto* effect = qobject_cast<QQuickItem*>(made);
    if (!effect) {
        qWarning("PlayParticle: the template made no item: %s", qPrintable(particleTemplate->errorString()));
        // A creation that was begun has to be completed even when its object is about to be
        // deleted.
        if (made) particleTemplate->completeCreate();
        delete made;
        return nullptr;
    }
    // Both parents are set before creation completes, so completion handlers in the template
    // already see them. The QObject parent governs lifetime, the item parent drawing. The position
    // is set after completion and so replaces the template's own.
    effect->setParent(parent);
    effect->setParentItem(parent);
    particleTemplate->completeCreate();
    effect->setPosition(worldSpace ? parent->mapFromScene(position) : position);
    effect->setVisible(true);
    effect->setEnabled(true);
    if (settings && !settings->enabled()) return effect;
    QList<QObject*> parts = effect->findChildren<QObject*>();
    // findChildren leaves out the object it is called on, and the effect may itself be a particle
    // system.
    parts.prepend(effect);
    for (QObject* o : parts)
        if (o->inherits("QQuickParticleSystem")) QMetaObject::invokeMethod(o, "start");
    return effect;
}

}  // namespace UIUtils

TextContainerFitter::TextContainerFitter(QQuickItem* containerParent, QQuickItem* container, QQuickItem* text,
                                         double paddingMultiplier, QObject* parent)
    : QObject(parent), _containerParent(containerParent), _container(container), _text(text),
      _paddingMultiplier(paddingMultiplier) {
    if (!container) return;
    // An already visible container sends no signal, which is why the constructor also fits once
    // directly. With a null container nothing is connected and Fit() does nothing.
    connect(container, &QQuickItem::visibleChanged, this, [this] {
        if (_container && _container->isVisible()) Fit();
    });
    if (container->isVisible()) Fit();
}

void TextContainerFitter::Fit() { UIUtils::FitTextContainer(_containerParent, _container, _text, _paddingMultiplier); }

AnimationCurve::AnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Evaluate needs the keys in time order. The stable sort keeps keys of equal time as given, so
    // a pair of them makes a step, and at that exact time the later key's value applies.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

double AnimationCurve::Evaluate(double t) const {
    if (_keys.empty()) return 0;
    if (t <= _keys.front().time) return _keys.front().value;
    if (t >= _keys.back().time) return _keys.back().value;
    // Finds the first key after t. The returns above ensure there is one and that another key lies
    // before it, so `next - 1` and `*next` are both valid.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), t, [](double v, const Key& k) { return v < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const double dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // `s` runs from 0 to 1 between the two keys, and the slopes are per unit of time, hence the
    // factor dt. From (0, 0) to (2, 4) with flat slopes, t 0.5 gives s 0.25, weight 0.15625 and
    // value 0.625.
    const double s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

}  // namespace kt
