// Pictures of the UI framework's screens for people to look at.
//
//   kt-ui-framework-demo --scene curtains|menu [--variant desktop|phone] [--size WxH]
//                        [--screenshots DIR]
//
// "curtains": the loading cover closed over a load of three parts, the bar part-way and a
// flavour text showing. "menu": a button row [Offline, Online (disabled), Tutorial] whose
// selection a gamepad moved from the first button to the last, with the pad's button hints.

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>

#include "ui/debug/screenshot_service.h"
#include "ui/host/host.h"
#include "ui/host/termination.h"
#include "ui/kit/theme/theme.h"
#include "foundation/routine_runner.h"
#include "ui/framework/button_menu.h"
#include "ui/framework/curtains_root.h"
#include "ui/framework/framework.h"
#include "ui/framework/scene_director.h"
#include "ui/framework/widgets.h"

using namespace kt;

namespace {

// The deadline is fixed when the body starts and checked once a frame, so the wait ends on the
// first frame at or past it. `time` is held by reference across frames and must outlive the
// routine.
Routine Wait(Time& time, double seconds) {
    const double until = time.time() + seconds;
    while (time.time() < until) co_await NextFrame{};
}

// A file that won't open or holds no JSON object gives an empty object; each text lookup then
// falls back to its key and the scene still runs.
QJsonObject Texts() {
    QFile f(QStringLiteral(KT_SOURCE_DIR "/assets/bundles/locale/en.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    const auto endOnSignal = kt::TerminationSignals::QuitApplicationOnSignal();
    const kt::Theme theme;
    theme.Apply(app);  // the palette and font the controls style draws with
    QuickHost::RegisterQmlTypes();
    RegisterFrameworkTypes();

    QCommandLineParser cli;
    QCommandLineOption sceneOpt("scene", "curtains or menu.", "name", "curtains");
    QCommandLineOption variantOpt("variant", "desktop, phone, or auto (by the window's size).", "variant", "auto");
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption shotsOpt("screenshots", "Save a picture into DIR and quit.", "dir");
    cli.addOptions({sceneOpt, variantOpt, sizeOpt, shotsOpt});
    cli.addHelpOption();
    // Ends the process itself on --help or an unknown option, so the code below sees only the
    // options declared above.
    cli.process(app);

    HostOptions options;
    options.gamepads = false;
    // Read before the variant, because ParseVariantFor is handed the window size. "1280x720"
    // splits into two parts and sets it; a value with any other number of parts leaves the host's
    // default.
    const auto size = cli.value(sizeOpt).split('x');
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    if (!ParseVariantFor(cli.value(variantOpt), options.windowSize, options.variant)) {
        std::fprintf(stderr, "unknown variant %s\n", qPrintable(cli.value(variantOpt)));
        return 2;
    }
    QuickHost host(options);
    // With a fixed step of 1/60 s, the times tested below fall on the same frames however fast the
    // machine draws: 1.5 s is about 90 frames in.
    host.frames().SetFixedDelta(1.0 / 60);
    RegisterFrameworkScenes(host.scenes());

    RoutineRunner runner(host.scheduler());
    runner.Initialize();
    ScreenshotService::Options shotOptions;
    // The picture at the window's full device size: 393x852 under QT_SCALE_FACTOR=3 is 1179x2556.
    shotOptions.targetResolutions = {(QSizeF(options.windowSize) * host.screen().DevicePixelRatio()).toSize()};
    shotOptions.rootPath = cli.isSet(shotsOpt) ? cli.value(shotsOpt) : QStringLiteral("Screenshots");
    shotOptions.productName = QStringLiteral("kt-ui-framework_%1_%2").arg(cli.value(sceneOpt), QLatin1String(VariantName(options.variant)));
    ScreenshotService screenshots(runner, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), shotOptions);
    screenshots.Initialize();
    host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });

