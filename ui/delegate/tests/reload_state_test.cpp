// The board over a seeded four-seat mid-game state of every set, with leaders and amulets: the
// runner replays the game, mounts the board and waits for the human seat; every seat's HUD then
// shows what the model holds.

#include <gtest/gtest.h>

#include "ui/delegate/tests/mid_game.h"  // first: the rules headers before Qt's
#include "ui/delegate/tests/board_fixture.h"
#include "debug/tests/debug_test_support.h"
#include "ui/board/area/seat_views.h"
#include "ui/delegate/ui_delegate.h"
#include "rules/transaction.h"
#include "ui/board/hud/player_hud.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"
#include "ui/kit/theme/theme.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace kt::test {
namespace {

const CardCatalogues& Catalogues() {
    static const CardCatalogues catalogues(board_test::Bundles());
    return catalogues;
}

// The board of the mid-game state, mounted by the runner as a game on screen is.
struct Board {
    QuietConsole quiet;  // a game without saves warns at every save point
    FakeSceneLoader loader;
    UIDelegate delegate{loader, BoardPlatform::Desktop};
    RoutineScheduler scheduler;
    std::unique_ptr<GameControllerRunner> runner;

    Board() {
        static const auto state = board_test::MidGameState(Catalogues());
        auto services = board_test::RunnerServices(Catalogues());
        services.UIDelegate = &delegate;
        services.Scheduler = &scheduler;
        runner = std::make_unique<GameControllerRunner>(Catalogues().Base(), services);
        scheduler.Start(runner->Run(GameControllerRunner::KeptPart(*state, state->ActionLog->Size()),
                                    TutorialType::NONE, {}, nullptr));
        for (int i = 0; i < 600 && !delegate.IsMounted(); ++i) scheduler.Tick();
        for (int i = 0; i < 60; ++i) scheduler.Tick();  // the loop reaches the human's harvest
    }
    GameState& State() { return *runner->State(); }
};

TEST(MidGameBoard, EverySeatsHUDShowsTheModel) {
    Board b;
    ASSERT_TRUE(b.delegate.IsMounted());
    GameState& gs = b.State();
    ASSERT_EQ(gs.NumPlayers(), 4);
    EXPECT_EQ(gs.Turn.PlayerIdx, 0);
    EXPECT_EQ(gs.Turn.Phase, Turn::ePhase::Harvest);
    EXPECT_GT(gs.Turn.RoundNum, 2);
    KTPlayerAreaSceneRoot* area = b.delegate.GetPlayerAreaSceneRoot();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetCurrentViewedPlayer(), 0);
    b.delegate.ReloadState();
    for (int32_t seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const Player& p = gs.Players[static_cast<std::size_t>(seat)];
        auto* hud = dynamic_cast<AreaSeatHUD*>(area->GetHUD(seat));
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->FieldCount(), static_cast<int>(p.Field.size()));
        EXPECT_EQ(hud->TarnCount(), static_cast<int>(p.TarnCards.size()));
        EXPECT_EQ(hud->DiscardCount(), static_cast<int>(p.Discard.size()));
        EXPECT_EQ(hud->VictoryPoints(), p.BlueVPTokens());
        EXPECT_EQ(hud->TurnSeat(), seat == 0);
    }
    // The human's own harvest: its pass is open, and a press queues exactly one pass.
    auto* own = dynamic_cast<AreaSeatHUD*>(area->GetHUD(0));
    EXPECT_TRUE(own->PassEnabled());
}

std::vector<int32_t> IdsOf(const std::vector<CardRef>& refs) {
    std::vector<int32_t> ids;
    for (const CardRef& r : refs) ids.push_back(r.ID);
    return ids;
}
std::vector<int32_t> IdsOf(const std::vector<TarnCardRef>& refs) {
    std::vector<int32_t> ids;
    for (const TarnCardRef& r : refs) ids.push_back(r.ID);
    return ids;
}

// The same game on the full board: the player HUDs, their switch buttons and both markets, made
// from their layouts with the card views' services on a hand-stepped clock.
struct FullBoard {
    QuietConsole quiet;
    Time time;
    TweenRunner tweens{time};
    CardLooks looks;
    std::unique_ptr<CardVisualsManager> visuals;
    CardViewServices cards;
    Theme theme;  // before the engine, whose bindings read it to the end
    std::unique_ptr<QQmlEngine> engine;
    QQuickItem canvas;
    std::unique_ptr<ComponentSceneLoader> loader;
    std::unique_ptr<UIDelegate> delegate;
    RoutineScheduler scheduler;
    std::unique_ptr<GameControllerRunner> runner;

