// kt-hud-gallery: one seat's HUD on a seeded four-seat game of every set (leaders and amulets
// on), played by the computer to round 10 and held while seat 2 plants its fourth card (or at
// its harvest), that seat shown as the player on this device.
//
//   kt-hud-gallery [--size 1920x1080] [--phone] [--section field|tarns|discard] [--seat N]
//                  [--round N] [--screenshots <folder>]
//
// Phone layouts (--phone, or any portrait size) come through the "+phone" file selector. With
// --screenshots the gallery saves a picture after a second at a fixed step (the screenshot
// service's folders: <folder>/English/<W>x<H>/hud-<section>_...png) and quits.

// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "rules/card_loader.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <iostream>

#include "ui/board/hud/player_hud.h"
#include "setup/testing/seeded_board_game.h"
#include "ui/cards/tools/set_designs.h"
#include "ui/cards/views/card_texts.h"
#include "ui/kit/art/card_design.h"
#include "ui/debug/screenshot_script.h"
#include "ui/host/host.h"
#include "ui/kit/kit.h"
#include "ui/kit/tools/gallery_setup.h"

namespace kt {
namespace {

// Seat `local` is the player on this device; nobody has left.
class GallerySeats final : public IHUDGame {
public:
    explicit GallerySeats(int local) : _local(local) {}
    bool IsLocalHuman(int32_t seat) const override { return seat == _local; }
    bool HasDisconnected(int32_t) const override { return false; }
    bool CanUndoLastAction() const override { return false; }

private:
    int _local;
};

}  // namespace
}  // namespace kt

int main(int argc, char** argv) {
    using namespace kt;
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    const QSize size =
        ReadGalleryCommandLine(app, args,
                               {{"phone", "Phone layout."},
                                {"section", "The section in view: field, tarns or discard.", "section", "field"},
                                {"seat", "The seat whose HUD is shown (0-3).", "seat", "2"},
                                {"round", "Play the seeded game to this round first.", "round", "10"},
                                {"screenshots", "Save a screenshot into this folder and quit.", "folder"}});
    if (size.isEmpty()) return 2;
    const QString section = args.value("section");
    if (section != "field" && section != "tarns" && section != "discard") {
        std::cerr << "bad --section: field, tarns or discard\n";
        return 2;
    }
    bool seatOk = false;
    const int seat = args.value("seat").toInt(&seatOk);
    if (!seatOk || seat < 0 || seat > 3) {
        std::cerr << "bad --seat: 0 to 3\n";
        return 2;
    }
    const bool phone = args.isSet("phone") || size.height() > size.width();
    const std::filesystem::path source = KT_SOURCE_DIR;

    std::string error;
    const CardLooks looks = CardLooks::Load(source / "assets/ui/card_looks.json", &error);
    if (!error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    std::vector<std::filesystem::path> textFiles = {source / "assets/bundles/locale/en.json"};
    CardDesignCatalogue designs = LoadSetDesigns(source, textFiles);
    const CardTexts texts = CardTexts::Load(textFiles);

    std::unique_ptr<SeededBoardGame> game;
    try {
        game = std::make_unique<SeededBoardGame>(source / "assets/bundles", 1234, args.value("round").toInt(), seat, 4);
    } catch (const std::exception& e) {
        std::cerr << "cannot set up the game: " << e.what() << "\n";
        return 1;
    }
    GameState& gs = game->State();
    {
        const Player& p = gs.Players[static_cast<std::size_t>(seat)];
        std::cout << "round " << gs.Turn.RoundNum << ", seat " << seat << ": field " << p.Field.size() << ", Tarn cards "
                  << p.TarnCards.size() << ", discard " << p.Discard.size() << ", deck " << p.Deck.size() << "\n";
    }

    HostOptions options;
    options.gamepads = false;
    options.windowSize = size;
    options.variant = phone ? PlatformVariant::Phone : PlatformVariant::Desktop;
    QuickHost host(options);
    host.frames().SetFixedDelta(1.0 / 60);
    TweenRunner& tweens = host.tweens();

    GalleryKit kit(app, std::move(designs));
    if (host.window()) host.window()->setColor(kit.theme.background);
    InstallKit(host.engine(), kit.Kit());
    CardVisualsManager visuals(looks, tweens);
    GallerySeats seats(seat);
    HUDServices services;
    services.cards = CardViewServices{&tweens, &looks, &visuals, texts.Lookup(), true};
    services.game = &seats;

    SwitchPlayerButton button(&tweens, looks.clans, &app);
    button.Init(seat, gs, true, {});
    PlayerHUD hud(services, &app);
    hud.Init(seat, gs, &button);
    if (section == "tarns")
        hud.ShowTarns(false);
    else if (section == "discard")
        hud.ShowDiscardPile(false);
    else
        hud.ShowField(false);
    Player& player = gs.Players[static_cast<std::size_t>(seat)];
    hud.UpdateActiveResources();
    hud.UpdatePassiveResources(player.GetEvaluatedResources(gs));
    hud.UpdateVPInfo();
    hud.UpdateTurnInfo(true);
    hud.UpdateFinalTurnDisplay(true);
    RunRoutineImmediate(hud.StartPlayerTurn());
    hud.EnablePushing();
    hud.EnablePassPhase();

    QQmlComponent component(&host.engine(), QUrl(QStringLiteral("qrc:/kt/board-hud/PlayerHUD.qml")));
    std::unique_ptr<QQuickItem> layout(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{"hud", QVariant::fromValue<QObject*>(&hud)}})));
    if (!layout) {
        std::cerr << component.errorString().toStdString() << "\n";
        return 1;
    }
    // The layout fills the window as the screenshot service sizes it.
    QQuickItem* container = host.container();
    layout->setParentItem(container);
    auto fit = [&] { layout->setSize(container->size()); };
    QObject::connect(container, &QQuickItem::widthChanged, layout.get(), fit);
    QObject::connect(container, &QQuickItem::heightChanged, layout.get(), fit);
    fit();

    // The pool's punch and the fades of the set-up have settled after a second; the picture is
    // at the window's full device size (393x852 under QT_SCALE_FACTOR=3 is 1179x2556).
    const int rc = RunWindowScreenshotScript(app, host, size, args.value("screenshots"),
                                             QStringLiteral("hud-%1").arg(section), {{1.0, {}}});
    layout.reset();
    return rc;
}
