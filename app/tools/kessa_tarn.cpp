// The game program.
//
//   kessa-tarn [--size WxH] [--variant desktop|phone] [--splash SECONDS] [--dev]
//              [--settings FILE] [--data DIR] [/noaudio] [/loadfile=PATH]
//   kessa-tarn --shot boot|error|title|manual|credits|input|glassinput|choice|quit|gamemode|tutorials|
//                     setup|setupfull|expansions|game|game4 --screenshots DIR
//       (choice: the glass yes/no dialog, as the set-up asks before leaving, its yes painted as
//       danger; quit: the title's wood question before leaving, as Back asks it)
//       (game: a player and a computer; game4: four seats of every kind, every set, leaders and
//       amulets, and the memory in use once the board shows it)
//   kessa-tarn --shot midgame ...  a four-seat game of every set resumed half-way from the
//       cached game, with the memory in use
//   kessa-tarn --measure        start-up figures: first frame, title (splash 0), memory
//   kessa-tarn --walk play|restore|resume|refusals|full|tutorial|replay [--stall-seconds S] [--rounds N]
//              [--timescale X]   a walk through the program pressed as a player would press
//       it (front_end_walk.h); exit status 1 when a step fails or the game stalls
//   --seed N    every game started from the set-up has seed N (and the seat order it gives)
//       instead of the clock's: the same game every run
//
// Deployment settings (telemetry endpoints and keys, store ids, support address) come only from
// the --settings file; without one nothing is sent anywhere.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "rules/game_state.h"
#include "ui/delegate/tests/mid_game.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/app_context.h"
#include "app/app_module.h"
#include "app/boot.h"
#include "app/game_mode.h"
#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/offline_setup.h"
#include "app/title.h"
#include "app/tools/front_end_walk.h"
#include "audio/sdl_audio_manager.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

namespace {

long RssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

QQuickItem* Find(QuickHost& host, const char* name) { return FindItem(host.container(), QString::fromUtf8(name)); }

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterAppTypes();

    QCommandLineParser cli;
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption variantOpt("variant", "desktop or phone (default: phone for an upright window).", "variant", "desktop");
    QCommandLineOption splashOpt("splash", "The shortest splash, in seconds.", "seconds", "6.5");
    QCommandLineOption devOpt("dev", "A development build's texts and error panel.");
    QCommandLineOption settingsOpt("settings", "The deployment settings file.", "file");
    QCommandLineOption dataOpt("data", "The folder of the player's data.", "dir");
    QCommandLineOption shotOpt("shot", "Save a picture of one screen and quit.", "screen");
    QCommandLineOption shotsOpt("screenshots", "Where --shot saves its pictures.", "dir", "Screenshots");
    QCommandLineOption measureOpt("measure", "Print the start-up figures and quit.");
    QCommandLineOption walkOpt("walk", "Walk through the program as a player would: play, restore, resume, refusals, full, tutorial or replay.", "walk");
    QCommandLineOption stallOpt("stall-seconds", "The walk fails when its game adds no action for this long.", "seconds", "120");
    QCommandLineOption roundsOpt("rounds", "The full walk leaves its game after this many rounds (0: to its end).", "rounds", "0");
    QCommandLineOption timescaleOpt("timescale", "The program's time runs this many times faster.", "x", "1");
    QCommandLineOption seedOpt("seed", "The seed of every game started from the set-up (default: the clock's).", "seed");
    cli.addOptions({sizeOpt, variantOpt, splashOpt, devOpt, settingsOpt, dataOpt, shotOpt, shotsOpt, measureOpt, walkOpt,
                    stallOpt, roundsOpt, timescaleOpt, seedOpt});
    cli.addHelpOption();
    cli.addPositionalArgument("switches", "/noaudio, /loadfile=PATH");
    cli.process(app);
    const QString shot = cli.value(shotOpt);
    const bool measure = cli.isSet(measureOpt);
    const bool walking = cli.isSet(walkOpt);
    FrontEndWalkOptions walkOptions;
    if (walking) {
        walkOptions.Walk = cli.value(walkOpt).toStdString();
        const auto& walks = FrontEndWalk::Walks();
        bool stallOk = false, roundsOk = false;
        walkOptions.StallSeconds = cli.value(stallOpt).toDouble(&stallOk);
        walkOptions.Rounds = cli.value(roundsOpt).toInt(&roundsOk);
        if (std::find(walks.begin(), walks.end(), walkOptions.Walk) == walks.end() || !stallOk ||
            walkOptions.StallSeconds <= 0 || !roundsOk || walkOptions.Rounds < 0) {
            std::fprintf(stderr, "--walk takes play, restore, resume, refusals, full, tutorial or replay; --stall-seconds a positive "
                                 "number; --rounds a count\n");
            return 2;
        }
    }

