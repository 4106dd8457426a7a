// The Tarn market: two rows whose freed places are taken again, the deck counters and draw
// points, the expanded and hidden states and the phone's sums.

#include "ui/board/markets/tests/markets_fixture.h"

#include <QLineF>
#include <QQuickItem>

#include "rules/tarn_card.h"
#include "ui/board/markets/tarns_scene.h"

namespace kt::test {
namespace {

// Mounting puts no card on show, so a test that needs cards calls DrawAll first. game.state holds
// the rows as the rules know them and scene the rows as shown; RowIds and MarketRow read one side
// each so that the two can be compared.
class TarnsSceneTest : public MarketsTest {
protected:
    void SetUp() override { scene = Mount<KTTarnsSceneRoot>(); }

    // Reads the ids through the row's list model, so the result is in the order shown. A level
    // other than 1 reads the second row.
    std::vector<int> RowIds(int level) const {
        auto* model = static_cast<MarketRowModel*>(level == 1 ? scene->level1RowObject() : scene->level2RowObject());
        std::vector<int> ids;
        for (int i = 0; i < model->rowCount(); ++i) ids.push_back(model->data(model->index(i), MarketRowModel::CardIdRole).toInt());
        return ids;
    }
    // Empty slots are skipped, so an index into the result is a place among the filled slots and
    // not a slot number. The refs are copies and still name their cards after the rules have taken
    // one out of the row.
    std::vector<TarnCardRef> MarketRow(int level) const {
        std::vector<TarnCardRef> out;
        const auto& row = level == 1 ? game.state->TarnCommons.Level1TarnCards : game.state->TarnCommons.Level2TarnCards;
        for (const auto& slot : row.Slots)
            if (slot) out.push_back(*slot);
        return out;
    }
    // Starts the draws together and lets them overlap within one 0.6 second run. The cards come
    // from the dealt rows and not from the decks, so the deck counts stay as they were.
    void DrawAll() {
        for (int level = 1; level <= 2; ++level)
            for (const TarnCardRef& ref : MarketRow(level)) Start(scene->AddTarn(ref, level, 0, true));
        Run(0.6);
    }

