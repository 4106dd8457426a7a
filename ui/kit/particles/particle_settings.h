#pragma once
// Whether particle effects play: the player's "enable_particles" setting (on unless switched
// off). QML emitters bind their `enabled` to it; code that bursts an emitter goes through Burst,
// which does nothing while particles are off. Following a frame driver, `paused` is true while
// the host's time stands still (a paused game, a screenshot run), and the particle systems bind
// their `paused` to it: the motes stop in the air with everything else.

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

public:
    static constexpr const char* kPrefKey = "enable_particles";

    explicit ParticleSettings(IPlayerPrefs& prefs, QObject* parent = nullptr);
    ~ParticleSettings() override;
    bool paused() const { return _paused; }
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

private:
    IPlayerPrefs* _prefs;
    bool _enabled;
    bool _paused = false;
    QPointer<FrameDriver> _frames;
    int _hook = 0;
};

}  // namespace kt
