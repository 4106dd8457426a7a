#include "ui/host/host.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace kt {

namespace {

// Plain pictures of the size asked for: the warm-up frame needs textures, not any art.
class WarmUpImages final : public QQuickImageProvider {
public:
    WarmUpImages() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString&, QSize* size, const QSize& requested) override {
        const QSize s(requested.width() > 0 ? requested.width() : 64, requested.height() > 0 ? requested.height() : 64);
        QImage image(s, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(200, 160, 90, 200));
        if (size) *size = s;
        return image;
    }
};

constexpr const char* kProvider = "kt-warm-up";

// One of each kind of thing a scene draws: opaque and translucent fills, rounded and bordered
// ones, text small and large, pictures small (atlased) and large, filtered with and without
// mipmaps, faded, and a turned clip. All of it lies under a cover of the window's colour.
constexpr const char* kWarmUpScene = R"(
import QtQuick
Item {
    property color cover
    anchors.fill: parent
    Rectangle { width: 40; height: 40; color: "#804020" }
    Rectangle { x: 50; width: 40; height: 40; color: Qt.rgba(0, 0, 0, 0.5) }
    Rectangle { x: 100; width: 40; height: 40; radius: 8; border { width: 2; color: "#c0a060" } color: "#203040"; antialiasing: true }
    Rectangle { x: 150; width: 40; height: 40; radius: 8; border.width: 2; color: Qt.rgba(0, 0, 0.5, 0.5) }
    Text { y: 50; text: "Warm 0123"; font.pixelSize: 12 }
    Text { y: 70; text: "Warm 0123"; font { pixelSize: 24; bold: true } color: "white" }
    Text { y: 100; text: "Warm"; font.pixelSize: 64; opacity: 0.5 }
    Image { y: 180; width: 60; height: 60; source: "image://kt-warm-up/small"; sourceSize: Qt.size(120, 120) }
    Image { x: 70; y: 180; width: 60; height: 60; source: "image://kt-warm-up/small-mipmapped"; sourceSize: Qt.size(60, 60); mipmap: true; opacity: 0.5 }
    Image { x: 140; y: 180; width: 600; height: 600; source: "image://kt-warm-up/large-mipmapped"; sourceSize: Qt.size(600, 600); mipmap: true }
    Image { x: 760; y: 180; width: 600; height: 600; source: "image://kt-warm-up/large"; sourceSize: Qt.size(600, 600) }
    Item { x: 10; y: 10; width: 100; height: 100; clip: true; rotation: 10; Rectangle { width: 200; height: 200; color: "#305030" } }
    Rectangle { anchors.fill: parent; color: parent.cover }
}
)";

}  // namespace

bool QuickHost::WarmUpRenderer(int timeoutMs) {
    if (!_window || !_window->isVisible()) return false;
    if (!_engine->imageProvider(QLatin1String(kProvider))) _engine->addImageProvider(QLatin1String(kProvider), new WarmUpImages);
    QQmlComponent component(_engine.get());
    component.setData(kWarmUpScene, QUrl(QStringLiteral("qrc:/kt/host/WarmUp.qml")));
    std::unique_ptr<QQuickItem> scene(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("cover"), _window->color()}})));
    if (!scene) return false;
    scene->setParentItem(_window->contentItem());
    int shown = 0;
    const auto counted = connect(_window.get(), &QQuickWindow::frameSwapped, this, [&shown] { ++shown; });
    QElapsedTimer clock;
    clock.start();
    // Two frames: the pictures arrive for the second.
    while (shown < 2 && clock.elapsed() < timeoutMs) {
        _window->update();
        QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    disconnect(counted);
    return shown >= 2;
}

}  // namespace kt
