// The game program with its developer's driver: the same program as kessa-tarn, with the
// options that take its pictures, measure its start and walk through it as a player would.
//
//   kessa-tarn-dev [the game's options: --size WxH --variant --splash --dev --settings --data
//                   --seed /noaudio /loadfile=PATH]
//   kessa-tarn-dev --shot SCREEN --screenshots DIR   a picture of one screen (program_shots.h
//       lists them), saved as DIR/kessa-tarn_SCREEN_WxH.png
//   kessa-tarn-dev --measure        start-up figures: first frame, title (splash 0), memory
//   kessa-tarn-dev --walk play|restore|resume|refusals|full|tutorial|replay|settings [--stall-seconds S]
//              [--rounds N] [--timescale X]   a walk through the program pressed as a player
//       would press it (front_end_walk.h); exit status 1 when a step fails or the game stalls
//   kessa-tarn-dev --walk online|online-cut   the same with a second program: this one serves a
//       room server on a free loopback port (unless --server names one) and starts the guest's
//       program ("online-guest", "online-cut-guest") against it; 0 only when both walks pass and
//       both games ended on the same state
//
// It links what the player's program does not: the test library's mouse clicks and the whole
// seeded games of the developer's set-up.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <iostream>
#include <memory>
#include <optional>

#include "app/app_module.h"
#include "app/tools/front_end_walk.h"
#include "app/tools/program_shots.h"
#include "server/testing/test_server.h"
#include "audio/sdl_audio_manager.h"
#include "controller/persistent_game_state.h"

