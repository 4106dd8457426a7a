// kt-markets-gallery: both market views and their toggles, mounted on a dealt game of every set
// with leaders and amulets, every market card drawn in, seat 1 in its harvest with plenty to
// spend while seat 2's area is viewed.
//
//   kt-markets-gallery [--size 1920x1080] [--open none|advancements|tarns] [--screenshots <folder>]
//                      [--crop x,y,w,h]
//
// Portrait sizes take the phone layouts ("+phone" file selector). --open presses that market's
// toggle once the cards are in. With --screenshots it runs a fixed number of frames at a fixed
// step, saves "markets-<open>-<W>x<H>.png" there and quits.

// The rules model first: see ui/cards/views/rules_model.h.
#include "ui/cards/views/rules_model.h"
#include "rules/card_loader.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlFileSelector>
#include <QQuickItem>
#include <QQuickView>
#include <iostream>

#include "ui/board/markets/advancements_scene.h"
#include "ui/board/markets/board_markets.h"
#include "ui/board/markets/expand_commons_widget.h"
#include "ui/board/markets/tarns_scene.h"
#include "setup/testing/seeded_market_game.h"
#include "ui/cards/tools/card_picture_kit.h"
#include "ui/kit/tools/gallery_setup.h"
#include "ui/host/frame_driver.h"
#include "ui/host/screen.h"

namespace kt {
namespace {

// Opens and closes the two markets as the board's input slots do.
class GalleryInput final : public IMarketInput {
public:
    KTAdvancementsSceneRoot* advancements = nullptr;
    KTTarnsSceneRoot* tarns = nullptr;
    MarketSlots cardSlots;
    MarketSlots& CardSlots() override { return cardSlots; }
    void ExpandAdvancementCommons(bool expanded, bool) override {
        if (advancements) advancements->SetExpanded(expanded, 0.3);
        if (tarns) tarns->SetHidden(expanded, 0.3);
    }
    void ExpandTarnCommons(bool expanded, bool) override {
        if (advancements) advancements->SetHidden(expanded, 0.3);
        if (tarns) tarns->SetExpanded(expanded, 0.3);
    }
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
                               {{"open", "Open a market: none, advancements or tarns.", "market", "none"},
                                {"screenshots", "Save a screenshot into this folder and quit.", "folder"},
                                {"crop", "Also save this part of the screenshot, x,y,w,h in pixels.", "rect"}});
    if (size.isEmpty()) return 2;
    const QString open = args.value("open");
    if (open != "none" && open != "advancements" && open != "tarns") {
        std::cerr << "bad --open: none, advancements or tarns\n";
        return 2;
    }
    const bool phone = size.height() > size.width();
    const std::filesystem::path source = KT_SOURCE_DIR;

    std::unique_ptr<CardPictureKit> kitOwner;
    try {
        kitOwner = std::make_unique<CardPictureKit>(source, app);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    CardPictureKit& kit = *kitOwner;
    Time& time = kit.time;
    RoutineScheduler& scheduler = kit.scheduler;
    FrameDriver& driver = kit.driver;
    FakeScreen screen;
    screen.size = phone ? QSize(1080, 1920) : QSize(1920, 1080);
    FastMode fast;

    test::SeededMarketGame game = test::NewSeededMarketGame(source);
    GameState& gs = *game.state;
    // Seat 1 has every card of its deck in the field and the harvest; seat 2 is viewed.
    Player& rich = gs.Players[0];
    for (const CardRef& c : rich.Deck) rich.Field.push_back(c);
    rich.Deck.clear();
    gs.Turn.PlayerIdx = 0;
    gs.Turn.Phase = Turn::ePhase::Harvest;

    RegisterBoardMarketTypes();
    QQuickView view;
    auto* selector = new QQmlFileSelector(view.engine(), &view);
    if (phone) selector->setExtraSelectors({QStringLiteral("phone")});
    InstallKit(*view.engine(), kit.Kit());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    view.setColor(kit.theme.background);
    view.setSource(QUrl("qrc:/kt/markets-gallery/MarketsGallery.qml"));
    if (view.status() != QQuickView::Ready) {
        for (const auto& e : view.errors()) std::cerr << e.toString().toStdString() << "\n";
        return 1;
    }
    auto* advancements = view.rootObject()->findChild<KTAdvancementsSceneRoot*>("advancements");
    auto* tarns = view.rootObject()->findChild<KTTarnsSceneRoot*>("tarns");
    auto* toggles = view.rootObject()->findChild<ExpandCommonsWidget*>("toggles");
    if (!advancements || !tarns || !toggles) {
        std::cerr << "the gallery page lacks a market or the toggles\n";
        return 1;
    }
    GalleryInput input;
    input.advancements = advancements;
    input.tarns = tarns;
    const MarketViewServices marketServices{&kit.services, &time, nullptr, &input, &fast, &screen};
    advancements->Setup(marketServices);
    tarns->Setup(marketServices);
    toggles->Setup({&input, nullptr, nullptr, nullptr, {}});
    if (auto* mobile = qobject_cast<ExpandCommonsWidgetMobile*>(toggles)) mobile->SetTablet(false);

    auto deal = [&]() -> Routine {
        co_await advancements->MountRoutine(gs, *game.controller);
        co_await tarns->MountRoutine(gs, *game.controller);
        // As the board's drawing does: the Fertile Soils and counters, then every card flies in.
        advancements->UpdateFertileSoil(0);
        advancements->UpdateCardCounts();
        for (int level = 1; level <= 3; ++level)
            for (const auto& slot : gs.Commons.RowOfLevel(level).Slots)
                if (slot) scheduler.Start(advancements->AddAdvancement(*slot, 0, true));
        for (int level = 1; level <= 2; ++level)
            for (const auto& slot : (level == 1 ? gs.TarnCommons.Level1TarnCards : gs.TarnCommons.Level2TarnCards).Slots)
                if (slot) scheduler.Start(tarns->AddTarn(*slot, level, 0, true));
        advancements->UpdateAffordableDisplay(gs.Players[0], gs.Players[1], false);
        tarns->UpdateAffordableDisplay(gs.Players[0], gs.Players[1], false);
        // The phone board opens with the Advancement market expanded and its toggle on.
        if (phone) toggles->TurnOnAdvancementsToggle();
        for (int i = 0; i < 40; ++i) co_await NextFrame{};
        if (open == "advancements") toggles->press(2);
        if (open == "tarns") toggles->press(1);
    };
    scheduler.Start(deal());

    const QString shots = args.value("screenshots");
    int frame = 0;
    if (!shots.isEmpty()) driver.SetFixedDelta(1.0 / 60);
    QObject::connect(&driver, &FrameDriver::frameFinished, [&](qint64) {
        if (++frame != 90 || shots.isEmpty()) return;
        QDir().mkpath(shots);

        const QString file = QStringLiteral("%1/markets-%2-%3x%4.png").arg(shots, open).arg(size.width()).arg(size.height());
        const QImage image = view.grabWindow();
        if (args.isSet("crop")) {
            const QStringList r = args.value("crop").split(',');
            image.copy(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt())
                .save(QStringLiteral("%1/markets-%2-%3x%4-crop.png").arg(shots, open).arg(size.width()).arg(size.height()));
        }
        if (!image.save(file)) {
            std::cerr << "cannot save " << file.toStdString() << "\n";
            app.exit(1);
            return;
        }
        std::cout << "saved " << file.toStdString() << "\n";
        app.exit(0);
    });
    driver.Attach(&view);
    view.show();
    const int rc = app.exec();
    driver.Attach(nullptr);
    scheduler.StopAll();
    view.setSource(QUrl());
    return rc;
}
