/*
 * Finds the front end through the engine's "ktFrontEnd" property; a missing engine or a value of
 * another type gives null, and texts then come back empty.
 */
#include "app/front_end.h"

#include <QQmlEngine>

namespace kt {

namespace {
FrontEnd* FrontEndOfEngine(const QQmlEngine* engine) {
    return engine ? qobject_cast<FrontEnd*>(engine->property("ktFrontEnd").value<QObject*>()) : nullptr;
}
}  // namespace

FrontEnd* FrontEndOf(const QObject* object) { return FrontEndOfEngine(object ? qmlEngine(object) : nullptr); }

QString AppTexts::of(const QString& key) const {
    const FrontEnd* frontEnd = FrontEndOfEngine(_engine);
    return frontEnd ? frontEnd->Text(key) : QString();
}

}  // namespace kt
