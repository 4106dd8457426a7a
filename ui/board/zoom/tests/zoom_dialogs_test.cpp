// The board's card dialogs on objects: a hand-stepped clock, the routines on a scheduler of the
// test's, small game states made in code.

#include "ui/cards/tests/cards_fixture.h"  // first: the rules headers before Qt's

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "rules/advancement.h"
#include "rules/tarn_card.h"
#include "ui/board/zoom/field_card_dialogs.h"
#include "ui/board/zoom/market_zoom_dialogs.h"
#include "ui/cards/views/inline_advancement.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {
namespace {

// Fixture for the zoom dialogs: it hands them the card services, market slots, scheduler and input
// slots through `zoom`, and writes what the input slots raise into `raised` as text, so a test can
// check both that a press went out and which ids it carried. A dialog keeps a pointer to `zoom`
// after Setup, so the tests make their dialogs as locals, which go before the fixture does.
class ZoomDialogsTest : public CardViewsTest {
protected:
    ZoomDialogsTest() : gs(NewState()) {
        kt::testing::EnsureApplication();
        zoom.cards = services;
        zoom.marketSlots = &marketSlots;
        zoom.routines = &scheduler;
        // Filled by position: the purchase and use slots have the same type, so swapping them
        // would still compile and show up as the wrong word in `raised`.
        zoom.boardSlots = {&purchaseTarn, &useTarn, &openWorkshop};
        purchaseTarn.Add([this](int32_t id) { raised.push_back("purchase " + std::to_string(id)); });
        useTarn.Add([this](int32_t id) { raised.push_back("use " + std::to_string(id)); });
        openWorkshop.Add([this](int32_t seat, int32_t id, int32_t kind) {
            raised.push_back("workshop " + std::to_string(seat) + " " + std::to_string(id) + " " + std::to_string(kind));
        });
        // `adv` and `other` come from the same design but are separate entries of the index. A
        // dialog that matched a purchase by its data instead of by its reference would take one
        // for the other.
        design = Design("Orchard", Mana(1), 1, 2);
        adv = AdvancementRef(gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design, eSlot::Upper));
        other = AdvancementRef(gs->GetAdvancementIndex().CreateAndAddSingleFromData(*design, eSlot::Upper));
        // Both Tarn cards are created from the address of this data, so it is a member and not a
        // local of the constructor.
        tarnData.ObjectName = tarnData.Name = "Spring";
        tarnData.Level = 1;
        tarnData.CardVisualsTemplate = "TarnCardVisuals";
        tarn = TarnCardRef(gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &tarnData)));
        otherTarn = TarnCardRef(gs->GetTarnCardIndex().Add(TarnCard::Create(gs->GetTarnCardIndex().GetNextId(), &tarnData)));
    }
    // Stops what a failed test may have left running while the members it could use are still
    // alive; they are destroyed after this body.
    ~ZoomDialogsTest() override { scheduler.StopAll(); }

    // Frames of 1/60 s until `done`; the frames it took, or -1 past `max`.
    int StepUntil(const std::function<bool()>& done, int max = 600) {
        // `done` is asked before the first step, so a condition that already holds gives 0. A
        // predicate that never holds steps max + 1 frames: with max = 30 that is 31 frames, a
        // little over half a second.
        for (int f = 0; f <= max; ++f) {
            if (done()) return f;
            // The clock moves first and the routines tick after it, so a routine waiting on an
            // animation looks at this frame's state and not at the last one's.
            Step(1.0 / 60);
            scheduler.Tick();
        }
        return -1;
    }
    // The empty function stands for the viewed player, which then is the local player.
    ZoomViewer Viewer(int32_t local = 0, bool spectator = false) { return {local, {}, spectator}; }
    // A small Tarn card as the market would show it, off to one side and at half size, so that the
    // zoom has a place to fly from and back to. The caller owns it and must keep it until the
    // dialog has closed.
    std::unique_ptr<CommonsTarnCard> MarketTarn(TarnCardRef ref) {
        auto card = std::make_unique<CommonsTarnCard>(services, marketSlots, &scroll);
        card->Root()->ParentOrigin = {300, 900};
        card->Root()->ParentScale = 0.5;
        card->Init(ref, *gs, 0);
        return card;
    }
    // Opens the Tarn dialog on `card` and waits until it is shown.
    void OpenTarn(KTTarnInfoDialogRoot& d, CommonsTarnCard& card, bool useButton = false) {
        // Start does not wait for the show to end: the routine goes on inside the ticks of
        // StepUntil, and lives on past this helper until the dialog is dismissed.
        scheduler.Start(d.ShowCard(card, *card.Root(), std::nullopt, *gs, Viewer(), useButton), "tarn zoom");
        // The open flag is up from the start of a show, so the end of the transition has to be
        // awaited too. A failed assertion here leaves this helper but not the test that called it.
        ASSERT_GE(StepUntil([&] { return d.IsOpen() && !d.IsTransitioning(); }), 0);
    }

    // A market row that never scrolls and ignores drags, for the cards that need one to be built.
    struct NoScroll : MarketScroll {
        void OnBeginDrag(const MarketPointerEvent&) override {}
        void OnDrag(const MarketPointerEvent&) override {}
        void OnEndDrag(const MarketPointerEvent&) override {}
        bool IsScrolling() const override { return false; }
    } scroll;
    // Declared before the scheduler and so destroyed after it: a routine still held there cannot
    // outlive the state it was given by reference.
    std::unique_ptr<GameState> gs;
    RoutineScheduler scheduler;
    MarketSlots marketSlots;
    MulticastSlot<int32_t> purchaseTarn, useTarn;
    MulticastSlot<int32_t, int32_t, int32_t> openWorkshop;
    ZoomServices zoom;
    // One entry for each raise, in order; a workshop request of seat 0 for Advancement 7 of kind 0
    // reads "workshop 0 7 0".
    std::vector<std::string> raised;
    std::shared_ptr<AdvancementData> design;
    TarnCardData tarnData;
    AdvancementRef adv, other;
    TarnCardRef tarn, otherTarn;
};

