/*
 * Turns a card's movement between frames into a pitch and roll that ease back to zero. While the
 * card is visible, the frame hook passes its scene position to Step, which adds tilt, clamps it,
 * relaxes it and publishes the result. Without a card or driver no hook exists and Step has to be
 * called by hand.
 */
#include "ui/framework/layout/card_tilter.h"

#include <algorithm>
#include <cmath>

#include "ui/host/frame_driver.h"

namespace kt {

namespace {
QPointF SceneUp(const QQuickItem* item) {
    const QPointF p = item->mapToScene(QPointF(0, 0));
    return {p.x(), -p.y()};
}
}  // namespace

CardTilter::CardTilter(QQuickItem* card, FrameDriver* frames, QObject* parent)
    : QObject(parent), _card(card), _frames(frames) {
    if (_card && _frames) {
        Reset(SceneUp(_card), 0);
        _hook = _frames->AddHook(FrameDriver::Phase::Update, [this] {
            if (_card && _card->isVisible()) Step(SceneUp(_card), _frames->time().deltaTime());
        });
    }
}

CardTilter::~CardTilter() {
    if (_hook) _frames->RemoveHook(_hook);
}

bool CardTilter::IsStable() const { return std::abs(_pitch) < 1 && std::abs(_roll) < 1; }

void CardTilter::Reset(QPointF position, double dt) {
    _prevPos = position;
    _pitch = _roll = _pitchVelocity = _rollVelocity = 0;
    Step(position, dt);
}

// Carries the velocity between calls and approximates an exponential decay with a polynomial. With
// restTime 0.15, dt 0.075 and no velocity, x is 1, k about 0.368, and a tilt of 6 becomes about
// 4.42.
double CardTilter::SmoothToZero(double c, double& v, double restTime, double dt) {
    const double omega = 2 / std::max(restTime, 0.0001);
    const double x = omega * dt;
    const double k = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    const double t = (v + omega * c) * dt;
    v = (v - omega * t) * k;
    double next = (c + t) * k;
    // Never past rest: overshooting 0 stops there.
    if ((c < 0) == (next > 0)) {
        next = 0;
        v = 0;
    }
    return next;
}

void CardTilter::Step(QPointF position, double dt) {
    const QPointF d = position - _prevPos;
    _pitch = std::clamp(_pitch + d.y() * dragTiltForceMultiplier, -maxDragTilt, maxDragTilt);
    // At the default multiplier, moving 2 units right takes roll from 0 to -6; 5 units would give
    // -15 and stop at -10.
    _roll = std::clamp(_roll - d.x() * dragTiltForceMultiplier, -maxDragTilt, maxDragTilt);
    _pitch = SmoothToZero(_pitch, _pitchVelocity, dragTiltRestTime, dt);
    _roll = SmoothToZero(_roll, _rollVelocity, dragTiltRestTime, dt);
    QVector3D r = BaseRotation + QVector3D(static_cast<float>(_pitch), static_cast<float>(_roll), 0);
    if (r.z() == 0 && _card) r.setZ(static_cast<float>(_card->rotation()));
    _rotation = r;
    _prevPos = position;
    emit rotationChanged();
}

}  // namespace kt
