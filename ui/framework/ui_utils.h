#pragma once
// Small helpers the screens share.

#include <QPointer>
#include <QQuickItem>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector3D>

#include <QColor>
#include <QVector2D>

#include <functional>
#include <memory>
#include <vector>

#include "engine/routine.h"

class QPointerEvent;
class QQmlComponent;

namespace kt {

class ParticleSettings;
class TweenRunner;
class ValueTween;

// A curve through keys (time, value and the slopes either side), Hermite between keys and held
// at its end values before the first key and after the last.
class AnimationCurve {
public:
    struct Key {
        double time, value, inTangent, outTangent;
    };
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve Constant(double value) { return AnimationCurve({{0, value, 0, 0}}); }
    double Evaluate(double t) const;
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;  // by time
};

// Where one character of a bent label goes, in the label's coordinates (y down).
struct CurvedGlyph {
    double x = 0;         // the middle of its baseline, unchanged by the bend
    double y = 0;         // raised by the curve (negative is up)
    double rotation = 0;  // degrees, clockwise: turned to the curve's slope
};

// The four margins of a rectangle inside its parent's anchored area.
struct RectOffset {
    double Top = 0, Bottom = 0, Left = 0, Right = 0;
    // The anchored margins of `item` (positive when it lies inside its anchors).
    static RectOffset Of(const QQuickItem* item);
    QString ToString() const;
};

enum class Axis { X = 0, Y = 1, Z = 2, None = 3 };

// Speeds a gameplay animation up while the player has fast mode on.
struct FastMode {
    bool inEffect = false;
    double timeScale = 2.0;
};

// Sizes a panel to the text it holds (FitTextContainer) each time the panel is shown.
class TextContainerFitter : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultPaddingMultiplier = 2.15;
    TextContainerFitter(QQuickItem* containerParent, QQuickItem* container, QQuickItem* text,
                        double paddingMultiplier = kDefaultPaddingMultiplier, QObject* parent = nullptr);
    void Fit();

private:
    QPointer<QQuickItem> _containerParent, _container, _text;
    double _paddingMultiplier;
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
// The visible items of `root`'s tree (itself included) that contain the scene point, the topmost
// first, as the scene graph stacks them: an item's children in their stacking order (by z, then
// in the order they were added) above the item itself, save those of negative z, which lie under
// it. Nothing is under a point outside `root` (the window's content item: nothing is drawn past
// the window's edge), nor are a clipping item's children under a point outside it. Faded items
// are listed too, as the pointer still reaches them; whether one hides anything is CoversBeneath.
std::vector<QQuickItem*> ItemsAt(QQuickItem* root, QPointF scenePos);
// Whether `item` itself covers what lies beneath it, its children aside: it has content (Qt's
// ItemHasContents: images, text, rectangles, shader effects; plain items, and so the layers,
// scene roots and layouts of full windows, have none), it is not faded out (its opacity with its
// ancestors' over 1%), and it is not a rectangle without a fill (a transparent frame shows what
// lies inside its edge, a backdrop dimmed to nothing shows all).
bool CoversBeneath(const QQuickItem* item);
// The screen against the layout's reference size (a canvas scaler's): taller means a greater
// height / width than the reference's, as a phone in portrait against a 16:9 layout.
bool IsCurrentAspectRatioTaller(const QSizeF& screen, const QSizeF& reference);
// (screen width / reference width, screen height / reference height), each over the scale.
QPointF GetScreenRelativeRatio(const QSizeF& screen, const QSizeF& reference, double scaleFactor);
// The screen's size in layout units: pixels over the scale factor.
QSizeF GetScaledScreenSize(const QSizeF& screen, double scaleFactor);
// The tween, sped up when fast mode is in effect.
std::shared_ptr<ValueTween> EnableFastMode(std::shared_ptr<ValueTween> tween, const FastMode& mode);
// A scale punch around `startScale`: out by startScale × (multiplier − 1) and back over
// `duration` (8 swings, OutSine), then 0.1 s to settle exactly on `startScale`. The returned
// handle is the punch.
std::shared_ptr<ValueTween> TweenPunch(TweenRunner& tweens, QQuickItem* item, double startScale,
                                       double duration, double multiplier);
std::shared_ptr<ValueTween> TweenPunch(TweenRunner& tweens, QQuickItem* item, double duration,
                                       double multiplier);
// Bends a label of `width` along `curve` × `scale`: each character, given by the middle of its
// baseline (x from the label's left edge), rises by the curve at its place along the label and
// turns to the curve's slope there.
std::vector<CurvedGlyph> CurveText(const std::vector<double>& glyphCentres, double width,
                                   const AnimationCurve& curve, double scale);
// Sizes `container` to hold `text`: the text's height (times its scale) plus the top margins of
// the container and the items above it up to `containerParent` (not its own), times
// `paddingMultiplier`. The width stays.
void FitTextContainer(QQuickItem* containerParent, QQuickItem* container, QQuickItem* text,
                      double paddingMultiplier = 2.15);

// An item's offsets from its anchors, y up: the minimum is its lower-left margin vector
// (anchors.leftMargin, anchors.bottomMargin), the maximum its upper-right corner
// (-anchors.rightMargin, -anchors.topMargin). A side that is not anchored keeps its margin
// without effect, as Qt does.
QPointF OffsetMin(const QQuickItem* item);
QPointF OffsetMax(const QQuickItem* item);
void SetOffsetMin(QQuickItem* item, QPointF offset);
void SetOffsetMax(QQuickItem* item, QPointF offset);
// Tweens of those offsets from their value at the start to `end`, linked to the item (they die
// with it) and eased as every tween is by default. Null for a null item.
std::shared_ptr<ValueTween> TweenOffsetMin(TweenRunner& tweens, QQuickItem* item, QPointF end, double duration);
std::shared_ptr<ValueTween> TweenOffsetMax(TweenRunner& tweens, QQuickItem* item, QPointF end, double duration);

// An item's scale as drawn in the scene, per axis (its own scale, its transforms and those of
// its ancestors).
QVector2D WorldScale(const QQuickItem* item);
// Scales `source` so that it is drawn as large as `target`, axis by axis: its local scale is
// multiplied by target's world scale over its own (both read before the change), so a second
// call changes nothing. Qt items have one scale: unequal axes are put on a Scale transform of
// the source's own (needs a QML engine: for an item made without one only equal axes apply).
// Returns the local scale set, or (0, 0) when nothing was set (a null item, a zero scale).
QVector2D SetScaleTo(QQuickItem* source, const QQuickItem* target);

// Where the pointer at `scenePos` meets the plane the item lies in when its own rotation and
// tilt are taken away (so a tilted card follows the pointer in its untilted plane), in the
// coordinates of the item's parent: the space its position is set in. (0, 0) when that plane
// is seen edge-on (the pointer's ray never meets it) or the item has no parent.
QPointF GetWorldPosFromEvent(const QQuickItem* item, QPointF scenePos);
QPointF GetWorldPosFromEvent(const QQuickItem* item, const QPointerEvent& event);

// A routine (run it on the label's own routines, so it stops with the label): after three
// frames, lets the label's text glow in `colour` (its "glowColor" when the label has one, else
// the outline colour of Qt text, "styleColor"), then waits one frame more.
Routine SetGlowColour(QPointer<QQuickItem> label, QColor colour);

// Makes a particle effect from `particleTemplate` under `parent`, at `position` (in the scene
// when `worldSpace`, else in the parent's coordinates), shown and enabled, and starts every
// particle system in it, its own and those of its child effects. With `settings` given and
// particles switched off the effect is made but not started. The caller owns the instance
// (its QObject parent is `parent` too, so it never outlives it) and destroys it when done.
// Null (logged) for a null template or parent, or a template that makes no item.
QQuickItem* PlayParticle(QQmlComponent* particleTemplate, QQuickItem* parent, QPointF position = {},
                         bool worldSpace = false, const ParticleSettings* settings = nullptr);
}  // namespace UIUtils

}  // namespace kt
