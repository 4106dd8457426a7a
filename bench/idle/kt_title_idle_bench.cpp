// The title's cost at rest: the game program started to its title screen in a real window,
// left alone, and the processor time it takes over ten seconds (all its threads), with the frames
// its window drew and the frames the host stepped meanwhile.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 kt-title-idle-bench
//       [--seconds N] [--draws] [any option of kessa-tarn]
//
// --draws has the window draw every frame all the same, as before the frame driver rested.
// Goal: under 5 % of one core. Prints one line per figure.
#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

#include "app/app_module.h"
#include "bench/idle/idle_measure.h"
#include "ui/host/scene_registry.h"

using namespace kt;

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterAppTypes();
    QCommandLineParser cli;
    const GameCommandLine game;
    game.AddTo(cli);
    QCommandLineOption secondsOpt("seconds", "Seconds to measure.", "n", "10");
    QCommandLineOption drawsOpt("draws", "The window draws every frame all the same.");
    cli.addOptions({secondsOpt, drawsOpt});
    cli.addHelpOption();
    cli.process(app);
    GameProgramSettings settings;
    settings.source = KT_SOURCE_DIR;
    settings.minSplashTime = 0;
    settings.host.gamepads = false;
    if (const std::string error = game.Read(cli, settings); !error.empty()) {
        std::fprintf(stderr, "kt-title-idle-bench: %s\n", error.c_str());
        return 2;
    }
    GameProgram program(std::move(settings));
    if (!program.Start()) return 1;
    program.Host().frames().SetDrawContinuously(cli.isSet(drawsOpt));
    // The title is up when its menu has slid in.
    const auto titleUp = [&program] {
        QQuickItem* panel = FindItem(program.Host().container(), QStringLiteral("menuPanel"));
        return panel && panel->isVisible() && panel->opacity() >= 0.999;
    };
    QElapsedTimer clock;
    clock.start();
    while (!titleUp() && clock.elapsed() < 60'000) bench::RunEventLoopFor(20);
    if (!titleUp()) {
        std::fprintf(stderr, "kt-title-idle-bench: the title did not come within a minute\n");
        return 1;
    }
    std::printf("title_after_ms %lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    bench::RunEventLoopFor(2000);  // whatever the title's entrance left moving
    int drawn = 0;
    QObject::connect(program.Host().window(), &QQuickWindow::frameSwapped, &app, [&drawn] { ++drawn; });
    const qint64 stepsBefore = program.Host().time().frameCount();
    const int seconds = std::max(1, cli.value(secondsOpt).toInt());
    const double before = bench::ProcessSeconds();
    bench::RunEventLoopFor(seconds * 1000);
    const double used = bench::ProcessSeconds() - before;
    std::printf("idle_seconds %d\ntitle_idle_cpu_percent %.1f\ntitle_idle_frames_drawn %d\ntitle_idle_steps %lld\n",
                seconds, 100.0 * used / seconds, drawn,
                static_cast<long long>(program.Host().time().frameCount() - stepsBefore));
    return 0;
}
