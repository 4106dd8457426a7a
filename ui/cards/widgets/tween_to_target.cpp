#include "ui/cards/widgets/tween_to_target.h"

#include <QMetaObject>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "foundation/audio_service.h"
#include "foundation/player_prefs.h"
#include "ui/host/host.h"

namespace kt {

namespace {

constexpr double kPunchSeconds = 0.4;
constexpr double kPunchMultiplier = 1.2;
constexpr double kSettleSeconds = 0.1;

// y up (the path maths) from scene coordinates (y down), and back.
QPointF Flip(QPointF p) { return {p.x(), -p.y()}; }

// The counter-clockwise angle from `from` to `to`, in degrees (-180..180].
double SignedAngle(QPointF from, QPointF to) {
    return std::atan2(from.x() * to.y() - from.y() * to.x(), from.x() * to.x() + from.y() * to.y()) * 180 /
           std::numbers::pi;
}

// One id per target, so every tween on a counter's scale can be stopped together.
std::string PunchId(const QQuickItem* target) {
    return "token-punch-" + std::to_string(reinterpret_cast<std::uintptr_t>(target));
}

}  // namespace

QPointF FlightWaypoint(QPointF start, QPointF up, QPointF target, double u, double s, double radius) {
    const double a = SignedAngle(target - start, up);
    double angle = (u * 80 + 55) / 180 * std::numbers::pi + std::numbers::pi / 2;
    if (s < 0.5) angle -= std::numbers::pi;
    angle -= a * std::numbers::pi / 180;
    return start + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

TweenToTarget::TweenToTarget(QQuickItem* parent) : QQuickItem(parent) {}

bool TweenToTarget::ParticlesEnabled() const {
    return !_services.prefs || _services.prefs->GetBool(PARTICLES_ENABLED_KEY, true);
}

double TweenToTarget::Uniform(double lo, double hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<double>(lo, hi)(_rng);
}

TweenToTarget* TweenToTarget::CopyAndPlay(QPointF startPos, double delay, Callback onComplete) {
    if (!ParticlesEnabled()) {
        // Nothing would fly: no copy is made to linger hidden, the counter updates now.
        if (onComplete) onComplete();
        return nullptr;
    }
    auto* copy = new TweenToTarget(parentItem());
    copy->setParent(parentItem());
    copy->_services = _services;
    copy->_rng.seed(static_cast<uint32_t>(_rng()));
    static_cast<TweenToTargetSettings&>(*copy) = *this;
    copy->setSize(size());
    copy->setRotation(rotation());
    copy->setZ(z());
    copy->setVisible(false);
    if (parentItem()) copy->setPosition(parentItem()->mapFromScene(startPos) - QPointF(width() / 2, height() / 2));
    copy->Play(delay, std::move(onComplete));
    return copy;
}

void TweenToTarget::Play(double delay, Callback onComplete) {
    if (!ParticlesEnabled() || !_services.host || !parentItem()) {
        if (onComplete) onComplete();
        return;
    }
    const double duration = Uniform(MinDuration, MaxDuration);
    const double u = Uniform(0, 1);
    const double s = Uniform(0, 1);
    const QPointF centre(width() / 2, height() / 2);
    const QPointF start = mapToScene(centre);
    const QPointF target = Target ? Target->mapToScene(QPointF(Target->width() / 2, Target->height() / 2)) : start;
    // The token's up direction in the scene, y up: turned by its rotation (clockwise on screen).
    const double r = rotation() * std::numbers::pi / 180;
    const QPointF up(std::sin(r), std::cos(r));
    const double radius = Uniform(PathWaypointRadiusMin, PathWaypointRadiusMax);
    _lastWaypoint = Flip(FlightWaypoint(Flip(start), up, Flip(target), u, s, radius));
    _lastDuration = duration;

    // The path runs through the token's top-left corner; the points are where the centre goes.
    QQuickItem* parent = parentItem();
    const std::vector<QPointF> points{parent->mapFromScene(_lastWaypoint) - centre,
                                      parent->mapFromScene(target) - centre};
    _flying = true;
    _flight = _services.host->tweens().Path(this, points, duration);
    _flight->SetDelay(delay)->SetSpeedBased(SpeedBased);
    if (UseCustomEasingCurve)
        _flight->SetEase(EasingCurve);
    else
        _flight->SetEase(EasingFunction);
    QPointer<TweenToTarget> self(this);
    _flight->OnStart([self] {
        if (!self) return;
        self->setVisible(true);
        if (self->Particle) QMetaObject::invokeMethod(self->Particle, "start");
        if (self->_services.audio && self->isVisible())
            self->_services.audio->TriggerEventValue(static_cast<int32_t>(self->SfxEvent), 0, nullptr);
    });
    _flight->OnComplete([self, cb = std::move(onComplete)] {
        if (self) self->OnComplete(cb);
    });
}

void TweenToTarget::Punch(QQuickItem* target) {
    TweenRunner& tweens = _services.host->tweens();
    const std::string id = PunchId(target);
    // A punch still running (or settling) on the counter is stopped first, so punches that land
    // close together restart from the counter's rest scale instead of growing it.
    tweens.Kill(id);
    target->setScale(1.0);
    QPointer<QQuickItem> t(target);
    auto punch = tweens.PunchScale(target, kPunchMultiplier - 1, kPunchSeconds, 8, 1.0);
    punch->SetEase(Ease::OutSine)->SetId(id);
    punch->OnComplete([&tweens, t, id] {
        if (t) tweens.Scale(t, 1.0, kSettleSeconds)->SetEase(Ease::OutSine)->SetId(id);
    });
}

void TweenToTarget::OnComplete(const Callback& onComplete) {
    _flying = false;
    if (TargetAccent == AnimAccent::Punch && Target) Punch(Target);
    if (onComplete) onComplete();
    emit landed();
    if (DestroyOnComplete) Finish();
}

void TweenToTarget::Finish() {
    if (Particle && Particle->isVisible()) {
        // The trail stops emitting and fades; the token goes when it is gone.
        QMetaObject::invokeMethod(Particle, "stop");
        QPointer<TweenToTarget> self(this);
        auto wait = _services.host->tweens().To([] { return TweenValue(0.0); }, [](const TweenValue&) {},
                                                TweenValue(1.0), ParticleLingerSeconds);
        wait->SetLink(this)->OnComplete([self] {
            if (self) self->deleteLater();
        });
        return;
    }
    deleteLater();
}

}  // namespace kt