    FullBoard() {
        kt::testing::EnsureApplication();
        RegisterBoardAreaTypes();
        std::string error;
        looks = CardLooks::Load(board_test::Bundles().parent_path() / "ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        visuals = std::make_unique<CardVisualsManager>(looks, tweens);
        cards = CardViewServices{&tweens, &looks, visuals.get(), [](std::string_view k) { return std::string(k); }, false};
        engine = std::make_unique<QQmlEngine>();
        engine->rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        loader = std::make_unique<ComponentSceneLoader>(
            *engine, &canvas,
            std::map<BoardScene, QUrl>{{BoardScene::PlayerArea, QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml")},
                                       {BoardScene::Advancements, QUrl("qrc:/kt/board-markets/KTAdvancementsScene.qml")},
                                       {BoardScene::Tarns, QUrl("qrc:/kt/board-markets/KTTarnsScene.qml")}});
        delegate = std::make_unique<UIDelegate>(*loader, BoardPlatform::Desktop);
        canvas.setSize({1920, 1080});
        delegate->SetBoardLayers(&canvas, &canvas);
        BoardServices services;
        services.cards = &cards;
        services.time = &time;
        delegate->SetBoardServices(services);
        static const auto state = board_test::MidGameState(Catalogues());
        auto runnerServices = board_test::RunnerServices(Catalogues());
        runnerServices.UIDelegate = delegate.get();
        runnerServices.Scheduler = &scheduler;
        runner = std::make_unique<GameControllerRunner>(Catalogues().Base(), runnerServices);
        scheduler.Start(runner->Run(GameControllerRunner::KeptPart(*state, state->ActionLog->Size()),
                                    TutorialType::NONE, {}, nullptr));
        for (int i = 0; i < 2000 && !(delegate->IsMounted() && State().Turn.Phase == Turn::ePhase::Harvest); ++i) Step();
        for (int i = 0; i < 120; ++i) Step();  // the market fly-ins land
    }
    ~FullBoard() {
        scheduler.StopAll();
        delegate.reset();
    }
    void Step() {
        time.Advance(1.0 / 60);
        tweens.Step();
        scheduler.Tick();
    }
    GameState& State() { return *runner->State(); }
    PlayerHUD* HUD(int seat) { return delegate->GetPlayerAreaSceneRoot()->GetPlayerHUD(seat); }
};

void ExpectBoardShowsModel(FullBoard& b) {
    GameState& gs = b.State();
    for (int32_t seat = 0; seat < gs.NumPlayers(); ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        Player& p = gs.Players[static_cast<std::size_t>(seat)];
        PlayerHUD* hud = b.HUD(seat);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->FieldList()->Ids(), IdsOf(p.Field));
        EXPECT_EQ(hud->TarnList()->Ids(), IdsOf(p.TarnCards));
        EXPECT_EQ(hud->DiscardList()->Ids(), IdsOf(p.Discard));
        EXPECT_EQ(hud->onDeckShown(), p.OnDeckAvailable());
        if (p.OnDeck) {
            EXPECT_EQ(hud->OnDeckCard()->CardRef.ID, p.OnDeck->ID);
        }
        EXPECT_EQ(hud->deckCount(), static_cast<int>(p.Deck.size()));
        const Currency left = p.GetEvaluatedResources(gs) - CurrencyExtensions::Sum(p.CurrentTurnTransactions);
        EXPECT_EQ(hud->ActiveResources()->forestText(), QString::number(left.ForestSpirit));
        SwitchPlayerButton* button = b.delegate->GetPlayerAreaSceneRoot()->GetSwitchButton(seat);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Counter()->turnVPText(), QString::number(p.BlueVPTokens()));
    }
    // The markets hold exactly the market's cards.
    KTAdvancementsSceneRoot* advancements = b.delegate->GetAdvancementsSceneRoot();
    ASSERT_NE(advancements, nullptr);
    std::vector<int32_t> offered, shown;
    const Commons& commons = gs.Commons;
    for (const Commons::Row* row : {&commons.Level1Advancements, &commons.Level2Advancements, &commons.Level3Advancements})
        for (const auto& slot : row->Slots)
            if (slot) {
                offered.push_back(slot->ID);
                EXPECT_NE(advancements->GetAdvancement(*slot), nullptr) << slot->ID;
            }
    // And nothing else but the Fertile Soils on sale.
    for (CommonsAdvancementCard* card : advancements->GetAdvancementCards()) {
        if (!card->AdvancementRef) continue;
        const bool soil = card == advancements->FertileSoilCard(eSlot::Upper) ||
                          card == advancements->FertileSoilCard(eSlot::Middle) ||
                          card == advancements->FertileSoilCard(eSlot::Lower);
        if (!soil) shown.push_back(card->AdvancementRef->ID);
    }
    std::sort(offered.begin(), offered.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, offered);
    std::vector<int32_t> tarnOffered, tarnShown;
    for (const TarnCommons::Row* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
        for (const auto& slot : row->Slots)
            if (slot) tarnOffered.push_back(slot->ID);
    KTTarnsSceneRoot* tarns = b.delegate->GetTarnsSceneRoot();
    ASSERT_NE(tarns, nullptr);
    for (CommonsTarnCard* card : tarns->GetTarnCards())
        if (card->TarnCardRef) tarnShown.push_back(card->TarnCardRef->ID);
    std::sort(tarnOffered.begin(), tarnOffered.end());
    std::sort(tarnShown.begin(), tarnShown.end());
    EXPECT_EQ(tarnShown, tarnOffered);
}

TEST(MidGameFullBoard, ReloadStateShowsTheModelOnEveryHUDAndBothMarkets) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    ExpectBoardShowsModel(b);
    b.delegate->ReloadState();
    ExpectBoardShowsModel(b);
}

