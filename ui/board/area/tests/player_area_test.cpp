// The player area: one HUD and one switch button per seat in seat order, the viewed seat, the
// seat switching of the buttons and the pad, and the handlers it leaves on the board's slots.

#include <gtest/gtest.h>

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "controller/tests/controller_test_support.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

#include "engine/scheduler.h"
#include "ui/kit/theme/theme.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/board/area/seat_views.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {
namespace {

// Presses are counted, never queued: the area's tests look at where presses go, not at the game.
class CountingInput final : public IBoardInput {
public:
    bool IsLocalTurnSeat(int32_t seat) const override { return seat == localTurnSeat; }
    int32_t LocalSeat() const override { return localSeat; }
    bool PassPressed() override { return ++passes, true; }
    bool PushPressed() override { return ++pushes, true; }
    bool UndoPressed() override { return ++undos, true; }
    bool CanUndo() const override { return true; }
    int32_t localSeat = -1;
    int32_t localTurnSeat = -1;
    int passes = 0, pushes = 0, undos = 0;
};

class PlayerAreaTest : public ::testing::Test {
protected:
    PlayerAreaTest() {
        testing::EnsureApplication();
        RegisterBoardAreaTypes();
        engine = std::make_unique<QQmlEngine>();
        // The layouts take their colours and sizes from the theme, as on the game's own engine.
        engine->rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
    }
    // Mounts the area's layout over a game of `seats` computer seats.
    KTPlayerAreaSceneRoot* Mount(int seats) {
        game = NewGame(AIConfig(seats, 3), nullptr);
        QQmlComponent c(engine.get(), QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml"));
        area.reset(qobject_cast<KTPlayerAreaSceneRoot*>(c.create()));
        EXPECT_NE(area, nullptr) << c.errorString().toStdString();
        if (!area) return nullptr;
        RoutineScheduler s;
        auto job = s.Start(area->MountRoutine(*game.State, *game.Controller, boardSlots, input));
        EXPECT_EQ(area->SeatCount(), seats);  // made in the first step, before any wait
        for (int i = 0; i < 20 && job->Running(); ++i) s.Tick();
        EXPECT_FALSE(job->Running());
        return area.get();
    }
    Theme theme;  // before the engine, whose bindings read it to the end
    std::unique_ptr<QQmlEngine> engine;
    Game game;
    BoardSlots boardSlots;
    CountingInput input;
    std::unique_ptr<KTPlayerAreaSceneRoot> area;
};

TEST_F(PlayerAreaTest, FourSeatsGetFourHUDsAndButtonsInSeatOrder_OnlyTheViewedHUDIsVisible) {
    std::vector<int32_t> viewed;
    boardSlots.UpdateViewedPlayer.Add([&](int32_t seat) { viewed.push_back(seat); });
    KTPlayerAreaSceneRoot* a = Mount(4);
    ASSERT_NE(a, nullptr);
    for (int32_t i = 0; i < 4; ++i) {
        auto* hud = dynamic_cast<AreaSeatHUD*>(a->GetHUD(i));
        auto* button = dynamic_cast<AreaSeatButton*>(a->GetPlayerButton(i));
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(hud->Seat(), i);
        EXPECT_EQ(button->Seat(), i);
        EXPECT_EQ(hud->PlayerName(), QString("Seat%1").arg(i));
    }
    EXPECT_EQ(a->GetCurrentViewedPlayer(), 0);  // no local human: seat 0 first
    EXPECT_EQ(viewed, std::vector<int32_t>{0});

    dynamic_cast<AreaSeatButton*>(a->GetPlayerButton(2))->click();
    EXPECT_EQ(a->GetCurrentViewedPlayer(), 2);
    EXPECT_EQ(viewed.back(), 2);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a->GetHUDItem(i)->isVisible(), i == 2);
        EXPECT_EQ(dynamic_cast<AreaSeatButton*>(a->GetPlayerButton(i))->Selected(), i == 2);
        // Showing a seat turns every HUD to its field, not only the shown one.
        EXPECT_EQ(dynamic_cast<AreaSeatHUD*>(a->GetHUD(i))->FieldShownCount(), 2);
    }
    EXPECT_EQ(a->ActiveHUD(), a->GetHUD(2));
}