// What reaches an open Tarn dialog between frames, and how it then closes.
TEST_F(ZoomDialogsTest, TheTarnDialogAnswersPurchasesAndCancelsAsTheBoardReportsThem) {
    struct Case {
        const char* name;
        std::function<void(KTTarnInfoDialogRoot&)> report;
        bool closes;          // the report closes the dialog by itself
        bool flownBack;       // on closing the zoomed card flies back onto the small card
    };
    // The two flags are independent. A purchase by the local seat closes the dialog and one by
    // another seat leaves it open, yet in both the small card stays hidden; a cancel, or the sale
    // of a different card, gives it back.
    const std::vector<Case> cases = {
        {"local purchase queued", [](KTTarnInfoDialogRoot& d) { d.OnPurchased(); }, true, false},
        {"cancel", [](KTTarnInfoDialogRoot& d) { d.OnCancelPressed(); }, true, true},
        {"cancel twice", [](KTTarnInfoDialogRoot& d) { d.OnCancelPressed(); d.OnCancelPressed(); }, true, true},
        {"another seat bought it", [this](KTTarnInfoDialogRoot& d) { d.OnOtherPlayerPurchase({}, tarn); }, false, false},
        {"another seat bought another card", [this](KTTarnInfoDialogRoot& d) { d.OnOtherPlayerPurchase({}, otherTarn); },
         false, true},
    };
    // A new dialog and a new small card for each case, so that a purchase mark or a hidden card
    // does not carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KTTarnInfoDialogRoot dialog;
        dialog.Setup(zoom);
        auto card = MarketTarn(tarn);
        OpenTarn(dialog, *card);
        EXPECT_FALSE(card->Root()->active()) << "the small card gives way to the zoomed one";
        c.report(dialog);
        // The predicate never holds, so this simply lets 31 frames pass and the result is of no
        // interest. A close started by the report has to bring the open flag down within that
        // time.
        StepUntil([] { return false; }, 30);
        EXPECT_EQ(dialog.IsOpen(), !c.closes);
        if (!c.closes) {
            EXPECT_FALSE(dialog.PurchaseInteractable());
            // The dialogs that stayed open are cancelled here, so the checks below see a closed
            // dialog in every case.
            dialog.OnCancelPressed();
        }
        // Gives 0 at once for a dialog that has already closed.
        ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
        EXPECT_FALSE(dialog.CardUI()->Root()->active());
        EXPECT_EQ(card->Root()->active(), c.flownBack) << "a bought card is left to the purchase's flight";
        // The message after a gtest check is evaluated only when the check fails, so front() is
        // not called on an empty list.
        EXPECT_TRUE(raised.empty()) << raised.front();
    }
}

