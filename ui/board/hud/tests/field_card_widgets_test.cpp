// The card widgets of a player's field, on-deck card, discard pile and Tarn cards: which gesture a
// pointer makes on each platform, what a press sends to the HUD's input, the purchase-target look,
// the tokens the slot tabs launch and the final-VP tokens that count when they land.

#include "ui/board/hud/tests/hud_fixture.h"

#include <QTest>

#include "engine/scheduler.h"
#include "rules/tarn_card.h"
#include "ui/board/hud/field_card_widgets.h"

namespace kt::test {
namespace {

// With returns the changed Currency instead of being relied on to alter c, so each step assigns
// the result back. An empty list gives a default Currency.
Currency Res(std::initializer_list<std::pair<int32_t Currency::*, int>> amounts) {
    Currency c;
    for (auto [member, n] : amounts) c = c.With(member, n);
    return c;
}

// Shared set-up for the widget tests: one game state, and one FieldCardServices whose input is the
// fixture's recorder, so a press can be read back as a string from input.sent. Widgets work from
// this one field object, which is why a test picks its platform by setting field.modes. A test
// that sets nothing gets the desktop behaviour.
class FieldWidgetsTest : public HUDTest {
protected:
    FieldWidgetsTest() : gs(NewState()) { field.input = &input; }
    // A design with rules text (a slot without any has nothing to explain in a tooltip).
    const AdvancementData* Described(const std::string& name) {
        auto d = Design(name, Mana(1));
        // The design holds its ability as pointer to const, so the cast is needed to write the
        // description after Design has built it.
        std::const_pointer_cast<InlineAdvancementAbilityBehaviour>(d->InlineAbility)->Description = "Gain a mana.";
        // Only a raw pointer is handed out, so the fixture's list has to keep a share of the
        // design for as long as cards point at it.
        designs.push_back(d);
        return d.get();
    }
    // A card of seat 0's field with `advs` sleeved, shown by a new widget.
    std::unique_ptr<PlayerDeckCard> Widget(std::initializer_list<std::pair<const AdvancementData*, eSlot>> advs) {
        // Each call adds another card to seat 0 of the shared state, so widgets made in a loop
        // have different card IDs and CardPress must be asked for the widget at hand.
        const CardRef card = AddCard(*gs, 0, advs);
        auto w = std::make_unique<PlayerDeckCard>(services, field, nullptr);
        w->Init(card, 0, *gs);
        return w;
    }
    // Gives null when the slot has no view or a view of another class, so tests that depend on the
    // cast check it before use.
    PlayerFieldInlineAdvancementUI* Slot(PlayerDeckCard& w, eSlot key) {
        return qobject_cast<PlayerFieldInlineAdvancementUI*>(w.SlotView(key));
    }
    // The recorded form of a press is the word card, the seat and the card ID. The seat is fixed
    // at 0 because Widget deals only to that seat.
    std::string CardPress(const PlayerDeckCard& w) const { return "card 0 " + std::to_string(w.CardRef.ID); }
    std::unique_ptr<GameState> gs;
    FieldCardServices field;
};

// Two measures decide a push. The angle is taken from where the drag is recognised, in pixels:
// (-10, 8) is about 38.7 degrees off level and passes, while (4, 10) is about 68 and fails. The
// distance is then taken from the drag steps in world units: 3 is enough and 2.9 is not. The
// direction of the first movement does not matter, only that a later step lies far enough to the
// right.
TEST_F(FieldWidgetsTest, TheOnDeckCardPushesOnceOnALevelRightwardSwipePastThreeUnits) {
    auto design = D("Alder", Mana(1));
    struct Case {
        const char* name;
        PointerPlatform modes;
        bool onDeck;
        QPointF beginAt;  // where the drag is recognised, from a press at (0, 0), in pixels
        std::vector<double> dragX;  // world x of each drag step, from a start of 0
        int pushes;
    } cases[] = {
        {"a long swipe, however far", PointerPlatform::Phone(), true, {12, 3}, {1, 2, 3.5, 6, 12, 40}, 1},
        {"exactly the threshold", PointerPlatform::Phone(), true, {12, 0}, {3}, 1},
        {"short of the threshold", PointerPlatform::Phone(), true, {12, 0}, {1, 2, 2.9}, 0},
        {"leftwards", PointerPlatform::Phone(), true, {-12, 2}, {-1, -4, -9}, 0},
        {"back left past the start first", PointerPlatform::Phone(), true, {12, 0}, {-5, 1, 3.5}, 1},
        {"steeper than 40 degrees", PointerPlatform::Phone(), true, {4, 10}, {4, 9}, 0},
        {"at 45 degrees", PointerPlatform::Phone(), true, {10, 10}, {4, 9}, 0},
        {"just inside 40 degrees, downwards-left", PointerPlatform::Phone(), true, {-10, 8}, {3, 5}, 1},
        {"a desktop has no swipe", PointerPlatform::Desktop(), true, {12, 0}, {4, 9}, 0},
        {"a field card has no swipe", PointerPlatform::Phone(), false, {12, 0}, {4, 9}, 0},
    };
    for (const auto& c : cases) {
        field.modes = c.modes;
        // The recorder outlives each case, so without this the pushes of earlier cases would be
        // counted again.
        input.sent.clear();
        auto w = Widget({{design, eSlot::Upper}});
        w->SetOnDeck(c.onDeck);
        w->OnPointerDown({0, 0});
        w->OnBeginDrag(c.beginAt, {0, 0});
        // In the first case the steps 3.5, 6, 12 and 40 are all past the threshold, yet one push
        // is expected: the first crossing uses up the gesture.
        for (double x : c.dragX) w->OnDrag({x, 0});
        w->OnEndDrag();
        EXPECT_EQ(input.Count("swipe 0"), c.pushes) << c.name;
        // Both flags must be down after the drag ends, whether or not it pushed, or the next
        // gesture would start with leftover state.
        EXPECT_FALSE(w->StartingDragPush() || w->JustPushed()) << c.name << ": the gesture ends with the drag";
    }
}

TEST_F(FieldWidgetsTest, EachDragOfTheOnDeckCardMayPushAgainAndHidingDropsTheGesture) {
    field.modes = PointerPlatform::Phone();
    auto w = Widget({{D("Alder", Mana(1)), eSlot::Upper}});
    w->SetOnDeck(true);
    // In each round the step to 4 crosses the threshold and the step to 8 must add nothing, so two
    // rounds give two pushes and not four.
    for (int gesture = 0; gesture < 2; ++gesture) {
        w->OnPointerDown({0, 0});
        w->OnBeginDrag({12, 0}, {0, 0});
        w->OnDrag({4, 0});
        w->OnDrag({8, 0});
        w->OnEndDrag();
    }
    EXPECT_EQ(input.Count("swipe 0"), 2);
    // Hidden half-way: the next drag starts from nothing.
    w->OnPointerDown({0, 0});
    w->OnBeginDrag({12, 0}, {0, 0});
    // The widget is disabled after the drag has been recognised but before it has moved. The step
    // to 8 that follows would push if the gesture were still alive, so the count has to stay at 2.
    w->OnDisable();
    EXPECT_FALSE(w->StartingDragPush());
    w->OnDrag({8, 0});
    EXPECT_EQ(input.Count("swipe 0"), 2);
}

TEST_F(FieldWidgetsTest, PressesReachTheInputUnlessTheScrollViewHasTheDrag) {
    auto design = D("Alder", Mana(1));
    auto w = Widget({{design, eSlot::Upper}});
    // Marks the card as part of a scrolling row, where a horizontal drag scrolls the row and must
    // not end up as a press on the card under the pointer.
    w->SetInScrollView(true);
    // A row's drag belongs to its scroll view: a press meanwhile is nothing.
    w->OnBeginDrag({20, 0}, {1, 0});
    w->OnPressed();
    EXPECT_TRUE(input.sent.empty());
    // Ending the drag is what lets presses through again. A widget that missed this call would go
    // on ignoring them.
    w->OnEndDrag();
    w->OnPressed();
    EXPECT_EQ(input.sent, std::vector<std::string>{CardPress(*w)});

    // Releasing the pointer presses a card only while it is a purchase target.
    input.sent.clear();
    // OnPressed and OnPointerUp are separate ways in: the first sent a press above without any
    // purchase state, while the second needs SetInPurchaseState(true).
    w->OnPointerUp();
    EXPECT_TRUE(input.sent.empty());
    w->SetInPurchaseState(true);
    w->OnPointerUp();
    EXPECT_EQ(input.sent, std::vector<std::string>{CardPress(*w)});

    // A discard card presses by its slot too, and names its own seat and card.
    input.sent.clear();
    // Dealt to seat 1, while the other card is seat 0's, so a press that named a fixed seat would
    // show up in the recorded string.
    const CardRef discarded = AddCard(*gs, 1, {{design, eSlot::Upper}});
    PlayerDiscardCard d(services, field, nullptr);
    d.Init(discarded, 1, *gs);
    // The release arrives at the slot view, yet the recorded press names the card. The argument
    // false says that the touch did not turn into a drag.
    qobject_cast<PlayerFieldInlineAdvancementUI*>(d.SlotView(eSlot::Upper))->OnPointerUp(false);
    EXPECT_EQ(input.sent, std::vector<std::string>{"card 1 " + std::to_string(discarded.ID)});
}

// The hold time is bracketed from both sides: 0.45 seconds must still count as a tap and 0.52 must
// already be a long press. A change of the hold time outside that range breaks one half of this
// test.
TEST_F(FieldWidgetsTest, ALongTouchShowsTheTooltipAndSwallowsThePress) {
    field.modes = PointerPlatform::Phone();
    auto w = Widget({{Described("Alder"), eSlot::Upper}});
    PlayerFieldInlineAdvancementUI* slot = Slot(*w, eSlot::Upper);
    ASSERT_NE(slot, nullptr);

    slot->OnPointerDown();
    Step(0.45);
    slot->OnPointerUp(false);
    EXPECT_FALSE(slot->tooltipShown());
    EXPECT_EQ(input.sent, std::vector<std::string>{CardPress(*w)}) << "a short touch presses the card";

    input.sent.clear();
    slot->OnPointerDown();
    Step(0.52);
    EXPECT_TRUE(slot->tooltipShown());
    // Once the tooltip is up the clock has to be finished, so that it cannot fire a second time
    // during the same touch.
    EXPECT_FALSE(slot->LongPressPending());
    slot->OnPointerUp(false);
    EXPECT_TRUE(input.sent.empty()) << "the release after a long press presses nothing";

    // A touch that turned into a drag presses nothing either, and its clock stops.
    slot->HideTooltip();
    slot->OnPointerDown();
    slot->OnPointerUp(true);
    // One second is well past the hold time, so a clock left running by the drag would have shown
    // the tooltip by now.
    Step(1);
    EXPECT_FALSE(slot->tooltipShown());
    EXPECT_TRUE(input.sent.empty());
}

TEST_F(FieldWidgetsTest, OnADesktopTheMouseHoversForTheTooltipAndEveryClickPresses) {
    auto w = Widget({{Described("Alder"), eSlot::Upper}, {Described("Birch"), eSlot::Middle}});
    PlayerFieldInlineAdvancementUI* upper = Slot(*w, eSlot::Upper);
    PlayerFieldInlineAdvancementUI* middle = Slot(*w, eSlot::Middle);
    upper->OnPointerDown();
    Step(1);
    EXPECT_FALSE(upper->tooltipShown()) << "no long press with a mouse";
    upper->OnPointerUp(false);
    // The recorded string also carries the card ID, so Count is given only its beginning, the word
    // and the seat.
    EXPECT_EQ(input.Count("card 0"), 1);

    upper->OnPointerEnter();
    EXPECT_TRUE(upper->tooltipShown());
    // The arguments are the slot under the pointer and whether there is anything there at all. No
    // slot and nothing hit keeps the tooltip, the slot itself keeps it too, and only a different
    // slot closes it and ends the tracking.
    upper->OnPointerOver(nullptr, false);
    EXPECT_TRUE(upper->tooltipShown()) << "over empty space the tooltip stays";
    upper->OnPointerOver(upper, true);
    EXPECT_TRUE(upper->tooltipShown());
    upper->OnPointerOver(middle, true);
    EXPECT_FALSE(upper->tooltipShown());
    EXPECT_FALSE(upper->HoverTracking());

    // A slot whose description is written out needs no tooltip.
    middle->ToggleShowDescription(true);
    middle->OnPointerEnter();
    EXPECT_FALSE(middle->tooltipShown());

    // A touch screen has no hover.
    field.modes = PointerPlatform::Phone();
    upper->OnPointerEnter();
    EXPECT_FALSE(upper->tooltipShown());
}

TEST_F(FieldWidgetsTest, AFieldSlotIsShortAndABrowsersSlotWritesItselfOut) {
    auto w = Widget({{Described("Alder"), eSlot::Upper}});
    PlayerFieldInlineAdvancementUI* slot = Slot(*w, eSlot::Upper);
    ASSERT_NE(slot->Visuals(), nullptr);
    EXPECT_FALSE(slot->Info()->titleShown()) << "the art names a field slot";
    EXPECT_TRUE(slot->Info()->IsDescriptionMinimised());
    // The same slot view is set up a second time for the browser, so this call has to undo the
    // field look: the title returns and the description is no longer minimised.
    slot->InitForDeckBrowser(*slot->AdvancementRef, gs->GetAdvancementIndex(), false);
    EXPECT_TRUE(slot->Info()->titleShown());
    EXPECT_FALSE(slot->Info()->IsDescriptionMinimised());
    EXPECT_FALSE(slot->HoverTracking());
    // The zoom is a pair of states, and turning it off must lead back to Large, the state the
    // browser's slot rests in.
    slot->TriggerCardVisualsAnimation(true);
    EXPECT_EQ(slot->Visuals()->GetState(), CardVisuals::CardVisualState::Zoomed);
    slot->TriggerCardVisualsAnimation(false);
    EXPECT_EQ(slot->Visuals()->GetState(), CardVisuals::CardVisualState::Large);
}

TEST_F(FieldWidgetsTest, ACardFliesFromTheDeckToItsPlaceAndTheWaitEndsEvenIfItIsFreed) {
    RoutineScheduler scheduler;
    // Advances tweens and routines together in frames of a sixtieth of a second. The tweens move
    // first, so a routine waiting for one sees its end in the same frame. One big step would not
    // show how the two interleave.
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Step(1.0 / 60);
            scheduler.Tick();
        }
    };
    auto w = Widget({{D("Alder", Mana(1)), eSlot::Upper}});
    // The offset is checked before any frame has run: the face must be at the deck from the start,
    // or it would be seen at its final place for a moment. After 0.25 of the 0.5 seconds the
    // routine still waits, and after 0.55 it is done and the offset is back to zero.
    auto job = scheduler.Start(w->AnimateToFieldRoutine({-300, 120}, 0.5));
    EXPECT_EQ(w->rootOffset(), QPointF(-300, 120)) << "the face starts at the deck";
    run(0.25);
    EXPECT_TRUE(job->Running());
    run(0.3);
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(w->rootOffset(), QPointF());

