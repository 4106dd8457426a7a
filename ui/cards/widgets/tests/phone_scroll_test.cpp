/*
 * Feeds made-up pointer positions to the scrolling rows and the HUD column and checks which
 * callbacks fire, with no window or real input. Scroll calls land in a Recorder, and view switches
 * land in a list of strings that the cases compare whole, so an extra or missing switch fails as
 * well. A gesture is PointerDown, BeginDrag, Drag and EndDrag in that order; the step from
 * PointerDown to BeginDrag settles a row's direction, and later distances count from BeginDrag.
 * The Recorder also supplies the speed read for a flick, so a test must set it before EndDrag.
 */
#include "ui/cards/widgets/phone_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace kt {
namespace {

// A point `length` away from `from` at `degrees` from the horizontal, going down.
QPointF At(QPointF from, double degrees, double length) {
    const double r = degrees * std::numbers::pi / 180;
    return from + QPointF(length * std::cos(r), length * std::sin(r));
}

struct Recorder {
    std::vector<std::string> calls;
    double velocity = 0;
    // The hooks capture this Recorder's address, so it has to stay in place and outlive the widget
    // that holds them. The last hook reads velocity at the time of the call, which lets a test
    // change the speed in mid-gesture.
    ScrollViewHooks View() {
        return {[this] { calls.push_back("begin"); }, [this] { calls.push_back("drag"); },
                [this] { calls.push_back("end"); }, [this] { calls.push_back("stop"); },
                [this] { return velocity; }};
    }
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

TEST(PhoneScroll, AGestureIsHorizontalBelowFortyDegreesEitherWay) {
    const QPointF o(100, 100);
    EXPECT_TRUE(IsHorizontalGesture(o, At(o, 35, 50)));
    // 180 - 39.9 points left and down, 39.9 degrees from the horizontal, so the limit holds for
    // leftward drags too.
    EXPECT_TRUE(IsHorizontalGesture(o, At(o, 180 - 39.9, 50)));
    EXPECT_TRUE(IsHorizontalGesture(o, At(o, -30, 50)));
    EXPECT_FALSE(IsHorizontalGesture(o, At(o, 40.1, 50)));
    EXPECT_FALSE(IsHorizontalGesture(o, At(o, 45, 50)));
    EXPECT_FALSE(IsHorizontalGesture(o, At(o, -90, 50)));
}

class CommonsRowTest : public ::testing::Test {
protected:
    // The expanded state is copied into the hook and stays fixed for the row's life: a recorded
    // switch doesn't change what the row reads next. The other hooks write to the fixture's rec
    // and expands.
    CommonsScrollRect Row(CommonsScrollRect::CommonsScrollRectType type, std::optional<bool> expanded,
                          bool switchWhileDragging = true) {
        CommonsScrollRect row;
        row.SetScrollRectType(type);
        row.SetHooks({rec.View(), [this](bool e, bool swipe) { expands.push_back("tarn " + Flag(e, swipe)); },
                      [this](bool e, bool swipe) { expands.push_back("adv " + Flag(e, swipe)); },
                      [expanded] { return expanded; }, switchWhileDragging});
        return row;
    }
    // Marks calls whose swipe flag is false, so an expectation such as "tarn on" also demands that
    // the switch was reported as a swipe.
    static std::string Flag(bool e, bool swipe) { return std::string(e ? "on" : "off") + (swipe ? "" : " (not swipe)"); }
    Recorder rec;
    std::vector<std::string> expands;
};

TEST_F(CommonsRowTest, AShallowDragScrollsTheRowAndASteepOneSwitchesOnceAtThreeUnits) {
    CommonsScrollRect row = Row(CommonsScrollRect::CommonsScrollRectType::ADVANCEMENTS, false);
    const QPointF o(500, 500);
    row.PointerDown(o);
    row.BeginDrag(At(o, 35, 10));
    row.Drag(At(o, 35, 40));
    row.EndDrag(At(o, 35, 60));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_TRUE(expands.empty());

    rec.calls.clear();
    row.PointerDown(o);
    row.BeginDrag(At(o, 45, 10));  // the vertical gesture measures from here
    // The start is about 7.07 below the pointer-down point. Measured from there, the 2.9 of the
    // next drag would already be about 9.97 and would switch; measured from BeginDrag it stays
    // under 3.
    const QPointF s = At(o, 45, 10);
    row.Drag(s + QPointF(0, 2.9));
    EXPECT_TRUE(expands.empty());
    row.Drag(s + QPointF(0, 3));
    row.Drag(s + QPointF(0, 30));  // once per drag
    EXPECT_EQ(expands, std::vector<std::string>{"tarn on"});
    EXPECT_FALSE(rec.Has("begin"));  // the row never began to scroll

    expands.clear();
    // The speed is still 0, so this end adds no flick, and the exact list checked below would show
    // one. It also closes the gesture, after which the next one may switch again.
    row.EndDrag(s + QPointF(0, 30));
    row.PointerDown(o);
    row.BeginDrag(o + QPointF(0, -10));
    // Four units up from BeginDrag. The hook still answers "not expanded", hence "on" again, this
    // time for the other side.
    row.Drag(o + QPointF(0, -14));
    EXPECT_EQ(expands, std::vector<std::string>{"adv on"});
}

TEST_F(CommonsRowTest, OffPhonesAVerticalDragOnlyStopsTheRowButAFlickSwitches) {
    CommonsScrollRect row = Row(CommonsScrollRect::CommonsScrollRectType::ADVANCEMENTS, false, false);
    const QPointF o(500, 500);
    row.PointerDown(o);
    row.BeginDrag(o + QPointF(0, 10));
    // Ten units is well past the 3 that switches when switchWhileDragging is true; here the drag
    // may only stop the row.
    row.Drag(o + QPointF(0, 20));
    EXPECT_TRUE(rec.Has("stop"));
    EXPECT_TRUE(expands.empty());
    rec.velocity = 231;
    row.EndDrag(o + QPointF(0, 20));
    EXPECT_EQ(expands, std::vector<std::string>{"tarn on"});
}

// The flick at the end of a vertical gesture: distance 0.5 and speed above 230.
TEST_F(CommonsRowTest, FlickTable) {
    using T = CommonsScrollRect::CommonsScrollRectType;
    // For ADVANCEMENTS the sign of d picks the callback and the flag is the opposite of expanded:
    // up while expanded gives "adv off". A TARNS row that is already expanded ignores a downward
    // flick. The speeds are positive in both directions, so direction comes from d alone.
    struct Case {
        T type;
        std::optional<bool> expanded;  // none: not the phone scene of the row's kind
        double d, velocity;            // d > 0: down
        std::vector<std::string> expect;
    } cases[] = {
        {T::ADVANCEMENTS, false, 0.5, 231, {"tarn on"}},
        {T::ADVANCEMENTS, true, 0.5, 231, {"tarn off"}},
        {T::ADVANCEMENTS, false, -0.5, 231, {"adv on"}},
        {T::ADVANCEMENTS, true, -2, 500, {"adv off"}},
        {T::TARNS, false, 1, 231, {"tarn on"}},
        {T::TARNS, true, 1, 231, {}},  // already expanded: nothing
        {T::TARNS, true, -1, 231, {"adv off"}},
        {T::ADVANCEMENTS, false, 0.49, 1000, {}},  // too short
        {T::ADVANCEMENTS, false, 2, 230, {}},      // too slow
        {T::TARNS, std::nullopt, 2, 1000, {}},     // another scene owns the row
    };
    for (const Case& c : cases) {
        expands.clear();
        CommonsScrollRect row = Row(c.type, c.expanded, false);
        rec.velocity = c.velocity;
        const QPointF o(500, 500);
        row.PointerDown(o);
        // The tiny downward step gives the gesture a vertical direction. No Drag follows, so a
        // switch can come only from EndDrag.
        row.BeginDrag(o + QPointF(0, 0.01));
        const QPointF s = o + QPointF(0, 0.01);
        row.EndDrag(s + QPointF(0, c.d));
        EXPECT_EQ(expands, c.expect) << int(c.type) << " d=" << c.d << " v=" << c.velocity;
    }
}

class HudColumnTest : public ::testing::Test {
protected:
    using Section = PlayerCardAreaScrollRect::CurrentViewedSection;
    // The column asks for the section through the hook, so assigning to the member is enough to
    // start a case elsewhere. The show hooks only record and leave section alone.
    HudColumnTest() {
        column.SetHooks({rec.View(), [this] { return section; }, [this] { shows.push_back("field"); },
                         [this] { shows.push_back("tarns"); }, [this] { shows.push_back("discard"); }});
    }
    Recorder rec;
    Section section = Section::FIELD;
    std::vector<std::string> shows;
    PlayerCardAreaScrollRect column;
};

// The HUD column: a drag of 3 units or a flick of 0.3 above 170 moves one section.
TEST_F(HudColumnTest, SwipeTable) {
    // The sections run FIELD, TARNS, DISCARD from top to bottom: dragging up goes to the next one,
    // dragging down to the previous one.
    struct Case {
        Section from;
        double d;  // > 0: down
        double velocity;
        bool flickOnly;  // the drag ends before 3 units
        std::vector<std::string> expect;
    } cases[] = {
        {Section::FIELD, -3, 0, false, {"tarns"}},
        {Section::FIELD, 3, 0, false, {}},  // nothing above the field
        {Section::TARNS, 3, 0, false, {"field"}},
        {Section::TARNS, -3, 0, false, {"discard"}},
        {Section::DISCARD, 3, 0, false, {"tarns"}},
        {Section::DISCARD, -3, 0, false, {}},  // nothing below the discard pile
        {Section::FIELD, -0.3, 171, true, {"tarns"}},
        {Section::TARNS, 0.3, 171, true, {"field"}},
        {Section::TARNS, 0.29, 1000, true, {}},  // too short
        {Section::TARNS, 2.9, 170, true, {}},    // a slow swipe switches nothing
    };
    for (const Case& c : cases) {
        shows.clear();
        section = c.from;
        rec.velocity = c.velocity;
        const QPointF o(300, 300);
        // One column serves all the cases, so BeginDrag must clear the mark that the last drag has
        // already switched.
        column.BeginDrag(o);
        // Half the distance, 1.5 for a drag of 3, must not switch yet.
        column.Drag(o + QPointF(0, c.d / 2));
        if (!c.flickOnly) column.Drag(o + QPointF(0, c.d));
        if (!c.flickOnly) {
            column.Drag(o + QPointF(0, c.d * 3));  // the drag has switched at most once
            rec.velocity = 1000;                   // and a flick at its end adds nothing
        }
        column.EndDrag(o + QPointF(0, c.flickOnly ? c.d : c.d * 3));
        EXPECT_EQ(shows, c.expect) << int(c.from) << " d=" << c.d;
    }
}

TEST_F(HudColumnTest, AVerticalDragInASectionRowMovesTheColumnNotTheRow) {
    Recorder rowRec;
    PlayerCardAreaSectionScrollRect row;
    row.SetParent(&column);
    row.SetHooks(rowRec.View());
    const QPointF o(300, 300);
    row.PointerDown(o);
    // One across and two up is about 63 degrees, so the row hands the gesture to its parent. The
    // next drag is 4 units above this point, past the column's 3.
    row.BeginDrag(o + QPointF(1, -2));
    EXPECT_TRUE(row.DelegatingDrag());
    row.Drag(o + QPointF(1, -6));
    row.EndDrag(o + QPointF(1, -6));
    EXPECT_EQ(shows, std::vector<std::string>{"tarns"});
    EXPECT_TRUE(rowRec.calls.empty());
    EXPECT_FALSE(row.DelegatingDrag());

    row.PointerDown(o);
    row.BeginDrag(o + QPointF(10, 1));
    // This point is 4 units lower than BeginDrag, enough to move the column, but the gesture began
    // horizontally and stays with the row.
    row.Drag(o + QPointF(20, 5));
    row.EndDrag(o + QPointF(30, 5));
    EXPECT_EQ(rowRec.calls, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(shows.size(), 1u);
}

}  // namespace
}  // namespace kt
