// kt-ui-demo: the developer's showcase of the Qt Quick host (not part of the game).
//
//   kt-ui-demo [--scene NAME] [--variant desktop|phone|console] [--size WxH] [--frames N]
//   kt-ui-demo --list
//   kt-ui-demo --screenshots DIR     pictures of the scene at 1920x1080, 1024x768 and 1080x1920
//   kt-ui-demo --bench-cards N [--bench-seconds S]   frames per second with N animated cards
//   "/noaudio" anywhere on the command line: no sound (the silent service)
//
// F12 saves pictures at the sizes of the screenshot service (phone portrait sizes) into
// ./Screenshots. The arrow keys or a gamepad's d-pad move along the button row; Return or the
// gamepad's A presses the button with the focus.

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

#include "ui/debug/screenshot_service.h"
#include "debug/tools/ui_demo/demo_scenes.h"
#include "audio/sdl_audio_manager.h"
#include "engine/log.h"
#include "ui/host/host.h"
#include "ui/host/termination.h"
#include "ui/kit/kit.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "foundation/storage.h"

using namespace kt;

namespace {

bool ParseSize(const QString& text, QSize& out) {
    const QStringList parts = text.split('x');
    if (parts.size() != 2) return false;
    bool okW = false, okH = false;
    out = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
    return okW && okH && out.width() > 0 && out.height() > 0;
}

int Fail(const QString& message) {
    std::fprintf(stderr, "kt-ui-demo: %s\n", qPrintable(message));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    const auto endOnSignal = kt::TerminationSignals::QuitApplicationOnSignal();
    QGuiApplication::setApplicationName(QStringLiteral("kt-ui-demo"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("The Qt Quick host's showcase."));
    cli.addHelpOption();
    QCommandLineOption sceneOpt("scene", "The scene to show.", "name", "CardDemo");
    QCommandLineOption variantOpt("variant", "desktop, phone, console, or auto (by the window's size).", "variant", "auto");
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1280x720");
    QCommandLineOption framesOpt("frames", "Quit after this many frames.", "n");
    QCommandLineOption listOpt("list", "List the scenes.");
    QCommandLineOption shotsOpt("screenshots", "Save pictures of the scene into DIR and quit.", "dir");
    QCommandLineOption benchOpt("bench-cards", "Measure frames per second with N cards.", "n");
    QCommandLineOption benchSecondsOpt("bench-seconds", "How long to measure.", "s", "5");
    QCommandLineOption bindingsOpt("bindings", "The input bindings file.", "file",
                                   QStringLiteral(KT_DEFAULT_BINDINGS));
    cli.addOptions({sceneOpt, variantOpt, sizeOpt, framesOpt, listOpt, shotsOpt, benchOpt,
                    benchSecondsOpt, bindingsOpt});
    cli.process(app);

    HostOptions options;
    options.title = QStringLiteral("Kessa Tarn - UI demo");
    if (!ParseSize(cli.value(sizeOpt), options.windowSize)) return Fail("bad size " + cli.value(sizeOpt));
    if (!ParseVariantFor(cli.value(variantOpt), options.windowSize, options.variant)) {
        return Fail("unknown variant " + cli.value(variantOpt));
    }
    const bool bench = cli.isSet(benchOpt);
    QString sceneName = cli.value(sceneOpt);
    int benchCards = 0;
    if (bench) {
        benchCards = cli.value(benchOpt).toInt();
        if (benchCards <= 0) return Fail("bad card count " + cli.value(benchOpt));
        sceneName = QStringLiteral("CardField");
        options.windowSize = {1920, 1080};
    }

    // The presentation kit's services, made before the host so that they outlive its engine.
    NullStorage kitStorage;
    LocalStoragePlayerPrefs kitPrefs(&kitStorage);
    Theme theme;
    theme.Apply(app);
    KitImages images(CardDesignCatalogue::Load(KT_SOURCE_DIR "/assets/bundles/cards"));
    ParticleSettings particles(kitPrefs);

    // The platform's sound ("/noaudio" on the command line: none), so the rigs play theirs.
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toStdString());
    demo::DemoAudio audio(args, kitPrefs, [] { return SdlAudioManager::Open(); });

    QuickHost host(options);
    InstallKit(host.engine(), {&images, &theme, &particles, audio.Service()});
    const auto scenes = demo::RegisterDemoScenes(host.scenes());
    if (cli.isSet(listOpt)) {
        for (const auto& s : scenes) std::printf("%-12s %s\n", qPrintable(s.name), qPrintable(s.description));
        return 0;
    }
    QString error;
    if (!host.input().LoadBindingsFile(cli.value(bindingsOpt), &error)) return Fail(error);
    // Return and Space press the focused button through UISubmit alone: the button's own key
    // handling would press it a second time.
    host.input().SetBoundKeysToActionsOnly(true);

    RoutineRunner runner(host.scheduler());
    runner.Initialize();
    audio.AttachTo(host);
    ScreenshotService::Options shotOptions;
    shotOptions.rootPath = QStringLiteral("Screenshots");
    const bool screenshotRun = cli.isSet(shotsOpt);
    if (screenshotRun) {
        // The pictures a closing note lists: two desktop sizes and a phone held upright; with
        // --size, that window alone at its full device size (QT_SCALE_FACTOR gives a phone's).
        shotOptions.targetResolutions = {{1920, 1080}, {1024, 768}, {1080, 1920}};
        shotOptions.scale = 1;
        if (cli.isSet(sizeOpt)) {
            shotOptions.targetResolutions = {(QSizeF(options.windowSize) * host.screen().DevicePixelRatio()).toSize()};
            shotOptions.scale = 0;
        }
        shotOptions.rootPath = cli.value(shotsOpt);
        shotOptions.productName = QStringLiteral("kt-ui-demo_") + sceneName;
    }
    ScreenshotService screenshots(runner, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), shotOptions);
    screenshots.Initialize();
    host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });

    QVariantMap properties;
    if (bench) properties.insert(QStringLiteral("cardCount"), benchCards);
    auto op = host.loader().Load(sceneName, LoadSceneMode::Single, properties);
    if (op->Failed()) return Fail(op->Error());

    int exitCode = 0;
    bool started = false;
    int64_t startFrame = 0;
    QElapsedTimer clock;
    const int quitAfter = cli.isSet(framesOpt) ? cli.value(framesOpt).toInt() : -1;
    const double benchSeconds = cli.value(benchSecondsOpt).toDouble();
    RoutineJobPtr shotJob;
    QObject::connect(&host.frames(), &FrameDriver::frameFinished, &app, [&](qint64 frame) {
        if (op->Failed()) {
            exitCode = Fail(op->Error());
            app.quit();
            return;
        }
        if (!op->Root()) return;
        if (!started) {
            // One frame after creation the layout has settled; then the scene starts.
            started = true;
            startFrame = frame;
            if (auto* root = qobject_cast<demo::DemoSceneRoot*>(op->Root())) root->Go(host);
            clock.start();
            return;
        }
        const int64_t frames = frame - startFrame;
        // 3.9 s in, the card shows its face, hops, and leans back at its furthest tilt.
        if (screenshotRun && !shotJob && host.time().time() >= 3.9) shotJob = screenshots.TakeScreenshots();
        if (screenshotRun && shotJob && !shotJob->Running()) {
            for (const auto& path : screenshots.Saved()) std::printf("saved %s\n", qPrintable(path));
            if (screenshots.Saved().size() != static_cast<int>(shotOptions.targetResolutions.size())) exitCode = 1;
            app.quit();
        }
        if (bench && clock.elapsed() >= benchSeconds * 1000) {
            const double seconds = clock.elapsed() / 1000.0;
            std::printf("%d animated cards at %dx%d: %lld frames in %.2f s = %.1f frames per second (%zu tweens)\n",
                        benchCards, host.window()->width(), host.window()->height(),
                        static_cast<long long>(frames), seconds, frames / seconds, host.tweens().ActiveCount());
            app.quit();
        }
        if (quitAfter >= 0 && frames >= quitAfter) app.quit();
    });
    host.Show();
    const int rc = app.exec();
    return exitCode ? exitCode : rc;
}