    auto freed = Widget({{D("Birch", Mana(1)), eSlot::Upper}});
    auto waiting = scheduler.Start(freed->AnimateToFieldRoutine({-300, 0}, 0.5));
    // Destroys the widget while the routine is waiting on its flight. The wait must notice this
    // without touching the widget again.
    freed.reset();
    // Two frames are far less than the 0.5 second flight, so the routine can only have ended
    // because the card is gone, not because time ran out.
    run(2.0 / 60);
    EXPECT_FALSE(waiting->Running()) << "a freed card's flight holds no routine";
}

TEST_F(FieldWidgetsTest, APurchaseTargetGlowsAndAnyOtherCardFades) {
    // Whether the card takes the Advancement is the game's check, asked by the HUD
    // (PlayerHUDTest.ThePurchaseHighlightLightsTheCardsTheGameLetsItBeBoughtOnto).
    auto w = Widget({{D("Alder", Mana(1)), eSlot::Upper}});
    // Both cases use the same widget, so the second also depends on StopHighlight having restored
    // the glow and the opacity after the first.
    for (const bool valid : {true, false}) {
        w->HighlightAsTarget(valid);
        // The wait must outlast the fade, since the values are compared as exact end values and a
        // tween still under way would fail.
        Step(0.45);
        EXPECT_DOUBLE_EQ(w->Glow()->opacity(), valid ? 1 : 0) << valid;
        EXPECT_DOUBLE_EQ(w->cardOpacity(), valid ? 1 : 0.5) << valid;
        w->StopHighlight();
        Step(0.3);
        EXPECT_DOUBLE_EQ(w->Glow()->opacity(), 0) << valid;
        EXPECT_DOUBLE_EQ(w->cardOpacity(), 1) << valid;
    }
}