    std::unique_ptr<KTTarnsSceneRoot> scene;
};

TEST_F(TarnsSceneTest, MountingPoolsFourPerRowAndCountsTheDecks) {
    EXPECT_EQ(scene->PoolSize(1), KTTarnsSceneRoot::kPoolSizePerRow);
    EXPECT_EQ(scene->PoolSize(2), KTTarnsSceneRoot::kPoolSizePerRow);
    EXPECT_TRUE(scene->GetTarnCards().empty());
    EXPECT_EQ(scene->level1Count(), QString::number(game.state->TarnCommons.Level1Deck.Count()));
    EXPECT_EQ(scene->level2Count(), QString::number(game.state->TarnCommons.Level2Deck.Count()));
    // Levels 1 and 2 exist; asking just above and just below them catches a bound that is off by
    // one at either end.
    EXPECT_THROW(scene->GetDrawPointForLevel(3), std::out_of_range);
    EXPECT_THROW(scene->GetDrawPointForLevel(0), std::out_of_range);
}

TEST_F(TarnsSceneTest, ABoughtCardsPlaceIsTakenByTheNextCardDrawnIntoItsRow) {
    DrawAll();
    const auto row1 = MarketRow(1);
    // The lines below index up to the fourth entry, so a shorter row has to end the test here.
    ASSERT_EQ(row1.size(), 4u);
    std::vector<int> ids;
    for (const auto& r : row1) ids.push_back(r.ID);
    EXPECT_EQ(RowIds(1), ids);
    EXPECT_EQ(RowIds(2).size(), MarketRow(2).size());
    // ParentOrigin is the place a card belongs to in its row, while WorldPosition is where it is
    // drawn at the moment. The two differ while a card slides.
    const QPointF secondSlot = scene->GetTarnCard(row1[1])->Root()->ParentOrigin;
    const QPointF thirdSlot = scene->GetTarnCard(row1[2])->Root()->ParentOrigin;

    // Bought: the card leaves, those after it close up (sliding from where they stood).
    game.state->TarnCommons.Take(row1[1]);
    scene->DisablePurchasedCard(row1[1].ID);
    EXPECT_EQ(scene->GetTarnCard(row1[1]), nullptr);
    EXPECT_EQ(RowIds(1), (std::vector<int>{ids[0], ids[2], ids[3]}));
    CommonsTarnCard* third = scene->GetTarnCard(row1[2]);
    // The third card owns the second place at once, yet is still drawn at its old one. It needs
    // the 0.35 second run below to get there.
    EXPECT_EQ(third->Root()->ParentOrigin, secondSlot);
    EXPECT_NEAR(third->Root()->WorldPosition().x(), thirdSlot.x(), 1e-6);
    Run(0.35);
    EXPECT_NEAR(third->Root()->WorldPosition().x(), secondSlot.x(), 1e-6);

    // The next card drawn into the row stands where the bought one stood, not at the end.
    const std::optional<TarnCardRef> next = game.state->TarnCommons.Level1Deck.Take();
    // An empty deck gives no card, and next is dereferenced from here on.
    ASSERT_TRUE(next);
    RunToEnd(scene->AddTarn(*next, 1, 0, true));
    // With a row A B C D and B bought, the row closes up to A C D; the new card N then makes it A
    // N C D. A plain append would give A C D N.
    EXPECT_EQ(RowIds(1), (std::vector<int>{ids[0], next->ID, ids[2], ids[3]}));
    EXPECT_EQ(scene->GetTarnCard(*next)->Root()->ParentOrigin, secondSlot);
    // Five cards have been drawn into this row by now and the pool has not grown, so the bought
    // card's view was taken back for reuse.
    EXPECT_EQ(scene->PoolSize(1), KTTarnsSceneRoot::kPoolSizePerRow);
    // An id not on show changes nothing.
    scene->DisablePurchasedCard(999999);
    EXPECT_EQ(RowIds(1).size(), 4u);
}

TEST_F(TarnsSceneTest, ACardDrawnWhileExpandedKeepsItsUnexpandedSizeForDragging) {
    scene->SetExpanded(true, 0.3);
    // The expansion has to finish before the draw, so that the card comes into a row already at
    // scale 2.
    Run(0.35);
    const TarnCardRef ref = MarketRow(2).front();
    RunToEnd(scene->AddTarn(ref, 2, 0, true));
    CommonsTarnCard* card = scene->GetTarnCard(ref);
    ASSERT_NE(card, nullptr);
    // The card is 92 wide in a row at scale 1 and so 184 on the screen here. WorldScale contains
    // the row's factor of 2; CardDefaultScale must leave it out, or a size taken from it would
    // count the expansion twice.
    EXPECT_NEAR(card->Root()->WorldScale().x(), 92 / MarketSceneRoot::kCardWidth * 2, 1e-9);
    EXPECT_NEAR(card->CardDefaultScale().x(), 92 / MarketSceneRoot::kCardWidth, 1e-9);
}

TEST_F(TarnsSceneTest, HidingTheExpandedMarketCollapsesItFirstThenMovesItUpAndDimsIt) {
    // Drops the sounds recorded so far, so that the counts further down cover this test's calls
    // alone.
    audio.events.clear();
    scene->SetExpanded(true, 0.3);
    Run(0.35);
    EXPECT_NEAR(scene->Display()->rowScale(), 2, 1e-9);
    EXPECT_NEAR(scene->Display()->rowOffset().y(), 260, 1e-9);  // below the toggles
    scene->SetHidden(true, 0.3);
    // Repeating the call must change nothing; the single CommonsExpandedOff counted below would
    // show a second collapse.
    scene->SetHidden(true, 0.3);
    Run(0.35);
    EXPECT_FALSE(scene->IsExpanded());
    EXPECT_TRUE(scene->IsHidden());
    EXPECT_NEAR(scene->Display()->rowScale(), 1, 1e-9);
    EXPECT_NEAR(scene->Display()->rowOffset().y(), -200, 1e-9);
    EXPECT_NEAR(scene->Display()->fade(), 0.4, 1e-9);
    EXPECT_TRUE(scene->Display()->blocksInput());
    EXPECT_EQ(audio.Count(KTSFXEvent::CommonsExpandedOn), 1);
    EXPECT_EQ(audio.Count(KTSFXEvent::CommonsExpandedOff), 1);
    // A hidden market ignores the pointer.
    DrawAll();
    // FAIL records the failure and returns from the lambda, so a tap that gets through is reported
    // even though the test body runs on.
    input.cardSlots.DelegateViewTarnCard.Add([](TarnCardUI*, bool) { FAIL() << "a hidden market took a tap"; });
    CommonsTarnCard* card = scene->GetTarnCards().front();
    scene->cardPointer(card, 0, card->Root()->WorldPosition());
    scene->cardPointer(card, 2, card->Root()->WorldPosition());
}

TEST_F(TarnsSceneTest, GlowAndBuyingStayWithTheActingSeatWhileTheFrameShowsTheViewedSeats) {
    MakeRich(0);
    DrawAll();
    GameState& gs = *game.state;
    gs.Turn.PlayerIdx = 1;
    // Seat 1 is put in its harvest so that its lack of means, and not the phase, is what keeps it
    // from buying.
    gs.Turn.Phase = Turn::ePhase::Harvest;
    Player& acting = gs.Players[1];  // poor, and it is its harvest
    Player& viewed = gs.Players[0];  // rich
    const auto viewedCan = viewed.EvaluatePurchasableTarnCards(gs);
    // Both preconditions matter: if the viewed seat could buy nothing, or the acting seat
    // something, the loop below would not tell the two seats apart.
    ASSERT_FALSE(viewedCan.empty());
    ASSERT_TRUE(acting.EvaluatePurchasableTarnCards(gs).empty());
    // The first seat is the acting one, which decides glow and Interactable; the second is the
    // viewed one, which decides the purchasable frame.
    scene->UpdateAffordableDisplay(acting, viewed, false);
    Run(0.3);
    for (CommonsTarnCard* card : scene->GetTarnCards()) {
        const bool tinted = std::any_of(viewedCan.begin(), viewedCan.end(),
                                        [card](const TarnCardRef& r) { return r.ID == card->TarnCardRef->ID; });
        EXPECT_NEAR(card->purchasableOpacity(), tinted ? 1 : 0, 1e-9);
        EXPECT_NEAR(card->Glow()->opacity(), 0, 1e-9);
        EXPECT_FALSE(card->Interactable());
    }
    // The same seats the other way round: the rich seat acting in its harvest can buy.
    gs.Turn.PlayerIdx = 0;
    scene->UpdateAffordableDisplay(viewed, acting, false);
    Run(0.3);
    int buyable = 0;
    for (CommonsTarnCard* card : scene->GetTarnCards()) {
        EXPECT_NEAR(card->purchasableOpacity(), 0, 1e-9);
        // Interactable adds 1 for a card that can be bought, and the glow must agree with it card
        // by card.
        buyable += card->Interactable();
        EXPECT_NEAR(card->Glow()->opacity(), card->Interactable() ? 1 : 0, 1e-9);
    }
    // viewedCan was worked out while seat 1 was acting, so this also relies on the list not
    // changing with the turn.
    EXPECT_EQ(buyable, static_cast<int>(viewedCan.size()));
}

// The market drawn smaller and moved on the window, as the board's canvas may draw it: a lifted
// card follows the pointer in the market's own coordinates, and its drop reaches the board at
// the window's point as well.
TEST_F(TarnsSceneTest, ALiftedCardFollowsTheMarketsPointAndItsDropCarriesTheWindowsPointToo) {
    QQuickItem canvas;
    // Scaled about its top left corner and moved, the canvas puts a market point p at (100, 40) +
    // 0.5 p in the window: (200, 300) lands on (200, 190).
    canvas.setTransformOrigin(QQuickItem::TopLeft);
    canvas.setScale(0.5);
    canvas.setPosition({100, 40});
    scene->setParentItem(&canvas);
    DrawAll();
    CommonsTarnCard* card = scene->GetTarnCards().front();
    // Set by hand, so that the drag does not depend on what a seat can pay.
    card->SetAffordable(true, false, true, 0, 0, false);
    std::vector<MarketPointerEvent> drops;
    input.cardSlots.DelegateTarnDragEnd.Add([&](TarnCardUI*, MarketPointerEvent e) { drops.push_back(e); });
    const QPointF at = card->Root()->WorldPosition();
    const QPointF lifted = at + QPointF(30, -200);
    // The second argument is the pointer's phase: 0 presses, 1 moves, 2 releases.
    scene->cardPointer(card, 0, at);
    scene->cardPointer(card, 1, at + QPointF(0, -20));
    scene->cardPointer(card, 1, lifted);
    ASSERT_TRUE(card->Dragging()) << "a steep drag lifts the card";
    EXPECT_LT(QLineF(card->Root()->WorldPosition(), lifted).length(), 1e-6) << "the card is where the pointer is";
    scene->cardPointer(card, 2, lifted);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].localPos, lifted);
    EXPECT_EQ(drops[0].windowPos, QPointF(100, 40) + lifted * 0.5);
    // The scene belongs to the fixture and outlives the local canvas, so it is taken off before
    // the canvas goes.
    scene->setParentItem(nullptr);
}

