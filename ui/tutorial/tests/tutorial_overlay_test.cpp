// The lesson overlay on fake geometry: where the focus box goes for each part, the message box's
// height and place, which presses reach the board, and the message's confirmation.

#include <gtest/gtest.h>

#include "engine/scheduler.h"
#include "ui/tutorial/focus_geometry.h"
#include "ui/tutorial/tutorial_overlay.h"

namespace kt {
namespace {

TEST(FocusBox, EachPartGetsItsMarginAndScaleAroundItsCentre) {
    const QRectF part(100, 200, 300, 100);  // centre (250, 250)
    struct Case {
        BoardPosition area;
        QPointF scale;
        QSizeF size;
    } cases[] = {
        {BoardPosition::ADVANCEMENTS, {0.5, 0.5}, {150, 50}},
        {BoardPosition::ADVANCEMENTS_SPECIFIC, {2, 1}, {700, 140}},
        {BoardPosition::TARNS_SPECIFIC, {1, 1}, {350, 140}},
        {BoardPosition::PLAYERHUD_ALL, {9, 9}, {340, 110}},
        {BoardPosition::PLAYERHUD_FIELD, {1, 1}, {300, 80}},
        {BoardPosition::PLAYERHUD_DECK, {1, 1}, {300, 100}},
        {BoardPosition::PLAYERHUD_PLAYER_BUTTONS, {1, 1}, {400, 100}},
        {BoardPosition::PLAYERHUD_TURN_INFO, {1, 1}, {400, 115}},
        {BoardPosition::PLAYERHUD_MANA_TOKEN, {1, 1}, {350, 150}},
        {BoardPosition::PLAYERHUD_VP_AMOUNT, {1, 1}, {330, 100}},
    };
    for (const Case& c : cases) {
        const QRectF box = FocusBoxFor(c.area, part, c.scale);
        EXPECT_EQ(box.size(), c.size) << ToString(c.area);
        EXPECT_EQ(box.center(), part.center()) << ToString(c.area);
    }
    // NONE, and a named card that is not there, collapse the box at the origin.
    EXPECT_EQ(FocusBoxFor(BoardPosition::NONE, part), QRectF());
    EXPECT_EQ(FocusBoxFor(BoardPosition::ADVANCEMENTS_SPECIFIC, std::nullopt), QRectF());
    EXPECT_THROW(FocusBoxFor(static_cast<BoardPosition>(40), part), std::out_of_range);
}

TEST(FocusBox, MovesInsideTheScreenAndIsCutOnlyWhereLarger) {
    const QRectF screen(0, 0, 1920, 1080);
    const struct {
        QRectF box, kept;
    } cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},      // inside: untouched
        {{1700, 900, 400, 115}, {1520, 900, 400, 115}},    // past the right edge: moved left
        {{-40, -30, 300, 100}, {0, 0, 300, 100}},          // past the top left: moved in
        {{-100, 1000, 2200, 200}, {0, 880, 1920, 200}},    // wider than the screen: cut to it
        {{}, {}},                                          // no box stays none
    };
    for (const auto& c : cases) EXPECT_EQ(KeptOnScreen(c.box, screen), c.kept) << c.box.x() << "," << c.box.y();
}

TEST(MessageBox, StandsWhereTheLessonPutsItAndStaysOnTheScreen) {
    const QSizeF screen(1920, 1080), box(560, 100);
    // Centred, pivot in the middle.
    EXPECT_EQ(MessageBoxTopLeft(screen, box, 0.5, 0.5, 0.5), QPointF(680, 490));
    // Pivot 1: the box's right edge at the anchor; y counts from the bottom.
    EXPECT_EQ(MessageBoxTopLeft(screen, box, 0.84, 0.23, 1), QPointF(0.84 * 1920 - 560, 0.77 * 1080 - 50));
    // Never off the screen.
    EXPECT_EQ(MessageBoxTopLeft(screen, box, 0.01, 0.01, 0.5), QPointF(0, 980));

    TutorialOverlay overlay;
    overlay.setSize({1920, 1080});
    overlay.SetTextHeight(10);
    EXPECT_EQ(overlay.BoxHeight(), TutorialOverlay::kMinBoxHeight);  // a short text still gives 70
    overlay.SetTextHeight(120);
    EXPECT_EQ(overlay.BoxHeight(), 120 + TutorialOverlay::kTextPadding);
    overlay.MoveBox(0.2, 0.5, 0);
    EXPECT_EQ(overlay.BoxAnchor(), QPointF(0.2, 0.5));
    // x -1 moves it up or down only and keeps its pivot.
    overlay.MoveBox(-1, 0.8, 0.5);
    EXPECT_EQ(overlay.BoxAnchor(), QPointF(0.2, 0.8));
    EXPECT_EQ(overlay.BoxPivot(), 0);
    EXPECT_EQ(overlay.BoxLeft(), 0.2 * 1920);
    // A phone's portrait screen narrows the box to fit.
    overlay.setSize({393, 852});
    EXPECT_LE(overlay.BoxWidth(), 393 - 16);
}

TEST(TutorialOverlayPresses, OnlyTheFocusBoxLetsPressesThroughAndOnlyWhenAllowed) {
    TutorialOverlay overlay;
    overlay.setSize({1920, 1080});
    const QPointF inside(250, 250), outside(900, 900);
    // No veil: everything reaches the board.
    EXPECT_FALSE(overlay.contains(inside));
    EXPECT_FALSE(overlay.contains(outside));
    overlay.SetOverlayShown(true);
    overlay.SetFocusRect({100, 200, 300, 100});
    overlay.SetBlockPassThrough(false);
    EXPECT_FALSE(overlay.contains(inside));  // reaches the board, by mouse or by touch alike
    EXPECT_TRUE(overlay.contains(outside));
    overlay.SetBlockPassThrough(true);
    EXPECT_TRUE(overlay.contains(inside));
    // A question of the program's under the overlay gets every press while it is open.
    overlay.SetHeld(true);
    EXPECT_FALSE(overlay.contains(inside));
    EXPECT_FALSE(overlay.contains(outside));
    overlay.SetHeld(false);
    EXPECT_TRUE(overlay.contains(outside));
    // The end-of-lesson choice takes every press.
    overlay.SetOverlayShown(false);
    overlay.EndOfTutorialChoiceTask("next?");
    EXPECT_TRUE(overlay.contains(inside));
}

TEST(TutorialOverlayPresses, APressInTheMessagesFirstMomentIsForgotten) {
    TutorialOverlay overlay;
    double now = 0;
    overlay.SetClock([&] { return now; });
    overlay.SetMessageShown(true);
    RoutineScheduler scheduler;
    auto wait = scheduler.Start(overlay.RunBlockingRoutine());
    now = 0.5;
    EXPECT_FALSE(overlay.confirm());
    scheduler.Tick();
    EXPECT_TRUE(wait->Running());
    now = 0.8;
    EXPECT_TRUE(overlay.confirm());
    scheduler.Tick();
    EXPECT_FALSE(wait->Running());
    // The choice answers once.
    auto choice = overlay.EndOfTutorialChoiceTask("next?");
    overlay.chooseTitle();
    overlay.chooseNext();
    EXPECT_EQ(choice->Result(), PlayerSelection::RETURN_TO_TITLE);
}

}  // namespace
}  // namespace kt