TEST_F(FieldWidgetsTest, SlotTabsLaunchNoMoreTokensThanTheyShowOrTheCardHasLeft) {
    int draws = 0;
    field.random = [&draws] { return ++draws * 397; };
    // The higher level's tab goes first and takes its printed yield off what is left.
    auto lowLevel = D("Alder", Res({{&Currency::Mana, 2}, {&Currency::ForestSpirit, 1}, {&Currency::Growth, 1}}));
    auto highLevel = Design("Birch", Res({{&Currency::Mana, 2}, {&Currency::ForestSpirit, 2}, {&Currency::Decay, 2}}), 2);
    auto w = Widget({{lowLevel, eSlot::Upper}, {highLevel.get(), eSlot::Middle}});
    auto* upper = Slot(*w, eSlot::Upper)->FieldTab();
    auto* middle = Slot(*w, eSlot::Middle)->FieldTab();

    w->PlayOnDeckVFX();
    EXPECT_TRUE(upper->Launches().empty() && middle->Launches().empty()) << "a field card is not on deck";
    w->SetOnDeck(true);
    // On deck, only the Decay and Growth icons launch: two from the level 2 tab and one from the
    // other. Mana and ForestSpirit wait for the harvest.
    w->PlayOnDeckVFX();
    auto types = [](const PlayerFieldAdvancementYieldTab* tab) {
        std::vector<Currency::eCurrencyType> out;
        for (const auto& l : tab->Launches()) out.push_back(l.type);
        return out;
    };
    using T = Currency::eCurrencyType;
    EXPECT_EQ(types(middle), (std::vector<T>{T::Decay, T::Decay}));
    EXPECT_EQ(types(upper), (std::vector<T>{T::Growth}));

    // Launches pile up in each tab and are not cleared between effects, so the harvest is measured
    // as the growth since this count: 2 mana and 2 forest from the middle tab, 2 and 1 from the
    // upper, 7 in all.
    const std::size_t before = upper->Launches().size() + middle->Launches().size();
    w->PlayHarvestVFX(0.75);
    EXPECT_EQ(upper->Launches().size() + middle->Launches().size() - before, 7u) << "4 mana and 3 forest tokens";
    for (const auto* tab : {upper, middle})
        for (std::size_t i = 0; i < tab->Launches().size(); ++i) {
            const TokenLaunch& l = tab->Launches()[i];
            // The list still holds the Decay and Growth launches of the on-deck effect, which have
            // nothing to do with the 0.75 delay and must be left out.
            if (l.type == T::Mana || l.type == T::ForestSpirit) {
                // Each token may start up to 0.05 seconds before or after the requested delay. The
                // 1e-9 allows for rounding at the edges.
                EXPECT_GE(l.delay, 0.75 - 0.05 - 1e-9);
                EXPECT_LE(l.delay, 0.75 + 0.05 + 1e-9);
            }
        }
    EXPECT_GT(draws, 0) << "the jitter draws from the decorative source";

    // A tab shows no more than what is left for it, nor more than its icons.
    const std::size_t had = middle->Launches().size();
    // Each limit is met once. One mana is left for two icons, so one flies; five forest are left
    // for two icons, so two fly.
    middle->PlayHarvestVFX(Res({{&Currency::Mana, 1}, {&Currency::ForestSpirit, 5}}), 0);
    const std::vector<T> all = types(middle);
    const std::vector<T> fresh(all.begin() + static_cast<long>(had), all.end());
    EXPECT_EQ(fresh, (std::vector<T>{T::Mana, T::ForestSpirit, T::ForestSpirit}));
}

