#pragma once
// Whether particle effects play: the player's "enable_particles" setting (on unless switched
// off). QML emitters bind their `enabled` to it; code that bursts an emitter goes through Burst,
// which does nothing while particles are off. Following a frame driver, `paused` is true while
// the host's time stands still (a paused game, a screenshot run), and the particle systems bind
// their `paused` to it: the motes stop in the air with everything else.
//
// Qt's particle systems run on real time and have no time scale of their own, so `speed`
// carries the driver's time scale to the emitters: they divide their life spans and multiply
// their rates and velocities by it (accelerations by its square), and a burst in fast mode lasts
// half as long and flies as far. While time stands still `speed` keeps the last running scale
// (the system is paused then), so that no binding divides by zero and the motes go on as they
// were. Particles already in the air keep the life they were born with.

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace kt {

class FrameDriver;
class IPlayerPrefs;

class ParticleSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)

public:
    static constexpr const char* kPrefKey = "enable_particles";

    explicit ParticleSettings(IPlayerPrefs& prefs, QObject* parent = nullptr);
    ~ParticleSettings() override;
    bool paused() const { return _paused; }
    // The time scale while time runs (1 until a driver is followed); never 0.
    double speed() const { return _speed; }
    // Reads the driver's time scale once a frame (from now until either goes).
    void FollowTime(FrameDriver& frames);
    bool enabled() const { return _enabled; }
    // Stores the setting (as 1 or 0) and tells every bound emitter.
    void setEnabled(bool on);

    // Bursts `count` particles from the emitter (a QtQuick.Particles Emitter); false when
    // particles are off or the item is no emitter.
    Q_INVOKABLE bool burst(QQuickItem* emitter, int count) const;

signals:
    void enabledChanged();
    void pausedChanged();
    void speedChanged();

private:
    IPlayerPrefs* _prefs;
    bool _enabled;
    bool _paused = false;
    double _speed = 1;
    QPointer<FrameDriver> _frames;
    int _hook = 0;
};

}  // namespace kt