TEST_F(ZoomDialogsTest, TheTarnKeysRaiseOnlyWhatTheBoardAllows) {
    KTTarnInfoDialogRoot dialog;
    dialog.Setup(zoom);
    auto card = MarketTarn(tarn);
    // Outside the local seat's harvest nothing may be bought: the key is off and raises nothing.
    gs->Turn.Phase = Turn::ePhase::Planting;
    OpenTarn(dialog, *card);
    EXPECT_FALSE(dialog.UseButtonShown());
    EXPECT_FALSE(dialog.PurchaseInteractable());
    // Called directly, past the layout's disabled key, so the refusal has to come from the dialog
    // itself.
    dialog.OnPurchasePressed();
    EXPECT_TRUE(raised.empty());
    // A report while the dialog is closed marks nothing.
    dialog.OnCancelPressed();
    ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
    // The dialog has been used and closed by now, so this differs from a report to a dialog that
    // never held a card.
    dialog.OnPurchased();
    EXPECT_FALSE(dialog.WasPurchased());

    // From a seat's own area the use key shows; the card cannot be used now, so it is off.
    OpenTarn(dialog, *card, true);
    EXPECT_TRUE(dialog.UseButtonShown());
    EXPECT_FALSE(dialog.UseInteractable());
    dialog.OnUsePressed();
    EXPECT_FALSE(dialog.Complete());
    dialog.OnCancelPressed();
    ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
    // `raised` is not cleared between the two openings, so this covers the purchase press as well
    // as the use press.
    EXPECT_TRUE(raised.empty());
}

// A purchase the board could not queue: the open dialog says why and brings back what a drag of
// its card faded; a dialog that is closing or closed leaves the telling to the board.
TEST_F(ZoomDialogsTest, ARefusedPurchaseIsToldInTheOpenTarnDialogUntilItsNextCard) {
    KTTarnInfoDialogRoot dialog;
    dialog.Setup(zoom);
    auto card = MarketTarn(tarn);
    // The result says whether the dialog took on telling the player; false leaves that to the
    // caller.
    EXPECT_FALSE(dialog.OnPurchaseRefused("ui_purchase_refused")) << "not open";
    OpenTarn(dialog, *card);
    dialog.setBackdropOpacity(0);  // as a drag of the zoomed card leaves them
    dialog.setButtonsOpacity(0);
    ASSERT_TRUE(dialog.OnPurchaseRefused("ui_purchase_refused"));
    EXPECT_NE(dialog.RefusalText(), QString());
    // Time for the two opacities to come back from 0; the checks below want them at exactly 1, not
    // on the way there. The same wait shows that a refusal does not close the dialog later on.
    StepUntil([] { return false; }, 30);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_FALSE(dialog.Complete());
    EXPECT_FALSE(dialog.WasPurchased());
    EXPECT_DOUBLE_EQ(dialog.backdropOpacity(), 1);
    EXPECT_DOUBLE_EQ(dialog.buttonsOpacity(), 1);
    EXPECT_FALSE(card->Root()->active()) << "the card is still the zoom's";

    dialog.OnCancelPressed();
    // No frame has passed since the cancel, so the dialog must count as closing from the press
    // itself and not from the first frame of its hide.
    EXPECT_FALSE(dialog.OnPurchaseRefused("ui_purchase_refused")) << "closing";
    ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
    EXPECT_TRUE(card->Root()->active());
    // The same dialog and card again: a reason left over from the first opening would show here.
    OpenTarn(dialog, *card);
    EXPECT_EQ(dialog.RefusalText(), QString()) << "the reason went with the card it was for";
    dialog.OnCancelPressed();
    ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
}

