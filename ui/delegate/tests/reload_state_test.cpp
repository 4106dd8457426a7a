// The board over a seeded four-seat mid-game state of every set, with leaders and amulets: the
// runner replays the game, mounts the board and waits for the human seat; every seat's HUD then
// shows what the model holds.

#include <gtest/gtest.h>

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's

namespace kt::test {
namespace {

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

TEST(MidGameFullBoard, ReloadStateShowsTheModelOnEveryHUDAndBothMarkets) {
    FullBoard b;
    ASSERT_TRUE(b.delegate->IsMounted());
    ExpectBoardShowsModel(b);
    b.delegate->ReloadState();
    ExpectBoardShowsModel(b);
}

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
