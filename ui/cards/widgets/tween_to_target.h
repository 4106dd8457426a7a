#pragma once
// The flying token: a small particle token that flies on a curved path from where an effect
// happens to a counter of the board, plays its particles and a sound on the way, may punch the
// counter when it lands, and then calls back so the caller updates the counter at the moment of
// arrival. The board's widgets keep one template token per effect and fly copies of it
// (CopyAndPlay). With particles switched off no token flies and the callback runs at once.
//
// The path's randomness (side, angle, distance of the bend, flight time) is decoration: it
// draws from the token's own generator, which the view seeds, never from the game's, so a game
// plays the same on screen as headless.

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <random>

#include "audio/kt_sfx_event.h"
#include "ui/host/tween.h"

namespace kt {

class IAudioService;
class IPlayerPrefs;
class QuickHost;
class ValueTween;

// The bend of a flight: for a token at `start` (y up) whose up direction is `up`, flying to
// `target`, with u and s drawn uniformly from [0, 1] and `radius` from the waypoint radius
// range: the waypoint lies `radius` from the start, 55 to 135 degrees counter-clockwise from
// the direction towards the target when s ≥ 0.5, else 45 to 125 degrees clockwise from it.
QPointF FlightWaypoint(QPointF start, QPointF up, QPointF target, double u, double s, double radius);

// What a token template sets; every copy takes it over.
struct TweenToTargetSettings {
    enum class AnimAccent { None = 0, Punch = 1 };

    QPointer<QQuickItem> Target;
    double MinDuration = 0, MaxDuration = 0;  // seconds, or units per second when SpeedBased
    double PathWaypointRadiusMin = 8, PathWaypointRadiusMax = 12;
    bool SpeedBased = false;
    bool DestroyOnComplete = true;
    AnimAccent TargetAccent = AnimAccent::None;
    KTSFXEvent SfxEvent = KTSFXEvent::VFX_GainMana;
    bool UseCustomEasingCurve = false;
    Ease EasingFunction = Ease::InOutSine;
    QEasingCurve EasingCurve;
    // A stopped trail fades for this long before its token goes.
    double ParticleLingerSeconds = 1.0;
};

class TweenToTarget : public QQuickItem, public TweenToTargetSettings {
    Q_OBJECT
public:
    static constexpr const char* PARTICLES_ENABLED_KEY = "enable_particles";
    using Callback = std::function<void()>;

    explicit TweenToTarget(QQuickItem* parent = nullptr);

    struct Services {
        QuickHost* host = nullptr;
        IAudioService* audio = nullptr;  // none: silent
        IPlayerPrefs* prefs = nullptr;   // none: particles on
    };
    void SetServices(Services services) { _services = services; }
    // Seeds the token's own generator (copies draw their seeds from their template's).
    void Seed(uint32_t seed) { _rng.seed(seed); }


    // A copy of this token under the same parent at scene position `startPos`, flown by Play.
    // The template itself does not move. Returns the copy (null when none was kept: particles
    // off, the callback has run).
    TweenToTarget* CopyAndPlay(QPointF startPos, double delay, Callback onComplete);
    // Flies this token to the target after `delay` seconds and lands.
    void Play(double delay, Callback onComplete);

    // The particle effect riding on the token (a child item), or none.
    QPointer<QQuickItem> Particle;

    // What the last flight drew (tests and tools).
    QPointF LastWaypoint() const { return _lastWaypoint; }
    double LastDuration() const { return _lastDuration; }
    bool Flying() const { return _flying; }

signals:
    void landed();

protected:
    virtual void OnComplete(const Callback& onComplete);

private:
    bool ParticlesEnabled() const;
    double Uniform(double lo, double hi);
    void Punch(QQuickItem* target);
    void Finish();

    Services _services;
    std::mt19937 _rng{0x70ce1u};
    QPointF _lastWaypoint;
    double _lastDuration = 0;
    bool _flying = false;
    std::shared_ptr<ValueTween> _flight;
};

}  // namespace kt
