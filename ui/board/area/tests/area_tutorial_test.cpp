// The player area's tutorial hooks over the full HUDs: the parts it points at follow the viewed
// seat, the board-wide ones stay put, and the seat-indexed glows ignore a seat the game lacks.

#include <gtest/gtest.h>

// The rules' headers first: they name members "slots", which Qt's keywords would take.
#include "controller/tests/controller_test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include "engine/scheduler.h"
#include "ui/board/area/area_types.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {
namespace {

// Refuses every press and names no local seat, so the HUDs under test are mounted as for a game
// watched from outside.
class NoBoardInput final : public IBoardInput {
public:
    bool IsLocalTurnSeat(int32_t) const override { return false; }
    int32_t LocalSeat() const override { return -1; }
    bool PassPressed() override { return false; }
    bool PushPressed() override { return false; }
    bool UndoPressed() override { return false; }
    bool CanUndo() const override { return false; }
};

// Holds everything the full HUDs need, on a clock that moves only through Step. The order of the
// members matters: each is built after those it refers to, and the area comes last so that it is
// destroyed before the game, the slots, the input and the engine.
class AreaTutorialTest : public ::testing::Test {
protected:
    AreaTutorialTest() {
        tweens.SetUseSmoothDeltaTime(false);
        std::string error;
        // Loaded into the existing member, so the pointer handed to the services below stays good.
        looks = CardLooks::Load(SourceDir() / "assets/ui/card_looks.json", &error);
        EXPECT_EQ(error, "");
        hudServices.cards.tweens = &tweens;
        hudServices.cards.looks = &looks;
        hudServices.cards.visuals = &visuals;
        // Gives each key back as its own text, so the test needs no text table.
        hudServices.cards.texts = [](std::string_view key) { return std::string(key); };
        // Qt needs its application object before the QML engine is made, which is why the engine
        // is created here in the body and not as a member initializer.
        kt::testing::EnsureApplication();
        RegisterBoardAreaTypes();
        engine = std::make_unique<QQmlEngine>();
    }
    // Returns null when the layout fails to load, with the QML errors in the failure message.
    // EXPECT does not end the calling test, so callers assert the result before using it.
    KTPlayerAreaSceneRoot* Mount() {
        game = NewGame(AIConfig(4, 3), nullptr);
        QQmlComponent c(engine.get(), QUrl("qrc:/kt/board-area/KTPlayerAreaScene.qml"));
        area.reset(qobject_cast<KTPlayerAreaSceneRoot*>(c.create()));
        EXPECT_NE(area, nullptr) << c.errorString().toStdString();
        if (!area) return nullptr;
        // Must come before the mount routine, whose first step already makes the HUDs.
        area->UseHUDs(hudServices);
        RoutineScheduler s;
        auto job = s.Start(area->MountRoutine(*game.State, *game.Controller, boardSlots, input));
        // The limit of 20 ticks turns a mount that never ends into a failed check instead of a
        // hanging test.
        for (int i = 0; i < 20 && job->Running(); ++i) s.Tick();
        EXPECT_FALSE(job->Running());
        return area.get();
    }
    void Step(double seconds) {
        // Step(0.7) makes 42 frames of 1/60 s. The small margin keeps rounding in the running sum
        // from adding a 43rd.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            // The clock moves first, so that the tweens step by the new frame's time.
            time.Advance(1.0 / 60);
            tweens.Step();
        }
    }
    Time time;
    TweenRunner tweens{time};
    CardLooks looks;
    CardVisualsManager visuals{looks, tweens};
    HUDServices hudServices;
    std::unique_ptr<QQmlEngine> engine;
    Game game;
    BoardSlots boardSlots;
    NoBoardInput input;
    std::unique_ptr<KTPlayerAreaSceneRoot> area;
};