TEST_F(PlayerAreaTest, TheLocalSeatIsShownFirst_ASeatOutsideTheGameIsIgnored) {
    input.localSeat = 2;
    KTPlayerAreaSceneRoot* a = Mount(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetCurrentViewedPlayer(), 2);
    for (int bad : {-1, 3, 99}) {
        a->ShowPlayer(bad);
        EXPECT_EQ(a->GetCurrentViewedPlayer(), 2);
    }
    EXPECT_EQ(a->GetHUD(3), nullptr);
    EXPECT_EQ(a->GetHUD(-1), nullptr);
    EXPECT_EQ(a->GetPlayerButton(3), nullptr);
}

TEST_F(PlayerAreaTest, PadPressesGoToTheLocalTurnSeatsHUDOnly) {
    KTPlayerAreaSceneRoot* a = Mount(2);
    ASSERT_NE(a, nullptr);
    // Seat 0's turn, played elsewhere (a remote human or a computer): the pad does nothing.
    EXPECT_FALSE(a->HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    EXPECT_FALSE(a->HandleInputAction(KTPlayerAreaSceneRoot::kPushCard));
    EXPECT_EQ(input.passes + input.pushes, 0);
    input.localTurnSeat = 0;
    a->GetHUD(0)->SetControlState({true, true, false});
    EXPECT_TRUE(a->HandleInputAction(KTPlayerAreaSceneRoot::kPushCard));
    EXPECT_TRUE(a->HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    a->HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase);  // the HUD locked its pass
    EXPECT_EQ(input.pushes, 1);
    EXPECT_EQ(input.passes, 1);
    EXPECT_FALSE(a->HandleInputAction(KTPlayerAreaSceneRoot::kUndo));  // planting
    EXPECT_FALSE(a->HandleInputAction("UISomethingElse"));
}

TEST_F(PlayerAreaTest, ButtonPointsFollowTheModelExceptTheViewedTurnSeatOutsideTheHarvest) {
    struct Case {
        const char* name;
        int32_t viewed, seat;
        Turn::ePhase phase;
        bool written, reset;
    };
    // Seat 1 has the turn.
    const Case cases[] = {
        {"viewed turn seat, planting: its counter runs ahead", 1, 1, Turn::ePhase::Planting, false, false},
        {"viewed turn seat, harvest", 1, 1, Turn::ePhase::Harvest, true, false},
        {"turn seat not viewed, discard: added points dropped", 0, 1, Turn::ePhase::Discard, true, true},
        {"another seat", 1, 2, Turn::ePhase::Planting, true, false},
    };
    KTPlayerAreaSceneRoot* a = Mount(3);
    ASSERT_NE(a, nullptr);
    game.State->Turn.PlayerIdx = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->ShowPlayer(c.viewed);
        game.State->Turn.Phase = c.phase;
        Player& p = game.State->Players[static_cast<std::size_t>(c.seat)];
        p.VPTokens += 3;
        auto* b = dynamic_cast<AreaSeatButton*>(a->GetPlayerButton(c.seat));
        const int updates = b->VPUpdates(), resets = b->Resets();
        a->UpdatePlayerPassiveResources(c.seat);
        EXPECT_EQ(b->VPUpdates() - updates, c.written ? 1 : 0);
        EXPECT_EQ(b->Resets() - resets, c.reset ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(b->VictoryPoints(), p.BlueVPTokens());
        }
        a->ForceUpdatePlayerPassiveResources(c.seat, false);  // always written, added points dropped
        EXPECT_EQ(b->VictoryPoints(), p.BlueVPTokens());
        EXPECT_EQ(b->Resets() - resets, c.reset ? 2 : 1);
    }
    a->UpdatePlayerPassiveResources(7);  // no such seat: nothing
    a->ForceUpdatePlayerPassiveResources(-1, true);
}

TEST_F(PlayerAreaTest, UnloadingTakesTheAreasHandlersOffTheSlots) {
    KTPlayerAreaSceneRoot* a = Mount(2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(boardSlots.DeckCardPressed.Count(), 1u);
    area.reset();
    EXPECT_EQ(boardSlots.DeckCardPressed.Count(), 0u);
}

}  // namespace
}  // namespace kt::test