// The tab is 23.5 high per icon but never less than 100. Three Mana, two ForestSpirit and one icon
// for all of TurnVP make 6 icons and 141; adding a curse to five tokens and a TurnVP icon makes 7
// and 164.5. The glow is always 1.0545 times the tab's height.
TEST_F(FieldWidgetsTest, TheLeadersTabGrowsWithItsIcons) {
    struct Case {
        Currency printed;
        double height;
    } cases[] = {
        {Currency{}, 100},
        {Res({{&Currency::FinalVP, 4}, {&Currency::Guardian, 2}}), 100},
        {Res({{&Currency::Mana, 3}, {&Currency::ForestSpirit, 2}, {&Currency::TurnVP, 3}}), 141},
        {Res({{&Currency::NegativeVP, -3}}), 100},
        // A curse is one icon more, however it is counted.
        {Res({{&Currency::Mana, 3}, {&Currency::Growth, 2}, {&Currency::TurnVP, 4}, {&Currency::CurseToken, -1}}),
         7 * 23.5},
    };
    for (const auto& c : cases) {
        PlayerFieldLeaderYieldTab tab(services, field, nullptr);
        tab.Init(c.printed, c.printed);
        EXPECT_DOUBLE_EQ(tab.tabHeight(), c.height);
        EXPECT_DOUBLE_EQ(tab.glowHeight(), c.height * 1.0545);
    }
}

