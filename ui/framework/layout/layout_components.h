#pragma once
// Small components that adapt an item to the device or animate it without code of its own.
//
//   AttachToBone              keeps an item on a named part of a keyframe rig while the rig plays
//                             (any item with a "playing" property whose parts are named children)
//   FadeConstraint            copies one item's opacity to another, every frame
//   ImageAlphaTestAdjuster    lets pointer hits pass through an image's transparent pixels
//   PlatformSpecificComponent, EnvironmentSpecificComponent
//                             show or hide their parent item once, by platform or build environment
//   RendererFixup             gives a picture its texture and keeps it clipped to the clipping
//                             ancestor above it (cut to an optional outer mask) as that moves
//
// The per-frame ones run on the frame driver's update phase and stop with their owner.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QUrl>
#include <QVariantList>

namespace kt {

class FrameDriver;

class AttachToBone : public QObject {
    Q_OBJECT
public:
    AttachToBone(QQuickItem* item, FrameDriver& frames, QObject* parent = nullptr);
    ~AttachToBone() override;

    void SetArmature(QQuickItem* rig);
    // Sets the part's name and looks it up at once.
    void SetTargetBone(const QString& name);
    QString TargetBoneName() const { return _boneName; }
    QQuickItem* TargetBone() const { return _bone; }
    // One frame: looks the part up when none is held; while the rig plays, moves the item onto
    // the part's origin. A missing rig or part leaves the item where it is.
    void Follow();

private:
    void FindBone();
    QPointer<QQuickItem> _item;
    QPointer<QQuickItem> _armature;
    QPointer<QQuickItem> _bone;
    QString _boneName;
    FrameDriver* _frames;
    int _hook = 0;
};

class FadeConstraint : public QObject {
    Q_OBJECT
public:
    FadeConstraint(QQuickItem* self, QQuickItem* source, FrameDriver& frames, QObject* parent = nullptr);
    ~FadeConstraint() override;
    void Follow();

private:
    QPointer<QQuickItem> _self, _source;
    FrameDriver* _frames;
    int _hook = 0;
};

// Becomes the target item's containment mask: a point counts as inside when the picture's alpha
// there (the picture stretched over the item) is at least the threshold.
class ImageAlphaTestAdjuster : public QObject {
    Q_OBJECT
public:
    ImageAlphaTestAdjuster(QQuickItem* target, QImage picture, double alphaThreshold = 0.2,
                           QObject* parent = nullptr);
    ~ImageAlphaTestAdjuster() override;
    Q_INVOKABLE bool contains(const QPointF& point) const;
    double AlphaThreshold() const { return _threshold; }

private:
    QPointer<QQuickItem> _target;
    QImage _picture;
    double _threshold;
};

// Shared by the two visibility components: once the component is complete, its parent item is
// shown when the running fact matches, else hidden, as the two flags say.
class ActiveWhenMatched : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool activeInEnvironment MEMBER _activeIn)
    Q_PROPERTY(bool activeOtherwise MEMBER _activeOtherwise)
public:
    explicit ActiveWhenMatched(QQuickItem* parent = nullptr);
    void Apply();

protected:
    void componentComplete() override;
    virtual bool Matches() const = 0;

private:
    bool _activeIn = true, _activeOtherwise = false;
};

// `environment`: the platform codes that count; `platform` is the running platform's code (the
// real one, not the player's override); left at -1 it is read from the system.
class PlatformSpecificComponent : public ActiveWhenMatched {
    Q_OBJECT
    Q_PROPERTY(QVariantList environment MEMBER _environment)
    Q_PROPERTY(int platform MEMBER _platform)
public:
    explicit PlatformSpecificComponent(QQuickItem* parent = nullptr) : ActiveWhenMatched(parent) {}

protected:
    bool Matches() const override;

private:
    QVariantList _environment;
    int _platform = -1;
};

// `environment`: Dev 0, Staging 1, Production 2; `currentEnvironment` is bound to the build's
// own (-1, not known, matches nothing).
class EnvironmentSpecificComponent : public ActiveWhenMatched {
    Q_OBJECT
    Q_PROPERTY(int environment MEMBER _environment)
    Q_PROPERTY(int currentEnvironment MEMBER _current)
public:
    explicit EnvironmentSpecificComponent(QQuickItem* parent = nullptr) : ActiveWhenMatched(parent) {}

protected:
    bool Matches() const override;

private:
    int _environment = 0;
    int _current = -1;
};

// The rectangle of the clipping item `mask`, in scene coordinates, cut to
// `containerMask`'s rectangle when given; empty when no ancestor clips.
QRectF ActiveMaskRect(const QQuickItem* mask, const QQuickItem* containerMask);

class RendererFixup : public QObject {
    Q_OBJECT
    Q_PROPERTY(QRectF clipRect READ ClipRect NOTIFY clipRectChanged)
    Q_PROPERTY(bool clipped READ Clipped NOTIFY clipRectChanged)
public:
    // `renderer`: the picture item (its "source" takes the texture).
    RendererFixup(QQuickItem* renderer, FrameDriver& frames, QObject* parent = nullptr);
    ~RendererFixup() override;

    QUrl tex;
    QPointer<QQuickItem> containerMask;

    // Applies `texture` and finds the clipping ancestor once; nothing without a renderer or texture.
    void SetTexture(const QUrl& texture);
    void Fixup() { SetTexture(tex); }
    // Enabled: fixed up at once, then the clip follows the mask every frame. Disabled: the picture
    // is cleared and the mask forgotten, to be searched again on the next enable.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

    // In the renderer's own coordinates.
    QRectF ClipRect() const { return _clip; }
    bool Clipped() const { return _mask != nullptr; }
    QQuickItem* Mask() const { return _mask; }
    int TexturesApplied() const { return _applied; }
    void Follow();

signals:
    void clipRectChanged();

private:
    QPointer<QQuickItem> _renderer;
    QPointer<QQuickItem> _mask;
    QRectF _clip;
    FrameDriver* _frames;
    int _hook = -1;
    bool _enabled = false;
    int _applied = 0;
};

}  // namespace kt
