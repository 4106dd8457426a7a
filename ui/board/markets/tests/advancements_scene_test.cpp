// The Advancement market: the row's order and pool, the Fertile Soils, the counters, the
// display states and what the cards show as buyable.

#include "ui/board/markets/tests/markets_fixture.h"

#include "rules/advancement.h"

namespace kt::test {
namespace {

// Each test gets a freshly mounted scene whose row holds only the Fertile Soils. The market's
// other cards enter it when a test adds them, usually through DrawAll.
class AdvancementsSceneTest : public MarketsTest {
protected:
    void SetUp() override { scene = Mount<KTAdvancementsSceneRoot>(); }

    // The card ids in the model's order (what the layout shows, left to right).
    std::vector<int> ModelIds() const {
        // Reads through the model's role, as the layout does, so a model out of step with the
        // widgets would show up here.
        auto* model = static_cast<MarketRowModel*>(scene->rowObject());
        std::vector<int> ids;
        for (int i = 0; i < model->rowCount(); ++i) ids.push_back(model->data(model->index(i), MarketRowModel::CardIdRole).toInt());
        return ids;
    }
    // Taken from the game state, not from the scene: level 1 first, then by slot, with empty slots
    // left out. front() is therefore of the lowest level on sale and back() of the highest.
    std::vector<AdvancementRef> MarketCards() const {
        std::vector<AdvancementRef> out;
        for (int level = 1; level <= 3; ++level)
            for (const auto& slot : game.state->Commons.RowOfLevel(level).Slots)
                if (slot) out.push_back(*slot);
        return out;
    }
    const AdvancementData& DataOf(int id) const { return game.state->GetAdvancementIndex().Get(id).Data(); }
    // Keeps the order of the state's list, whose first entry of a kind is the one the market
    // shows.
    std::vector<AdvancementRef> SoilsOf(eSlot kind) const {
        std::vector<AdvancementRef> out;
        for (const auto& r : game.state->Commons.FertileSoils)
            if (r.GetAdvancement(game.state->GetAdvancementIndex()).Slot() == kind) out.push_back(r);
        return out;
    }
    void DrawAll() {
        // The routines are started without waiting for one another, so the flights overlap, and
        // the run after them lasts long enough for flights and slides to end.
        for (const AdvancementRef& ref : MarketCards()) Start(scene->AddAdvancement(ref, 0, true));
        Run(0.6);
    }
    // A purchase as the board plays it: the purchase animation hides the card it starts from.
    void Buy(AdvancementRef ref) {
        if (CommonsAdvancementCard* card = scene->GetAdvancement(ref)) card->Root()->setActive(false);
        // The state gives up the card before the scene is told, because UpdateFertileSoil reads
        // the state to find what is left of each kind. It comes last, since TakeAdvancement alone
        // leaves a Fertile Soil's widget as it is.
        game.state->Commons.Take(ref);
        scene->TakeAdvancement(ref);
        scene->UpdateFertileSoil(0);
    }

