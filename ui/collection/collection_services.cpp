/*
 * Connects the collection's screens to the QML engine: it hangs the shared services on the engine
 * as a property, finds them again from any object the engine made, and registers the types and
 * scenes. Installation has to come before the screens are created, since they look the services up
 * as they complete.
 */
#include "ui/collection/collection_services.h"

#include <QQmlEngine>

#include "ui/collection/collection_dialogs.h"
#include "ui/collection/deck_browser.h"
#include "ui/host/scene_registry.h"

namespace kt {

// ---- services and registration ---------------------------------------------------------------------

CollectionServices* CollectionServicesOf(const QObject* object) {
    const QQmlEngine* engine = object ? qmlEngine(object) : nullptr;
    // A property that was never set gives an empty QVariant, which becomes a null pointer here, so
    // callers have one null check for both no engine and no services.
    return engine ? qobject_cast<CollectionServices*>(engine->property("ktCollection").value<QObject*>()) : nullptr;
}

void InstallCollectionServices(QObject* engine, CollectionServices* services) {
    // Stored as a plain QObject pointer, the type the lookup reads back. The engine does not own
    // it, so the services must outlive their use by the screens.
    if (engine) engine->setProperty("ktCollection", QVariant::fromValue<QObject*>(services));
}

void RegisterCollectionTypes() {
    // The static's initializer runs a single time, so further calls register nothing twice.
    static const bool once = [] {
        const char* uri = "KessaTarn.Collection";
        qmlRegisterType<KTMyCollectionRoot>(uri, 1, 0, "KTMyCollectionRoot");
        qmlRegisterType<KTDeckBrowserRoot>(uri, 1, 0, "KTDeckBrowserRoot");
        qmlRegisterType<KTDeckBrowserMobileRoot>(uri, 1, 0, "KTDeckBrowserMobileRoot");
        qmlRegisterType<KTBrowserCardInfoDialogRoot>(uri, 1, 0, "KTBrowserCardInfoDialogRoot");
        qmlRegisterType<ExpansionNewsWidget>(uri, 1, 0, "ExpansionNewsWidget");
        qmlRegisterType<BrowserPointerArea>(uri, 1, 0, "BrowserPointerArea");
        // QML may name these types and use their properties, but an attempt to create one fails
        // with the given message.
        qmlRegisterUncreatableType<BrowserShelf>(uri, 1, 0, "BrowserShelf", "made by the browser");
        qmlRegisterUncreatableType<BrowserCard>(uri, 1, 0, "BrowserCard", "made by the browser");
        return true;
    }();
    (void)once;
}

void RegisterCollectionScenes(SceneRegistry& registry) {
    // The types go first, so that a scene's QML file finds its root type when it is loaded.
    RegisterCollectionTypes();
    const auto add = [&](const char* scene, const char* file, const QMetaObject& type) {
        registry.Add(QString::fromUtf8(scene), QUrl(QStringLiteral("qrc:/kt/collection/%1.qml").arg(QString::fromUtf8(file))), &type);
    };
    add("KTMyCollection", "KTMyCollection", KTMyCollectionRoot::staticMetaObject);
    add("KTDeckBrowser", "KTDeckBrowser", KTDeckBrowserRoot::staticMetaObject);
    add("KTDeckBrowserMobile", "KTDeckBrowserMobile", KTDeckBrowserMobileRoot::staticMetaObject);
    add("KTBrowserCardInfoDialog", "KTBrowserCardInfoDialog", KTBrowserCardInfoDialogRoot::staticMetaObject);
}

}  // namespace kt
