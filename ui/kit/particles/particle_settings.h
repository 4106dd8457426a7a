#pragma once
// Whether particle effects play: the player's "enable_particles" setting (on unless switched
// off). QML emitters bind their `enabled` to it; code that bursts an emitter goes through Burst,
// which does nothing while particles are off.

#include <QObject>
#include <QQuickItem>

namespace kt {

class IPlayerPrefs;

class ParticleSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    static constexpr const char* kPrefKey = "enable_particles";

    explicit ParticleSettings(IPlayerPrefs& prefs, QObject* parent = nullptr);
    bool enabled() const { return _enabled; }
    // Stores the setting (as 1 or 0) and tells every bound emitter.
    void setEnabled(bool on);

    // Bursts `count` particles from the emitter (a QtQuick.Particles Emitter); false when
    // particles are off or the item is no emitter.
    Q_INVOKABLE bool burst(QQuickItem* emitter, int count) const;

signals:
    void enabledChanged();

private:
    IPlayerPrefs* _prefs;
    bool _enabled;
};

}  // namespace kt
