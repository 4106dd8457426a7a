// The card animation layer on a hand-stepped clock: how long each purchase, Tarn purchase, move
// and gain takes for each kind of seat and view, where its copies go, which real widgets hide
// while a copy stands in for them, and flights that run at the same time.

#include <gtest/gtest.h>

#include "ui/board/anim/tests/anim_fixture.h"  // first: the rules' headers before Qt's
#include "ui/board/anim/purchase_card_anim_root.h"
#include "ui/cards/market/purchase_anim_cards.h"

#include <algorithm>

namespace kt::test {
namespace {

class PurchaseAnimTest : public AnimTest {
protected:
    PurchaseAnimTest() {
        // Half of this size is kCentre (960, 540), the middle that the crafting tests measure
        // against.
        layer.setSize({1920, 1080});
        layer.Setup(anim);
    }
    // The copy of `kind` the layer made last (copies stay where they landed when returned).
    AnimCopy* Copy(const QString& kind, int nth = 0) {
        // `nth--` runs only after the kind has matched, so `nth` skips that many copies of the
        // same kind, in the order of layer.copies(). Copies already back in the pool count too.
        for (QObject* o : layer.copies()) {
            auto* c = static_cast<AnimCopy*>(o);
            if (c->kind() == kind && nth-- == 0) return c;
        }
        return nullptr;
    }
    // Counts only the copies a flight holds right now, while Copy also sees the returned ones.
    int InUse(const QString& kind) {
        const auto used = layer.InUse();
        return static_cast<int>(std::count_if(used.begin(), used.end(), [&](AnimCopy* c) { return c->kind() == kind; }));
    }
    // The last two arguments are the flight times the cases build on: 0.7 s into a hidden seat's
    // switch button, 0.2 s onto the field card or into the field button. A computer's flight takes
    // 1.4 times as long.
    Routine Purchase(AdvancementRef adv, bool local, int seat = 0, int targetIdx = 0) {
        const CardRef target = P(seat).Field[static_cast<std::size_t>(targetIdx)];
        return layer.AnimatePurchaseAdvancementRoutine(seat, adv, *gs, target, market.get(), board, local, 0.7, 0.2);
    }
    KTPurchaseCardAnimRoot layer;
};

TEST_F(PurchaseAnimTest, APurchaseTakesItsTimeAndEndsWhereTheBuyersCardIsShown) {
    struct Case {
        const char* name;
        bool local, fastMode;
        int section;  // 0 field on screen, 1 Tarn section on screen, -1 another seat's HUD on screen
        double seconds;
        QString flier;
        QPointF end;
        double endWidth;  // the flier as drawn at the end
    };
    // These repeat the table of the fixture: PlaceSeat puts field card 0 at 300 + 160 * 0, and the
    // constructor puts seat 0's button at 600 + 250 * 0.
    const QPointF field0(300, 700), button0(600, 60), fieldButton(1800, 300);
    // A card flown into a switch button ends at scale 0.1, so a copy 220 wide is drawn 22 wide
    // there; on a field card it must end at the card's own 110.
    const double fieldWidth = 110, inButton = 0.1 * 220;
    // A computer's sum is 0.4 meeting + 0.35 pause + 0.4 slide + 0.45 settling = 1.6 s of
    // crafting, then 0.2 * 1.4 = 0.28 s to the card (1.88 s in all) or 0.7 * 1.4 = 0.98 s to the
    // button (2.58 s). Fast mode replaces the crafting with 0.5 s in the middle and halves 0.28 to
    // 0.14.
    const Case cases[] = {
        {"a local human, onto the field card", true, false, 0, 0.2, "advancement", field0, fieldWidth},
        {"a computer: crafted in the middle, then 0.2 x 1.4", false, false, 0, 0.4 + 0.35 + 0.4 + 0.45 + 0.28, "deck",
         field0, fieldWidth},
        {"a computer in fast mode: shown in the middle, then the flight twice as fast", false, true, 0, 0.5 + 0.14,
         "advancement", field0, fieldWidth},
        {"a local human whose HUD is hidden: into the switch button", true, false, -1, 0.7, "advancement", button0, inButton},
        {"a computer whose HUD is hidden: crafted, then into the button", false, false, -1, 1.6 + 0.98, "deck", button0,
         inButton},
        {"a local human showing the Tarn section: into the field button", true, false, 1, 0.2, "advancement",
         fieldButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so speed and view are set anew each time rather than left
        // over from the case before.
        fast.inEffect = c.fastMode;
        View(c.section);
        const AdvancementRef adv = NewAdvancement();
        market->Init(adv, *gs, P(0));
        DeckCardUI* target = HUD(0).GetFieldCard(P(0).Field[0]);
        bool targetHidden = false, marketHidden = false;
        // Hiding is a passing state that is over when the routine ends, so it is gathered with |=
        // after each frame and judged afterwards.
        const double took = RunTimed(Purchase(adv, c.local), 10, [&](double) {
            marketHidden |= !market->Root()->active();
            targetHidden |= static_cast<PlayerDeckCard*>(target)->cardOpacity() < 0.5;
        });
        // The clock moves in steps of 0.01 s, so an end between two steps is noticed up to one
        // frame late.
        EXPECT_NEAR(took, c.seconds, kAnimFrame + 1e-6);
        AnimCopy* flier = Copy(c.flier);
        ASSERT_NE(flier, nullptr);
        EXPECT_LT(Dist(flier->Root()->WorldPosition(), c.end), 0.5);
        // A copy with an empty base size is measured by the layer's card size. Base width times
        // scale gives the drawn width, which lets copies with different base sizes share one
        // expectation.
        const double base = flier->BaseSize().isEmpty() ? layer.cardSize().width() : flier->BaseSize().width();
        EXPECT_NEAR(base * flier->Root()->scale().x(), c.endWidth, 0.01);
        EXPECT_TRUE(layer.InUse().empty()) << "every copy goes back to its pool";
        EXPECT_TRUE(marketHidden) << "the market card hides while its copy flies";
        // The field card is hidden only while a copy of it stands in for it (the crafting).
        EXPECT_EQ(targetHidden, c.flier == "deck");
        EXPECT_GT(static_cast<PlayerDeckCard*>(target)->cardOpacity(), 0.99);
    }
}

TEST_F(PurchaseAnimTest, AComputersCraftingMeetsInTheMiddlePausesAndSlidesTogether) {
    const AdvancementRef adv = NewAdvancement();
    market->Init(adv, *gs, P(0));
    // Frame times are sums of doubles and make poor keys; rounding to hundredths turns the frame
    // at about 0.41 s into key 41.
    std::map<int, std::pair<QPointF, QPointF>> at;  // hundredths of a second: (Advancement, field card)
    std::map<int, bool> advancementShown;
    RunTimed(Purchase(adv, false), 10, [&](double t) {
        AnimCopy* a = Copy("advancement");
        AnimCopy* d = Copy("deck");
        // Frames without both copies leave no sample. Reading such a key later would insert (0,
        // 0), which fails the checks against the middle's height.
        if (!a || !d) return;
        const int k = static_cast<int>(std::lround(t * 100));
        at[k] = {a->Root()->WorldPosition(), d->Root()->WorldPosition()};
        advancementShown[k] = a->shown();
    });
    // Met beside each other at 0.4 s and held there through the 0.35 s pause.
    for (int k : {41, 74}) {
        // Sample 41 lies one frame after the meeting at 0.4 s and 74 one frame before the pause
        // ends at 0.75 s. The margin of 10 on each side shows the two cards apart, not yet
        // stacked.
        EXPECT_LT(at[k].first.x(), kCentre.x() - 10) << k;
        EXPECT_GT(at[k].second.x(), kCentre.x() + 10) << k;
        EXPECT_NEAR(at[k].first.y(), kCentre.y(), 0.5);
        EXPECT_NEAR(at[k].second.y(), kCentre.y(), 0.5);
    }
    // Equal positions at both ends of the pause show that the card is held still, not creeping
    // slowly.
    EXPECT_NEAR(at[41].second.x(), at[74].second.x(), 1e-6);
    // Slid together by 1.15 s; the Advancement has gone into the field card and stays hidden
    // through the 0.45 s settle.
    EXPECT_NEAR(at[116].first.x(), kCentre.x(), 0.5);
    EXPECT_NEAR(at[116].second.x(), kCentre.x(), 0.5);
    // At 1.00 s the slide from 0.75 to 1.15 s is still going on, so the Advancement must be in
    // view; at 1.16 s it is over.
    EXPECT_TRUE(advancementShown[100]);
    EXPECT_FALSE(advancementShown[116]);
    // One frame before the settling ends at 1.15 + 0.45 = 1.6 s the card must not have set off
    // yet.
    EXPECT_NEAR(at[159].second.x(), kCentre.x(), 0.5);
    // Then the field-card copy is on its way home.
    EXPECT_GT(Dist(at[170].second, kCentre), 5);
}

TEST_F(PurchaseAnimTest, InFastModeAComputersCardIsShownInTheMiddleAndFliesAlone) {
    fast.inEffect = true;
    const AdvancementRef adv = NewAdvancement();
    market->Init(adv, *gs, P(0));
    // Read before the purchase starts, as the size that the enlargement by 1.3 is measured from.
    const QPointF startScale = market->Root()->WorldScale();
    int deckCopies = 0;
    QPointF atHalf, scaleAtHalf;
    RunTimed(Purchase(adv, false), 10, [&](double t) {
        // The highest count over the whole run is kept, because at the end every copy is back and
        // the count would be 0 in any case.
        deckCopies = std::max(deckCopies, InUse("deck"));
        // The fiftieth frame falls on 0.5 s, where the showing ends and the flight begins. If no
        // frame matched, `atHalf` would stay (0, 0) and the distance check would fail.
        if (std::abs(t - 0.5) < 1e-6) {
            atHalf = Copy("advancement")->Root()->WorldPosition();
            scaleAtHalf = Copy("advancement")->Root()->scale();
        }
    });
    EXPECT_EQ(deckCopies, 0);
    EXPECT_LT(Dist(atHalf, kCentre), 0.5);
    EXPECT_NEAR(scaleAtHalf.x(), startScale.x() * 1.3, 1e-3);
}

TEST_F(PurchaseAnimTest, IntoAHiddenSeatsButtonTheCardShrinksOnlyOverTheLastThirtyPercent) {
    View(-1);
    const AdvancementRef adv = NewAdvancement();
    market->Init(adv, *gs, P(0));
    const double startScale = market->Root()->WorldScale().x();
    std::map<int, double> scale;
    RunTimed(Purchase(adv, true), 10, [&](double t) {
        // Sampled after every frame, the last one included, so key 70 holds the scale on arrival.
        scale[static_cast<int>(std::lround(t * 100))] = Copy("advancement")->Root()->scale().x();
    });
    EXPECT_NEAR(scale[48], startScale, 1e-6) << "0.49 s of 0.7: still its size";
    // The shrinking runs from 0.49 to 0.7 s. Sample 60 falls inside it, and sample 70 is its end
    // at the button's scale of 0.1.
    EXPECT_LT(scale[60], startScale);
    EXPECT_NEAR(scale[70], 0.1, 1e-3);
}

TEST_F(PurchaseAnimTest, FlightsAtOnceEachMoveTheirOwnCopy) {
    // A local player lifts a market card; meanwhile a computer's purchase flies (its copy made
    // after the lifted one). Selecting a field card moves the lifted copy, not the newest one.
    const AdvancementRef lifted = NewAdvancement("Lifted");
    market->Init(lifted, *gs, P(0));
    layer.EnterPurchaseStateTransition(0, lifted, *gs, market.get(), board);
    ASSERT_TRUE(layer.InPurchaseState());
    EXPECT_FALSE(market->Root()->active());
    // Only the lifted copy is in use at this point, so front() is certain to be it. The pointer is
    // kept because the computer's purchase soon adds a copy of the same kind.
    AnimCopy* liftedCopy = layer.InUse().front();

    // The computer needs a market card of its own: `market` is bound to the lifted Advancement and
    // hidden until the purchase state is left.
    auto otherMarket = std::make_unique<CommonsAdvancementCard>(services, marketSlots, nullptr);
    otherMarket->Root()->ParentOrigin = QPointF(400, 960);
    const AdvancementRef bought = NewAdvancement("Bought");
    otherMarket->Init(bought, *gs, P(1));
    RoutineJobPtr computer = scheduler.Start(layer.AnimatePurchaseAdvancementRoutine(
        1, bought, *gs, P(1).Field[0], otherMarket.get(), board, false, 0.7, 0.2));
    // No frame has run since Start, so this lookup relies on the routine having taken its copies
    // before its first wait.
    AnimCopy* computerCopy = nullptr;
    for (AnimCopy* c : layer.InUse())
        if (c != liftedCopy && c->kind() == "advancement") computerCopy = c;
    ASSERT_NE(computerCopy, nullptr);

    // The test selects field cards 1 and 0 in turn, so the seat must own at least two.
    ASSERT_GE(P(0).Field.size(), 2u);
    DeckCardUI* second = HUD(0).GetFieldCard(P(0).Field[1]);
    layer.PurchaseStateSelectionChanged(static_cast<PlayerDeckCard*>(second));
    // Fifteen frames are 0.15 s, half of a selection flight of 0.3 s.
    for (int i = 0; i < 15; ++i) Frame();
    // A second selection half way: the copy turns from where it is and takes a new 0.3 s.
    DeckCardUI* third = HUD(0).GetFieldCard(P(0).Field[0]);
    const QPointF halfWay = liftedCopy->Root()->WorldPosition();
    // Being away from the second card proves that the next selection interrupts a flight rather
    // than following a finished one.
    EXPECT_GT(Dist(halfWay, board.places.at(second).centre), 1);
    layer.PurchaseStateSelectionChanged(static_cast<PlayerDeckCard*>(third));
    // Thirty frames are exactly the new 0.3 s. Had the copy only used up the rest of the old time
    // or restarted elsewhere, it could not be judged by this arrival.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_LT(Dist(liftedCopy->Root()->WorldPosition(), board.places.at(third).centre), 0.5);
    // The computer's copy must be far from the selected card; a layer that moved its newest copy
    // would have brought that one here.
    EXPECT_GT(Dist(computerCopy->Root()->WorldPosition(), board.places.at(third).centre), 50);

    // Cancelled: the lifted copy flies home, and only then the market card shows again.
    RoutineJobPtr exit = scheduler.Start(layer.ExitPurchaseStateTransition(0.3, true));
    // After 0.2 of the 0.3 s the copy is still on its way, so the market card has to stay hidden.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(market->Root()->active());
    // Up to 0.2 s more leaves room for the remaining 0.1 s and a late frame.
    for (int i = 0; i < 20 && exit->Running(); ++i) Frame();
    EXPECT_FALSE(exit->Running());
    EXPECT_TRUE(market->Root()->active());
    EXPECT_FALSE(market->IsBeingAnimated);
    EXPECT_FALSE(layer.InPurchaseState());
    // Seat 1's HUD is not shown, so the computer's purchase takes about 1.6 + 0.98 = 2.58 s; 400
    // frames are well above that.
    for (int i = 0; i < 400 && computer->Running(); ++i) Frame();
    EXPECT_FALSE(computer->Running());
    EXPECT_TRUE(layer.InUse().empty());
}

TEST_F(PurchaseAnimTest, APurchaseAfterThePurchaseStateFliesTheLiftedCopy) {
    const AdvancementRef adv = NewAdvancement();
    market->Init(adv, *gs, P(0));
    layer.EnterPurchaseStateTransition(0, adv, *gs, market.get(), board);
    AnimCopy* lifted = layer.InUse().front();
    layer.PurchaseStateSelectionChanged(static_cast<PlayerDeckCard*>(HUD(0).GetFieldCard(P(0).Field[1])));
    // With false the exit keeps the copy out of the pool and the market card hidden, where true in
    // the test above flew the copy home and showed the card.
    RunTimed(layer.ExitPurchaseStateTransition(0.3, false));
    EXPECT_FALSE(market->Root()->active()) << "kept hidden for the purchase flight";
    EXPECT_EQ(layer.InUse().size(), 1u);
    // Target 1 is the field card selected above, so the purchase goes on to the place where the
    // lifted copy already is.
    const double took = RunTimed(Purchase(adv, true, 0, 1));
    EXPECT_NEAR(took, 0.2, kAnimFrame + 1e-6);
    EXPECT_EQ(Copy("advancement"), lifted);
    EXPECT_EQ(layer.copies().size(), 1) << "no second copy was made";
    EXPECT_FALSE(market->IsBeingAnimated);
}

TEST_F(PurchaseAnimTest, ATarnCardFliesToItsWidgetOrItsSeatsButtonAndCountsItsPoints) {
    struct Case {
        const char* name;
        bool local, fromDeck;
        int section;
        double seconds;
        bool buttonCounts;  // the card's final points added to the switch button at arrival
    };
    // From a deck the steps add up to 1.8 s. A computer spends 1.0 s before its flight, which then
    // takes 0.5 * 1.4 = 0.7 s to the section button or 0.7 * 1.4 = 0.98 s to the switch button.
    const Case cases[] = {
        {"a local human from the market, Tarn section on screen", true, false, 1, 0.5, 0},
        {"a local human from a deck: pause, shown in the middle, flight", true, true, 1, 0.3 + 0.5 + 0.5 + 0.5, 0},
        {"a computer, field on screen: into the Tarn button", false, false, 0, 1.0 + 0.7, 1},
        {"a computer, its HUD hidden: into its switch button", false, false, -1, 1.0 + 0.98, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any real Tarn card of the mid-game will do, so seat 2 lends one when seat 1 has none.
        const TarnCardRef tarn = P(1).TarnCards.empty() ? P(2).TarnCards.front() : P(1).TarnCards.front();
        P(0).TarnCards.push_back(tarn);
        HUD(0).AddNewTarnCard(tarn);
        // Runs after AddNewTarnCard, because the table knows a widget's place only once PlaceSeat
        // has seen that widget in the HUD.
        PlaceSeat(0);
        View(c.section);
        auto* widget = qobject_cast<PlayerTarnCard*>(HUD(0).GetTarnCard(tarn));
        ASSERT_NE(widget, nullptr);
        // The widget's count is compared as a difference, so flights from before the routine do
        // not matter.
        const int tokensBefore = widget->finalVPFlights();
        // Points added by an earlier case are cleared before the baseline is read; otherwise they
        // could blur this case's gain.
        buttons[0]->ResetAddedFinalVP();
        const int finalBefore = buttons[0]->Counter()->finalVPText().toInt();
        bool hidden = false;
        const double took = RunTimed(
            layer.AnimatePurchaseTarnRoutine(0, tarn, *gs, {QPointF(1500, 960), QSizeF(110, 160)}, board, c.local,
                                             c.fromDeck),
            10, [&](double) { hidden |= widget->cardOpacity() < 0.5; });
        EXPECT_NEAR(took, c.seconds, kAnimFrame + 1e-6);
        EXPECT_TRUE(hidden);
        EXPECT_GT(widget->cardOpacity(), 0.99);
        // Only with the Tarn section on screen is there a widget for the token to set off from.
        EXPECT_EQ(widget->finalVPFlights() - tokensBefore, c.section == 1 ? 1 : 0);
        // Into a button the card's final points count on the seat's button at once on arrival;
        // onto its widget they fly there as a token instead.
        const int points = gs->GetTarnCardIndex().Get(tarn.ID).Data().NetFinalVP();
        if (c.buttonCounts) EXPECT_EQ(buttons[0]->Counter()->finalVPText().toInt() - finalBefore, points);
        EXPECT_TRUE(layer.InUse().empty());
        for (int i = 0; i < 300; ++i) Frame();  // a token flown to the button lands before the next case
        // Takes the card back from both HUD and state, since the next case gives seat 0 the same
        // card again.
        HUD(0).RemoveTarn(tarn);
        P(0).TarnCards.pop_back();
    }
}

TEST_F(PurchaseAnimTest, AMoveCraftsInTheMiddleAndAComputersTarnCardJoinsIt) {
    struct Case {
        const char* name;
        bool local, withTarn, fastMode;
        int copies;  // in use at once
        double seconds;
    };
    // Meet (0.4 × factor) + straighten 0.1 + a frame + pause 0.35 + slide 0.4 + settle 0.45 + back 0.5 × factor.
    const Case cases[] = {
        {"a local human: no Tarn copy", true, true, false, 3, 0.4 + 0.1 + 0.01 + 0.35 + 0.4 + 0.45 + 0.5},
        {"a computer with a Tarn card", false, true, false, 4, 0.56 + 0.1 + 0.01 + 0.35 + 0.4 + 0.45 + 0.7},
        {"a computer, no Tarn card", false, false, false, 3, 0.56 + 0.1 + 0.01 + 0.35 + 0.4 + 0.45 + 0.7},
        {"fast mode keeps the crafting, without the pause", false, false, true, 3,
         0.56 + 0.1 + 0.01 + 0.4 + 0.45 + 0.35},
    };
    // The factor in the sums is 1 for a local human and 1.4 for a computer: meeting 0.4 becomes
    // 0.56 and the way back 0.5 becomes 0.7. Fast mode halves only the way back, to 0.35, and
    // drops the 0.35 s pause, giving 1.87 s instead of 2.57 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fast.inEffect = c.fastMode;
        View(0);
        const AdvancementRef adv = NewAdvancement();
        std::optional<TarnCardRef> tarn;
        if (c.withTarn) tarn = P(1).TarnCards.empty() ? P(2).TarnCards.front() : P(1).TarnCards.front();
        // The peak is what tells the cases apart: a computer's Tarn card adds a fourth copy, and a
        // local human's adds none.
        int most = 0;
        const double took = RunTimed(layer.AnimateMoveAdvancementRoutine(0, adv, *gs, P(0).Field[1], P(0).Field[0], tarn,
                                                                         board, c.local),
                                     10, [&](double) { most = std::max(most, static_cast<int>(layer.InUse().size())); });
        // Two frames of tolerance, one more than elsewhere, because the routine has a frame of
        // waiting inside it.
        EXPECT_NEAR(took, c.seconds, 2 * kAnimFrame + 1e-6);
        EXPECT_EQ(most, c.copies);
        EXPECT_TRUE(layer.InUse().empty());
        for (int i : {0, 1})
            EXPECT_GT(static_cast<PlayerDeckCard*>(HUD(0).GetFieldCard(P(0).Field[static_cast<std::size_t>(i)]))->cardOpacity(),
                      0.99);
    }
}

TEST_F(PurchaseAnimTest, ACardFromAnotherSeatGrowsOutOfItsButtonAndItsWidgetShowsOnLanding) {
    const CardRef card = P(2).Field.front();
    // Only the game state gets the card here; the HUD is not told, and the routine waits for its
    // field list to show it.
    P(0).Field.push_back(card);
    QPointF start(-1, -1);
    double startScale = -1;
    std::vector<double> alphas;
    const double took = RunTimed(layer.AnimateGainCardFromOtherPlayerRoutine(0, *gs, card, 2, board, true), 10,
                                 [&](double) {
                                     const auto used = layer.InUse();
                                     // Taken once, from the first frame with a copy smaller than
                                     // full size; the negative `startScale` marks that nothing was
                                     // recorded yet.
                                     if (!used.empty() && startScale < 0 && used.front()->Root()->scale().x() < 1) {
                                         start = used.front()->Root()->WorldPosition();
                                         startScale = used.front()->Root()->scale().x();
                                     }
                                     const int row = HUD(0).FieldList()->count() - 1;
                                     alphas.push_back(HUD(0).FieldList()->LookAt(row).alpha);
                                 });
    ASSERT_GT(took, 0);
    // Seat 2's button is at 600 + 250 * 2 = 1100. The margin of 60 allows for the movement made
    // before the first sample.
    EXPECT_LT(Dist(start, QPointF(1100, 60)), 60) << "from seat 2's switch button";
    EXPECT_LT(startScale, 0.1);
    ASSERT_FALSE(alphas.empty());
    // The middle sample is used because the first frames may still see the old last row and the
    // final ones the card already shown.
    EXPECT_EQ(alphas[alphas.size() / 2], 0) << "the new field card stays invisible while the copy flies";
    EXPECT_EQ(HUD(0).FieldList()->LookAt(HUD(0).FieldList()->count() - 1).alpha, 1);
    EXPECT_TRUE(layer.InUse().empty());
    EXPECT_FALSE(layer.layerShown());
}

TEST_F(PurchaseAnimTest, EveryFlightEndsHeadlessAndWhenTheHUDItWaitsOnGoes) {
    // Headless (a replay, no frames): each routine runs to its end in one call, copies returned.
    const AdvancementRef adv = NewAdvancement();
    market->Init(adv, *gs, P(0));
    EXPECT_NO_THROW(RunRoutineImmediate(Purchase(adv, false)));
    EXPECT_NO_THROW(RunRoutineImmediate(
        layer.AnimateMoveAdvancementRoutine(0, adv, *gs, P(0).Field[1], P(0).Field[0], std::nullopt, board, false)));
    const CardRef card = P(2).Field.front();
    P(0).Field.push_back(card);
    EXPECT_NO_THROW(RunRoutineImmediate(layer.AnimateGainCardFromOtherPlayerRoutine(0, *gs, card, 2, board, false)));
    EXPECT_TRUE(layer.InUse().empty());
    // A gain whose HUD goes while it waits for the new field card ends all the same.
    P(0).Field.push_back(P(3).Field.front());
    RoutineJobPtr job =
        scheduler.Start(layer.AnimateGainCardFromOtherPlayerRoutine(0, *gs, P(0).Field.back(), 3, board, false));
    Frame();
    // The job must still be waiting here, or the removal of the HUD below would test nothing.
    ASSERT_TRUE(job->Running());
    // The board's raw pointer is cleared before the HUD is destroyed, so GetHUD answers null from
    // then on instead of a dangling pointer.
    board.huds[0] = nullptr;
    huds[0].reset();
    for (int i = 0; i < 5 && job->Running(); ++i) Frame();
    EXPECT_FALSE(job->Running());
}

TEST_F(PurchaseAnimTest, WithoutServicesOrAHUDEveryRoutineEndsAtOnce) {
    // Setup is not called on this layer, so it has no services.
    KTPurchaseCardAnimRoot bare;
    const AdvancementRef adv = NewAdvancement();
    // A time of exactly 0 means the job had ended before RunTimed stepped its first frame.
    EXPECT_EQ(RunTimed(bare.AnimatePurchaseAdvancementRoutine(0, adv, *gs, P(0).Field[0], market.get(), board, true, 0.7,
                                                              0.2)),
              0);
    // A seat the board has no HUD for: nothing flies, nothing is left hidden.
    market->Init(adv, *gs, P(0));
    // Entering the purchase state first hides the market card and takes a copy, so the failed
    // purchase below has something to put back.
    layer.EnterPurchaseStateTransition(0, adv, *gs, market.get(), board);
    // Seat 7 is outside the board's list of HUDs, for which GetHUD answers null.
    EXPECT_EQ(RunTimed(layer.AnimatePurchaseAdvancementRoutine(7, adv, *gs, P(0).Field[0], market.get(), board, true,
                                                               0.7, 0.2)),
              0);
    EXPECT_TRUE(market->Root()->active());
    EXPECT_TRUE(layer.InUse().empty());
    EXPECT_EQ(RunTimed(layer.AnimateMoveAdvancementRoutine(9, adv, *gs, P(0).Field[1], P(0).Field[0], std::nullopt,
                                                           board, false)),
              0);
}

}  // namespace
}  // namespace kt::test
