#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "ui/host/screen.h"
#include "ui/host/testing/ui_test_harness.h"
#include "notched_screen.h"
#include "ui/framework/layout/safe_area.h"

namespace kt::testing {
namespace {

TEST(SafeAreaTest, InsetsAndPaddingAtEachOrientation) {
    struct Case {
        const char* name;
        QSize screen;
        QRectF safe;  // window coordinates
        SafeAreaInsets insets;
        double canvasScale;
        Padding padded;  // moveUp, moveDown, moveLeft, moveRight; denominator 2
    };
    // Extra minimum padding per side: left 1, right 2, top 3, bottom 4.
    const Padding extra{1, 2, 3, 4};
    const Case cases[] = {
        {"landscape", {2436, 1125}, {132, 0, 2172, 1062}, {0, 63, 132, 132}, 1, {67, 68, 3, 35}},
        {"portrait", {1125, 2436}, {0, 132, 1125, 2241}, {132, 63, 0, 0}, 1, {1, 2, 69, 35}},
        {"landscape on a canvas at half the pixels", {2436, 1125}, {132, 0, 2172, 1062}, {0, 63, 132, 132}, 2,
         {34, 35, 3, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SafeAreaInsets px = InsetsOf(c.screen, c.safe);
        EXPECT_EQ(px, c.insets);
        const Padding p = PadForSafeArea({}, {true, true, true, true}, ToCanvas(px, c.canvasScale), 2, extra);
        EXPECT_EQ(p, c.padded);
    }
    // A fully safe screen changes nothing, not even by the extra minimum.
    const SafeAreaInsets none = InsetsOf({1920, 1080}, {0, 0, 1920, 1080});
    EXPECT_FALSE(none.Any());
    EXPECT_EQ(PadForSafeArea({5, 5, 5, 5}, {true, true, true, true}, none, 1, extra), (Padding{5, 5, 5, 5}));
    EXPECT_EQ(AnchorForSafeArea({10, 10, 100, 100}, {true, true, true, true}, none), QRectF(10, 10, 100, 100));
    // Denominators: 0 adds no inset, -1 takes it away.
    const SafeAreaInsets land = InsetsOf({2436, 1125}, {132, 0, 2172, 1062});
    EXPECT_EQ(PadForSafeArea({}, {false, false, false, true}, land, 0, {}).left, 0);
    EXPECT_EQ(PadForSafeArea({}, {false, false, false, true}, land, -1, {}).left, -132);
    // The anchor shrinks between both insets of an axis, or moves clear of one.
    EXPECT_EQ(AnchorForSafeArea({0, 0, 2436, 1125}, {true, true, true, true}, land), QRectF(132, 0, 2172, 1062));
    EXPECT_EQ(AnchorForSafeArea({0, 100, 50, 50}, {true, false, false, false}, land), QRectF(0, 37, 50, 50));
    // Letterbox: the width cut equally, the height from the bottom.
    const QRectF v = LetterboxViewport({2436, 1125}, {132, 0, 2172, 1062});
    EXPECT_NEAR(v.x(), 0.054, 1e-3);
    EXPECT_NEAR(v.width(), 0.892, 1e-3);
    EXPECT_EQ(v.y(), 0);
    EXPECT_NEAR(v.height(), 1 - 63.0 / 1125, 1e-9);
    // A 4:3 screen under a 3321 × 2160 background: full height, 3321 wide.
    EXPECT_TRUE(FitBackground({1024, 768}, {3321, 2160}).fullHeight);
    EXPECT_FALSE(FitBackground({2436, 1125}, {3321, 2160}).fullHeight);
}

TEST(SafeAreaTest, APadderFollowsARotationWithoutAddingTwice) {
    EnsureApplication();
    UiTestHost host;
    FakeScreen* fake = UseNotchedLandscape(host);
    QQmlComponent component(&host->engine());
    component.setData("import QtQuick\nRow { leftPadding: 10; topPadding: 10 }", QUrl());
    std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(row);
    SafeAreaFitter padder(SafeAreaFitter::Kind::Padder, row.get(), host->screen(), host->frames());
    padder.sides = {false, true, true, true};
    host.Steps(3);
    EXPECT_EQ(row->property("leftPadding").toInt(), 142);
    EXPECT_EQ(row->property("rightPadding").toInt(), 132);
    EXPECT_EQ(row->property("topPadding").toInt(), 10);
    EXPECT_EQ(padder.Fits(), 1);
    // Turned to portrait: the notch is at the top now.
    fake->size = {1125, 2436};
    fake->safeArea = {0, 132, 1125, 2241};
    host.Step();
    EXPECT_EQ(row->property("leftPadding").toInt(), 10);
    EXPECT_EQ(row->property("rightPadding").toInt(), 0);
    EXPECT_EQ(row->property("topPadding").toInt(), 142);
    EXPECT_EQ(padder.Fits(), 2);
}

}  // namespace
}  // namespace kt::testing
