#pragma once
// Tilts a dragged or flying card by its motion: moving right turns it about y (negative),
// moving up about x (positive), never beyond the maximum tilt, and the tilt relaxes to nothing
// by critically damped smoothing over the rest time. Owners wait for IsStable before an idle
// animation starts and keep BaseRotation equal to the card's own rotation while they turn it.
//
// Each step adds the distance moved (scene units, y up) and relaxes by the step's time, so a drag
// leans the card alike at any frame rate, on the host's Time (still while the game is paused,
// quicker in fast mode). The rotation is published as Euler angles for the card's QML Rotation
// transforms.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVector3D>

namespace kt {

class FrameDriver;

class CardTilter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVector3D rotation READ Rotation NOTIFY rotationChanged)
public:
    // `card` null: stepped by hand with positions (tests).
    CardTilter(QQuickItem* card, FrameDriver* frames, QObject* parent = nullptr);
    ~CardTilter() override;

    double dragTiltForceMultiplier = 3;
    double maxDragTilt = 10;
    double dragTiltRestTime = 0.15;
    QVector3D BaseRotation;

    bool IsStable() const;
    // Starts afresh at `position` (on enable): no tilt, then one frame's step.
    void Reset(QPointF position, double dt);
    // One frame: the card is at `position` (y up) after `dt` seconds.
    void Step(QPointF position, double dt);
    double Pitch() const { return _pitch; }
    double Roll() const { return _roll; }
    // BaseRotation + (pitch, roll, 0); a z of 0 keeps the card's current z angle.
    QVector3D Rotation() const { return _rotation; }

signals:
    void rotationChanged();

private:
    static double SmoothToZero(double value, double& velocity, double restTime, double dt);
    QPointer<QQuickItem> _card;
    FrameDriver* _frames;
    int _hook = 0;
    double _pitch = 0, _roll = 0, _pitchVelocity = 0, _rollVelocity = 0;
    QPointF _prevPos;
    QVector3D _rotation;
};

}  // namespace kt
