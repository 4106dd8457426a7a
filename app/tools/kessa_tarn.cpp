// The game program.
//
//   kessa-tarn [--size WxH] [--variant desktop|phone] [--splash SECONDS] [--dev]
//              [--settings FILE] [--data DIR] [/noaudio] [/loadfile=PATH]
//   kessa-tarn --shot boot|error|title|manual|credits|input|glassinput|gamemode|tutorials|setup|
//                     setupfull|expansions|game|game4 --screenshots DIR
//       (game: a player and a computer; game4: four seats of every kind, every set, leaders and
//       amulets, and the memory in use once the board shows it)
//   kessa-tarn --measure        start-up figures: first frame, title (splash 0), memory
//
// Deployment settings (telemetry endpoints and keys, store ids, support address) come only from
// the --settings file; without one nothing is sent anywhere.

#include "app/game_table.h"  // first: the rules headers before Qt's

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>
#include <fstream>

#include "app/app_context.h"
#include "app/app_module.h"
#include "app/boot.h"
#include "app/game_mode.h"
#include "app/game_scene.h"
#include "app/general_dialogs.h"
#include "app/offline_setup.h"
#include "app/title.h"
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
    QCommandLineOption variantOpt("variant", "desktop or phone.", "variant", "desktop");
    QCommandLineOption splashOpt("splash", "The shortest splash, in seconds.", "seconds", "6.5");
    QCommandLineOption devOpt("dev", "A development build's texts and error panel.");
    QCommandLineOption settingsOpt("settings", "The deployment settings file.", "file");
    QCommandLineOption dataOpt("data", "The folder of the player's data.", "dir");
    QCommandLineOption shotOpt("shot", "Save a picture of one screen and quit.", "screen");
    QCommandLineOption shotsOpt("screenshots", "Where --shot saves its pictures.", "dir", "Screenshots");
    QCommandLineOption measureOpt("measure", "Print the start-up figures and quit.");
    cli.addOptions({sizeOpt, variantOpt, splashOpt, devOpt, settingsOpt, dataOpt, shotOpt, shotsOpt, measureOpt});
    cli.addHelpOption();
    cli.addPositionalArgument("switches", "/noaudio, /loadfile=PATH");
    cli.process(app);
    const QString shot = cli.value(shotOpt);
    const bool measure = cli.isSet(measureOpt);

    HostOptions options;
    options.gamepads = shot.isEmpty() && !measure;
    options.variant = cli.value(variantOpt) == "phone" ? PlatformVariant::Phone : PlatformVariant::Desktop;
    const auto size = cli.value(sizeOpt).split('x');
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    Theme theme;  // before the host: the screens read it until the host takes them down
    QuickHost host(options);
    if (!shot.isEmpty()) host.frames().SetFixedDelta(1.0 / 60);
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
    bootOptions.minSplashTime = (shot.isEmpty() || shot == "boot") && !measure ? cli.value(splashOpt).toDouble() : 0.0;
    bootOptions.productionTexts = platform.environment == BuildEnvironment::Production;
    boot->openUrl = [](const QString&) {};
    boot->Start(host, [&]() -> AppContext& {
        context = std::make_unique<AppContext>(host, platform);
        return *context;
    }, bootOptions);
    host.Show();

    // Pictures and figures: what happens when, by frame time.
    qint64 firstFrameMs = -1, titleMs = -1;
    int exitCode = 0;
    double since = -1;  // when the screen to picture was reached
    bool started = false;
    bool seatedFor = false;   // the scripted game has started
    double playedUntil = -1;  // when the scripted game was last seen on the board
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
        static const QStringList played = {"gamemode", "tutorials", "setup", "setupfull", "expansions", "game", "game4", "play"};
        // The scripted game: the player passes each phase as soon as the board offers it and
        // says yes to every question; the computer answers; back at the title, the standings.
        if (shot == "play" && seatedFor) {
            auto* game = qobject_cast<KTGameSceneRoot*>(Find(host, "gameScene"));
            if (game && game->IsBoardMounted() && !game->HandedOver()) {
                static double lastPress = 0;
                if (t - lastPress > 0.5) {
                    for (const char* name : {"nextPhaseButton", "endTurnButton"}) {
                        QQuickItem* button = FindItem(game, QString::fromUtf8(name));
                        if (button && button->isVisible() && button->isEnabled()) {
                            QMetaObject::invokeMethod(button, "clicked");
                            lastPress = t;
                            break;
                        }
                    }
                    if (auto* question = context->dialogs->CurrentChoiceDialog()) question->ChooseYes();
                }
                playedUntil = t;
            }
            auto* titleScene = Find(host, "titleScene");
            if (playedUntil > 0 && titleScene && context->dialogs->CurrentOKDialog() && !context->curtains->Transitioning()) {
                std::printf("the game ended: %s\n", qPrintable(context->dialogs->CurrentOKDialog()->MessageLabel()->property("text").toString().replace('\n', "; ")));
                savePicture();
                return;
            }
            if (t > 1800) {
                std::fprintf(stderr, "the scripted game did not end\n");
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
                if (shot == "play") context->prefs->SetInt("enable_fast_mode", 1);
                menu->SingleplayerPressed();
            }
            if (shot == "tutorials" && menu && menu->IsShown() && !menu->Busy() && t - since > 0.5) menu->LearnToPlayPressed();
            static bool seated = false;
            if (setup && setup->IsRunning() && !seated && !context->curtains->Transitioning()) {
                seated = true;
                const bool full = shot != "setup" && shot != "game" && shot != "play";
                setup->CyclePlayerType(0);
                setup->CyclePlayerType(0);  // a player
                setup->CyclePlayerType(1);  // a computer
                if (full) {
                    setup->CyclePlayerType(2);
                    setup->SetDifficulty(2, 3);
                    setup->CyclePlayerType(3);
                    setup->CyclePlayerType(3);
                    if (KTGameConfigUI* options = setup->Options()) {
                        options->ToggleExpansionStwk(true);
                        options->ToggleExpansionBrmr(true);
                        options->ToggleExpansionSKLM(true);
                        options->LeadersOptionToggled(DLCs::Briarmoor, true);
                        options->LeadersOptionToggled(DLCs::Skyloom, true);
                        options->AmuletsOptionToggled(DLCs::Skyloom, true);
                        if (shot == "expansions") options->OpenExpansionOptionsSKLM();
                    }
                }
                if (shot == "game" || shot == "game4" || shot == "play") setup->StartGame();
                seatedFor = true;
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
        if (!started && (shot == "manual" || shot == "credits" || shot == "input" || shot == "glassinput")) {
            started = true;
            auto* dialog = qobject_cast<KTTitleDialogRoot*>(Find(host, "titleDialog"));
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