// The phone's sums: the expanded scale and move from the screen's safe area.
struct PhoneCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    QSize screen;
    QRectF safeArea;  // empty: the whole screen
    // Twice the safe height over the screen height: 2 * 1800 / 1920 = 1.875 for NotchOnly.
    double scale;
    // A whole number: 140 + 60 / 1.8 is 173.3 and comes out as 173. NotchOnly ends at 120 + 1800 =
    // 1920, the screen's bottom, so nothing is added to 140.
    int moveDelta;
};

class TarnsPhoneTest : public MarketsTest, public ::testing::WithParamInterface<PhoneCase> {};

TEST_P(TarnsPhoneTest, ScaleAndMoveFollowTheSafeArea) {
    const PhoneCase& c = GetParam();
    // The screen is set before the mount, so the scene meets these measures from its start.
    screen.size = c.screen;
    screen.safeArea = c.safeArea;
    auto scene = Mount<KTTarnsSceneMobileRoot>();
    EXPECT_NEAR(scene->ExpandedScale(), c.scale, 1e-9);
    EXPECT_EQ(scene->ExpandedMoveDelta(), c.moveDelta);
    scene->SetExpanded(true, 0.3);
    Run(0.35);
    EXPECT_NEAR(scene->Display()->rowScale(), c.scale, 1e-9);
    EXPECT_NEAR(scene->Display()->rowOffset().y(), c.moveDelta, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TarnsPhoneTest,
    ::testing::Values(PhoneCase{"NoInsets", {1080, 1920}, {}, 2, 140},
                      // 1,800 of 2,000 high with 60 at the bottom: 1.8, and 60 / 1.8 = 33 more.
                      PhoneCase{"NotchAndHomeBar", {1000, 2000}, {0, 140, 1000, 1800}, 1.8, 173},
                      PhoneCase{"NotchOnly", {1080, 1920}, {0, 120, 1080, 1800}, 1.875, 140}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketsTest, ThePhoneTarnMarketStartsHiddenWhollyOffTheScreenAndStillTakesAFlick) {
    auto scene = Mount<KTTarnsSceneMobileRoot>();
    Run(0.35);
    EXPECT_TRUE(scene->IsHidden());
    // Unlike the wide layout's hidden market, this one must let input through, or the flick below
    // could not reach it.
    EXPECT_FALSE(scene->Display()->blocksInput());
    EXPECT_NEAR(scene->Display()->fade(), 0.4, 1e-9);
    // Hidden, the strip and its counters lie wholly above the screen's top edge: none of it is
    // left there cut off.
    EXPECT_LE(scene->ViewportRect().bottom(), 0);
    // CountsRect leaves out the row's move, so the offset is added here; ViewportRect is compared
    // as it stands.
    EXPECT_LE(scene->CountsRect().bottom() + scene->Display()->rowOffset().y(), 0);
    for (const auto& slot : game.state->TarnCommons.Level1TarnCards.Slots)
        if (slot) RunToEnd(scene->AddTarn(*slot, 1, 0, false));
    CommonsTarnCard* card = scene->GetTarnCards().front();
    card->SetAffordable(false, false, false, 0, 0, false);
    // A quick upward flick: the Advancement market opens (the Tarn market is not expanded).
    const QPointF at = card->Root()->WorldPosition() + QPointF(0, 300);
    scene->cardPointer(card, 0, at);
    for (double dy : {-15.0, -40.0}) {
        // A frame passes before each move, so the 40 upward is spread over time as in a real
        // flick.
        host.Step();
        scene->cardPointer(card, 1, at + QPointF(0, dy));
    }
    scene->cardPointer(card, 2, at + QPointF(0, -40));
    // back() on an empty list is undefined, so a missing call has to stop the test here.
    ASSERT_FALSE(input.calls.empty());
    EXPECT_EQ(input.calls.back(), "A+ swipe");
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

TEST_F(MarketsTest, MarketsTakenAwayWhileTheirCardsFlyEndTheirRoutinesQuietly) {
    auto advancements = Mount<KTAdvancementsSceneRoot>();
    auto tarns = Mount<KTTarnsSceneRoot>();
    const AdvancementRef adv = *game.state->Commons.Level1Advancements.Slots.front();
    const TarnCardRef tarn = *game.state->TarnCommons.Level1TarnCards.Slots.front();
    // The jobs are held here so that their status can still be read once both scenes are gone.
    std::vector<RoutineJobPtr> jobs = {Start(advancements->AddAdvancement(adv, 0, true)),
                                       Start(tarns->AddTarn(tarn, 1, 0, true)),
                                       Start(advancements->TransitionOut(1.2)), Start(tarns->TransitionOut(1.2))};
    // Far short of the 1.2 second transitions, so the scenes are destroyed with routines waiting
    // halfway.
    Run(0.1);
    jobs.push_back(Start(advancements->DiscardAdvancements({adv})));
    advancements.reset();
    tarns.reset();
    // Longer than what was left of the transitions, so a routine that still resumed would do so
    // with its scene gone.
    Run(1.5);
    for (const RoutineJobPtr& job : jobs) {
        EXPECT_FALSE(job->Running());
        EXPECT_NE(job->Status(), RoutineJobStatus::Failed) << job->Error();
    }
}

}  // namespace
}  // namespace kt::test