TEST_F(ZoomDialogsTest, TheAdvancementZoomFliesToTheBuyersButtonOnlyForTheCardItHolds) {
    struct Case {
        const char* name;
        bool report;
        bool sameCard;
        double atLeast, below;  // seconds the close takes
    };
    // The duration tells which way the zoomed card went: the ranges do not overlap, so a flight to
    // the buyer's button (at least 1 s) cannot pass for a plain return (under 0.6 s).
    for (const Case& c : {Case{"no purchase", false, false, 0.2, 0.6}, Case{"another card bought", true, false, 0.2, 0.6},
                          Case{"this card bought", true, true, 1.0, 2.0}}) {
        SCOPED_TRACE(c.name);
        KTAdvancementInfoDialogRoot dialog;
        dialog.Setup(zoom);
        CommonsAdvancementCard card(services, marketSlots, &scroll);
        card.Root()->ParentOrigin = {600, 900};
        card.Root()->ParentScale = 0.5;
        card.Init(adv, *gs, gs->Players[0]);
        scheduler.Start(dialog.ShowCard(card, std::nullopt, *gs, Viewer()), "advancement zoom");
        ASSERT_GE(StepUntil([&] { return dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
        // The report gets the button's place as a function that reads this variable by reference,
        // so it must live until the close has ended; the whole close runs within this pass of the
        // loop.
        QPointF button(1800, 40);
        if (c.report) dialog.OnPurchased({[&] { return button; }, {1, 1}, {}}, c.sameCard ? adv : other);
        // Holds for the case without a report too, where `sameCard` is false and nothing may be
        // marked.
        EXPECT_EQ(dialog.Purchased(), c.sameCard);
        EXPECT_TRUE(dialog.IsOpen()) << "a purchase report leaves the dialog open";
        dialog.OnCancelPressed();
        // The wait starts right after the cancel, so the frames counted are the length of the
        // close: 60 frames are 1.0 s.
        const int frames = StepUntil([&] { return !dialog.IsOpen(); });
        ASSERT_GE(frames, 0);
        // The small allowance keeps a close of exactly the least length, such as 12 frames for 0.2
        // s, from failing on rounding.
        EXPECT_GE(frames / 60.0, c.atLeast - 1e-6);
        EXPECT_LT(frames / 60.0, c.below);
    }
}

TEST_F(ZoomDialogsTest, TheFieldCardZoomOffersTheWorkshopOfItsLeaderAndCopiesTheHUDCardsModifier) {
    auto start = LeaderSide("Barkarb", 1, Mana(1), 2);
    // The leader goes in the upper slot because the plain design takes the middle one of the same
    // card.
    start->SlotOccupation = eSlot::Upper;
    auto up = LeaderSide("BarkarbAwake", 2, Mana(2), 0);
    up->SlotOccupation = eSlot::Upper;
    auto plain = Design("Meadow", Mana(1));
    struct Case {
        const char* name;
        bool leader;
        bool workshop;  // the owner keeps a (possibly empty) workshop under the leader
        bool button;
    };
    // The second case shows that a leader alone is not enough: the button also needs the owner's
    // workshop entry for it.
    for (const Case& c : {Case{"no leader", false, false, false}, Case{"a leader without a workshop", true, false, false},
                          Case{"a leader with an empty workshop", true, true, true}}) {
        SCOPED_TRACE(c.name);
        CardRef cardRef = AddCard(*gs, 0, {{plain.get(), eSlot::Middle}});
        Card& card = cardRef.GetCard(gs->GetCardIndex());
        AdvancementRef leader;
        if (c.leader) {
            Advancement& l = gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *up);
            leader = AdvancementRef(l);
            card.AddAdvancement(leader, gs->GetAdvancementIndex());
        }
        // An entry with nothing in it: it is the entry that brings the button, not what the
        // workshop holds.
        if (c.workshop) gs->Players[0].Workshops.Set(leader, {});
        DeckCardUI hudCard(services, nullptr);
        hudCard.Init(cardRef, &gs->GetCardIndex(), 0, *gs);
        Currency modifier;
        // Set on the HUD card before the show and nowhere on the dialog, so the 2 mana read from
        // the zoom's own card below must have been copied.
        modifier.Mana = 2;
        hudCard.HasCurrencyModifier = true;
        hudCard.SelectedSlot = eSlot::Middle;
        hudCard.InitTemporaryResourceModifier(modifier, false);
        CardRoot source;
        source.setPosition({200, 800});
        source.setScale({0.4, 0.4});

        KTFieldCardInfoDialogRoot dialog;
        dialog.Setup(zoom);
        dialog.OpenWorkshop();  // no card shown: nothing
        scheduler.Start(dialog.ShowCard(hudCard, source, &gs->GetCardIndex(), *gs, true), "field zoom");
        ASSERT_GE(StepUntil([&] { return dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
        EXPECT_EQ(dialog.ShowWorkshopButton(), c.button);
        EXPECT_EQ(dialog.CardUI()->SelectedSlot, eSlot::Middle);
        EXPECT_EQ(dialog.CardUI()->GetCurrentModifier().Mana, 2);
        // A second card while one is shown opens nothing.
        DeckCardUI second(services, nullptr);
        second.Init(cardRef, &gs->GetCardIndex(), 0, *gs);
        scheduler.Start(dialog.ShowCard(second, source, &gs->GetCardIndex(), *gs, true), "second");
        // Still the first card: the refused show must not replace what the dialog is holding.
        EXPECT_EQ(dialog.DeckCard(), &hudCard);
        // Drops what earlier cases and the steps above may have raised, so that the comparison
        // sees this one press.
        raised.clear();
        dialog.OpenWorkshop();
        if (c.button) {
            // Seat, Advancement id and kind in that order; the id is the leader's and not that of
            // the plain design on the same card.
            EXPECT_EQ(raised, std::vector<std::string>{"workshop 0 " + std::to_string(leader.ID) + " 0"});
        }
        else EXPECT_TRUE(raised.empty());
        dialog.OnPointerClick();
        ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
        // The game state is shared by the cases, so the workshop and the field card are taken out
        // before the next one adds its own.
        if (c.workshop) gs->Players[0].Workshops.Remove(leader);
        gs->Players[0].Field.clear();
    }
}

// Only a side with nothing to print says what it does instead: a slot with rules of its own keeps
// them alone, and a leader side without any says its yield, or that it has no ability of its own.
TEST_F(ZoomDialogsTest, TheFieldCardZoomSaysWhatALeaderSideWithoutAnAbilityDoesAndNothingMoreForOthers) {
    auto ruled = Design("Orchard Rows", Mana(1));
    auto rules = std::make_shared<InlineAdvancementAbilityBehaviour>();
    rules->Name = "Orchard Rows";
    rules->Description = "Take a seed.";
    ruled->InlineAbility = rules;
    ruled->BindAbilities();
    struct Case {
        const char* name;
        Currency yield;
        const char* says;  // in the leader slot's line
    };
    // The cases differ in the starting side's yield alone: 2 mana must give a line with "Yield" in
    // it, and zero the sentence that there is no ability.
    for (const Case& c : {Case{"a side that yields", Mana(2), "Yield"}, Case{"a side that yields nothing", Currency::Zero,
                                                                            "No ability of its own."}}) {
        SCOPED_TRACE(c.name);
        auto start = LeaderSide("Bare", 0, c.yield, 2);
        auto up = LeaderSide("Bare Risen", 1, Currency::Zero, 0);
        CardRef cardRef = AddCard(*gs, 0, {{ruled.get(), eSlot::Upper}});
        Card& card = cardRef.GetCard(gs->GetCardIndex());
        card.AddAdvancement(AdvancementRef(gs->GetAdvancementIndex().CreateAndAddLeaderFromData(*start, *up)),
                            gs->GetAdvancementIndex());
        DeckCardUI hudCard(services, nullptr);
        hudCard.Init(cardRef, &gs->GetCardIndex(), 0, *gs);
        CardRoot source;
        KTFieldCardInfoDialogRoot dialog;
        dialog.Setup(zoom);
        scheduler.Start(dialog.ShowCard(hudCard, source, &gs->GetCardIndex(), *gs, false), "field zoom");
        ASSERT_GE(StepUntil([&] { return dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
        const QList<QObject*> views = dialog.CardUI()->slotViews();
        // An assertion and not an expectation, since the loop reads both lists with the same
        // index.
        ASSERT_EQ(dialog.SlotPlainTexts().size(), views.size());
        // Counts the leader slots met, so that a card showing none of them fails at the end
        // instead of passing with nothing checked.
        int said = 0;
        for (qsizetype i = 0; i < views.size(); ++i) {
            const bool leader = qobject_cast<AInlineAdvancementUI*>(views[i])->isLeader();
            const QString line = dialog.SlotPlainTexts()[i];
            if (leader) {
                ++said;
                EXPECT_TRUE(line.contains(c.says)) << line.toStdString();
            } else {
                EXPECT_EQ(line, QString()) << "a slot with rules of its own: " << line.toStdString();
            }
        }
        EXPECT_EQ(said, 1);
        dialog.OnPointerClick();
        ASSERT_GE(StepUntil([&] { return !dialog.IsOpen() && !dialog.IsTransitioning(); }), 0);
        gs->Players[0].Field.clear();
    }
}

TEST_F(ZoomDialogsTest, TheWorkshopDialogListsTheStoredAdvancementsAndRefusesWhatItCannotShow) {
    KTWorkshopDialogRoot dialog;
    dialog.Setup(zoom);
    // Neither kind nor seat of these exists: refused with the reason, nothing opens.
    EXPECT_FALSE(dialog.ShowDialog(0, *gs, {adv}, 2));
    // The error names the argument at fault, which shows that the call failed for the kind here
    // and for the seat below.
    EXPECT_NE(dialog.LastError().find("workshopType"), std::string::npos);
    EXPECT_FALSE(dialog.ShowDialog(5, *gs, {adv}, 0));
    EXPECT_NE(dialog.LastError().find("playerIdx"), std::string::npos);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(dialog.Rows().empty());

    // Advancements become rows in order, Tarn cards are counted, other kinds are left out.
    ASSERT_TRUE(dialog.ShowDialog(0, *gs, {adv, tarn, CardRef(1), other}, 1));
    EXPECT_EQ(dialog.titleKey().toStdString(), "ui_workshop_spectral_tree");
    ASSERT_EQ(dialog.Rows().size(), 2u);
    EXPECT_EQ(dialog.Rows()[0]->AdvancementRef->ID, adv.ID);
    EXPECT_EQ(dialog.Rows()[1]->AdvancementRef->ID, other.ID);
    EXPECT_EQ(dialog.storedTarnCount(), 1);
    // These arguments are accepted once the dialog has closed, so the refusal comes from the
    // showing dialog and not from the empty list.
    EXPECT_FALSE(dialog.ShowDialog(0, *gs, {}, 0)) << "one showing at a time";
    // No frame has been stepped since ShowDialog, so the cancel meets a show that is still running
    // and must not be lost.
    dialog.OnCancelPressed();  // in the show's first frame: it still closes
    ASSERT_GE(StepUntil([&] { return !dialog.IsOpen(); }), 0);

    // An empty workshop opens with no rows; the pool keeps its rows for the next opening.
    ASSERT_TRUE(dialog.ShowDialog(0, *gs, {}, 0));
    // The same dialog showed two rows a moment ago; they must not appear in this opening.
    EXPECT_TRUE(dialog.Rows().empty());
    EXPECT_EQ(dialog.titleKey().toStdString(), "ui_workshop_barkarb");
    dialog.OnCancelPressed();
    ASSERT_GE(StepUntil([&] { return !dialog.IsOpen(); }), 0);
}

}  // namespace
}  // namespace kt::test