// Adds seat 0's turn button, the target of the flying tokens. It runs on the fixture's tweens, so
// Step moves tokens and counter alike, and it can be initialised here because the base constructor
// has already made the state.
class FinalVPTest : public FieldWidgetsTest {
protected:
    FinalVPTest() { button.Init(0, *gs, true, {}); }
    SwitchPlayerButton button{&tweens, services.Clans(), nullptr};
};

TEST_F(FinalVPTest, AnAdvancementsTokenCountsOnlyIfItLandsInItsOwnersTurn) {
    struct Case {
        const char* name;
        int finalVP, negativeVP;
        bool turnPassesMidFlight;
        int flights, counted;
    } cases[] = {
        {"points", 2, 0, false, 1, 2},
        {"none", 0, 0, false, 0, 0},
        {"negative points still fly", 0, -1, false, 1, -1},
        {"landing after the turn passed", 2, 0, true, 1, 0},
    };
    for (const auto& c : cases) {
        // The last part of a case may hand the turn to seat 1, so each case puts it back before
        // launching.
        gs->Turn.PlayerIdx = 0;
        button.ResetAddedFinalVP();
        const int before = button.Counter()->FinalVPShown();
        auto d = D(c.name, Res({{&Currency::FinalVP, c.finalVP}, {&Currency::NegativeVP, c.negativeVP}}));
        auto w = Widget({{d, eSlot::Upper}});
        auto* slot = Slot(*w, eSlot::Upper);
        slot->PlayGainFinalVPVFX(&button, 0, *gs, false);
        EXPECT_EQ(slot->finalVPFlights(), c.flights) << c.name;
        // The token is already in the air, as the flight count shows, so the turn has to be
        // checked on landing and not only at launch.
        if (c.turnPassesMidFlight) gs->Turn.PlayerIdx = 1;
        // The counter changes when the token lands, so the step runs slightly past the flight
        // time.
        Step(PlayerFieldInlineAdvancementUI::kFinalVPFlight + 0.05);
        EXPECT_EQ(button.Counter()->FinalVPShown() - before, c.counted) << c.name;
    }
}