using namespace kt;

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    const GameCommandLine game;
    QCommandLineOption shotOpt("shot", "Save a picture of one screen and quit.", "screen");
    QCommandLineOption shotsOpt("screenshots", "Where --shot saves its pictures.", "dir", "Screenshots");
    QCommandLineOption measureOpt("measure", "Print the start-up figures and quit.");
    QCommandLineOption walkOpt("walk", "Walk through the program as a player would: " + FrontEndWalk::WalkNames() + ".", "walk");
    QCommandLineOption stallOpt("stall-seconds", "The walk fails when its game adds no action for this long.", "seconds", "120");
    QCommandLineOption roundsOpt("rounds", "The full walk leaves its game after this many rounds (0: to its end).", "rounds", "0");
    QCommandLineOption lessonOpt("lesson", "The lesson walk plays this lesson (1 to 9).", "n", "1");
    QCommandLineOption timescaleOpt("timescale", "The program's time runs this many times faster.", "x", "1");
    auto addOptions = [&](QCommandLineParser& cli) {
        game.AddTo(cli);
        cli.addOptions({shotOpt, shotsOpt, measureOpt, walkOpt, stallOpt, roundsOpt, lessonOpt, timescaleOpt});
    };
    // --help and --version, and a machine without a display, before the window system starts.
    // The pictures and the figures draw off screen where there is no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    EarlyCommandLine early;
    early.program = QStringLiteral("kessa-tarn-dev");
    early.addOptions = addOptions;
    early.needsWindow = [&](const QCommandLineParser& cli) { return !cli.isSet(shotOpt) && !cli.isSet(measureOpt); };
    if (const std::optional<int> settled = early.Settle(arguments)) return *settled;
    if (!early.HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");

    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterAppTypes();

    QCommandLineParser cli;
    addOptions(cli);
    cli.addHelpOption();
    cli.process(app);

    GameProgramSettings settings;
    settings.source = KT_SOURCE_DIR;
    if (const std::string error = game.Read(cli, settings); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const QString shot = cli.value(shotOpt);
    const bool measure = cli.isSet(measureOpt);
    const bool walking = cli.isSet(walkOpt);
    const auto& screens = ProgramShots::Screens();
    if (!shot.isEmpty() && std::find(screens.begin(), screens.end(), shot) == screens.end()) {
        QStringList names(screens.begin(), screens.end());
        std::fprintf(stderr, "--shot takes %s\n", qPrintable(names.join(", ")));
        return 2;
    }
    FrontEndWalkOptions walkOptions;
    if (walking) {
        walkOptions.Walk = cli.value(walkOpt).toStdString();
        const auto& walks = FrontEndWalk::Walks();
        bool stallOk = false, roundsOk = false, lessonOk = false;
        walkOptions.Lesson = cli.value(lessonOpt).toInt(&lessonOk);
        walkOptions.StallSeconds = cli.value(stallOpt).toDouble(&stallOk);
        walkOptions.Rounds = cli.value(roundsOpt).toInt(&roundsOk);
        if (cli.isSet(shotsOpt)) walkOptions.Screenshots = cli.value(shotsOpt).toStdString();
        if (std::find(walks.begin(), walks.end(), walkOptions.Walk) == walks.end() || !stallOk ||
            walkOptions.StallSeconds <= 0 || !roundsOk || walkOptions.Rounds < 0 || !lessonOk || walkOptions.Lesson < 1 ||
            walkOptions.Lesson > 9) {
            std::fprintf(stderr, "--walk takes %s; --stall-seconds a positive number; --rounds a count; --lesson 1 to 9\n",
                         qPrintable(FrontEndWalk::WalkNames()));
            return 2;
        }
    }
    const bool driven = !shot.isEmpty() || measure || walking;
    settings.host.gamepads = !driven;
    if ((!shot.isEmpty() && shot != "boot") || measure || walking) settings.minSplashTime = 0;
    AppPlatform& platform = settings.platform;
    // A walk starts from a player's first run: no stored set-up, no cached game.
    QTemporaryDir walkData;
    if (walking && !cli.isSet("data")) platform.dataFolder = walkData.path().toStdString();
    if (walking && walkOptions.Walk == "replay") {
        const auto save = FrontEndWalk::ReplaySave(9, walkOptions.SavedLastHash);
        const std::string path = platform.dataFolder.string() + "/replay.json";
        std::ofstream(path) << save->ToJsonText();
        walkOptions.SavedEntries = save->ActionLog->Size();
        platform.arguments.push_back("/loadfile=" + path);
    }
    // The settings walk opens the links the deployment names: recorded here, never opened.
    std::vector<std::string> openedLinks;
    walkOptions.OpenedLinks = [&openedLinks] { return openedLinks; };
    if (walking) {
        platform.openUrl = [&openedLinks](const QUrl& url) {
            std::cout << "    (the program opens " << url.toString().toStdString() << ")\n";
            openedLinks.push_back(url.toString(QUrl::FullyEncoded).toStdString());
        };
    }
    // The settings walks and pictures show the links a deployment names.
    QTemporaryDir shotData;
    if (shot.startsWith("settings") && !cli.isSet("data")) platform.dataFolder = shotData.path().toStdString();
    if (((walking && walkOptions.Walk.rfind("settings", 0) == 0) || shot.startsWith("settings")) && !cli.isSet("settings")) {
        const std::string path = platform.dataFolder.string() + "/deployment.json";
        if (walkOptions.Walk != "settings-kept")
            std::ofstream(path) << R"({"supportEmail": "support@kessatarn.example", "privacyPolicyUrl": "https://kessatarn.example/privacy",
                                      "communityUrl": "https://kessatarn.example/community"})";
        platform.settingsFile = path;
    }
    if (shot.isEmpty() && !measure) platform.openAudioDevice = [] { return std::unique_ptr<IAudioManager>(SdlAudioManager::Open()); };
    if (shot == "error") platform.bundleRoot = "/nonexistent/kessa-tarn-bundles";

    // The online screens' pictures need a room server: one is served here, on a free loopback
    // port, unless --server names one.
    // The online walks' leader serves it too, and starts the guest's program beside its own.
    const bool onlineWalk = walking && walkOptions.Walk.rfind("online", 0) == 0;
    const bool onlineLeader = onlineWalk && walkOptions.Walk.find("guest") == std::string::npos;
    std::unique_ptr<roomserver::testing::TestServer> roomServer;
    if ((ProgramShots::IsOnline(shot) || onlineLeader) && platform.serverAddress.empty()) {
        roomServer = std::make_unique<roomserver::testing::TestServer>();
        platform.serverAddress = "ws://127.0.0.1:" + std::to_string(roomServer->Port());
        walkOptions.CutServer = [&roomServer] { roomServer.reset(); };
    }
    const std::string serverAddress = platform.serverAddress;
    // A walk's presses come as fast as its frames: on a slow machine a turn's countdown could
    // run out between two, so the walk's rooms play without one.
    if (onlineWalk) platform.onlineTurnSeconds = 0;
    GameProgram program(std::move(settings));
    if (!shot.isEmpty()) program.Host().frames().SetFixedDelta(1.0 / 60);
    if (walking) {
        bool ok = false;
        const double scale = cli.value(timescaleOpt).toDouble(&ok);
        if (ok && scale > 0) program.Host().time().setTimeScale(scale);
    }
    if (!program.Start()) return 1;

    int exitCode = 0;
    std::unique_ptr<FrontEndWalk> walk;
    std::function<int()> restart;
    if (walking) {
        walk = std::make_unique<FrontEndWalk>(program.Host(), [&program] { return program.Context() ? program.Context()->frontEnd.get() : nullptr; },
                                              walkOptions, std::cout);
        QObject::connect(walk.get(), &FrontEndWalk::finished, &app, [&] {
            exitCode = walk->Passed() ? 0 : 1;
            app.quit();
        });
        // The settings walk's second half runs in a program started afresh over the same data.
        restart = [&] {
            QStringList args{"--walk", "settings-kept", "--data", QString::fromStdString(program.Settings().platform.dataFolder.string()),
                             "--size", game.Size(cli), "--stall-seconds", cli.value(stallOpt), "--timescale", cli.value(timescaleOpt)};
            for (const char* option : {"variant", "seed"})
                if (cli.isSet(option)) args << QStringLiteral("--") + option << cli.value(option);
            std::cout << "the program starts again" << std::endl;
            return QProcess::execute(QCoreApplication::applicationFilePath(), args);
        };
        walk->Start();
    }
    // The online walk's guest: a second program under the same display, walking its own half
    // against the same server; its lines are printed here, marked, and its game's end kept.
    QProcess guest;
    std::string guestFinal;
    auto readGuest = [&guest, &guestFinal] {
        while (guest.canReadLine()) {
            const std::string line = guest.readLine().toStdString();
            std::cout << "  guest| " << line << std::flush;
            // The walk's note, not its step of the same name.
            const std::string mark = "    final state: ";
            if (line.rfind(mark, 0) == 0) {
                guestFinal = line.substr(mark.size());
                while (!guestFinal.empty() && (guestFinal.back() == '\n' || guestFinal.back() == '\r')) guestFinal.pop_back();
            }
        }
    };
    if (onlineLeader) {
        QStringList args{"--walk", QString::fromStdString(walkOptions.Walk) + "-guest", "--server", QString::fromStdString(serverAddress),
                         "--size", game.Size(cli), "--stall-seconds", cli.value(stallOpt), "--timescale", cli.value(timescaleOpt)};
        for (const char* option : {"variant", "seed", "screenshots"})
            if (cli.isSet(option)) args << QStringLiteral("--") + option << cli.value(option);
        guest.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&guest, &QProcess::readyReadStandardOutput, &app, readGuest);
        // A guest that fails stops the leader's walk too, rather than leaving it waiting.
        QObject::connect(&guest, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
            readGuest();
            if ((code != 0 || status != QProcess::NormalExit) && walk && !walk->Done()) {
                std::cout << "the guest's program ended with status " << code << " before the walk did\n" << std::flush;
                exitCode = 1;
                app.quit();
            }
        });
        guest.start(QCoreApplication::applicationFilePath(), args);
    }
    ProgramShots shots(program, {shot, cli.value(shotsOpt), game.Size(cli), measure}, sinceStart);
    const int rc = app.exec();
    if (shots.ExitCode()) return shots.ExitCode();
    if (onlineLeader) {
        // The guest walks on to its own end (it leaves the room after the leader has seen it there).
        if (guest.state() != QProcess::NotRunning && !guest.waitForFinished(static_cast<int>(walkOptions.StallSeconds * 2000))) {
            std::cout << "the guest's program did not end\n";
            guest.kill();
            guest.waitForFinished();
            exitCode = 1;
        }
        readGuest();
        const bool guestPassed = guest.exitStatus() == QProcess::NormalExit && guest.exitCode() == 0;
        std::cout << "the guest's walk " << (guestPassed ? "passed" : "failed") << "\n";
        if (!guestPassed) exitCode = 1;
        if (walk && !walk->FinalState().empty()) {
            if (guestFinal != walk->FinalState()) {
                std::cout << "the two programs' games ended apart: leader " << walk->FinalState() << ", guest "
                          << (guestFinal.empty() ? "none" : guestFinal) << "\n";
                exitCode = 1;
            } else {
                std::cout << "both programs' games ended on " << guestFinal << "\n";
            }
        }
        std::cout << std::flush;
    }
    if (exitCode == 0 && rc == 0 && walk && walk->RestartWanted()) {
        // This program's window and services go before the next one starts.
        walk.reset();
        return restart();
    }
    return exitCode ? exitCode : rc;
}