    std::unique_ptr<KTAdvancementsSceneRoot> scene;
};

TEST_F(AdvancementsSceneTest, MountingPoolsTwelveAndPutsOneFertileSoilPerKindFirst) {
    EXPECT_EQ(scene->PoolSize(), KTAdvancementsSceneRoot::kPoolSize);
    std::vector<int> expected;
    for (eSlot kind : {eSlot::Upper, eSlot::Middle, eSlot::Lower}) {
        const auto soils = SoilsOf(kind);
        // A kind that was not dealt takes no place in the row, so the expected list closes up over
        // it.
        if (soils.empty()) continue;
        expected.push_back(soils.front().ID);
        ASSERT_NE(scene->FertileSoilCard(kind), nullptr);
        EXPECT_EQ(scene->FertileSoilCard(kind)->AdvancementRef->ID, soils.front().ID);
    }
    // Without this the comparison below could pass on two empty lists.
    ASSERT_FALSE(expected.empty()) << "the dealt game has no Fertile Soil";
    EXPECT_EQ(ModelIds(), expected);
    const Commons& c = game.state->Commons;
    EXPECT_EQ(scene->level1Count(), QString::number(c.Level1Deck.Count()));
    EXPECT_EQ(scene->level2Count(), QString::number(c.Level2Deck.Count()));
    EXPECT_EQ(scene->level3Count(), QString::number(c.Level3Deck.Count()));
    EXPECT_EQ(scene->topSoilCount(), QString::number(SoilsOf(eSlot::Upper).size()));
    EXPECT_EQ(scene->middleSoilCount(), QString::number(SoilsOf(eSlot::Middle).size()));
    EXPECT_EQ(scene->bottomSoilCount(), QString::number(SoilsOf(eSlot::Lower).size()));
}

TEST_F(AdvancementsSceneTest, TheRowStandsInCostThenLevelOrderWithTiesKeepingTheirOrder) {
    // What the row held, then each card as drawn: a stable sort of that list is the row.
    std::vector<int> drawnOrder = ModelIds();
    // DrawAll starts the routines in this same order, so the list is also the order in which the
    // cards arrived.
    for (const AdvancementRef& ref : MarketCards()) drawnOrder.push_back(ref.ID);
    DrawAll();
    std::vector<int> expected = drawnOrder;
    // Pairs compare by cost first and by level only on equal cost: (3, 2) stands before (4, 1),
    // and (3, 1) before (3, 2).
    std::stable_sort(expected.begin(), expected.end(), [this](int a, int b) {
        return std::pair(DataOf(a).Cost, DataOf(a).Level) < std::pair(DataOf(b).Cost, DataOf(b).Level);
    });
    EXPECT_EQ(ModelIds(), expected);
    // The ties are real: at least two cards of one cost and level, so their order was kept, not
    // made up.
    bool tie = false;
    // After the sort, cards equal in cost and level are neighbours, so comparing each with the one
    // before it finds every tie.
    for (std::size_t i = 1; i < expected.size(); ++i)
        tie |= DataOf(expected[i]).Cost == DataOf(expected[i - 1]).Cost &&
               DataOf(expected[i]).Level == DataOf(expected[i - 1]).Level;
    EXPECT_TRUE(tie);
    // The widgets stand in their slots, left to right, once the slides and flights are over.
    double lastX = -1e9;
    for (CommonsAdvancementCard* card : scene->GetAdvancementCards()) {
        // A root's position is relative to its slot, so 0 means the card has arrived. The world
        // position must grow strictly, which also rules out two cards in one place.
        EXPECT_NEAR(card->Root()->position().x(), 0, 1e-6);
        EXPECT_GT(card->Root()->WorldPosition().x(), lastX);
        lastX = card->Root()->WorldPosition().x();
    }
}

TEST_F(AdvancementsSceneTest, ADrawnCardFliesInFromItsLevelsDeckAndTheRoutineEndsWhenItHasGrown) {
    const AdvancementRef ref = MarketCards().back();
    const int level = DataOf(ref.ID).Level;
    // Drops the sounds made so far, so the count below belongs to this one draw.
    audio.events.clear();
    auto job = Start(scene->AddAdvancement(ref, 0, true));
    // Found before any time has run: starting the routine already places the card in the row, at
    // its deck and at a reduced size.
    CommonsAdvancementCard* card = scene->GetAdvancement(ref);
    ASSERT_NE(card, nullptr);
    EXPECT_NEAR(card->Root()->WorldPosition().x(), scene->DrawPoint(level).center().x(), 1e-6);
    EXPECT_LT(card->Root()->scale().x(), 1);
    EXPECT_EQ(audio.Count(KTSFXEvent::CardDraw), 1);
    // The two runs bracket the growth: still going at 0.2 s, over by 0.35 s. The slide into the
    // slot has its own length and is checked only at 0.55 s.
    Run(0.2);
    EXPECT_TRUE(job->Running());
    Run(0.15);
    EXPECT_FALSE(job->Running());
    EXPECT_NEAR(card->Root()->scale().x(), 1, 1e-9);
    Run(0.2);
    EXPECT_NEAR(card->Root()->position().x(), 0, 1e-9);

    // A card returned to the market keeps its card hidden for the return flight.
    const AdvancementRef other = MarketCards().front();
    RunToEnd(scene->AddAdvancement(other, 0, false));
    EXPECT_FALSE(scene->GetAdvancement(other)->Root()->active());
}

TEST_F(AdvancementsSceneTest, AFertileSoilKindGoingFromTwoToOneKeepsItsWidgetAndFliesTheNextOneIn) {
    eSlot kind = eSlot::Upper;
    // Settles on the last kind with at least two soils. If there is none, kind stays Upper and the
    // size assertion further down stops the test.
    for (eSlot k : {eSlot::Upper, eSlot::Middle, eSlot::Lower})
        if (SoilsOf(k).size() >= 2) kind = k;
    auto soils = SoilsOf(kind);
    while (soils.size() > 2) {  // down to two of the kind
        // Buys from the back, so the soil on show, the first of its kind, is still the same one
        // when two are left.
        Buy(soils.back());
        soils = SoilsOf(kind);
    }
    ASSERT_EQ(soils.size(), 2u);
    CommonsAdvancementCard* widget = scene->FertileSoilCard(kind);
    ASSERT_NE(widget, nullptr);
    const QPointF slot = widget->Root()->ParentOrigin;
    const std::vector<int> before = ModelIds();

    // Buys the soil on show, which forces the widget to change its card. The checks up to the next
    // run see it at the very start of its flight.
    Buy(soils[0]);
    EXPECT_EQ(scene->FertileSoilCard(kind), widget);
    EXPECT_EQ(widget->AdvancementRef->ID, soils[1].ID);
    EXPECT_TRUE(widget->Root()->active());
    // From the Fertile Soil deck, back into the same slot.
    EXPECT_NEAR(widget->Root()->WorldPosition().x(), scene->FertileSoilDrawPoint().center().x(), 1e-6);
    Run(0.6);
    EXPECT_EQ(widget->Root()->ParentOrigin, slot);
    EXPECT_NEAR(widget->Root()->position().x(), 0, 1e-9);
    std::vector<int> after = before;
    // Only the id changes in the expected list: the new soil must take over the old one's place,
    // with no other card moving.
    std::replace(after.begin(), after.end(), soils[0].ID, soils[1].ID);
    EXPECT_EQ(ModelIds(), after);
}

TEST_F(AdvancementsSceneTest, ASoldOutFertileSoilKindEmptiesItsEntryAndTheLaterKindsMoveUp) {
    eSlot first = eSlot::Upper;
    // Goes through the kinds backwards so that the last assignment wins, which leaves the first
    // kind in row order that has a soil.
    for (eSlot k : {eSlot::Lower, eSlot::Middle, eSlot::Upper})
        if (!SoilsOf(k).empty()) first = k;
    // The loop walks a copy of the list, so buying may shorten the state's own list meanwhile.
    for (const AdvancementRef& r : SoilsOf(first)) Buy(r);
    // The entry of a sold-out kind remains, but without a card; the two checks tell these apart.
    EXPECT_TRUE(scene->HasFertileSoilEntry(first));
    EXPECT_EQ(scene->FertileSoilCard(first), nullptr);
    EXPECT_EQ(scene->topSoilCount().toInt() + scene->middleSoilCount().toInt() + scene->bottomSoilCount().toInt(),
              static_cast<int>(game.state->Commons.FertileSoils.size()));
    // The kinds still on sale stand first, in kind order, from the row's start.
    std::vector<int> expected;
    for (eSlot k : {eSlot::Upper, eSlot::Middle, eSlot::Lower})
        if (!SoilsOf(k).empty()) expected.push_back(SoilsOf(k).front().ID);
    EXPECT_EQ(ModelIds(), expected);
}

TEST_F(AdvancementsSceneTest, TheRowEndsAtTheBoardsRightEdgeOnANarrowerBoard_ExpandedToo) {
    DrawAll();
    // The full width comes twice, so the row is also seen to widen again after it has been
    // narrowed.
    for (const double width : {1920.0, 1440.0, 1920.0}) {
        SCOPED_TRACE(width);
        scene->setWidth(width);
        // The row runs from 226 to 14 short of the board's edge: 1680 wide on a board of 1920,
        // 1200 on one of 1440.
        EXPECT_NEAR(scene->ViewportRect().right(), width - 14, 1e-6);
        EXPECT_NEAR(scene->ViewportRect().left(), 226, 1e-6);
        // Every card still lies where the row shows it: the last one is reached by scrolling.
        scene->Scroll().SetNormalizedPosition(1);
        Run(0.1);
        double right = 0;
        for (CommonsAdvancementCard* card : scene->GetAdvancementCards())
            right = std::max(right, card->Root()->WorldPosition().x());
        EXPECT_LT(right, width) << "the last card lies on the board";
        scene->Scroll().SetNormalizedPosition(0);
    }
    scene->setWidth(1440);
    scene->SetExpanded(true, 0.3);
    Run(0.4);
    EXPECT_LE(scene->ViewportRect().right(), 1440 - 14 + 1e-6) << "opened, it keeps its width on the board";
}

TEST_F(AdvancementsSceneTest, ASecondMountKeepsTheRowItBuilt) {
    DrawAll();
    const std::vector<int> before = ModelIds();
    RunToEnd(scene->MountRoutine(*game.state, *game.controller));
    EXPECT_EQ(ModelIds(), before);
    EXPECT_EQ(scene->PoolSize(), KTAdvancementsSceneRoot::kPoolSize);
}

TEST_F(AdvancementsSceneTest, TakingAndDiscardingRemoveCardsAndFindingAMissingOneGivesNone) {
    DrawAll();
    const auto cards = MarketCards();
    const int shown = static_cast<int>(ModelIds().size());
    game.state->Commons.Take(cards[0]);
    scene->TakeAdvancement(cards[0]);
    EXPECT_EQ(scene->GetAdvancement(cards[0]), nullptr);
    EXPECT_EQ(static_cast<int>(ModelIds().size()), shown - 1);

    // Discarded cards fly to the discard point, leave the row, and then the counters refresh.
    auto job = Start(scene->DiscardAdvancements({cards[1], cards[2], AdvancementRef(999999)}));
    // Halfway through, the cards are in flight and must still be found; they leave the row only
    // when the flight is over.
    Run(KTAdvancementsSceneRoot::DISCARD_ANIM_DURATION / 2);
    EXPECT_NE(scene->GetAdvancement(cards[1]), nullptr);
    Run(KTAdvancementsSceneRoot::DISCARD_ANIM_DURATION / 2 + 0.05);
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(scene->GetAdvancement(cards[1]), nullptr);
    EXPECT_EQ(scene->GetAdvancement(cards[2]), nullptr);
    // One card was taken and two were discarded, which makes three fewer than at the start.
    EXPECT_EQ(static_cast<int>(ModelIds().size()), shown - 3);
    // Removing cards neither uses up widgets nor adds any: the pool has the size it was mounted
    // with.
    EXPECT_EQ(scene->PoolSize(), KTAdvancementsSceneRoot::kPoolSize);

    // A bought Fertile Soil keeps its card until the Fertile Soils are brought in line.
    const AdvancementRef soil = game.state->Commons.FertileSoils.front();
    CommonsAdvancementCard* widget = scene->GetAdvancement(soil);
    scene->TakeAdvancement(soil);
    // The same widget is compared, not just one that exists, since UpdateFertileSoil later reuses
    // it for the next soil of the kind.
    EXPECT_EQ(scene->GetAdvancement(soil), widget);
}

// The expand and hide table: the calls in order, then the state, the sounds and where the row ends.
struct DisplayCase {
    // Becomes the name of the generated test, so it may hold only letters, digits and underscores
    // and must differ from the other names.
    const char* name;
    std::vector<std::pair<char, bool>> calls;  // 'E' SetExpanded, 'H' SetHidden
    bool expanded, hidden;
    int onSounds, offSounds;
};

class AdvancementsDisplayTest : public AdvancementsSceneTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(AdvancementsDisplayTest, EndsInItsStateWithEachSoundOnce) {
    const DisplayCase& c = GetParam();
    audio.events.clear();
    for (auto [what, on] : c.calls) {
        if (what == 'E')
            scene->SetExpanded(on, 0.3);
        else
            scene->SetHidden(on, 0.3);
        // Outlasts the 0.3 s of the change, so each call starts from a settled state and not from
        // the middle of an animation.
        Run(0.35);
    }
    EXPECT_EQ(scene->IsExpanded(), c.expanded);
    EXPECT_EQ(scene->IsHidden(), c.hidden);
    EXPECT_EQ(audio.Count(KTSFXEvent::CommonsExpandedOn), c.onSounds);
    EXPECT_EQ(audio.Count(KTSFXEvent::CommonsExpandedOff), c.offSounds);
    MarketDisplay& d = *scene->Display();
    EXPECT_NEAR(d.rowScale(), c.expanded ? KTAdvancementsSceneRoot::kExpandedScale : 1, 1e-9);
    // Expanded is asked first, but no case ends both expanded and hidden: either state is left
    // before the other is entered.
    EXPECT_NEAR(d.rowOffset().y(), c.expanded ? -80 : c.hidden ? 270 : 0, 1e-9);
    EXPECT_NEAR(d.fade(), c.hidden ? 0.4 : 1, 1e-9);
    EXPECT_EQ(d.blocksInput(), c.hidden);
    // The enlarged row keeps its width on screen.
    EXPECT_NEAR(scene->ViewportRect().width(), 1680, 1e-6);
}

// The sounds belong to expanding and collapsing alone. Hiding an expanded market gives one of
// each, because it collapses on the way, while hiding a normal one is silent.
INSTANTIATE_TEST_SUITE_P(
    Table, AdvancementsDisplayTest,
    ::testing::Values(DisplayCase{"Expand", {{'E', true}}, true, false, 1, 0},
                      DisplayCase{"ExpandTwice", {{'E', true}, {'E', true}}, true, false, 1, 0},
                      DisplayCase{"CollapseWhenNormal", {{'E', false}}, false, false, 0, 0},
                      DisplayCase{"ExpandThenCollapse", {{'E', true}, {'E', false}}, false, false, 1, 1},
                      DisplayCase{"HideExpandedCollapsesFirst", {{'E', true}, {'H', true}}, false, true, 1, 1},
                      DisplayCase{"HideTwice", {{'H', true}, {'H', true}}, false, true, 0, 0},
                      DisplayCase{"ExpandHiddenShowsFirst", {{'H', true}, {'E', true}}, true, false, 1, 0},
                      DisplayCase{"ShowWhenShown", {{'H', false}}, false, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What each card shows for the acting seat (who may buy) and the viewed seat (whose purchases
// are sleeved): glow and buying follow the acting seat in its harvest, the sleeve the viewed one.
struct AffordCase {
    const char* name;
    int acting, viewed, turn;
    bool harvest, spectator;
};

// Runs the same checks for every seating in the table below, each on a newly mounted market.
class AdvancementsAffordTest : public AdvancementsSceneTest, public ::testing::WithParamInterface<AffordCase> {};

TEST_P(AdvancementsAffordTest, GlowAndBuyingFollowTheActingSeatAndTheSleeveTheViewedOne) {
    const AffordCase& c = GetParam();
    // Only seat 0 is made rich, and in each case it is the acting seat, the viewed seat or both.
    MakeRich(0);
    DrawAll();
    GameState& gs = *game.state;
    gs.Turn.PlayerIdx = c.turn;
    gs.Turn.Phase = c.harvest ? Turn::ePhase::Harvest : Turn::ePhase::Planting;
    Player& acting = gs.Players[static_cast<std::size_t>(c.acting)];
    Player& viewed = gs.Players[static_cast<std::size_t>(c.viewed)];
    const std::vector<AdvancementRef> actingCan = acting.EvaluatePurchasableAdvancements(gs);
    const std::vector<AdvancementRef> viewedCan = viewed.EvaluatePurchasableAdvancements(gs);
    // Picks the rich seat's list. Were it empty, the loop below would compare nothing but unlit
    // cards and prove little.
    ASSERT_FALSE((c.acting == 0 ? actingCan : viewedCan).empty()) << "the rich seat can buy nothing";
    scene->UpdateAffordableDisplay(acting, viewed, c.spectator);
    Run(0.3);
    // Both conditions are needed: the harvest phase, and the turn lying with the acting seat.
    const bool actingHasTurn = c.harvest && c.turn == c.acting;
    auto in = [](const std::vector<AdvancementRef>& l, int id) {
        return std::any_of(l.begin(), l.end(), [id](const AdvancementRef& r) { return r.ID == id; });
    };
    int buyable = 0;
    for (CommonsAdvancementCard* card : scene->GetAdvancementCards()) {
        const int id = card->AdvancementRef->ID;
        const bool can = in(actingCan, id);
        SCOPED_TRACE(id);
        // An affordable card lights exactly one of the two glows: the card's own in the acting
        // seat's harvest, the one on its mana cost at other times.
        EXPECT_NEAR(card->Glow()->opacity(), can && actingHasTurn ? 1 : 0, 1e-9);
        EXPECT_NEAR(card->ManaCostGlow()->opacity(), can && !actingHasTurn ? 1 : 0, 1e-9);
        EXPECT_NEAR(card->sleeveOpacity(), in(viewedCan, id) ? 1 : 0, 1e-9);
        // Spectating takes away only the buying; the glows and the sleeve are expected just as for
        // a player.
        EXPECT_EQ(card->Interactable(), can && actingHasTurn && !c.spectator);
        buyable += card->Interactable();
    }
    // Makes sure that some card really could be bought where buying is possible; otherwise a
    // market that refuses everything might go unnoticed.
    if (c.acting == 0 && actingHasTurn && !c.spectator) {
        EXPECT_GT(buyable, 0);
    }
}

// In AnotherSeatsTurn the phase is the harvest but the turn is seat 2's, so seat 0's affordable
// cards light their mana cost and cannot be bought.
INSTANTIATE_TEST_SUITE_P(Table, AdvancementsAffordTest,
                         ::testing::Values(AffordCase{"ActingIsViewed", 0, 0, 0, true, false},
                                           AffordCase{"ViewingAPoorSeat", 0, 1, 0, true, false},
                                           AffordCase{"ViewingARichSeatWhilePoor", 1, 0, 1, true, false},
                                           AffordCase{"OutsideTheHarvest", 0, 1, 0, false, false},
                                           AffordCase{"AnotherSeatsTurn", 0, 0, 2, true, false},
                                           AffordCase{"Spectating", 0, 1, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Headless, frame waits continue at once and the clock stands: the discard's timed wait must
// end (not spin for ever) and the discarded cards leave the row at once.
TEST_F(AdvancementsSceneTest, ADiscardUnrolledWithoutFramesEndsWithTheCardsGone) {
    DrawAll();
    const auto cards = MarketCards();
    const int shown = static_cast<int>(ModelIds().size());
    // Kept to show below that the routine ended without the clock moving at all, and so not by
    // waiting its time out.
    const double clock = host->time().time();
    RunRoutineImmediate(scene->DiscardAdvancements({cards[1], cards[2]}));
    EXPECT_EQ(host->time().time(), clock);
    EXPECT_EQ(scene->GetAdvancement(cards[1]), nullptr);
    EXPECT_EQ(scene->GetAdvancement(cards[2]), nullptr);
    EXPECT_EQ(static_cast<int>(ModelIds().size()), shown - 2);
}

TEST_F(MarketsTest, AnAdvancementMarketBeforeMountingIgnoresTheBoard) {
    KTAdvancementsSceneRoot scene;
    Player& p = game.state->Players[0];
    // These calls come before Setup as well as before mounting; they must neither fail nor leave a
    // state behind.
    scene.UpdateAffordableDisplay(p, p, false);
    scene.SetExpanded(true, 0.3);
    scene.UpdateCardCounts();
    EXPECT_FALSE(scene.IsExpanded());
    EXPECT_EQ(scene.GetAdvancement(AdvancementRef(1)), nullptr);
    EXPECT_TRUE(scene.GetAdvancementCards().empty());
    scene.Setup(ViewServices());
    // Setup is accepted once per scene. The check after it uses a new scene, so what it meets is
    // the lack of required services and not a repeated call.
    EXPECT_THROW(scene.Setup(ViewServices()), std::logic_error);
    EXPECT_THROW(KTAdvancementsSceneRoot().Setup({}), std::invalid_argument);
}

TEST_F(MarketsTest, ThePhoneAdvancementMarketOpensExpandedAndItsSwipesReachTheBoard) {
    auto scene = Mount<KTAdvancementsSceneMobileRoot>();
    EXPECT_TRUE(scene->IsExpanded());
    EXPECT_EQ(scene->GetScrollRectTransform(), scene->ViewportRect());
    // A vertical drag on a card hands the gesture on: the phone's swipe area switches markets.
    ASSERT_NE(scene->FertileSoilCard(eSlot::Upper), nullptr);
    CommonsAdvancementCard* card = scene->GetAdvancementCards().front();
    card->SetAffordable(false, false, false, 0, 0, false);  // not liftable: the drag goes to the row
    const QPointF at = card->Root()->WorldPosition();
    scene->cardPointer(card, 0, at);
    // The first step of 15 px is already past the 10 px that turn a press into a drag, so the
    // release does not count as a click.
    for (double dy : {15, 30, 45}) scene->cardPointer(card, 1, at + QPointF(0, dy));
    scene->cardPointer(card, 2, at + QPointF(0, 45));
    // The whole gesture must give one call: several moves in the same direction may not switch the
    // markets several times.
    EXPECT_EQ(input.calls, std::vector<std::string>{"T+ swipe"});
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// The tutorial's lookups and the game-end exit, on both layouts.
template <class Scene>
void CheckLookupsAndExit(testing::UiTestHost& host, Scene& scene, bool phone) {
    // Taken before the exit starts, because the distances checked at the end are measured from the
    // resting places.
    const QRectF rect = scene.GetScrollRectTransform();
    EXPECT_EQ(rect, phone ? scene.ViewportRect() : scene.ScrollViewRect());
    const QVector3D point = scene.GetScrollRectScreenPoint();
    EXPECT_TRUE(rect.contains(QPointF(point.x(), point.y())) || rect.bottom() == point.y());
    EXPECT_EQ(point.z(), 0);
    EXPECT_FLOAT_EQ(scene.GetScrollRectScale().x(), static_cast<float>(scene.Display()->rowScale()));
    const QRectF counts = scene.CountsRect();
    const QRectF view = scene.ScrollViewRect();
    auto job = host->scheduler().Start(scene.TransitionOut(1.2));
    // The step limit makes a routine that does not end fail at the next check instead of hanging
    // the test.
    for (int i = 0; i < 200 && job->Running(); ++i) host.Step();
    EXPECT_FALSE(job->Running());
    EXPECT_NEAR(scene.CountsRect().x(), counts.x() - 1.5 * counts.width(), 1e-6);
    // The row leaves to the right by 1.5 times the rectangle the lookup gave: the viewport's width
    // on the phone, the scroll view's on the desktop.
    EXPECT_NEAR(scene.ScrollViewRect().x(), view.x() + 1.5 * rect.width(), 1e-6);
    EXPECT_NEAR(scene.Scroll().NormalizedPosition(), 0, 1e-9);
}

TEST_F(AdvancementsSceneTest, TheLookupsNameTheScrollViewAndTheExitSlidesEverythingAway) {
    DrawAll();
    // Starts from the far end, so that the exit's scroll back to 0 is a real movement. The
    // assertion after it confirms that the row is long enough to scroll.
    scene->Scroll().SetNormalizedPosition(1);
    ASSERT_GT(scene->Scroll().scrollX(), 0);
    CheckLookupsAndExit(host, *scene, false);
    // The cards went with the row.
    for (CommonsAdvancementCard* card : scene->GetAdvancementCards())
        EXPECT_GT(card->Root()->WorldPosition().x(), 1920 * 0.5);
}

TEST_F(MarketsTest, ThePhoneAdvancementLookupsNameTheViewport) {
    auto scene = Mount<KTAdvancementsSceneMobileRoot>();
    // The phone market expands while mounting; this lets that animation finish before the
    // rectangles are recorded.
    Run(0.35);
    CheckLookupsAndExit(host, *scene, true);
}

TEST_F(AdvancementsSceneTest, ANamedCardCanBeScrolledToAndItsTabLit) {
    DrawAll();
    CommonsAdvancementCard* last = scene->GetAdvancementCards().back();
    // Upper case on purpose: finding a card by name must not depend on the case of its letters.
    const QString name = QString::fromStdString(last->Advancement()->Data().ObjectName).toUpper();
    scene->ToggleAdvancementTabGlow(true, name);
    scene->ScrollToAdvancement(name);
    Run(0.6);
    EXPECT_NEAR(last->TabGlow()->opacity(), 1, 1e-9);
    // A scroll position above 0 shows that the row had to move to bring the card into view.
    EXPECT_GT(scene->Scroll().scrollX(), 0);
    const QRectF view = scene->ViewportRect();
    EXPECT_TRUE(view.contains(last->Root()->WorldPosition())) << "the card stays out of view";
    // An unknown name changes nothing.
    const double x = scene->Scroll().scrollX();
    // The position has to match exactly, even after the time a scroll would take, so not even a
    // small movement is let through.
    scene->ScrollToAdvancement("NoSuchCard");
    Run(0.6);
    EXPECT_EQ(scene->Scroll().scrollX(), x);
}

}  // namespace
}  // namespace kt::test