TEST_F(FinalVPTest, AnUpgradedLeaderCountsTheDifferenceBetweenItsSides) {
    auto start = LeaderSide("Warden", 1, Res({{&Currency::FinalVP, 1}}), 2);
    auto awake = LeaderSide("WardenAwake", 2, Res({{&Currency::FinalVP, 4}}), 0);
    start->SlotOccupation = awake->SlotOccupation = eSlot::Upper;
    const CardRef card = AddCard(*gs, 0, {});
    Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *awake);
    l.Active = true;
    card.GetCard(gs->GetCardIndex()).AddAdvancement(AdvancementRef(l), gs->GetAdvancementIndex());
    // Upgraded before the widget is built, so the view starts on the second side. Passing true
    // below then counts only what the upgrade adds: 4 on that side less 1 on the first gives 3.
    l.SetUpgraded(true);
    PlayerDeckCard w(services, field, nullptr);
    w.Init(card, 0, *gs);
    auto* slot = qobject_cast<PlayerFieldInlineLeaderUI*>(w.SlotView(eSlot::All));
    ASSERT_NE(slot, nullptr) << "the leader's slot is the field's leader view";
    const int before = button.Counter()->FinalVPShown();
    slot->PlayGainFinalVPVFX(&button, 0, *gs, true);
    Step(PlayerFieldInlineAdvancementUI::kFinalVPFlight + 0.05);
    EXPECT_EQ(button.Counter()->FinalVPShown() - before, 3);
}

