/*
 * Checks how raw touches become a capped touch count, and how a pointer resting over a view
 * scrolls it. The touch part sends synthetic touches to the host's window and steps a frame before
 * it reads the counts. The scroll part builds a Flickable and an equally large area from inline
 * QML; its tests set the pointer and the view's properties, call Scroll and read the content
 * position back.
 */
#include "ui/framework/input/cursor_input.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "ui/host/input.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/player_prefs.h"

namespace kt::testing {
namespace {

TEST(CursorInput, TouchesAreCountedUpToTheMaximum) {
    UiTestHost host;
    auto device = std::unique_ptr<QPointingDevice>(QTest::createTouchDevice());
    // Each source caps the same shared count: two fingers give min(2, 1) = 1 and min(2, 3) = 2,
    // and the negative maximum gives 0.
    const CustomTouchInputSource one(host->input(), 1), three(host->input(), 3), none(host->input(), -2);
    EXPECT_EQ(one.playerId(), 0);
    EXPECT_TRUE(one.touchSupported());  // the test's touch screen is attached
    EXPECT_EQ(one.touchCount(), 0);
    // The event is sent when the temporary sequence ends with this statement; the step then lets
    // the host's input take it in.
    QTest::touchEvent(host->window(), device.get()).press(0, QPoint(10, 10)).press(1, QPoint(50, 50));
    host.Step();
    EXPECT_EQ(host->input().TouchCount(), 2);
    EXPECT_EQ(one.touchCount(), 1);
    EXPECT_EQ(three.touchCount(), 2);
    EXPECT_EQ(none.touchCount(), 0);
    QTest::touchEvent(host->window(), device.get()).release(0, QPoint(10, 10)).release(1, QPoint(50, 50));
    host.Step();
    EXPECT_EQ(three.touchCount(), 0);
}

class CursorScrollAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        QQmlComponent component(&host->engine());
        // A 200 × 100 view over 1200 × 600 of content: 1000 and 500 to scroll; the area covers it.
        component.setData(R"(import QtQuick
            Item { width: 400; height: 300
                Flickable { objectName: "view"; x: 100; y: 100; width: 200; height: 100
                            contentWidth: 1200; contentHeight: 600; contentY: 250 }
                Item { objectName: "area"; x: 100; y: 100; width: 200; height: 100 } })",
                          QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << qPrintable(component.errorString());
        // Sets the visual parent only; the item stays owned by root, which lets a test delete it
        // early.
        root->setParentItem(host->window()->contentItem());
        view = root->findChild<QQuickItem*>("view");
        // The pointer is asked for through the lambda, so a test moves it by assigning the member.
        area = std::make_unique<CursorScrollArea>(root->findChild<QQuickItem*>("area"), view,
                                                  [this] { return pointer; }, prefs);
    }

    UiTestHost host;
    LocalStoragePlayerPrefs prefs{nullptr};
    std::unique_ptr<QQuickItem> root;
    QQuickItem* view = nullptr;
    // Declared after the prefs and the root it works with, so it is destroyed before them.
    std::unique_ptr<CursorScrollArea> area;
    QPointF pointer{200, 125};  // half way across, three quarters of the way up
};

TEST_F(CursorScrollAreaTest, QueriesReadTheViewThePointerAndTheSetting) {
    EXPECT_EQ(area->ScrollableWidth(), 1000);
    EXPECT_EQ(area->ScrollableHeight(), 500);
    EXPECT_TRUE(area->IsPointerOver());
    pointer = {99, 125};
    EXPECT_FALSE(area->IsPointerOver());
    EXPECT_TRUE(area->Interactable());  // on unless switched off
    prefs.SetBool(CursorScrollArea::AUTO_SCROLLING_PREF, false);
    EXPECT_FALSE(area->Interactable());
}

TEST_F(CursorScrollAreaTest, ScrollStepsGrowWithTheDistanceFromTheStartEdge) {
    const struct {
        const char* name;
        bool invert;
        double sensitivity;
        int direction;  // the Flickable's
        // contentY grows downwards while the plain scroll measures the pointer from the bottom:
        // 250 - 0.15 × 500 = 175. Inverted, the pointer is a quarter down from the top: 250 + 0.05
        // × 500 = 275. In the last case the steps would lead to 1900 and -950 and are held at 1000
        // and 0.
        QPointF start, pointer;
        double contentX, contentY;
    } cases[] = {
        // x: 0.5 × 100 / 1000 = 0.05 of 1000; y: 0.75 × 100 / 500 = 0.15 up from the middle.
        {"plain", false, 100, 0, {0, 250}, {200, 125}, 50, 175},
        // From the right and the top edge: back by 0.05 on both.
        {"inverted", true, 100, 0, {500, 250}, {200, 125}, 450, 275},
        {"no sensitivity", false, 0, 0, {500, 250}, {200, 125}, 500, 250},
        {"horizontal only", false, 100, 1, {0, 250}, {200, 125}, 50, 250},
        {"vertical only", false, 100, 2, {0, 250}, {200, 125}, 0, 175},
        {"held at the ends", false, 1000, 0, {900, 50}, {300, 100}, 1000, 0},
    };
    for (const auto& c : cases) {
        area->invertScroll = c.invert;
        area->scrollSensitivity = c.sensitivity;
        view->setProperty("flickableDirection", c.direction == 0 ? 0 : c.direction);
        view->setProperty("contentX", c.start.x());
        view->setProperty("contentY", c.start.y());
        pointer = c.pointer;
        area->Scroll();
        EXPECT_NEAR(view->property("contentX").toDouble(), c.contentX, 1e-6) << c.name;
        EXPECT_NEAR(view->property("contentY").toDouble(), c.contentY, 1e-6) << c.name;
    }
}

TEST_F(CursorScrollAreaTest, NothingToScrollOrNoViewLeavesEverythingAlone) {
    view->setProperty("contentWidth", 200);  // fits: nothing to divide by
    view->setProperty("contentX", 0);
    area->scrollSensitivity = 100;
    area->Scroll();
    EXPECT_EQ(view->property("contentX").toDouble(), 0);
    // After this the fixture's view pointer may not be used; only the area is asked from here on,
    // and it is expected to notice that its items are gone.
    root.reset();  // the view and the area are gone
    area->Scroll();
    EXPECT_EQ(area->ScrollableWidth(), 0);
    EXPECT_FALSE(area->IsPointerOver());
}

}  // namespace
}  // namespace kt::testing
