// The undo layer on a hand-stepped clock: where a returned card's copy sets off for each view
// of its seat (and when the caller has no widget for it), how long it flies, and the market
// card hidden until the copy has arrived.

#include <gtest/gtest.h>

#include "ui/board/anim/tests/anim_fixture.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/undo_card_purchase_anim_root.h"

namespace kt::test {
namespace {

class UndoAnimTest : public AnimTest {
protected:
    UndoAnimTest() {
        layer.setSize({1920, 1080});
        // The layer is given the address of `anim`. That member belongs to the base class, so it
        // is destroyed after `layer`.
        layer.Setup(anim);
    }
    KTUndoCardPurchaseAnimRoot layer;
};

TEST_F(UndoAnimTest, AReturnedAdvancementSetsOffFromWhatStandsForItsCard) {
    struct Case {
        const char* name;
        int section;
        bool widget;
        bool fastMode;
        QPointF start;
        // The copy starts at scale 0 and grows out of a button, instead of starting at the size of
        // a card.
        bool fromNothing;
        double seconds;
    };
    const Case cases[] = {
        {"the field on screen: over the field card", 0, true, false, QPointF(300, 700), false, 0.5},
        {"fast mode: twice as fast", 0, true, true, QPointF(300, 700), false, 0.25},
        {"the Tarn section on screen: out of the field button", 1, true, false, QPointF(1800, 300), true, 0.5},
        {"another seat on screen: out of the seat's switch button", -1, true, false, QPointF(600, 60), true, 0.5},
        {"no field widget for the card: out of the switch button", 0, false, false, QPointF(600, 60), true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fast.inEffect = c.fastMode;
        View(c.section);
        const AdvancementRef adv = NewAdvancement();
        market->Init(adv, *gs, P(0));
        // A null source plays the caller that has no widget for the card, even though the field is
        // on screen.
        DeckCardUI* source = c.widget ? HUD(0).GetFieldCard(P(0).Field[0]) : nullptr;
        QPointF start(-1, -1), startScale;
        bool marketHidden = true;
        int frames = 0;
        const double took = RunTimed(layer.AnimateReturnAdvancementRoutine(0, *gs, market.get(), source, board), 5,
                                     [&](double) {
                                         // Only the first frame is recorded, as close to the start
                                         // as a callback can look.
                                         if (frames++ == 0) {
                                             start = layer.InUse().front()->Root()->WorldPosition();
                                             startScale = layer.InUse().front()->Root()->scale();
                                         }
                                         // The last callback comes after the routine has ended and
                                         // shown the market card again. The copy is back in the
                                         // pool by then, so that frame is left out of the check.
                                         if (!layer.InUse().empty())
                                             marketHidden &= !market->Root()->active() && market->IsBeingAnimated;
                                     });
        EXPECT_NEAR(took, c.seconds, kAnimFrame + 1e-6);
        // One frame into the flight it is still near where it set off (the other starts lie far away).
        EXPECT_LT(Dist(start, c.start), 80);
        if (c.fromNothing) {
            // One frame of a flight of 25 or 50 frames has passed, so the scale is just above its
            // start at 0.
            EXPECT_LT(startScale.x(), 0.1);
        }
        EXPECT_TRUE(marketHidden) << "hidden until the copy has arrived";
        EXPECT_TRUE(market->Root()->active());
        EXPECT_FALSE(market->IsBeingAnimated);
        EXPECT_TRUE(layer.InUse().empty());
        // A returned copy stays where it landed, so its place can still be compared. The table has
        // no entry for `market`; the landing is measured against the card's own root.
        auto* copy = static_cast<AnimCopy*>(layer.copies().front());
        EXPECT_LT(Dist(copy->Root()->WorldPosition(), market->Root()->WorldPosition()), 0.5);
    }
}

TEST_F(UndoAnimTest, AReturnedTarnCardFliesIntoItsSlotAndItsHUDWidgetStaysHidden) {
    const TarnCardRef tarn = P(1).TarnCards.empty() ? P(2).TarnCards.front() : P(1).TarnCards.front();
    P(0).TarnCards.push_back(tarn);
    HUD(0).AddNewTarnCard(tarn);
    // Gives the new widget a place in the table, without which the flight could not start over it.
    PlaceSeat(0);
    View(1);
    TarnCardUI marketTarn(services, nullptr);
    marketTarn.Init(tarn, *gs, 0);
    auto* hudWidget = qobject_cast<PlayerTarnCard*>(HUD(0).GetTarnCard(tarn));
    ASSERT_NE(hudWidget, nullptr);
    // The market's Tarn card is made by this test, so its place must be entered by hand.
    board.places[&marketTarn] = {QPointF(1400, 980), QSizeF(110, 160)};
    for (bool fastMode : {false, true}) {
        fast.inEffect = fastMode;
        // The first round leaves the widget hidden. Without this reset the second round's opacity
        // check would pass even if the routine hid nothing.
        hudWidget->setCardOpacity(1);
        const double took = RunTimed(layer.AnimateReturnTarnRoutine(0, *gs, &marketTarn, hudWidget, board));
        EXPECT_NEAR(took, fastMode ? 0.25 : 0.5, kAnimFrame + 1e-6);
        EXPECT_LT(hudWidget->cardOpacity(), 0.01) << "the caller removes it next";
        EXPECT_TRUE(layer.InUse().empty());
    }
}

}  // namespace
}  // namespace kt::test
