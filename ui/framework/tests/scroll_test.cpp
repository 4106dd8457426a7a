#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/framework/input/scroll.h"

namespace kt::testing {
namespace {

TEST(ScrollMathTest, SticksScrollWholeStepsPastTheDeadZone) {
    struct Case {
        double stick;
        double position;  // horizontal normalised position
        double step;
    };
    const Case cases[] = {
        {0.4, 0.5, 0}, {-0.7, 0.5, -1}, {1.3, 0.5, 2}, {0.5, 0.5, 1},
        {0.9, 0.0, 0},   // pushed right at 0: nothing to scroll that way
        {-0.9, 1.0, 0},  // and left at 1
        {-0.9, 0.0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        EXPECT_EQ(ScrollMath::StickScrollDelta({c.stick, 0}, {c.position, 0.5}, true, true).x(), c.step);
        // The same value on the vertical axis of a view that only scrolls sideways: nothing.
        EXPECT_EQ(ScrollMath::StickScrollDelta({0, c.stick}, {0.5, 0.5}, true, false).y(), 0);
    }
    EXPECT_EQ(ScrollMath::StickScrollDelta({0, 0.9}, {0.5, 1.0}, false, true).y(), 0);  // at the top
    EXPECT_EQ(ScrollMath::StickScrollDelta({0, 0.9}, {0.5, 0.2}, false, true).y(), 1);
    // Inertia: 24 units per second stops, 26 goes on, rest is rest.
    EXPECT_TRUE(ScrollMath::ShouldStopInertia({24, 0}));
    EXPECT_TRUE(ScrollMath::ShouldStopInertia({0, -25}));
    EXPECT_FALSE(ScrollMath::ShouldStopInertia({26, 0}));
    EXPECT_FALSE(ScrollMath::ShouldStopInertia({0, 0}));
}

// A Flickable 400×300 over five pages side by side (or stacked).
class ScrollTest : public ::testing::Test {
protected:
    void Make(bool vertical) {
        QQmlComponent component(&host->engine());
        component.setData(vertical ? "import QtQuick\nFlickable { width: 400; height: 300; contentWidth: 400; contentHeight: 1500 }"
                                   : "import QtQuick\nFlickable { width: 400; height: 300; contentWidth: 2000; contentHeight: 300 }",
                          QUrl());
        flick.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(flick) << component.errorString().toStdString();
        flick->setParentItem(host->container());
        pages = std::make_unique<QQuickItem>();
        for (int i = 0; i < 5; ++i) new QQuickItem(pages.get());
        for (QQuickItem* p : pages->findChildren<QQuickItem*>()) p->setParentItem(pages.get());
        snap = std::make_unique<ScrollSnap>(host.host(), flick.get(), pages.get(),
                                            vertical ? ScrollSnap::SnapDirection::Vertical
                                                     : ScrollSnap::SnapDirection::Horizontal);
    }
    void SetProgress(double p, bool vertical = false) {
        flick->setProperty(vertical ? "contentY" : "contentX", p * (vertical ? 1200 : 1600));
    }
    double ProgressX() const { return flick->property("contentX").toDouble() / 1600; }
    void SettleTweens() { host.Steps(20); }

    UiTestHost host;
    std::unique_ptr<QQuickItem> flick, pages;
    std::unique_ptr<ScrollSnap> snap;
};

TEST_F(ScrollTest, ADragEndSnapsToTheNearestPageHalvesToEven) {
    Make(false);
    struct Case {
        double endAt;
        int page;
    };
    // Five pages, a step of 0.25: 2.5 rounds to 2, 3.5 to 4.
    for (const Case c : {Case{0.625, 2}, Case{0.875, 4}, Case{0.3, 1}, Case{0.1, 0}}) {
        SCOPED_TRACE(c.endAt);
        snap->OnBeginDrag({200, 100});
        SetProgress(c.endAt);
        snap->OnEndDrag({200.1, 100});  // no flick
        EXPECT_EQ(snap->ViewedIdx(), c.page);
        SettleTweens();
        EXPECT_NEAR(ProgressX(), 0.25 * c.page, 1e-9);
    }
    EXPECT_EQ(ScrollSnap::PageOf(0.5, 1), 0);
    // A flick to the left on the last page stays there, at the end.
    snap->ViewChild(4);
    SettleTweens();
    snap->OnBeginDrag({300, 100});
    snap->OnEndDrag({100, 100});
    EXPECT_EQ(snap->ViewedIdx(), 4);
    SettleTweens();
    EXPECT_NEAR(ProgressX(), 1.0, 1e-9);
    // A flick to the right turns back a page.
    snap->OnBeginDrag({100, 100});
    snap->OnEndDrag({300, 100});
    EXPECT_EQ(snap->ViewedIdx(), 3);
    // No pages: -1.
    for (QQuickItem* p : pages->childItems()) p->setVisible(false);
    snap->SetViewedIdx(0);
    EXPECT_EQ(snap->ViewedIdx(), -1);
}

TEST_F(ScrollTest, IdlePagingTurnsOnAndWrapsFromTheLastPage) {
    Make(false);
    snap->idleScroll = true;
    snap->ViewChild(4);
    SettleTweens();
    host.Steps(7 * 60 - 20 + 2);
    EXPECT_EQ(snap->ViewedIdx(), 0);
    // A control on a page holding the selection pauses it.
    snap->ButtonSelected();
    host.Steps(8 * 60);
    EXPECT_EQ(snap->ViewedIdx(), 0);
    snap->ButtonDeselected();
    host.Steps(7 * 60 + 2);
    EXPECT_EQ(snap->ViewedIdx(), 1);
}

TEST_F(ScrollTest, AVerticalCarouselReadsFlicksAndMovesOnItsOwnAxis) {
    Make(true);
    snap->OnBeginDrag({100, 250});
    SetProgress(0.3, true);
    snap->OnEndDrag({400, 50});  // far sideways, and up by 200: a flick to the next page
    EXPECT_EQ(snap->ViewedIdx(), 1);
    SettleTweens();
    EXPECT_NEAR(flick->property("contentY").toDouble(), 0.25 * 1200, 1e-9);
    EXPECT_EQ(flick->property("contentX").toDouble(), 0);
}

TEST_F(ScrollTest, ATargetIsBroughtIntoViewWithinTheEnds) {
    Make(false);
    AxisSensitiveScroll scroll(host.host(), flick.get());
    scroll.cardPadding = 5;
    const double x0 = flick->mapToScene({0, 0}).x();
    // 10 beyond the right edge, padding 5: 15 of the 1600 range.
    scroll.SnapTargetToViewportExtent(QRectF(x0 + 310, 0, 100, 50), 1);
    EXPECT_NEAR(ProgressX(), 15.0 / 1600, 1e-9);
    const double before = ProgressX();
    scroll.SnapTargetToViewportExtent(QRectF(x0 + 295.0005, 0, 100, 50), 1);
    EXPECT_EQ(ProgressX(), before);
    // Vertically: a content exactly as tall as its view does not move; a far target is clamped.
    Make(true);
    AxisSensitiveScroll column(host.host(), flick.get());
    column.horizontal = false;
    column.vertical = true;
    column.SnapTargetToViewportExtent(QRectF(0, 5000, 10, 10), 1);
    EXPECT_EQ(flick->property("contentY").toDouble(), 1200);

    // A smooth scroll retargeted while it runs keeps one routine and restarts its timer.
    SetProgress(0, true);
    QQuickItem* content = flick->property("contentItem").value<QQuickItem*>();
    QQuickItem first(content), second(content);
    first.setParentItem(content);
    second.setParentItem(content);
    first.setPosition({0, 500});
    second.setPosition({0, 800});
    first.setSize({10, 10});
    second.setSize({10, 10});
    column.SmoothScrollToViewportExtent(&first, 0.35);
    host.Steps(6);
    EXPECT_TRUE(column.IsScrolling());
    EXPECT_LT(column.TimerLeft(), 0.3);
    column.SmoothScrollToViewportExtent(&second, 0.35);
    EXPECT_DOUBLE_EQ(column.TimerLeft(), 0.35);
    host.Steps(30);
    EXPECT_FALSE(column.IsScrolling());
    // The second target's lower edge meets the view's.
    EXPECT_NEAR(flick->property("contentY").toDouble(), 810 - 300, 1.0);
}

TEST_F(ScrollTest, ASelectedItemScrollsItselfIntoView) {
    Make(false);
    AxisSensitiveScroll scroll(host.host(), flick.get());
    QQuickItem* content = flick->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(content);
    QQuickItem card(content);
    card.setParentItem(content);
    card.setPosition({1200, 0});
    card.setSize({200, 300});
    ScrollViewFocusItem focus(&card, &scroll, nullptr);
    int focused = 0;
    QObject::connect(&focus, &ScrollViewFocusItem::focused, [&] { ++focused; });
    focus.OnSelected();
    EXPECT_EQ(focused, 1);
    EXPECT_TRUE(scroll.IsScrolling());
    host.Steps(30);
    EXPECT_FALSE(scroll.IsScrolling());
    // The card's right edge now meets the view's right edge.
    EXPECT_NEAR(flick->property("contentX").toDouble(), 1000, 1.0);
}

TEST_F(ScrollTest, AnIdleViewDriftsToAnEndAndBackUntilTouched) {
    Make(false);
    IdleScroll idle(host.host(), flick.get(), true, false);
    idle.StartScroll();
    host.Steps(95);  // the 1.5 s wait
    EXPECT_TRUE(idle.Drifting());
    EXPECT_EQ(idle.CurrentTarget().x(), 1);
    // From 0 to 1 at 0.05 per second: 20 s.
    host.Steps(20 * 60);
    EXPECT_NEAR(ProgressX(), 1.0, 0.01);
    host.Steps(30);
    EXPECT_EQ(idle.CurrentTarget().x(), 0);  // and back
    EXPECT_LT(ProgressX(), 1.0);
    // A drag pauses it; its end waits again before drifting on.
    idle.OnBeginDrag();
    const double at = ProgressX();
    host.Steps(60);
    EXPECT_EQ(ProgressX(), at);
    idle.OnEndDrag();
    host.Steps(30);
    EXPECT_EQ(ProgressX(), at);
    host.Steps(90);
    EXPECT_LT(ProgressX(), at);
    idle.setIdleScrollEnabled(false);
    EXPECT_FALSE(idle.Drifting());
}

}  // namespace
}  // namespace kt::testing
