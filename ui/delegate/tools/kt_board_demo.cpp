// Pictures of the game board for people to look at: a seeded four-seat game of every set, with
// leaders and amulets, replayed to the middle of the human seat's harvest and mounted by the
// runner as a game on screen is.
//
//   kt-board-demo [--size WxH] [--screenshots DIR]
//
// A portrait size is the phone layout (its own delegate and QML variants).

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "ui/delegate/tests/mid_game.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/routine_runner.h"
#include "ui/delegate/tools/board_view_kit.h"
#include "ui/board/area/area_types.h"
#include "ui/debug/screenshot_script.h"
#include "ui/debug/screenshot_service.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterBoardAreaTypes();

    QCommandLineParser cli;
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption shotsOpt("screenshots", "Save pictures into DIR and quit.", "dir");
    cli.addOptions({sizeOpt, shotsOpt});
    cli.addHelpOption();
    cli.process(app);

    HostOptions options;
    options.gamepads = false;
    const auto size = cli.value(sizeOpt).split('x');
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    if (options.windowSize.width() <= 0 || options.windowSize.height() <= 0) {
        std::fprintf(stderr, "--size: expected WxH, got %s\n", qPrintable(cli.value(sizeOpt)));
        return 2;
    }
    const bool portrait = options.windowSize.height() > options.windowSize.width();
    options.variant = portrait ? PlatformVariant::Phone : PlatformVariant::Desktop;
    Theme theme;  // outlives the host's engine, whose bindings read it to the end
    QuickHost host(options);
    host.frames().SetFixedDelta(1.0 / 60);
    theme.Apply(app);
    host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);

    RoutineRunner routines(host.scheduler());
    routines.Initialize();
    ScreenshotService::Options shotOptions;
    shotOptions.targetResolutions = {options.windowSize};
    shotOptions.scale = 1;
    shotOptions.rootPath = cli.isSet(shotsOpt) ? cli.value(shotsOpt) : QStringLiteral("Screenshots");
    shotOptions.productName = QStringLiteral("kt-board");
    ScreenshotService screenshots(routines, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), shotOptions);
    screenshots.Initialize();
    host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });

    std::unique_ptr<CardCatalogues> catalogues;
    std::shared_ptr<PersistentGameState> state;
    try {
        catalogues = std::make_unique<CardCatalogues>(board_test::Bundles());
        state = board_test::MidGameState(*catalogues);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kt-board-demo: %s\n", e.what());
        return 1;
    }

    std::unique_ptr<board_tools::BoardViewKit> kit;
    try {
        kit = std::make_unique<board_tools::BoardViewKit>(host, theme, KT_SOURCE_DIR);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kt-board-demo: %s\n", e.what());
        return 1;
    }
    ComponentSceneLoader& loader = *kit->loader;
    QQuickItem* canvas = kit->canvas;
    const BoardPlatform platform = portrait ? BoardPlatform::Phone : BoardPlatform::Desktop;
    std::unique_ptr<UIDelegate> delegate = portrait ? std::make_unique<UIMobileDelegate>(loader, platform)
                                                    : std::make_unique<UIDelegate>(loader, platform);
    delegate->SetBoardLayers(canvas, canvas);
    BoardServices boardServices;
    boardServices.cards = &kit->cards;
    boardServices.time = &host.time();
    boardServices.screen = &host.screen();
    boardServices.routines = &host.scheduler();
    delegate->SetBoardServices(boardServices);
    auto services = board_test::RunnerServices(*catalogues);
    services.UIDelegate = delegate.get();
    services.Scheduler = &host.scheduler();
    GameControllerRunner runner(catalogues->Base(), services);
    host.scheduler().Start(runner.Run(state, TutorialType::NONE, {}, nullptr), "board demo game");

    std::vector<ScreenshotStep> steps;
    steps.push_back({1.0, [&] {
        if (!delegate->IsMounted()) std::fprintf(stderr, "kt-board-demo: the board is not mounted yet\n");
    }});
    steps.push_back({1.2, {}});
    const int code = RunScreenshotScript(app, host, screenshots, std::move(steps), 30);
    if (runner.Controller()) runner.Controller()->QuitGame();
    return delegate->IsMounted() ? code : 1;
}
