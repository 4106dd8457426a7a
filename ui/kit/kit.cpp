/*
 * Makes the kit usable from QML: types are registered once for the process, while the image
 * provider and context properties are set up for each engine. Helper objects created here are
 * parented to the engine and die with it; the services passed in are only pointed to. Install
 * before loading scenes that use these names.
 */
#include "ui/kit/kit.h"

#include <QQmlContext>

#include "ui/kit/keyframes/keyframe_rig.h"
#include "ui/kit/text/curved_text.h"
#include "ui/kit/text/rich_text.h"
#include "ui/kit/zoom/card_zoom.h"

namespace kt {
namespace {

// Rich text for QML bindings: `kit.styled(text, pixelSize)`.
class RichTextBinding : public QObject {
    Q_OBJECT
public:
    RichTextBinding(const KitImages& images, QObject* parent) : QObject(parent), _images(&images) {}
    // The object names of the catalogue's designs, in catalogue order (for scenes that show
    // real cards: `"image://kt/card/" + name`).
    Q_INVOKABLE QStringList designNames() const {
        QStringList names;
        for (const auto& d : _images->Catalogue().Designs()) names << d.objectName;
        return names;
    }
    Q_INVOKABLE QString styled(const QString& text, int pixelSize) const {
        RichTextOptions o;
        o.basePixelSize = pixelSize;
        return ToStyledText(text, o);
    }

private:
    const KitImages* _images;
};

}  // namespace

void RegisterKitTypes() {
    // A static initialiser runs once even when several engines are installed or threads call
    // together.
    static const bool once = [] {
        qmlRegisterType<CurvedLabel>("KessaTarn.Kit", 1, 0, "CurvedLabel");
        qmlRegisterType<KeyframeRig>("KessaTarn.Kit", 1, 0, "KeyframeRig");
        for (const char* name : {"KtBurst", "KtSparkles", "KtTrail"}) {
            // These effects are QML documents, not C++ classes, so each is registered by its
            // resource URL: "KtBurst" becomes qrc:/kt/kit/qml/KtBurst.qml.
            qmlRegisterType(QUrl(QStringLiteral("qrc:/kt/kit/qml/%1.qml").arg(QLatin1String(name))), "KessaTarn.Kit", 1, 0, name);
        }
        return true;
    }();
    (void)once;
}

void InstallKit(QQmlEngine& engine, const KitServices& s) {
    RegisterKitTypes();
    // The images pointer is dereferenced here and below, so it must not be null; audio is the
    // service that may be.
    engine.addImageProvider(QStringLiteral("kt"), new KitImageProvider(*s.images));  // the engine owns it
    engine.rootContext()->setContextProperty(QStringLiteral("theme"), s.theme);
    engine.rootContext()->setContextProperty(QStringLiteral("particleSettings"), s.particles);
    engine.rootContext()->setContextProperty(QStringLiteral("kit"), new RichTextBinding(*s.images, &engine));
    engine.rootContext()->setContextProperty(QStringLiteral("cardZoom"), new CardZoom(&engine));
    // Without audio the property is never set, so a rig's lookup on completion finds nothing and
    // its sound events are only signalled.
    if (s.audio) engine.rootContext()->setContextProperty(QStringLiteral("kitAudio"), new KitAudio(*s.audio, &engine));
}

}  // namespace kt

#include "kit.moc"
