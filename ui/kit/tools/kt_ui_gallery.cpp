// kt-ui-gallery: the presentation kit's gallery in a window, or as screenshots.
//
//   kt-ui-gallery [--size 1920x1080] [--screenshot out.png] [--cards <folder>] [--texts <file>]
//                 [--zoom <design>]
//
// With --screenshot the gallery runs a fixed number of frames at a fixed step (so the particles
// and the keyframe rig are caught at the same moment every run), saves the window and quits.

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <iostream>

#include "ui/host/frame_driver.h"
#include "ui/host/host.h"
#include "ui/host/termination.h"
#include "ui/kit/keyframes/keyframe_rig.h"
#include "ui/kit/kit.h"
#include "ui/kit/tools/gallery_setup.h"

int main(int argc, char** argv) {
    kt::QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    const auto endOnSignal = kt::TerminationSignals::QuitApplicationOnSignal();
    QCommandLineParser args;
    const QSize size = kt::ReadGalleryCommandLine(
        app, args,
        {{"screenshot", "Save a screenshot to this file and quit.", "file"},
         {"sheet", "Paint every design onto one picture, save it to this file and quit.", "file"},
         {"cards", "Card design folder.", "folder", KT_SOURCE_DIR "/assets/bundles/cards"},
         {"texts", "Card texts file (default: the folder's own).", "file"},
         {"zoom", "Show this design enlarged, as a tap on its card does.", "design"}});
    if (size.isEmpty()) return 2;

    kt::GalleryKit kit(app, kt::CardDesignCatalogue::Load(args.value("cards").toStdString(), args.value("texts").toStdString()));
    kt::Theme& theme = kit.theme;
    kt::KitImages& images = kit.images;
    kt::ParticleSettings& particles = kit.particles;
    if (images.Catalogue().Designs().empty()) std::cerr << "warning: no card designs read from " << args.value("cards").toStdString() << "\n";
    if (const QString sheet = args.value("sheet"); !sheet.isEmpty()) {
        // Every design at board size, ten to a row: for judging the art as a set.
        const auto& designs = images.Catalogue().Designs();
        const int columns = 10, w = 250, h = 350, rows = (static_cast<int>(designs.size()) + columns - 1) / columns;
        QImage out(columns * (w + 10) + 10, rows * (h + 10) + 10, QImage::Format_ARGB32_Premultiplied);
        out.fill(theme.background);
        QPainter p(&out);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
            p.drawImage(10 + c * (w + 10), 10 + r * (h + 10), images.Image("card/" + designs[i].objectName, {w, h}));
        }
        p.end();
        return out.save(sheet) ? 0 : 1;
    }

    QQuickView view;
    kt::InstallKit(*view.engine(), kit.Kit());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    view.setColor(theme.background);
    view.setSource(QUrl("qrc:/kt/kit/gallery/Gallery.qml"));
    if (view.status() != QQuickView::Ready) {
        for (const auto& e : view.errors()) std::cerr << e.toString().toStdString() << "\n";
        return 1;
    }

    if (args.isSet("zoom")) {
        auto* zoom = view.rootContext()->contextProperty(QStringLiteral("cardZoom")).value<QObject*>();
        if (zoom) QMetaObject::invokeMethod(zoom, "toggle", Q_ARG(QString, args.value("zoom")));
    }

    kt::Time time;
    kt::RoutineScheduler scheduler;
    kt::FrameDriver driver(time, scheduler);
    auto* root = view.rootObject();
    if (auto* rig = root->findChild<kt::KeyframeRig*>("spiritRig")) {
        rig->AttachTo(driver);
        rig->play("idle");
    }
    auto* burst = root->findChild<QQuickItem*>("burst");
    QQuickItem* emitter = burst ? burst->property("emitter").value<QQuickItem*>() : nullptr;
    int frame = 0;
    const QString shot = args.value("screenshot");
    if (!shot.isEmpty()) driver.SetFixedDelta(1.0 / 60);
    particles.FollowTime(driver);
    // Bursts on the gallery's time (the first a third of a second in, then every 2.5 s), not
    // on frame counts: alike at any frame rate.
    double nextBurst = 22.0 / 60;
    QObject::connect(&driver, &kt::FrameDriver::frameFinished, [&](qint64) {
        ++frame;
        if (time.time() >= nextBurst) {
            particles.burst(emitter, 120);
            nextBurst = time.time() + 2.5;
        }
        if (!shot.isEmpty() && frame == 34) {
            const QImage image = view.grabWindow();
            // A fresh build tree has no folder for the pictures yet.
            QDir().mkpath(QFileInfo(shot).absolutePath());
            if (!image.save(shot)) {
                std::cerr << "cannot save " << shot.toStdString() << "\n";
                app.exit(1);
                return;
            }
            std::cout << "saved " << shot.toStdString() << " (" << image.width() << "x" << image.height() << ")\n";
            app.exit(0);
        }
    });
    driver.Attach(&view);
    view.show();
    const int rc = app.exec();
    // The scene goes first, then one last frame lets the scene graph free its textures (the
    // software renderer does not at its own teardown), then the view.
    driver.Attach(nullptr);
    view.setSource(QUrl());
    view.grabWindow();
    return rc;
}