// Two rules differ from an Advancement's token. Negative points launch nothing here, where an
// Advancement with -1 does fly, and the check on landing is whether the seat still holds the card.
TEST_F(FinalVPTest, ATarnCardsTokenFliesOnlyForPointsAndCountsOnlyWhileOwned) {
    struct Case {
        const char* name;
        int finalVP, negativeVP;
        bool returnedMidFlight;
        int flights, counted;
    } cases[] = {
        {"points", 3, 0, false, 1, 3},
        {"none", 0, 0, false, 0, 0},
        {"negative points do not fly", 0, -2, false, 0, 0},
        {"returned to the market as it flew", 3, 0, true, 1, 0},
    };
    // The cards keep raw pointers to their data and stay in the state's index from case to case,
    // so the data has to live outside the loop. Holding it through unique_ptr keeps the addresses
    // fixed when the vector grows.
    std::vector<std::unique_ptr<TarnCardData>> designs;
    for (const auto& c : cases) {
        gs->Turn.PlayerIdx = 0;
        button.ResetAddedFinalVP();
        const int before = button.Counter()->FinalVPShown();
        auto& d = designs.emplace_back(std::make_unique<TarnCardData>());
        d->ObjectName = d->Name = c.name;
        d->FinalVP = c.finalVP;
        d->NegativeVP = c.negativeVP;
        d->CardVisualsTemplate = "TarnCardVisuals";
        TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), d.get()));
        auto& owned = gs->Players[0].TarnCards;
        owned.push_back(TarnCardRef(t));
        PlayerTarnCard w(services, field, nullptr);
        w.Init(TarnCardRef(t), *gs, gs->Players[0].Config->ClanIdx);
        w.PlayGainFinalVPVFX(&button, 0, *gs);
        EXPECT_EQ(w.finalVPFlights(), c.flights) << c.name;
        // Earlier cases leave their cards with the player, but this case's card was added last, so
        // pop_back takes away exactly the one whose token is flying.
        if (c.returnedMidFlight) owned.pop_back();
        Step(PlayerFieldInlineAdvancementUI::kFinalVPFlight + 0.05);
        EXPECT_EQ(button.Counter()->FinalVPShown() - before, c.counted) << c.name;
    }
}

TEST_F(FieldWidgetsTest, ATarnCardGlowsWhenUsableFadesAndOpensFromTheField) {
    TarnCardData d;
    d.ObjectName = d.Name = "Spire";
    d.CardVisualsTemplate = "TarnCardVisuals";
    TarnCard& t = gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &d));
    PlayerTarnCard w(services, field, nullptr);
    w.Init(TarnCardRef(t), *gs, 0);
    w.SetUsable(true, false);
    EXPECT_TRUE(w.IsHighlightedUsable);
    Step(0.3);
    EXPECT_DOUBLE_EQ(w.Glow()->opacity(), 1);
    // The fade starts while the glow is lit and the glow is then put out, so the two end at 0.5
    // and 0. Neither call may reset the other's value.
    w.ToggleCardFade(true, false);
    w.SetUsable(false, true);
    Step(0.3);
    EXPECT_DOUBLE_EQ(w.cardOpacity(), 0.5) << "the fade is apart from the glow";
    EXPECT_DOUBLE_EQ(w.Glow()->opacity(), 0);
    // The second argument applies the change at once, so the opacity is checked without a Step in
    // between.
    w.ToggleCardFade(false, true);
    EXPECT_DOUBLE_EQ(w.cardOpacity(), 1);
    w.OnCardClicked();
    EXPECT_EQ(input.sent, std::vector<std::string>{"tarn field"});
}