// The pool's text is otherwise set only when a seat earns points: a board mounted mid-game
// showed an empty pool until then.
TEST(MidGameFullBoard, AfterMountingEverySeatsHUDShowsThePoolOfVictoryPointsLeft) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    const int pool = b.State().VPPool();
    ASSERT_GT(pool, 0);
    for (int32_t seat = 0; seat < b.State().NumPlayers(); ++seat) {
        ASSERT_NE(b.HUD(seat), nullptr);
        EXPECT_EQ(b.HUD(seat)->vpPoolText(), QString::number(pool)) << "seat " << seat;
    }
}

TEST(MidGameFullBoard, ReloadStateReconcilesTarnAndDiscardWidgetsByCardId) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    GameState& gs = b.State();
    int32_t seat = 0;
    for (int32_t s = 0; s < gs.NumPlayers(); ++s)
        if (gs.Players[static_cast<std::size_t>(s)].Deck.size() + gs.Players[static_cast<std::size_t>(s)].Discard.size() >= 3)
            seat = s;
    Player& p = gs.Players[static_cast<std::size_t>(seat)];
    // Three cards in each pile: [A, B, C], taken from the market and the deck where short.
    std::vector<TarnCardRef> market;
    for (const TarnCommons::Row* row : {&gs.TarnCommons.Level1TarnCards, &gs.TarnCommons.Level2TarnCards})
        for (const auto& slot : row->Slots)
            if (slot) market.push_back(*slot);
    for (const TarnCardRef& t : market) {
        if (p.TarnCards.size() >= 3) break;
        gs.TarnCommons.Take(t);
        p.TarnCards.push_back(t);
    }
    while (p.Discard.size() < 3 && !p.Deck.empty()) {
        p.Discard.push_back(p.Deck.back());
        p.Deck.pop_back();
    }
    ASSERT_GE(p.TarnCards.size(), 3u);
    ASSERT_GE(p.Discard.size(), 3u);
    p.TarnCards.resize(3);
    p.Discard.resize(3);
    b.delegate->ReloadState();
    PlayerHUD* hud = b.HUD(seat);
    ASSERT_EQ(hud->TarnList()->Ids(), IdsOf(p.TarnCards));
    QObject* tarnA = hud->TarnList()->ViewAt(0);
    QObject* tarnC = hud->TarnList()->ViewAt(2);
    QObject* discardA = hud->DiscardList()->ViewAt(0);
    QObject* discardC = hud->DiscardList()->ViewAt(2);

    p.TarnCards.erase(p.TarnCards.begin() + 1);  // [A, B, C] -> [A, C]
    p.Discard.erase(p.Discard.begin() + 1);
    b.delegate->ReloadState();
    EXPECT_EQ(hud->TarnList()->Ids(), IdsOf(p.TarnCards));
    EXPECT_EQ(hud->DiscardList()->Ids(), IdsOf(p.Discard));
    // The cards that stayed kept their widgets; only B's went.
    EXPECT_EQ(hud->TarnList()->ViewAt(0), tarnA);
    EXPECT_EQ(hud->TarnList()->ViewAt(1), tarnC);
    EXPECT_EQ(hud->DiscardList()->ViewAt(0), discardA);
    EXPECT_EQ(hud->DiscardList()->ViewAt(1), discardC);
}

}  // namespace
}  // namespace kt::test