    HostOptions options;
    options.gamepads = shot.isEmpty() && !measure && !walking;
    const auto size = cli.value(sizeOpt).split('x');
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    // Unless told, an upright window is a phone's screen: the phone layouts of the board fit it.
    const bool upright = options.windowSize.height() > options.windowSize.width();
    options.variant = cli.isSet(variantOpt) ? (cli.value(variantOpt) == "phone" ? PlatformVariant::Phone : PlatformVariant::Desktop)
                      : upright              ? PlatformVariant::Phone
                                             : PlatformVariant::Desktop;
    Theme theme;  // before the host: the screens read it until the host takes them down
    QuickHost host(options);
    if (!shot.isEmpty()) host.frames().SetFixedDelta(1.0 / 60);
    if (walking) {
        bool ok = false;
        const double scale = cli.value(timescaleOpt).toDouble(&ok);
        if (ok && scale > 0) host.time().setTimeScale(scale);
    }
    RegisterAppScenes(host.scenes());
    QString bindingsError;
    if (!host.input().LoadBindingsFile(QStringLiteral(KT_SOURCE_DIR "/assets/input/bindings.json"), &bindingsError))
        std::fprintf(stderr, "input bindings: %s\n", qPrintable(bindingsError));
    theme.Apply(app);
    host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);

    AppPlatform platform;
    platform.environment = cli.isSet(devOpt) ? BuildEnvironment::Dev : BuildEnvironment::Production;
    for (const QString& a : cli.positionalArguments()) platform.arguments.push_back(a.toStdString());
    if (cli.isSet(settingsOpt)) platform.settingsFile = cli.value(settingsOpt).toStdString();
    if (cli.isSet(dataOpt)) platform.dataFolder = cli.value(dataOpt).toStdString();
    if (cli.isSet(seedOpt)) {
        bool ok = false;
        platform.gameSeed = cli.value(seedOpt).toInt(&ok);
        if (!ok) {
            std::fprintf(stderr, "--seed takes a whole number\n");
            return 2;
        }
    }
    // A walk starts from a player's first run: no stored set-up, no cached game.
    QTemporaryDir walkData;
    if (walking && !cli.isSet(dataOpt)) platform.dataFolder = walkData.path().toStdString();
    if (walking && walkOptions.Walk == "replay") {
        const auto save = FrontEndWalk::ReplaySave(9, walkOptions.SavedLastHash);
        const std::string path = platform.dataFolder.string() + "/replay.json";
        std::ofstream(path) << save->ToJsonText();
        walkOptions.SavedEntries = save->ActionLog->Size();
        platform.arguments.push_back("/loadfile=" + path);
    }
    if (shot.isEmpty() && !measure) platform.openAudioDevice = [] { return std::unique_ptr<IAudioManager>(SdlAudioManager::Open()); };
    platform.makeGameTable = [&theme](QuickHost& h, DialogContext& d) { return std::make_unique<GameTable>(h, theme, d, KT_SOURCE_DIR); };
    if (shot == "error") platform.bundleRoot = "/nonexistent/kessa-tarn-bundles";

    QQmlComponent component(&host.engine(), QUrl(QString::fromUtf8(kBootSceneUrl)));
    auto* boot = qobject_cast<BootSceneRoot*>(component.create());
    if (!boot) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    boot->setParentItem(host.container());
    boot->setParent(host.container());

    std::unique_ptr<AppContext> context;
    BootSceneRoot::Options bootOptions;
    bootOptions.minSplashTime = (shot.isEmpty() || shot == "boot") && !measure && !walking ? cli.value(splashOpt).toDouble() : 0.0;
    bootOptions.productionTexts = platform.environment == BuildEnvironment::Production;
    boot->openUrl = [](const QString&) {};
    boot->Start(host, [&]() -> AppContext& {
        context = std::make_unique<AppContext>(host, platform);
        return *context;
    }, bootOptions);
    host.Show();
    int exitCode = 0;
    std::unique_ptr<FrontEndWalk> walk;
    if (walking) {
        walk = std::make_unique<FrontEndWalk>(host, [&context] { return context ? context->frontEnd.get() : nullptr; }, walkOptions, std::cout);
        QObject::connect(walk.get(), &FrontEndWalk::finished, &app, [&] {
            exitCode = walk->Passed() ? 0 : 1;
            app.quit();
        });
        walk->Start();
    }

    // Pictures and figures: what happens when, by frame time.
    qint64 firstFrameMs = -1, titleMs = -1;
    double since = -1;  // when the screen to picture was reached
    bool started = false;
    auto savePicture = [&] {
        QDir().mkpath(cli.value(shotsOpt));
        const QString path = QStringLiteral("%1/kessa-tarn_%2_%3.png").arg(cli.value(shotsOpt), shot, cli.value(sizeOpt));
        const QImage image = host.window()->grabWindow();
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            exitCode = 1;
        } else {
            std::printf("saved %s\n", qPrintable(path));
        }
        app.quit();
    };
    QObject::connect(&host.frames(), &FrameDriver::frameFinished, &app, [&](qint64) {
        if (firstFrameMs < 0) firstFrameMs = sinceStart.elapsed();
        QQuickItem* panel = Find(host, "menuPanel");
        const bool titleUp = panel && panel->opacity() >= 0.999 && panel->isVisible();
        if (titleUp && titleMs < 0) titleMs = sinceStart.elapsed();
        if (measure && titleMs >= 0) {
            std::printf("first frame %lld ms\ntitle %lld ms (splash 0)\nmemory at the title %ld KiB\n",
                        static_cast<long long>(firstFrameMs), static_cast<long long>(titleMs), RssKiB());
            app.quit();
            return;
        }
        if (shot.isEmpty()) return;
        const double t = host.time().unscaledTime();
        // The screens past the title, reached as a player would: the menu, the set-up, a game.
        static const QStringList played = {"gamemode", "tutorials", "setup", "setupfull", "expansions", "game", "game4"};
        // Mid-game: a four-seat game of every set, with leaders and amulets, played half-way by
        // computers and cached; resumed through Play, Single player and yes; the memory once the
        // board shows it.
        if (shot == "midgame") {
            auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find(host, "titleDialog"));
            auto* menu = dialog ? dialog->GameModeMenu() : nullptr;
            static int stage = 0;
            if (stage == 0 && menu && titleUp) {
                stage = 1;
                // The board's mid-game: seed 11, cut before seat 0 ends a harvest past the middle.
                const CardCatalogues catalogues(std::filesystem::path(KT_SOURCE_DIR) / "assets/bundles");
                const auto state = board_test::MidGameState(catalogues);
                context->saves->CacheGame(*state);
                dialog->PlayButtonPressed();
                since = t;
            }
            if (stage == 1 && menu && menu->IsShown() && !menu->Busy() && t - since > 0.5) {
                stage = 2;
                menu->SingleplayerPressed();
            }
            if (stage == 2) {
                static double asked = -1;
                if (auto* question = qobject_cast<KTWoodChoiceDialogRoot*>(Find(host, "woodChoiceDialog")); question && question->IsInitialised()) {
                    if (asked < 0) asked = t;
                    if (t - asked > 1.5) {  // once the question is on screen and listening
                        stage = 3;
                        question->ChooseYes();
                    }
                }
            }
            auto* game = qobject_cast<KTGameSceneRoot*>(Find(host, "gameScene"));
            if (stage == 3 && game && game->IsBoardMounted() && !context->curtains->Transitioning()) {
                static double at = -1;
                if (at < 0) at = t;
                if (t - at > 4) {
                    std::printf("memory mid-game %ld KiB (%d actions)\n", RssKiB(), game->Runner()->PersistentState()->ActionLog->Size());
                    savePicture();
                }
            }
            if (t > 300) {
                std::fprintf(stderr, "the mid-game never came (stage %d)\n", stage);
                exitCode = 1;
                app.quit();
            }
            return;
        }
        if (played.contains(shot)) {
            auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find(host, "titleDialog"));
            auto* menu = dialog ? dialog->GameModeMenu() : nullptr;
            auto* setup = qobject_cast<KTGameConfigSceneRoot*>(Find(host, "gameConfigScene"));
            auto* game = qobject_cast<KTGameSceneRoot*>(Find(host, "gameScene"));
            if (!started && menu && titleUp) {
                started = true;
                dialog->PlayButtonPressed();
                since = t;
            }
            static bool singlePlayer = false;
            if (shot != "gamemode" && shot != "tutorials" && menu && menu->IsShown() && !menu->Busy() && !singlePlayer &&
                t - since > 0.5) {
                singlePlayer = true;
                menu->SingleplayerPressed();
            }
            if (shot == "tutorials" && menu && menu->IsShown() && !menu->Busy() && t - since > 0.5) menu->LearnToPlayPressed();
            static bool seated = false;
            if (setup && setup->IsRunning() && !seated && !context->curtains->Transitioning()) {
                seated = true;
                const bool full = shot != "setup" && shot != "game";
                setup->CyclePlayerType(0);
                setup->CyclePlayerType(0);  // a player
                setup->CyclePlayerType(1);  // a computer
                if (full) {
                    setup->CyclePlayerType(2);
                    setup->SetDifficulty(2, 3);
                    setup->CyclePlayerType(3);
                    setup->CyclePlayerType(3);
                    if (KTGameConfigUI* options = setup->Options()) {
                        TurnOnEverySet(*options);
                        if (shot == "expansions") options->OpenExpansionOptionsSKLM();
                    }
                }
                if (shot == "game" || shot == "game4") setup->StartGame();
                since = t;
            }
            const bool isGame = shot == "game" || shot == "game4";
            const bool there = isGame ? game && game->IsBoardMounted() &&
                                                    !context->curtains->Transitioning()
                               : shot == "gamemode" || shot == "tutorials" ? menu && menu->IsShown()
                                                                          : seated;
            if (!there) {
                if (t > 90) {
                    std::fprintf(stderr, "the %s screen never came (%s)\n", qPrintable(shot),
                                 qPrintable(context->curtains->Scene() ? context->curtains->Scene()->Message() : QString()));
                    exitCode = 1;
                    app.quit();
                }
                return;
            }
            static double reachedAt = -1;
            if (reachedAt < 0) reachedAt = t;
            if (t - reachedAt < (isGame ? 4.0 : shot == "tutorials" ? 2.5 : 1.2)) return;
            if (isGame) std::printf("memory in the game %ld KiB\n", RssKiB());
            savePicture();
            return;
        }
        bool reached = false;
        if (shot == "boot") reached = t > 1.0;
        else if (shot == "error") reached = boot && boot->CurrentState() == BootSceneRoot::State::Failed;
        else reached = titleUp;
        if (!reached) {
            if (t > 40) {
                std::fprintf(stderr, "the %s screen never came\n", qPrintable(shot));
                exitCode = 1;
                app.quit();
            }
            return;
        }
        if (since < 0) since = t;
        if (!started && (shot == "manual" || shot == "credits" || shot == "input" || shot == "glassinput" ||
                         shot == "choice" || shot == "quit")) {
            started = true;
            auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find(host, "titleDialog"));
            if (shot == "choice")
                (void)context->dialogs->RunChoiceDialog(Find(host, "titleScene"), context->Text("ui_common_quit"),
                                                        context->Text("ui_quit_game_confirm"));
            if (shot == "quit")
                if (auto* scene = qobject_cast<KTTitleSceneRoot*>(Find(host, "titleScene"))) scene->BackPressed();
            if (shot == "manual" && dialog) dialog->ManualButtonPressed();
            if (shot == "credits" && dialog) dialog->CreditsButtonPressed();
            if (shot == "input" || shot == "glassinput") {
                const bool glass = shot == "glassinput";
                auto op = context->director->AddNewScene(glass ? "KTGlassInputDialogRoot" : "InputDialogRoot");
                host.routines().Start(host.container(), [](std::shared_ptr<SceneDirector::SceneLoadOp> op, AppContext* c, bool glass) -> Routine {
                    co_await op;
                    auto* input = op->RootAs<KTInputDialogRoot>();
                    if (!input) co_return;
                    co_await input->Ready();
                    auto result = std::make_shared<AsyncTask<QString>>();
                    if (glass)
                        co_await input->RunDialogRoutine(result, c->Text("gameconfig_name_edit_title"),
                                                         c->Text("gameconfig_name_edit_placeholder"), "Wren of the Vale", {}, 20);
                    else
                        co_await input->RunDialogRoutine(result, c->Text("ui_enter_roomname_prompt"),
                                                         c->Text("ui_enter_roomname_public_msg"), {}, 20);
                }(op, context.get(), glass), "ShotInput");
            }
        }
        const double settle = shot == "error" ? 1.0 : shot == "boot" || shot == "title" ? 0.6 : 1.6;
        if (t - since < settle) return;
        savePicture();
    });
    const int rc = app.exec();
    boot = nullptr;
    host.container()->childItems();
    return exitCode ? exitCode : rc;
}
