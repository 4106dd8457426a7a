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

#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "foundation/storage.h"
#include "ui/cards/views/card_texts.h"
#include "ui/kit/art/card_design.h"
#include "ui/kit/kit.h"
#include "ui/board/area/area_types.h"
#include "ui/debug/screenshot_script.h"
#include "ui/debug/screenshot_service.h"
#include "ui/delegate/board_scene_loader.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

namespace {

// The board's reference canvas (1920 x 1080, or 1080 x 1920 upright), fitted to the window.
constexpr const char* kCanvas = R"(
import QtQuick
Rectangle {
    id: page
    anchors.fill: parent
    color: theme.background
    readonly property bool upright: height > width
    Item {
        objectName: "canvas"
        width: page.upright ? 1080 : 1920
        height: page.upright ? 1920 : 1080
        scale: Math.min(page.width / width, page.height / height)
        transformOrigin: Item.TopLeft
        x: (page.width - width * scale) / 2
        y: (page.height - height * scale) / 2
    }
}
)";

}  // namespace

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

    // The card views' services: looks, designs and texts of the four sets, on the host's tweens.
    const std::filesystem::path source = KT_SOURCE_DIR;
    std::string error;
    const CardLooks looks = CardLooks::Load(source / "assets/ui/card_looks.json", &error);
    if (!error.empty()) {
        std::fprintf(stderr, "kt-board-demo: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::filesystem::path> textFiles = {source / "assets/bundles/locale/en.json"};
    CardDesignCatalogue designs;
    for (const std::string set : {"cards", "starwick", "briarmoor", "skyloom"}) {
        const auto folder = source / "assets/bundles" / set;
        textFiles.push_back(folder / "texts_en.json");
        const CardDesignCatalogue setDesigns =
            CardDesignCatalogue::Load(folder, {}, QString::fromStdString(set == "cards" ? "base" : set));
        for (const auto& d : setDesigns.Designs()) designs.Add(d);
    }
    const CardTexts texts = CardTexts::Load(textFiles);
    NullStorage storage;
    LocalStoragePlayerPrefs prefs(&storage);
    KitImages images(std::move(designs));
    ParticleSettings particles(prefs);
    InstallKit(host.engine(), {&images, &theme, &particles});
    CardVisualsManager visuals(looks, host.tweens());
    const CardViewServices cardServices{&host.tweens(), &looks, &visuals, texts.Lookup(), true};

    QQmlComponent canvasComponent(&host.engine());
    canvasComponent.setData(kCanvas, QUrl("qrc:/kt/board-demo/Canvas.qml"));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(canvasComponent.create()));
    if (!page) {
        std::fprintf(stderr, "kt-board-demo: %s\n", qPrintable(canvasComponent.errorString()));
        return 1;
    }
    page->setParentItem(host.container());
    QQuickItem* canvas = page->findChild<QQuickItem*>(QStringLiteral("canvas"));

    ComponentSceneLoader loader(host.engine(), canvas,
                                {{BoardScene::PlayerArea, QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml")},
                                 {BoardScene::Advancements, QUrl("qrc:/kt/board-markets/KTAdvancementsScene.qml")},
                                 {BoardScene::Tarns, QUrl("qrc:/kt/board-markets/KTTarnsScene.qml")}});
    const BoardPlatform platform = portrait ? BoardPlatform::Phone : BoardPlatform::Desktop;
    std::unique_ptr<UIDelegate> delegate = portrait ? std::make_unique<UIMobileDelegate>(loader, platform)
                                                    : std::make_unique<UIDelegate>(loader, platform);
    delegate->SetBoardLayers(canvas, canvas);
    BoardServices boardServices;
    boardServices.cards = &cardServices;
    boardServices.time = &host.time();
    boardServices.screen = &host.screen();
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
