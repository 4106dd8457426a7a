/*
 * Checks the browser's input rules, which work on plain numbers and need no window. They cover
 * which way a drag scrolls, who owns a drag from Begin to End, how far a shelf scrolls to show a
 * card, and where navigation searches when it leaves the scrollbar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "collection/browser_input.h"

namespace kt {
namespace {

// The limit is 40 degrees from the horizontal on either side, with the limit itself going to the
// page: 39.9 and 140.1 scroll the shelf, 40 and 140 do not.
TEST(BrowserInputTest, DragsNearTheHorizontalScrollTheShelf) {
    struct Case {
        double degrees;
        bool shelf;
    };
    // The direction the pointer moved, from the horizontal.
    const std::vector<Case> cases{{0, true}, {30, true}, {39.9, true}, {40, false}, {50, false}, {90, false},
                                  {140, false}, {140.1, true}, {150, true}, {180, true}, {-30, true}, {-90, false}};
    for (const Case& c : cases) {
        // Turns the angle into a point 50 units from the press at (100, 100); 30 degrees gives
        // about (143.3, 125).
        const double r = c.degrees * std::numbers::pi / 180.0;
        const double nowX = 100 + 50 * std::cos(r), nowY = 100 + 50 * std::sin(r);
        EXPECT_EQ(DragScrollsShelf(100, 100, nowX, nowY), c.shelf) << c.degrees;
    }
    // Without movement there is no direction, and the shelf does not take the drag.
    EXPECT_FALSE(DragScrollsShelf(5, 5, 5, 5));
}

TEST(BrowserInputTest, ADragKeepsTheOwnerItStartedWith) {
    ShelfDrag drag;
    drag.Press(0, 0);
    EXPECT_EQ(drag.Begin(3, 30), ShelfDrag::Owner::Page);
    drag.Press(50, 50);  // presses during a drag do not move its start
    // Measured from (0, 0) this move is level and would go to the shelf, so the answer Page shows
    // that the owner is not chosen again before End.
    EXPECT_EQ(drag.Begin(60, 0), ShelfDrag::Owner::Page);
    EXPECT_TRUE(drag.Dragging());
    EXPECT_EQ(drag.End(), ShelfDrag::Owner::Page);
    EXPECT_FALSE(drag.Dragging());
    drag.Press(0, 0);
    // The press counts again after End: (-40, 5) lies about 7 degrees off the horizontal, so the
    // shelf gets this drag.
    EXPECT_EQ(drag.Begin(-40, 5), ShelfDrag::Owner::Shelf);
}

TEST(BrowserInputTest, SnapMovesByTheOvershootAndClamps) {
    struct Case {
        ScrollAxis axis;
        double start, length, padding, expected;
    };
    // The axis holds the offset, the visible length and the content length. A card at 900 with
    // length 200 ends at 1100, which is 100 past the view, so with 20 of padding the offset
    // becomes 120. A card at 2900 would need 2120 but stops at 3000 - 1000 = 2000.
    const std::vector<Case> cases{
        {{0, 1000, 3000}, 200, 200, 20, 0},        // inside: stays
        {{0, 1000, 3000}, 900, 200, 20, 120},      // beyond the right edge by 100, plus padding
        {{500, 1000, 3000}, 450, 200, 20, 430},    // beyond the left edge
        {{0, 1000, 3000}, 2900, 200, 20, 2000},    // clamped to the end of the range
        {{300, 1000, 3000}, 10, 200, 20, 0},       // clamped to the start
        {{0, 1000, 800}, 700, 200, 20, 0},         // nothing to scroll
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SnapIntoView(c.axis, c.start, c.length, c.padding), c.expected) << c.start;
}

TEST(BrowserInputTest, ScrollbarMovesSearchFromTheRightPlace) {
    using M = NavigationMode;
    using S = ScrollbarSearch;
    EXPECT_EQ(ScrollbarLeft(M::Automatic, false, true), S::FromHandle);
    EXPECT_EQ(ScrollbarLeft(M::Automatic, false, false), S::FromScrollbar);
    EXPECT_EQ(ScrollbarLeft(M::Horizontal, false, true), S::FromHandle);
    // In Explicit mode the second argument decides: true goes to the explicit target, false falls
    // back to the scrollbar even though the third argument is true.
    EXPECT_EQ(ScrollbarLeft(M::Explicit, true, true), S::ExplicitTarget);
    EXPECT_EQ(ScrollbarLeft(M::Explicit, false, true), S::FromScrollbar);
    EXPECT_EQ(ScrollbarLeft(M::Vertical, false, true), S::None);
    // The move to the right has no handle case, and mode None still searches from the scrollbar.
    EXPECT_EQ(ScrollbarRight(M::Automatic, false), S::FromScrollbar);
    EXPECT_EQ(ScrollbarRight(M::None, false), S::FromScrollbar);
    EXPECT_EQ(ScrollbarRight(M::Explicit, true), S::ExplicitTarget);
}

}  // namespace
}  // namespace kt
