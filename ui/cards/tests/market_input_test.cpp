// The pointer area over a card: Qt's presses, moves and releases, sent with QTest through a
// window, as the card's pointer-down, click and drag events; and a real market card dragged
// through it onto the field.

#include "ui/cards/views/rules_model.h"  // first: see there
#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "ui/cards/market/market_input.h"
#include "ui/cards/tests/cards_fixture.h"
#include "foundation/testing/patience.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {
namespace {

struct Recorder : QObject, IMarketPointerTarget {
    std::vector<std::string> log;
    // The area's cards are laid out in the window: they hear one point in both spaces.
    void Add(const char* what, const MarketPointerEvent& e) {
        EXPECT_EQ(e.localPos, e.windowPos) << what;
        log.push_back(std::string(what) + " " + std::to_string(qRound(e.windowPos.x())) + "," +
                      std::to_string(qRound(e.windowPos.y())));
    }
    void OnPointerDown(const MarketPointerEvent& e) override { Add("down", e); }
    void OnPointerClick(const MarketPointerEvent& e) override { Add("click", e); }
    void OnBeginDrag(const MarketPointerEvent& e) override { Add("begin", e); }
    void OnDrag(const MarketPointerEvent& e) override { Add("drag", e); }
    void OnEndDrag(const MarketPointerEvent& e) override { Add("end", e); }
};

// The application comes before the card services (their art pool makes pictures).
struct WithApplication {
    WithApplication() { testing::EnsureApplication(); }
};

class MarketInputTest : public WithApplication, public CardViewsTest {
protected:
    MarketInputTest() {
        window.resize(400, 400);
        area = new MarketPointerArea(window.contentItem());
        area->setPosition({100, 100});
        area->setSize({100, 150});
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, int(kt::test::kPatience.count())));
    }
    void Press(QPoint at) { QTest::mousePress(&window, Qt::LeftButton, {}, at); }
    void Move(QPoint at) { QTest::mouseMove(&window, at); }
    void Release(QPoint at) { QTest::mouseRelease(&window, Qt::LeftButton, {}, at); }

    QQuickWindow window;
    MarketPointerArea* area;
};

TEST_F(MarketInputTest, PressesMovesAndReleasesBecomeTheCardsGestures) {
    struct Case {
        const char* what;
        std::vector<QPoint> moves;  // after a press at (150, 200)
        QPoint release;  // a release elsewhere moves the pointer there first
        std::vector<std::string> log;
    } cases[] = {
        {"a tap", {}, {150, 200}, {"down 150,200", "click 150,200"}},
        {"moved 10 px: still a press", {{150, 190}}, {150, 190}, {"down 150,200", "click 150,190"}},
        {"moved 11 px: a drag, dropped outside",
         {{150, 189}, {150, 60}},
         {150, 40},
         {"down 150,200", "begin 150,189", "drag 150,189", "drag 150,60", "drag 150,40", "end 150,40"}},
        {"dragged and dropped back over the card: click first, then the drop",
         {{150, 150}},
         {150, 160},
         {"down 150,200", "begin 150,150", "drag 150,150", "drag 150,160", "click 150,160", "end 150,160"}},
    };
    Recorder card;
    area->setCard(&card);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        card.log.clear();
        Press({150, 200});
        for (QPoint m : c.moves) Move(m);
        Release(c.release);
        EXPECT_EQ(card.log, c.log);
        EXPECT_FALSE(area->dragging());
    }
}

TEST_F(MarketInputTest, AGestureTakenAwayStillDropsTheCard) {
    Recorder card;
    area->setCard(&card);
    Press({150, 200});
    Move({150, 120});
    ASSERT_TRUE(area->dragging());
    area->ungrabMouse();  // another item took the pointer
    EXPECT_EQ(card.log.back(), "end 150,120");
    EXPECT_FALSE(area->dragging());

    card.log.clear();
    Press({150, 200});
    Move({150, 120});
    Recorder other;
    area->setCard(&other);  // the pool rebinds the area mid-drag
    EXPECT_EQ(card.log.back(), "end 150,120");
    Release({150, 100});
    EXPECT_TRUE(other.log.empty());

    area->setCard(&card);
    card.log.clear();
    Press({150, 200});
    Move({150, 120});
    delete area;  // the card's item goes away mid-drag
    EXPECT_EQ(card.log.back(), "end 150,120");
}

TEST_F(MarketInputTest, AnObjectThatTakesNoGesturesIsRefused) {
    QObject plain;
    area->setCard(&plain);
    EXPECT_EQ(area->card(), nullptr);
    Press({150, 200});  // nobody to hear it, nothing breaks
    Release({150, 200});
}

TEST_F(MarketInputTest, AMarketCardDraggedThroughTheAreaIsBoughtOnTheField) {
    auto gs = NewState();
    auto design = Design("Orchard", Mana(1), 1, 2);
    const AdvancementRef adv(gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design, eSlot::Upper));
    MarketSlots marketSlots;
    const QRectF field(0, 0, 400, 80);
    std::vector<std::string> log;
    marketSlots.DelegateAdvancementDragEnd.Add([&](AdvancementCardUI* c, MarketPointerEvent e) {
        log.push_back(field.contains(e.windowPos) ? "OnPurchased" : "OnCancelPurchase");
        if (!field.contains(e.windowPos)) c->OnCancelPurchase();
    });
    CommonsAdvancementCard card(services, marketSlots, nullptr);
    card.Root()->ParentOrigin = {150, 175};  // the area's centre
    card.Init(adv, *gs, gs->Players[0]);
    card.SetAffordable(true, false, true, 1, 1, false);
    area->setCard(&card);

    Press({150, 200});
    Move({150, 150});
    EXPECT_TRUE(card.Dragging());
    Move({160, 60});
    EXPECT_EQ(card.Root()->WorldPosition(), QPointF(160, 60));  // the lifted card follows
    Release({160, 60});
    EXPECT_EQ(log, std::vector<std::string>{"OnPurchased"});
    EXPECT_FALSE(card.Dragging());
}

}  // namespace
}  // namespace kt::test