TEST_F(FieldWidgetsTest, TheLeadersUpgradeCostLightsOnlyWhileItIsActive) {
    auto start = LeaderSide("Warden", 1, Mana(1), 2);
    auto awake = LeaderSide("WardenAwake", 2, Mana(2), 0);
    start->SlotOccupation = awake->SlotOccupation = eSlot::Upper;
    const CardRef card = AddCard(*gs, 0, {});
    Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *awake);
    card.GetCard(gs->GetCardIndex()).AddAdvancement(AdvancementRef(l), gs->GetAdvancementIndex());
    PlayerDeckCard w(services, field, nullptr);
    w.Init(card, 0, *gs);
    auto* slot = qobject_cast<PlayerFieldInlineLeaderUI*>(w.SlotView(eSlot::All));
    ASSERT_NE(slot, nullptr);
    LeaderInfo* info = slot->AsLeaderInfo();
    ASSERT_NE(info, nullptr);
    l.Active = false;
    slot->SetUpgradeAffordable(true);
    Step(0.3);
    EXPECT_DOUBLE_EQ(info->CostGlow()->opacity(), 0);
    l.Active = true;
    // The same call as before with only Active changed, so the difference in the glow comes from
    // that flag alone.
    slot->SetUpgradeAffordable(true);
    Step(0.3);
    EXPECT_DOUBLE_EQ(info->CostGlow()->opacity(), 1);
    // The card's usable highlight leaves an inactive leader's cost unlit.
    l.Active = false;
    // The cost is still lit from the step before, so this also proves that the highlight puts the
    // glow out, not merely that it fails to light it.
    w.HighlightUsableAdvancements(gs->Players[0], *gs);
    Step(0.3);
    EXPECT_DOUBLE_EQ(info->CostGlow()->opacity(), 0);
}

// Every card of a seeded four-seat game of every set, as the HUD shows it: one field slot view per
// sleeved Advancement (the leader in its own), the on-deck widget marked on deck, and the board's
// own widgets in every section.
TEST_F(HUDTest, EveryCardOfASeededGameOfEverySetGetsTheFieldWidgets) {
    auto game = MidGame();
    GameState& gs = game->State();
    int leaders = 0, cards = 0;
    for (int seat = 0; seat < static_cast<int>(gs.Players.size()); ++seat) {
        auto hud = MakeHUD(gs, seat);
        const Player& p = gs.Players[static_cast<std::size_t>(seat)];
        // The lists must match in length before views are taken by index.
        ASSERT_EQ(hud->FieldList()->count(), static_cast<int>(p.Field.size()));
        for (int i = 0; i < hud->FieldList()->count(); ++i) {
            auto* w = qobject_cast<PlayerDeckCard*>(hud->FieldList()->ViewAt(i));
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(w->OnDeck);
            const Card& card = w->Card();
            EXPECT_EQ(w->shownSlots(), static_cast<int>(card.AdvancementRefs().size())) << card.ToString();
            for (const auto& ref : card.AdvancementRefs()) {
                const Advancement& adv = ref.GetAdvancement(gs.GetAdvancementIndex());
                auto* slot = qobject_cast<PlayerFieldInlineAdvancementUI*>(w->GetAdvancementUI(ref));
                ASSERT_NE(slot, nullptr) << adv.ToString();
                // An equality, so it fails both ways: a leader in an ordinary slot view and an
                // ordinary Advancement in the leader's view.
                EXPECT_EQ(qobject_cast<PlayerFieldInlineLeaderUI*>(slot) != nullptr, adv.IsLeader()) << adv.ToString();
                leaders += adv.IsLeader();
            }
            ++cards;
        }
        for (int i = 0; i < hud->TarnList()->count(); ++i) EXPECT_NE(qobject_cast<PlayerTarnCard*>(hud->TarnList()->ViewAt(i)), nullptr);
        for (int i = 0; i < hud->DiscardList()->count(); ++i)
            EXPECT_NE(qobject_cast<PlayerDiscardCard*>(hud->DiscardList()->ViewAt(i)), nullptr);
        EXPECT_TRUE(hud->OnDeckCard()->OnDeck);
    }
    // Guards against an empty pass: with no cards or leaders in play the loops above would check
    // nothing and still succeed.
    EXPECT_GT(cards, 8);
    EXPECT_GT(leaders, 0) << "the seeded game has leaders in play";
}

}  // namespace
}  // namespace kt::test
