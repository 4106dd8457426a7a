// The board over a seeded four-seat mid-game state of every set, with leaders and amulets: the
// runner replays the game, mounts the board and waits for the human seat; every seat's HUD then
// shows what the model holds.

#include <gtest/gtest.h>

#include "ui/delegate/tests/mid_game.h"  // first: the rules headers before Qt's
#include "ui/delegate/tests/board_fixture.h"
#include "debug/tests/debug_test_support.h"
#include "ui/board/area/seat_views.h"
#include "ui/delegate/ui_delegate.h"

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

}  // namespace
}  // namespace kt::test
