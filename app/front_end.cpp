#include "app/front_end.h"

#include <QQmlEngine>

namespace kt {

FrontEnd* FrontEndOf(const QObject* object) {
    QQmlEngine* engine = object ? qmlEngine(object) : nullptr;
    return engine ? qobject_cast<FrontEnd*>(engine->property("ktFrontEnd").value<QObject*>()) : nullptr;
}

}  // namespace kt