    SceneDirector director(host);
    // Declared after the host and the director, so they are destroyed first, while the objects
    // they were given still exist.
    std::unique_ptr<CurtainsController> curtains;
    std::unique_ptr<ButtonMenu> menu;
    std::vector<std::unique_ptr<ButtonOverlayController>> overlays;
    QObject loads;
    double shotAt = 0;
    const QJsonObject texts = Texts();

    if (cli.value(sceneOpt) == "curtains") {
        curtains = std::make_unique<CurtainsController>(KTCurtainsRoot::kSceneName,
                                                        CurtainServices{&host, &director});
        shotAt = 2.6;
    } else {
        QQmlComponent component(&host.engine(), QUrl("qrc:/kt/framework-demo/MenuDemo.qml"));
        auto* screen = qobject_cast<QQuickItem*>(component.create());
        if (!screen) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        screen->setParentItem(host.container());
        menu = std::make_unique<ButtonMenu>(host.frames(), screen);
        for (const char* name : {"Offline", "Online", "Tutorial"}) {
            auto* b = FindItem(screen, name);
            menu->AddSelectableItem(b);
            overlays.push_back(std::make_unique<ButtonOverlayController>(host.tweens(), b, FindItem(b, "overlay")));
            // The controller is also the connection's context, so the connection goes when it is
            // destroyed and the raw pointer in the lambda is not used afterwards. The pointer
            // stays valid while the vector grows, which moves the vector's elements but not the
            // controllers they own.
            QObject::connect(b, &QQuickItem::activeFocusChanged, overlays.back().get(),
                             [o = overlays.back().get(), b] { b->hasActiveFocus() ? o->Selected() : o->Deselected(); });
        }
        shotAt = 1.5;
    }

    bool started = false, moved = false;
    RoutineJobPtr shotJob;
    int exitCode = 0;
    // Acts as the scene's timeline, run after each frame, with its steps held back by flags and
    // times. The lambda refers to main's locals, which outlive the event loop below.
    QObject::connect(&host.frames(), &FrameDriver::frameFinished, &app, [&](qint64) {
        const double t = host.time().time();
        // The scene is fetched only once IsReady() holds, and the flag keeps this to one run. The
        // waits added here last 0.8, 1.6 and 2.4 s.
        if (curtains && curtains->IsReady() && !started) {
            started = true;
            auto* cover = qobject_cast<KTCurtainsRoot*>(curtains->Scene());
            cover->SetLocalise([&](const QString& key) { return texts.value(key).toString(key); });
            // Three parts of a load, one second apart: the bar moves in steps.
            for (int i = 1; i <= 3; ++i) director.AddAsyncRoutine(&loads, Wait(host.time(), 0.8 * i));
            cover->Close();
        }
        if (menu && !started && t > 0.1) {
            started = true;
            menu->SetActive(false, false);
            menu->SetActive(true, true);
        }
        // The move starts from whichever item has focus, so it comes well after the menu was made
        // active. The picture at 1.5 s leaves a second for the change of buttons to play out.
        if (menu && started && !moved && t > 0.5) {
            moved = true;  // the pad's d-pad, right: past the disabled button
            MoveSelection(host.window()->activeFocusItem(), NavDirection::Right);
        }
        if (!shotJob && t >= shotAt) shotJob = screenshots.TakeScreenshots();
        if (shotJob && !shotJob->Running()) {
            for (const auto& path : screenshots.Saved()) std::printf("saved %s\n", qPrintable(path));
            if (screenshots.Saved().isEmpty()) exitCode = 1;
            app.quit();
        }
        // A limit for a run that is still going, for instance when the picture job does not
        // finish: it exits with 1 instead of hanging.
        if (t > 10) {
            exitCode = 1;
            app.quit();
        }
    });
    host.Show();
    const int rc = app.exec();
    // A failure noted by the handler wins over the event loop's own code, which is 0 after quit().
    return exitCode ? exitCode : rc;
}
