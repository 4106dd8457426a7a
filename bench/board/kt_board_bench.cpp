// The board's speed: the time to mount the mid-game board (a seeded four-seat game of every set,
// with leaders and amulets), its processor use at rest (the mounted board left alone for
// --idle-seconds, all the program's threads, and the frames drawn meanwhile), and the frame rate
// of the mounted board in a real window while every seat's HUD is refreshed from the model in
// every frame.
//
//   xvfb-run -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 kt-board-bench [--frames N]
//
// Goals: mounted in under 300 ms; under 5 % of a core at rest; 60 frames per second at the
// median, no frame over 33 ms; at most 60 batches a frame. Prints one line per figure.
//
// With QSG_RENDERER_DEBUG=render the renderer says how many batches each frame drew; the bench
// then reports those of the last measured frame (`batches`: the most any renderer drew in it, the
// window's own; a layer's renderer draws a part of the board and reports too).

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "setup/testing/mid_game.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickWindow>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/idle/idle_measure.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

namespace {

// The batches the renderers reported (QSG_RENDERER_DEBUG=render): each prints its opaque, then
// its translucent batches; of a frame's renderers the window's, which draws the whole board,
// draws the most.
struct RendererBatches {
    int opaque = 0;     // the renderer printing now
    int mostOpaque = 0;  // the renderer that drew the most in this frame so far
    int mostAlpha = -1;
    int frameOpaque = -1;  // the same for the last frame shown
    int frameAlpha = -1;
};
RendererBatches g_batches;

// The batches a renderer's report names for `kind` ("Opaque", "Alpha"); -1 where it names none.
int BatchesIn(const QString& message, QLatin1String kind) {
    const QRegularExpression pattern(QStringLiteral(R"(-> %1: \d+ nodes in (\d+) batches)").arg(kind));
    const QRegularExpressionMatch m = pattern.match(message);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A report may come as one message or line by line.
void CountBatches(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const int opaque = BatchesIn(message, QLatin1String("Opaque"));
    const int alpha = BatchesIn(message, QLatin1String("Alpha"));
    if (opaque >= 0) g_batches.opaque = opaque;
    if (alpha >= 0 && g_batches.opaque + alpha > g_batches.mostOpaque + g_batches.mostAlpha) {
        g_batches.mostOpaque = g_batches.opaque;
        g_batches.mostAlpha = alpha;
    }
    // The rest of the renderer's report (its batches one by one, its times) is left out; any
    // other message is shown.
    const bool report = opaque >= 0 || alpha >= 0 || message.startsWith(QLatin1String(" - 0x")) ||
                        message.startsWith(QLatin1String("Renderer::render()")) ||
                        message.startsWith(QLatin1String("Rendering:")) || message.contains(QLatin1String("-> times:")) ||
                        message.startsWith(QLatin1String("Batch thresholds"));
    if (type != QtDebugMsg || !report) std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterBoardAreaTypes();
    QCommandLineParser cli;
    QCommandLineOption framesOpt("frames", "Frames to measure.", "n", "600");
    QCommandLineOption refreshOpt("refresh",
                                  "What is refreshed each frame: hud (the shown HUD's resources and "
                                  "points), all (ReloadState: markets and every HUD rebuilt) or none.",
                                  "what", "hud");
    QCommandLineOption idleOpt("idle-seconds", "Seconds the mounted board is left alone (0: none).", "n", "10");
    QCommandLineOption idleDrawsOpt("idle-draws", "The board left alone draws every frame all the same "
                                                  "(as the frame driver did before it rested).");
    cli.addOptions({framesOpt, refreshOpt, idleOpt, idleDrawsOpt});
    cli.addHelpOption();
    cli.process(app);
    const bool countBatches = qgetenv("QSG_RENDERER_DEBUG").contains("render");
    if (countBatches) qInstallMessageHandler(CountBatches);
    const int frames = std::max(10, cli.value(framesOpt).toInt());

    // The game, replayed headless to its middle (not part of the mount).
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<GameControllerRunner> runner;
    try {
        catalogues = std::make_unique<CardCatalogues>(board_test::Bundles());
        runner = std::make_unique<GameControllerRunner>(catalogues->Base(), board_test::RunnerServices(*catalogues));
        GameControllerRunner::UnrollIterator(
            runner->Run(board_test::MidGameState(*catalogues), TutorialType::NONE, {}, nullptr));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kt-board-bench: %s\n", e.what());
        return 1;
    }

    HostOptions options;
    options.gamepads = false;
    options.windowSize = {1920, 1080};
    Theme theme;  // outlives the host's engine, whose bindings read it to the end
    QuickHost host(options);
    theme.Apply(app);
    host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
    std::unique_ptr<board_tools::BoardViewKit> kit;
    try {
        kit = std::make_unique<board_tools::BoardViewKit>(host, theme, KT_SOURCE_DIR);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kt-board-bench: %s\n", e.what());
        return 1;
    }
    host.Show();
    // As a program does before its first scene; the mount below then starts from a ready renderer.
    if (!qEnvironmentVariableIsSet("KT_BENCH_NO_WARM_UP")) host.WarmUpRenderer();
    UIDelegate delegate(*kit->loader, BoardPlatform::Desktop);
    delegate.SetBoardLayers(kit->canvas, kit->dialogs);
    BoardServices services;
    services.cards = &kit->cards;
    services.time = &host.time();
    services.screen = &host.screen();
    delegate.SetBoardServices(services);

    QElapsedTimer clock;
    clock.start();
    const int64_t firstFrame = host.scheduler().FrameCount();
    // Where the mount's time goes: the moment each of its frames was shown.
    std::vector<double> mountSwaps;
    const QMetaObject::Connection swapped = QObject::connect(host.window(), &QQuickWindow::frameSwapped, &app, [&] {
        mountSwaps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (qEnvironmentVariableIsSet("KT_TRACE_PAINT")) std::fprintf(stderr, "TRACE swapped %.0f\n", mountSwaps.back());
    });
    host.scheduler().Start(delegate.MountRoutine(*runner->State(), *runner->Controller(), {}), "mount");
    while (!delegate.IsMounted() && clock.elapsed() < 30'000) {
        host.window()->update();
        app.processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(swapped);
    if (!delegate.IsMounted()) {
        std::fprintf(stderr, "kt-board-bench: the board did not mount\n");
        return 1;
    }
    std::printf("mount_ms %.1f\nmount_frames %lld\n", static_cast<double>(clock.nsecsElapsed()) / 1e6,
                static_cast<long long>(host.scheduler().FrameCount() - firstFrame));
    std::printf("mount_frames_shown_at_ms");
    for (double at : mountSwaps) std::printf(" %.0f", at);
    std::printf("\n");

    // The market cards the runner's board would have drawn.
    delegate.ReloadState();

    // At rest: whatever the mount and the reload left moving ends first.
    if (const int idleSeconds = cli.value(idleOpt).toInt(); idleSeconds > 0) {
        host.frames().SetDrawContinuously(cli.isSet(idleDrawsOpt));
        bench::RunEventLoopFor(2000);
        int drawn = 0;
        const QMetaObject::Connection counted =
            QObject::connect(host.window(), &QQuickWindow::frameSwapped, &app, [&drawn] { ++drawn; });
        const double before = bench::ProcessSeconds();
        bench::RunEventLoopFor(idleSeconds * 1000);
        const double used = bench::ProcessSeconds() - before;
        QObject::disconnect(counted);
        std::printf("idle_seconds %d\nidle_cpu_percent %.1f\nidle_frames_drawn %d\n", idleSeconds,
                    100.0 * used / idleSeconds, drawn);
    }
    // Every frame: every HUD reads the model again, then the window draws.
    const QString refresh = cli.value(refreshOpt);
    host.frames().AddHook(FrameDriver::Phase::Update, [&] {
        KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
        if (refresh == "all") {
            delegate.ReloadState();
        } else if (refresh == "hud" && area) {
            const int seat = area->GetCurrentViewedPlayer();
            area->UpdatePlayerActiveResources(seat);
            area->ForceUpdatePlayerPassiveResources(seat, false);
        }
    });
    std::printf("refresh %s\n", qPrintable(refresh));
    host.frames().SetDrawContinuously(true);
    std::vector<double> intervals;
    qint64 last = -1;
    QObject::connect(host.window(), &QQuickWindow::frameSwapped, &app, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0) intervals.push_back(static_cast<double>(now - last) / 1e6);
        last = now;
        g_batches.frameOpaque = g_batches.mostOpaque;
        g_batches.frameAlpha = g_batches.mostAlpha;
        g_batches.mostOpaque = 0;
        g_batches.mostAlpha = -1;
        host.window()->update();
    });
    host.window()->update();
    while (static_cast<int>(intervals.size()) < frames && clock.elapsed() < 120'000)
        app.processEvents(QEventLoop::AllEvents, 5);
    if (intervals.empty()) {
        std::fprintf(stderr, "kt-board-bench: the window drew no frame\n");
        return 1;
    }
    // The first half second apart as well: the software renderer compiles its shaders and
    // uploads the card pictures then.
    const std::size_t warmUp = std::min<std::size_t>(30, intervals.size() - 1);
    const double worstAfterWarmUp = *std::max_element(intervals.begin() + static_cast<std::ptrdiff_t>(warmUp), intervals.end());
    std::sort(intervals.begin(), intervals.end());
    const double median = intervals[intervals.size() / 2];
    std::printf("frames %zu\nmedian_frame_ms %.2f\nmedian_fps %.1f\nworst_frame_ms %.2f\nworst_frame_ms_after_warm_up %.2f\n",
                intervals.size(), median, 1000.0 / median, intervals.back(), worstAfterWarmUp);
    if (countBatches && g_batches.frameOpaque >= 0 && g_batches.frameAlpha >= 0)
        std::printf("batches %d\nbatches_opaque %d\nbatches_translucent %d\n", g_batches.frameOpaque + g_batches.frameAlpha,
                    g_batches.frameOpaque, g_batches.frameAlpha);
    runner->Controller()->QuitGame();
    return 0;
}
