/*
 * Holds the particle switch, read from the preferences at construction and written back on change,
 * and mirrors a driver's time scale through a per-frame hook. Signals go out only when a value
 * really changes.
 */
#include "ui/kit/particles/particle_settings.h"

#include "foundation/player_prefs.h"
#include "ui/host/frame_driver.h"

namespace kt {

ParticleSettings::ParticleSettings(IPlayerPrefs& prefs, QObject* parent)
    : QObject(parent), _prefs(&prefs), _enabled(prefs.GetInt(kPrefKey, 1) != 0) {}

ParticleSettings::~ParticleSettings() {
    if (_frames && _hook) _frames->RemoveHook(_hook);
}

void ParticleSettings::FollowTime(FrameDriver& frames) {
    if (_frames && _hook) _frames->RemoveHook(_hook);
    _frames = &frames;
    _hook = frames.AddHook(FrameDriver::Phase::Update, [this] {
        // Scales of 2, 0, 2 on successive frames leave speed at 2 throughout, and only paused
        // changes, twice.
        const double scale = _frames->time().timeScale();
        // The new speed first: a system that resumes at another scale emits at the new rates.
        if (scale > 0 && scale != _speed) {
            _speed = scale;
            emit speedChanged();
        }
        const bool stopped = scale == 0;
        if (stopped == _paused) return;
        _paused = stopped;
        emit pausedChanged();
    });
}

void ParticleSettings::setEnabled(bool on) {
    // Stored even when the value is unchanged, so the preference exists after any call.
    _prefs->SetInt(kPrefKey, on ? 1 : 0);
    if (on == _enabled) return;
    _enabled = on;
    emit enabledChanged();
}

bool ParticleSettings::burst(QQuickItem* emitter, int count) const {
    if (!_enabled || !emitter) return false;
    return QMetaObject::invokeMethod(emitter, "burst", Q_ARG(int, count));
}

}  // namespace kt
