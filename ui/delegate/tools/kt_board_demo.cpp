// Pictures of the game board for people to look at: a seeded four-seat game of every set, with
// leaders and amulets, replayed to the middle of the human seat's harvest and mounted by the
// runner as a game on screen is.
//
//   kt-board-demo [--size WxH] [--screenshots DIR] [--flight] [--zoom KIND]
//
// With --zoom the picture shows one of the board's card dialogs open: advancement, tarn (a
// market Tarn card), own-tarn (one of the viewed seat's), field, discard, workshop or
// yield-leader (a field card whose leader side acts only through its yield, of any seat) or
// tarn-refused (a market Tarn card's zoom saying why its purchase was not taken).
//
// A portrait size is the phone layout (its own delegate and QML variants). With --flight the
// viewed seat's purchase of a market Advancement is flown as a computer's (crafted in the middle
// of the screen, then home to the field card) and pictured mid-way through both.

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "ui/delegate/tools/mounted_board.h"
#include "ui/delegate/tools/zoom_openers.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlContext>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/routine_runner.h"
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/board/markets/advancements_scene.h"
#include "ui/debug/screenshot_script.h"
#include "ui/debug/screenshot_service.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

namespace {

// A flight that changes nothing in the game: the viewed seat's first field card takes the first
// Advancement of the market's first row, as a computer seat's purchase is shown.
bool StartFlight(board_tools::MountedBoard& board, QuickHost& host) {
    UIDelegate& d = *board.delegate;
    GameState* gs = d.State();
    KTPlayerAreaSceneRoot* area = d.GetPlayerAreaSceneRoot();
    KTAdvancementsSceneRoot* market = d.GetAdvancementsSceneRoot();
    KTPurchaseCardAnimRoot* layer = d.Flights().Layer();
    if (!gs || !area || !market || !layer) return false;
    const int32_t seat = area->GetCurrentViewedPlayer();
    const Player& p = gs->Players[static_cast<std::size_t>(seat)];
    std::optional<AdvancementRef> bought;
    for (const auto& slot : gs->Commons.Level1Advancements.Slots)
        if (slot && !bought && market->GetAdvancement(*slot)) bought = *slot;
    if (!bought || p.Field.empty()) return false;
    if (PlayerHUD* hud = area->GetPlayerHUD(seat)) hud->ShowField(false);
    host.scheduler().Start(layer->AnimatePurchaseAdvancementRoutine(seat, *bought, *gs, p.Field.front(),
                                                                    market->GetAdvancement(*bought), d.Flights(),
                                                                    false, 0.7, 0.2),
                           "demo flight");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterBoardAreaTypes();

    QCommandLineParser cli;
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption shotsOpt("screenshots", "Save pictures into DIR and quit.", "dir");
    QCommandLineOption flightOpt("flight", "Fly a purchase and take pictures mid-flight.");
    QCommandLineOption zoomOpt("zoom", "Show a card dialog open.", "kind");
    QCommandLineOption namesOpt("names", "The seats' names in order, as players type them, comma-separated.", "names");
    cli.addOptions({sizeOpt, shotsOpt, flightOpt, zoomOpt, namesOpt});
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
    std::optional<board_tools::ZoomShot> zoom;
    if (cli.isSet(zoomOpt)) {
        for (auto shot : {board_tools::ZoomShot::Advancement, board_tools::ZoomShot::Tarn, board_tools::ZoomShot::OwnTarn,
                          board_tools::ZoomShot::FieldCard, board_tools::ZoomShot::DiscardCard,
                          board_tools::ZoomShot::Workshop, board_tools::ZoomShot::YieldLeader,
                          board_tools::ZoomShot::TarnRefused})
            if (cli.value(zoomOpt) == QLatin1String(board_tools::ZoomShotName(shot))) zoom = shot;
        if (!zoom) {
            std::fprintf(stderr, "--zoom: expected advancement, tarn, own-tarn, field, discard, workshop, yield-leader or "
                         "tarn-refused, got %s\n",
                         qPrintable(cli.value(zoomOpt)));
            return 2;
        }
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
    shotOptions.productName = zoom ? QStringLiteral("kt-board-zoom-%1").arg(QLatin1String(ZoomShotName(*zoom)))
                                   : cli.isSet(namesOpt) ? QStringLiteral("kt-board-names")
                                                         : QStringLiteral("kt-board");
    ScreenshotService screenshots(routines, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), shotOptions);
    screenshots.Initialize();
    host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });

    std::unique_ptr<board_tools::MountedBoard> board;
    try {
        std::vector<std::string> names;
        if (cli.isSet(namesOpt))
            for (const QString& name : cli.value(namesOpt).split(QLatin1Char(','))) names.push_back(name.trimmed().toStdString());
        board = std::make_unique<board_tools::MountedBoard>(host, theme, KT_SOURCE_DIR, portrait, names);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kt-board-demo: %s\n", e.what());
        return 1;
    }

    std::vector<ScreenshotStep> steps;
    steps.push_back({1.0, [&] {
        if (!board->IsMounted()) std::fprintf(stderr, "kt-board-demo: the board is not mounted yet\n");
    }});
    bool flew = true;
    bool opened = true;
    if (cli.isSet(flightOpt)) {
        steps.push_back({1.2, {}});
        steps.push_back({1.3, [&] { flew = StartFlight(*board, host); }});
        steps.push_back({1.3 + 0.6, {}});          // beside each other in the middle, paused
        steps.push_back({1.3 + 1.6 + 0.14, {}});   // the field card's copy half way home
    } else if (zoom) {
        steps.push_back({1.1, [&] {
            const std::string why = board_tools::OpenZoom(*board->delegate, *zoom);
            if (!why.empty()) std::fprintf(stderr, "kt-board-demo: %s\n", why.c_str());
            opened = why.empty();
        }});
        if (*zoom == board_tools::ZoomShot::TarnRefused)
            steps.push_back({1.8, [&] { board->delegate->Zoom().ShowPurchaseRefusal(PurchaseFlows::kPurchaseRefused); }});
        steps.push_back({2.0, {}});  // the card has flown out and settled
    } else {
        steps.push_back({1.2, {}});
    }
    const int code = RunScreenshotScript(app, host, screenshots, std::move(steps), 30);
    if (!flew) std::fprintf(stderr, "kt-board-demo: no purchase to fly\n");
    return board->IsMounted() && flew && opened ? code : 1;
}
