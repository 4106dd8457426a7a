/*
 * Provides small helpers that keep items in step with other items or with their surroundings. The
 * bone follower, opacity follower and clip tracker refresh through Update hooks, so the frame
 * driver has to outlive them. The alpha test answers hit queries on demand, and the visibility
 * items show or hide their parent once QML has completed them.
 */
#include "ui/framework/layout/layout_components.h"

#include <algorithm>
#include <cmath>

#include "ui/host/frame_driver.h"
#include "foundation/platform_info.h"

namespace kt {

// ---- AttachToBone ----------------------------------------------------------------------------------

AttachToBone::AttachToBone(QQuickItem* item, FrameDriver& frames, QObject* parent)
    : QObject(parent), _item(item), _frames(&frames) {
    _hook = _frames->AddHook(FrameDriver::Phase::Update, [this] { Follow(); });
}

AttachToBone::~AttachToBone() { _frames->RemoveHook(_hook); }

void AttachToBone::SetArmature(QQuickItem* rig) {
    _armature = rig;
    // The cached bone belongs to the old rig; the next Follow looks the name up in the new one.
    _bone = nullptr;
}

void AttachToBone::SetTargetBone(const QString& name) {
    _boneName = name;
    _bone = nullptr;
    FindBone();
}

void AttachToBone::FindBone() {
    // Searches the rig's QObject children recursively by objectName; a miss leaves null, and
    // Follow tries again next frame.
    if (_armature && !_boneName.isEmpty()) _bone = _armature->findChild<QQuickItem*>(_boneName);
}

void AttachToBone::Follow() {
    if (!_bone) FindBone();
    // A rig that is not playing, or lacks the property, leaves the item where it was.
    if (!_item || !_armature || !_bone || !_armature->property("playing").toBool()) return;
    // The part's origin as the rig poses it; the item's own origin lands on it.
    const QPointF scene = _bone->mapToScene(QPointF(0, 0));
    // setPosition works in the parent's coordinates, so the scene point is converted first.
    const QQuickItem* parent = _item->parentItem();
    _item->setPosition(parent ? parent->mapFromScene(scene) : scene);
}

// ---- FadeConstraint --------------------------------------------------------------------------------

FadeConstraint::FadeConstraint(QQuickItem* self, QQuickItem* source, FrameDriver& frames, QObject* parent)
    : QObject(parent), _self(self), _source(source), _frames(&frames) {
    _hook = _frames->AddHook(FrameDriver::Phase::Update, [this] { Follow(); });
}

FadeConstraint::~FadeConstraint() { _frames->RemoveHook(_hook); }

void FadeConstraint::Follow() {
    // Copies the source's own opacity, without what its ancestors contribute.
    if (_self && _source) _self->setOpacity(_source->opacity());
}

// ---- ImageAlphaTestAdjuster ------------------------------------------------------------------------

ImageAlphaTestAdjuster::ImageAlphaTestAdjuster(QQuickItem* target, QImage picture, double alphaThreshold,
                                               QObject* parent)
    : QObject(parent), _target(target), _picture(std::move(picture)), _threshold(alphaThreshold) {
    if (_target) _target->setContainmentMask(this);
}

ImageAlphaTestAdjuster::~ImageAlphaTestAdjuster() {
    // Another mask may have been set since, and that one has to stay.
    if (_target && _target->containmentMask() == this) _target->setContainmentMask(nullptr);
}

bool ImageAlphaTestAdjuster::contains(const QPointF& point) const {
    if (!_target || _target->width() <= 0 || _target->height() <= 0) return false;
    if (point.x() < 0 || point.y() < 0 || point.x() >= _target->width() || point.y() >= _target->height()) return false;
    // Without a picture there is nothing to test against: the whole rectangle counts.
    if (_picture.isNull()) return true;
    // Scales item coordinates to picture pixels: x 150 on a target 200 wide with a picture 100
    // wide reads column 75.
    const int px = std::clamp(int(point.x() * _picture.width() / _target->width()), 0, _picture.width() - 1);
    const int py = std::clamp(int(point.y() * _picture.height() / _target->height()), 0, _picture.height() - 1);
    return _picture.pixelColor(px, py).alphaF() >= _threshold;
}

// ---- Visibility by platform or environment ---------------------------------------------------------

ActiveWhenMatched::ActiveWhenMatched(QQuickItem* parent) : QQuickItem(parent) {}

void ActiveWhenMatched::componentComplete() {
    QQuickItem::componentComplete();
    // Values set in QML are in place only now, so the match is decided here rather than in the
    // constructor.
    Apply();
}

void ActiveWhenMatched::Apply() {
    if (QQuickItem* target = parentItem()) target->setVisible(Matches() ? _activeIn : _activeOtherwise);
}

bool PlatformSpecificComponent::Matches() const {
    const int running = _platform >= 0 ? _platform : static_cast<int>(CurrentRuntimePlatform());
    // Entries that do not convert to a number are skipped, and an empty list matches nothing.
    return std::any_of(_environment.begin(), _environment.end(), [&](const QVariant& v) {
        bool ok = false;
        const int code = v.toInt(&ok);
        return ok && code == running;
    });
}

// A negative current value gives no match, even if _environment equals it.
bool EnvironmentSpecificComponent::Matches() const { return _current >= 0 && _current == _environment; }

// ---- RendererFixup ---------------------------------------------------------------------------------

QRectF ActiveMaskRect(const QQuickItem* mask, const QQuickItem* containerMask) {
    if (!mask) return {};
    QRectF r = mask->mapRectToScene(QRectF(0, 0, mask->width(), mask->height()));
    // Masks that do not overlap give an empty rectangle.
    if (containerMask)
        r = r.intersected(containerMask->mapRectToScene(QRectF(0, 0, containerMask->width(), containerMask->height())));
    return r;
}

RendererFixup::RendererFixup(QQuickItem* renderer, FrameDriver& frames, QObject* parent)
    : QObject(parent), _renderer(renderer), _frames(&frames) {}

RendererFixup::~RendererFixup() {
    if (_hook >= 0) _frames->RemoveHook(_hook);
}

void RendererFixup::SetTexture(const QUrl& texture) {
    if (!_renderer || texture.isEmpty()) return;
    tex = texture;
    _renderer->setProperty("source", texture);
    ++_applied;
    // The nearest clipping ancestor is looked up once and kept, so a later change of parent does
    // not by itself change the mask. SetEnabled(false) clears it, and the next texture searches
    // again.
    if (!_mask) {
        for (QQuickItem* up = _renderer->parentItem(); up; up = up->parentItem()) {
            if (up->clip()) {
                _mask = up;
                break;
            }
        }
    }
    Follow();
}

void RendererFixup::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (enabled) {
        _hook = _frames->AddHook(FrameDriver::Phase::Update, [this] { Follow(); });
        Fixup();
        return;
    }
    _frames->RemoveHook(_hook);
    // The destructor takes a negative hook to mean none, so this prevents a second removal.
    _hook = -1;
    if (_renderer) _renderer->setProperty("source", QUrl());
    _mask = nullptr;
    if (!_clip.isNull()) {
        _clip = {};
        emit clipRectChanged();
    }
}

void RendererFixup::Follow() {
    if (!_renderer) return;
    // The mask may move with a scroll view, so the rectangle is read again each frame.
    QRectF clip;
    if (_mask) clip = _renderer->mapRectFromScene(ActiveMaskRect(_mask, containerMask));
    // Without a mask clip stays null. An unchanged rectangle raises no signal, so a still view
    // causes no updates.
    if (clip == _clip) return;
    _clip = clip;
    emit clipRectChanged();
}

}  // namespace kt