TEST_F(AreaTutorialTest, ThePartsFollowTheViewedSeatAndTheBoardWideOnesStay) {
    KTPlayerAreaSceneRoot* a = Mount();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->SeatCount(), 4);
    using Query = QQuickItem* (KTPlayerAreaSceneRoot::*)() const;
    // Each query is paired with a name for the failure messages, as a member function pointer
    // would not tell which part failed.
    const std::pair<const char*, Query> seatParts[] = {
        {"field", &KTPlayerAreaSceneRoot::GetFieldRectTransform},
        {"deck", &KTPlayerAreaSceneRoot::GetDeckRectTransform},
        {"section buttons", &KTPlayerAreaSceneRoot::GetSectionButtonsRectTransform},
        {"turn panel", &KTPlayerAreaSceneRoot::GetPlayerTurnGizmoPanel},
        {"passive resources", &KTPlayerAreaSceneRoot::GetPassiveResourcesRectTransform},
        {"active resources", &KTPlayerAreaSceneRoot::GetActiveResourcesRectTransform},
        {"amulet", &KTPlayerAreaSceneRoot::GetManaTokenRectTransform},
        {"VP pool", &KTPlayerAreaSceneRoot::GetVPPoolRectTransform},
        {"decay counter", &KTPlayerAreaSceneRoot::GetDiscardDecayCounterRectTransform},
    };
    const std::pair<const char*, Query> boardParts[] = {
        {"full HUD", &KTPlayerAreaSceneRoot::GetFullHUDRectTransform},
        {"seat buttons", &KTPlayerAreaSceneRoot::GetPlayerButtonsRectTransform},
        {"total VP", &KTPlayerAreaSceneRoot::GetPlayerVPTokensRectTransform},
    };
    a->ShowPlayer(0, false);
    std::vector<QQuickItem*> first, board;
    for (const auto& [name, query] : seatParts) {
        QQuickItem* item = (a->*query)();
        EXPECT_NE(item, nullptr) << name;
        // The null test keeps HasParent from being called without an item, since the EXPECT above
        // lets the loop go on.
        EXPECT_TRUE(item && UIUtils::HasParent(item, a->GetHUDItem(0))) << name << " is seat 0's";
        // A missing part is stored too, which keeps the indexes in step with seatParts for the
        // second loop.
        first.push_back(item);
    }
    for (const auto& [name, query] : boardParts) board.push_back((a->*query)());
    EXPECT_TRUE(a->GetFieldScreenPoint().has_value());

    a->ShowPlayer(2, false);
    // A part must both differ from seat 0's and lie under seat 2's HUD; a new item in the wrong
    // HUD would pass the first check alone.
    for (std::size_t i = 0; i < std::size(seatParts); ++i) {
        QQuickItem* item = (a->*seatParts[i].second)();
        EXPECT_NE(item, first[i]) << seatParts[i].first;
        EXPECT_TRUE(item && UIUtils::HasParent(item, a->GetHUDItem(2)))
            << seatParts[i].first << " is seat 2's";
    }
    for (std::size_t i = 0; i < std::size(boardParts); ++i) {
        // Checked for null as well, since two null results would compare as equal below.
        EXPECT_NE(board[i], nullptr) << boardParts[i].first;
        EXPECT_EQ((a->*boardParts[i].second)(), board[i]) << boardParts[i].first;
    }
}

TEST_F(AreaTutorialTest, GlowsGoToTheViewedHUDOrTheSeatGivenAndIgnoreASeatOutsideTheGame) {
    KTPlayerAreaSceneRoot* a = Mount();
    ASSERT_NE(a, nullptr);
    a->ShowPlayer(1, false);
    a->ToggleVPPoolHighlight(true);
    a->ToggleTurnPhaseHighlight(true);
    // Long enough for the glow to rise above 0.9, while seat 0's must not have moved from 0 at
    // all.
    Step(0.7);
    EXPECT_GT(a->GetPlayerHUD(1)->vpPoolTutorialHighlight(), 0.9);
    EXPECT_EQ(a->GetPlayerHUD(0)->vpPoolTutorialHighlight(), 0);
    a->ToggleVPPoolHighlight(false);
    a->ToggleTurnPhaseHighlight(false);
    // The fade has to be finished within these 21 frames, as the checks ask for exactly 0.
    Step(0.35);
    EXPECT_EQ(a->GetPlayerHUD(1)->vpPoolTutorialHighlight(), 0);
    EXPECT_EQ(a->GetPlayerHUD(1)->turnPhaseHighlight(), 0);

    // With seats 0 to 3 in the game, -1 lies just below the range, 4 just above it and 99 far
    // outside.
    for (const int seat : {-1, 4, 99}) {
        a->TogglePlayerButtonHighlight(true, seat);
        a->TogglePlayerTurnVPHighlight(true, seat);
        a->TogglePlayerFinalVPHighlight(true, seat);
    }
    // Gives a glow started by mistake time to show before the buttons are read.
    Step(1.0);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(a->GetSwitchButton(seat)->tutorialHighlight(), 0)
            << "an outside seat lit seat " << seat;
    // The counterpart to the zeros above: after the same wait a valid seat does light up, and its
    // neighbour stays dark.
    a->TogglePlayerButtonHighlight(true, 3);
    Step(1.0);
    EXPECT_GT(a->GetSwitchButton(3)->tutorialHighlight(), 0);
    EXPECT_EQ(a->GetSwitchButton(2)->tutorialHighlight(), 0);
}

}  // namespace
}  // namespace kt::test
