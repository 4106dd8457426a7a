// Pointer scripts of the HUD's cards: the swipe that pushes the on-deck card, the long press and
// hover of a slot, and the platform tests that choose between them.

#include "ui/board/hud/hud_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt {
namespace {

// Feeds made-up touches, drags and frame times straight into the pointer classes and checks what
// each call reports, with no window or HUD involved. The platform tests decide which gestures
// exist; these two fixed platforms, one for touch and one for hover, then stand for both sides in
// the slot tests. The swipe tests need no platform.
const PointerPlatform kPhone = PointerPlatform::Phone();
const PointerPlatform kDesktop = PointerPlatform::Desktop();

TEST(HUDPointer, ThePlatformDecidesHoverTouchAndSwipe) {
    struct Case {
        const char* name;
        PlatformOverride override;
        RuntimePlatform platform;
        bool force;
        bool hover, touch, swipe;
    } cases[] = {
        {"desktop player", PlatformOverride::None, RuntimePlatform::LinuxPlayer, false, true, false, false},
        // A standalone player with mobile scenes forced passes neither the hover nor the touch test.
        {"desktop player, mobile forced", PlatformOverride::None, RuntimePlatform::WindowsPlayer, true, false, false, true},
        {"editor", PlatformOverride::None, RuntimePlatform::LinuxEditor, false, true, false, false},
        {"editor, mobile forced", PlatformOverride::None, RuntimePlatform::OSXEditor, true, false, true, true},
        {"Android", PlatformOverride::None, RuntimePlatform::Android, false, false, true, true},
        {"iPhone", PlatformOverride::None, RuntimePlatform::IPhonePlayer, false, false, true, true},
        {"console", PlatformOverride::None, RuntimePlatform::Switch, false, false, true, false},
        {"phone override", PlatformOverride::Mobile, RuntimePlatform::LinuxPlayer, false, false, true, true},
        {"desktop override", PlatformOverride::Desktop, RuntimePlatform::LinuxPlayer, false, true, false, false},
    };
    // The three answers are checked apart because none follows from another: the console has touch
    // but no swipe, and the desktop player with mobile forced has the swipe without touch or
    // hover. An override wins over the running platform.
    for (const auto& c : cases) {
        const PointerPlatform p = PointerPlatform::From(PlatformInfo(c.override, c.platform), c.force);
        EXPECT_EQ(p.hover, c.hover) << c.name;
        EXPECT_EQ(p.touch, c.touch) << c.name;
        EXPECT_EQ(p.swipe, c.swipe) << c.name;
    }
}

TEST(HUDPointer, ASwipePushesOnceOnlyRightwardsPastThreeUnitsWithinFortyDegrees) {
    struct Case {
        const char* name;
        QPointF down, begin;        // screen positions: the touch, then the drag's start
        std::vector<double> drags;  // world x of each drag step, from 0 at the start
        int pushes;
    };
    // The angle is taken against the horizontal in either direction: (10, -7) is about 35 degrees
    // and passes, (10, -10) is 45 and does not, and a level start to the left still counts. The
    // distance is judged separately in world units, where 2.9 is too short and 3.5 is enough.
    const Case cases[] = {
        {"long and level", {0, 0}, {10, 0}, {1, 2, 3.5}, 1},
        {"pushes once however far", {0, 0}, {10, 0}, {4, 8, 12, 40}, 1},
        {"short of the threshold", {0, 0}, {10, 0}, {1, 2, 2.9}, 0},
        {"leftwards", {10, 0}, {0, 0}, {-1, -4, -8}, 0},
        {"35 degrees up", {0, 0}, {10, -7}, {4}, 1},
        {"45 degrees up", {0, 0}, {10, -10}, {4}, 0},
        {"steep", {0, 0}, {2, 10}, {4, 8}, 0},
        {"level, started leftwards then dragged right", {10, 0}, {0, 0}, {4}, 1},
    };
    for (const Case& c : cases) {
        OnDeckSwipe swipe;
        swipe.PointerDown(c.down);
        swipe.BeginDrag(c.begin, 0);
        int pushes = 0;
        // Drag returns true only on the step that pushes, so the sum counts pushes: steps of 4, 8,
        // 12 and 40 are all past the threshold but add up to 1.
        for (double x : c.drags) pushes += swipe.Drag(x);
        swipe.EndDrag();
        EXPECT_EQ(pushes, c.pushes) << c.name;
        EXPECT_FALSE(swipe.Starting() || swipe.Pushed()) << c.name << ": idle after the drag";
    }
    // A new drag is a new gesture.
    OnDeckSwipe swipe;
    // The second pass fails if EndDrag leaves the mark of the first push behind.
    for (int drag = 0; drag < 2; ++drag) {
        swipe.PointerDown({0, 0});
        swipe.BeginDrag({10, 0}, 0);
        EXPECT_TRUE(swipe.Drag(5)) << drag;
        swipe.EndDrag();
    }
}

TEST(HUDPointer, AHalfSecondPressShowsTheTooltipAndSuppressesThePress) {
    struct Case {
        const char* name;
        PointerPlatform platform;
        std::vector<double> frames;  // seconds of each frame the touch is held
        bool wasDrag;
        bool tooltip, press;
    };
    // The time adds up over the frames and the limit is included: 0.25 + 0.25 reaches 0.5 and
    // shows the tooltip, while 0.1 + 0.1 + 0.2 stops at 0.4 and remains a press. Held for three
    // frames of 0.3, the tooltip appears on the second and not again on the third.
    const Case cases[] = {
        {"released early", kPhone, {0.1, 0.1, 0.2}, false, false, true},
        {"held 0.5 s", kPhone, {0.25, 0.25}, false, true, false},
        {"held longer", kPhone, {0.3, 0.3, 0.3}, false, true, false},
        {"a drag presses nothing", kPhone, {0.1}, true, false, false},
        {"desktop: no long press", kDesktop, {0.4, 0.4}, false, false, true},
    };
    for (const Case& c : cases) {
        SlotPointer slot(c.platform);
        slot.PointerDown();
        int tooltips = 0;
        for (double f : c.frames) tooltips += slot.Frame(f);
        EXPECT_EQ(tooltips, c.tooltip ? 1 : 0) << c.name;
        // The release is a press only if no tooltip was shown and the touch was not a drag.
        EXPECT_EQ(slot.PointerUp(c.wasDrag), c.press) << c.name;
    }
}

TEST(HUDPointer, HoverShowsTheTooltipOfAMinimisedSlotUntilThePointerRestsElsewhere) {
    SlotPointer desktop(kDesktop);
    EXPECT_FALSE(desktop.PointerEnter(false)) << "a slot showing its text needs no tooltip";
    EXPECT_TRUE(desktop.PointerEnter(true));
    // HoverOver returns true on the call that ends the hover. Empty space and the slot itself do
    // not end it, so only something else under the pointer takes the tooltip away.
    EXPECT_FALSE(desktop.HoverOver(SlotPointer::Under::Nothing)) << "over empty space it stays";
    EXPECT_FALSE(desktop.HoverOver(SlotPointer::Under::ThisSlot));
    EXPECT_TRUE(desktop.HoverOver(SlotPointer::Under::Elsewhere));
    EXPECT_FALSE(desktop.Hovering());
    SlotPointer phone(kPhone);
    EXPECT_FALSE(phone.PointerEnter(true)) << "no hover on a touch screen";
}

}  // namespace
}  // namespace kt
