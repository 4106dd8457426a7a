#include "ui/kit/particles/particle_settings.h"

#include "foundation/player_prefs.h"

namespace kt {

ParticleSettings::ParticleSettings(IPlayerPrefs& prefs, QObject* parent)
    : QObject(parent), _prefs(&prefs), _enabled(prefs.GetInt(kPrefKey, 1) != 0) {}

void ParticleSettings::setEnabled(bool on) {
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
