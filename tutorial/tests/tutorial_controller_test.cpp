// The listener's conversions and the controller's records, blockers, holds, waits, checkpoints
// and completion preferences.

#include <gtest/gtest.h>

#include "controller/decision_actions.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/events/game_events.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "telemetry/analytics_messages.h"
#include "tutorial/tests/tutorial_fixture.h"

namespace kt::test {
namespace {

using K = TutorialActionKind;

// An empty optional stands for a null record, so the table below can state "converts to nothing"
// as an ordinary expected value.
std::optional<K> KindOf(const IGameAction& a) {
    TutorialActionPtr r = TutorialEventListener::ConvertAction(&a);
    return r ? std::optional<K>(r->Kind()) : std::nullopt;
}

// Fifteen rows convert into fourteen distinct kinds, because InvokeTempAbilityAction and
// InvokeAdvancementAction both become InvokeAdvancement. The last four rows must yield no record
// at all.
TEST(TutorialListener, ConvertsTheFourteenActionKindsAndNothingElse) {
    // Shared by its own row, by the undo row that wraps it and by the field checks below. Its four
    // numbers all differ, so two fields swapped in the conversion would show.
    auto purchase = std::make_shared<PurchaseAdvancementAction>(1, 11, 12, 2);
    struct Case {
        ActionPtr action;
        std::optional<K> kind;
    } cases[] = {
        {std::make_shared<PlantingPushStartMarker>(0), K::PlantingPushStartMarker},
        {std::make_shared<PlantingPassAction>(0), K::PlantingPass},
        {std::make_shared<HarvestPassAction>(0), K::HarvestPass},
        {purchase, K::PurchaseAdvancement},
        {std::make_shared<PurchaseTarnCardAction>(0, 4, std::nullopt), K::PurchaseTarnCard},
        {std::make_shared<InvokeAdvancementAction>(0, 5, false), K::InvokeAdvancement},
        {std::make_shared<InvokeVerticalAdvancementAction>(0, 5), K::InvokeVerticalAbility},
        {std::make_shared<InvokeTempAbilityAction>(0, 6), K::InvokeAdvancement},
        {std::make_shared<InvokeTarnCardAction>(0, 7, false), K::InvokeTarnCard},
        {std::make_shared<DecisionDiscardAction>(0, 3, ePCard::Advancement, 9, false), K::DiscardDecision},
        {std::make_shared<DecisionResourceModAction>(0, 3, Currency(), ePCard::TarnCard, 2), K::ResourceModDecision},
        {std::make_shared<UndoPurchaseAction>(purchase), K::UndoPurchase},
        {std::make_shared<ReorderFieldAction>(0, std::vector<int32_t>{3, 1}), K::ReorderField},
        {std::make_shared<UpgradeLeaderAction>(0, 40, 3, false, std::nullopt), K::UpgradeLeader},
        {std::make_shared<EvokeAmuletAction>(0, 1, false), K::EvokeAmulet},
        // not followed by the tutorial
        {std::make_shared<PlantingPushEndMarker>(0), std::nullopt},
        {std::make_shared<LeaderSelectionAction>(0, 40), std::nullopt},
        {std::make_shared<ReorderDeckAction>(0, std::vector<int32_t>{1}), std::nullopt},
        {std::make_shared<DecisionDiscardTarnAction>(0, 1, ePCard::TarnCard, 1), std::nullopt},
    };
    // The class name identifies the failing row, since all rows share this one assertion.
    for (const Case& c : cases) EXPECT_EQ(KindOf(*c.action), c.kind) << c.action->ClassName();
    // Null input is part of the contract: it gives a null record and must not be dereferenced.
    EXPECT_EQ(TutorialEventListener::ConvertAction(nullptr), nullptr);

    // The fields are copied.
    auto r = TutorialEventListener::ConvertAction(purchase.get());
    // p only borrows from r, so r has to stay in scope while the fields are checked.
    const auto* p = AsTutorialAction<PurchaseAdvancementTutorialAction>(r.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PlayerIdx, 1);
    EXPECT_EQ(p->AdvancementID, 11);
    EXPECT_EQ(p->TargetCardID, 12);
    EXPECT_EQ(p->IndexInCard, 2);
    // The action is a temporary that is gone after this statement, so the record must carry its
    // own copy of the ID to be readable on the next line.
    auto temp = TutorialEventListener::ConvertAction(std::make_shared<InvokeTempAbilityAction>(2, 6).get());
    EXPECT_EQ(AsTutorialAction<InvokeAdvancementTutorialAction>(temp.get())->AdvancementID, 6);
    auto tarn = TutorialEventListener::ConvertAction(std::make_shared<InvokeTarnCardAction>(0, 7, false).get());
    EXPECT_EQ(AsTutorialAction<InvokeTarnCardTutorialAction>(tarn.get())->TarnCardID, 7);
}

// Each of the seven kinds has one row here, followed by three events that must not produce a
// record, among them the event a finished lesson itself triggers.
TEST(TutorialListener, ConvertsTheSevenEventKindsAndNothingElse) {
    struct Case {
        GameEventPtr event;
        std::optional<K> kind;
    } cases[] = {
        {std::make_shared<ToggleViewAdvancementEvent>(true, 3), K::ToggleViewAdvancement},
        {std::make_shared<ToggleViewTarnCardEvent>(true, 3), K::ToggleViewTarnCard},
        {std::make_shared<TurnProgressionEvent>(2, Turn::ePhase::Harvest), K::TurnProgression},
        {std::make_shared<SwitchCurrentViewedHUDSectionEvent>(ViewedHUDSection::DISCARD),
         K::SwitchCurrentViewedHUDSection},
        {std::make_shared<TurnDialogVisibilityEvent>(true), K::TurnDialogVisibility},
        {std::make_shared<ToggleShowUpgradeLeaderDialog>(true), K::ToggleShowUpgradeLeaderDialog},
        {std::make_shared<ToggleShowAmulet>(false), K::ToggleShowAmulet},
        {GameBeginEvent::staticInstance(), std::nullopt},
        {TutorialCompletedEvent::staticInstance(), std::nullopt},
        {std::make_shared<PlayerQuitGameEvent>(0), std::nullopt},
    };
    for (const Case& c : cases) {
        TutorialActionPtr r = TutorialEventListener::ConvertEvent(c.event.get());
        EXPECT_EQ(r ? std::optional<K>(r->Kind()) : std::nullopt, c.kind);
    }
    // Seat 2 and Harvest differ from the record's defaults (seat 0, Planting), so a field left
    // uncopied fails the checks below.
    auto turn = TutorialEventListener::ConvertEvent(std::make_shared<TurnProgressionEvent>(2, Turn::ePhase::Harvest).get());
    const auto* t = AsTutorialAction<TurnProgressionTutorialAction>(turn.get());
    EXPECT_EQ(t->PlayerIdx, 2);
    EXPECT_EQ(t->TurnPhase, Turn::ePhase::Harvest);
}

// The bus waits for the listener's routine, so its length in frames is game time. An ignored event
// must finish inside Start, while a converted one suspends once and ends at the next Tick.
TEST(TutorialListener, AnEventThatConvertsCostsTheBusOneFrameAndOneThatDoesNotCostsNone) {
    LessonFixture f;
    auto job = f.scheduler.Start(f.listener->ProcessGameEvent(GameBeginEvent::staticInstance()));
    EXPECT_FALSE(job->Running());
    job = f.scheduler.Start(f.listener->ProcessGameEvent(std::make_shared<TurnDialogVisibilityEvent>(true)));
    EXPECT_TRUE(job->Running());
    // The record is already stored while the job is still waiting, so storing comes before the
    // frame is spent.
    EXPECT_EQ(f.controller->TriggeredActions().size(), 1u);
    f.scheduler.Tick();
    EXPECT_FALSE(job->Running());
}

// The questions go to the game rather than the controller. They reach the blockers because the
// fixture registers the listener as an action handler. A blocker is a predicate that returns true
// to permit.
TEST(TutorialController, BlockersDecideWhatAnySeatMayQueue) {
    LessonFixture f;
    // Seat 2 is not the local player, which shows that blockers also bind the other seats. The end
    // marker below has no record kind, so the predicates see null for it.
    PlantingPassAction pass(2);
    PlantingPushEndMarker endMarker(0);
    // No blockers: everything may be queued.
    EXPECT_TRUE(f.game->CanQueueAction(pass));
    EXPECT_TRUE(f.game->CanQueueAction(endMarker));
    // A kind's blocker refuses that kind for every seat and never refuses "none".
    f.controller->AddActionBlocker<PlantingPassTutorialAction>();
    EXPECT_FALSE(f.game->CanQueueAction(pass));
    EXPECT_FALSE(f.game->CanQueueAction(PlantingPassAction(0)));
    // Null is not of the blocked kind, so the kind blocker lets it through.
    EXPECT_TRUE(f.game->CanQueueAction(endMarker));
    EXPECT_TRUE(f.game->CanQueueAction(HarvestPassAction(0)));
    // A predicate decides about actions without a record itself.
    f.controller->AddActionBlocker([](const TutorialAction* a) { return a != nullptr; });
    // Two blockers are now in place and both must permit. The end marker passes the first and
    // fails the second, whose predicate is false for null.
    EXPECT_FALSE(f.game->CanQueueAction(endMarker));
    EXPECT_FALSE(f.game->CanQueueAction(LeaderSelectionAction(0, 1)));
    f.controller->ClearActionBlockers();
    EXPECT_TRUE(f.game->CanQueueAction(pass));
    EXPECT_TRUE(f.game->CanQueueAction(endMarker));
}

// ProcessAction returns true when the action is swallowed and false when the game should go on
// with it.
TEST(TutorialController, ARefusedActionIsSwallowedAndAPermittedOneStored) {
    LessonFixture f;
    GameActionProcessor processor;
    HarvestPassAction pass(0);
    f.controller->AddActionBlocker<HarvestPassTutorialAction>();
    EXPECT_TRUE(f.listener->ProcessAction(pass, processor));
    // A refusal leaves no routine behind, which separates it from a held planting pass.
    EXPECT_FALSE(processor.Routine);
    EXPECT_TRUE(f.controller->TriggeredActions().empty());
    f.controller->ClearActionBlockers();
    // The same action object is offered again, so only the cleared blocker can account for the
    // different result.
    EXPECT_FALSE(f.listener->ProcessAction(pass, processor));
    EXPECT_EQ(f.controller->TriggeredActions().size(), 1u);
    // An action without a record leaves the processor as it was.
    processor.Routine = f.controller->Sleep(10);
    // The routine above is never given to the scheduler. It only makes the holder non-empty, so
    // that overwriting it would be noticed.
    PlantingPushEndMarker endMarker(0);
    EXPECT_FALSE(f.listener->ProcessAction(endMarker, processor));
    EXPECT_TRUE(static_cast<bool>(processor.Routine));
}

// Turn records replace each other while invocations pile up. This matters to waits, which could
// otherwise act on a turn that has already passed.
TEST(TutorialController, OnlyTheLatestOfTheUniqueKindsIsKept) {
    LessonFixture f;
    TutorialActionProcessor p;
    // Seat 1's planting goes in first and seat 0's harvest second, so the second has to displace
    // the first although both seat and phase differ.
    for (int seat : {1, 0}) {
        auto r = std::make_shared<TurnProgressionTutorialAction>();
        r->PlayerIdx = seat;
        r->TurnPhase = seat == 1 ? Turn::ePhase::Planting : Turn::ePhase::Harvest;
        f.controller->ProcessTutorialAction(r, p);
    }
    for (int id : {5, 6, 7}) {
        auto r = std::make_shared<InvokeAdvancementTutorialAction>();
        r->AdvancementID = id;
        f.controller->ProcessTutorialAction(r, p);
    }
    // Two turn records leave one, and three invocations leave three: 1 + 3 = 4.
    ASSERT_EQ(f.controller->TriggeredActions().size(), 4u);
    // The one turn record left is seat 0's harvest: a wait for seat 0's planting consumes it and
    // goes on waiting.
    auto wait = f.scheduler.Start(f.controller->WaitForLocalPlayerTurn());
    // The count falls from 4 to 3 because a wait removes a record of its kind even when its
    // condition turns it down.
    EXPECT_TRUE(wait->Running());
    EXPECT_EQ(f.controller->TriggeredActions().size(), 3u);
    // Three invocations, consumed oldest first.
    for (int id : {5, 6, 7}) {
        // Getting a record also removes it, so the loop sees 5, 6, 7 in turn and the call after
        // the loop finds nothing.
        auto r = f.controller->GetTriggeredAction<InvokeAdvancementTutorialAction>();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->AdvancementID, id);
    }
    EXPECT_FALSE(f.controller->GetTriggeredAction<InvokeAdvancementTutorialAction>());
    // A record stored before a wait ends it at its first step.
    auto turn = std::make_shared<TurnProgressionTutorialAction>();
    // Left at its defaults, the record says seat 0 and Planting, which is exactly what the
    // suspended wait is looking for.
    f.controller->ProcessTutorialAction(turn, p);
    // Storing a record does not wake the wait. It looks at the list again only when the scheduler
    // resumes it.
    f.scheduler.Tick();
    EXPECT_FALSE(wait->Running());
    auto stored = std::make_shared<PlantingPassTutorialAction>();
    f.controller->ProcessTutorialAction(stored, p);
    // The record is there before the routine starts, so the wait finishes inside Start without
    // needing a Tick.
    EXPECT_FALSE(f.scheduler.Start(f.controller->WaitForAction<PlantingPassTutorialAction>())->Running());
}

// A held pass is neither refused nor recorded yet. The listener returns false and hands over a
// routine that the game has to finish before it goes on with the action.
TEST(TutorialController, APausedTurnTrackHoldsThePlantingPassUntilReleased) {
    LessonFixture f;
    f.controller->SetPauseTurnTrack(true);
    GameActionProcessor processor;
    PlantingPassAction pass(1);
    EXPECT_FALSE(f.listener->ProcessAction(pass, processor));
    ASSERT_TRUE(static_cast<bool>(processor.Routine));
    EXPECT_TRUE(f.controller->TriggeredActions().empty());
    // The test's scheduler takes the game's part here by running the routine moved out of the
    // processor.
    auto hold = f.scheduler.Start(std::move(processor.Routine));
    // Several ticks show that the hold depends on the flag and not on a number of frames.
    for (int i = 0; i < 5; ++i) f.scheduler.Tick();
    EXPECT_TRUE(hold->Running());
    f.controller->SetPauseTurnTrack(false);
    f.scheduler.Tick();
    EXPECT_FALSE(hold->Running());
    // The pass is recorded only on release, so a lesson waiting for it cannot get ahead of the
    // held game.
    ASSERT_EQ(f.controller->TriggeredActions().size(), 1u);
    EXPECT_EQ(f.controller->TriggeredActions()[0]->Kind(), K::PlantingPass);
}

// Unlike the purchase waits, this one also refuses actions that have no record, so nothing but an
// upgrade can be queued while it runs.
TEST(TutorialController, TheLeaderUpgradeWaitRefusesEverythingElseAndEndsWithoutBlockers) {
    LessonFixture f;
    // Added so that the final count proves the wait removes blockers it did not add itself.
    f.controller->AddActionBlocker<HarvestPassTutorialAction>();
    // Start runs the routine up to its first suspension, so its blocker is already in force on the
    // next line.
    auto wait = f.scheduler.Start(f.controller->WaitForLeaderUpdgrade());
    EXPECT_FALSE(f.game->CanQueueAction(PlantingPushEndMarker(0)));
    EXPECT_FALSE(f.game->CanQueueAction(PurchaseAdvancementAction(0, 1, 2, 0)));
    // The upgrade is a record of its own kind, permitted.
    UpgradeLeaderAction upgrade(0, 1, 2, false, std::nullopt);
    EXPECT_TRUE(f.game->CanQueueAction(upgrade));
    GameActionProcessor processor;
    // CanQueueAction above only asks. This call is what stores the record the wait needs.
    EXPECT_FALSE(f.listener->ProcessAction(upgrade, processor));
    // One tick is enough: the wait finds the record, clears the blockers and ends without any
    // delay.
    f.scheduler.Tick();
    EXPECT_FALSE(wait->Running());
    EXPECT_EQ(f.controller->BlockerCount(), 0u);
}

// The predicates are checked directly first, case by case, and then through a running wait. Cards
// are taken from the dealt state rather than by fixed ID, with assertions that suitable ones were
// found.
TEST(TutorialController, ThePurchaseWaitsPermitOnlyTheNamedCardAndTarget) {
    LessonFixture f;
    GameState& gs = *f.state;
    const Advancement& named = gs.GetAdvancementIndex().Get(gs.Commons.Level1Advancements.Slots[0]->ID);
    const Advancement* other = nullptr;
    // The names must differ, not just the IDs, because permission is decided by name: another copy
    // of the same Advancement would be permitted. Empty slots are skipped, and the last match
    // wins.
    for (const auto& slot : gs.Commons.Level1Advancements.Slots)
        if (slot && gs.GetAdvancementIndex().Get(slot->ID).Data().Name != named.Data().Name)
            other = &gs.GetAdvancementIndex().Get(slot->ID);
    ASSERT_NE(other, nullptr);
    // A field card of seat 0 and the name of one Advancement it carries.
    const Card* host = nullptr;
    for (CardRef c : gs.Players[0].Deck)
        if (!gs.GetCardIndex().Get(c.ID).Advancements().empty()) host = &gs.GetCardIndex().Get(c.ID);
    ASSERT_NE(host, nullptr);
    const std::string hostName = host->Advancements()[0]->Data().Name;
    const Card* bare = nullptr;
    // Looks for a card that lacks hostName. It may still carry other Advancements, since only the
    // name asked for counts against it.
    for (CardRef c : gs.Players[0].Deck) {
        const Card& card = gs.GetCardIndex().Get(c.ID);
        bool has = false;
        for (const Advancement* a : card.Advancements()) has = has || a->Data().Name == hostName;
        if (!has) bare = &card;
    }
    ASSERT_NE(bare, nullptr);

    // Leaves the seat at its default, because the permission check reads only the two IDs.
    auto record = [](int32_t adv, int32_t card) {
        auto r = std::make_shared<PurchaseAdvancementTutorialAction>();
        r->AdvancementID = adv;
        r->TargetCardID = card;
        return r;
    };
    // Upper-casing the name makes every permitted case below depend on the comparison ignoring
    // case. The cast to unsigned char matters because std::toupper is undefined for negative
    // values other than EOF.
    std::string upper = named.Data().Name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    TutorialController& c = *f.controller;
    // Null means an action without a record, and a purchase blocker has no opinion on those.
    EXPECT_TRUE(c.PermitsAdvancementPurchase(nullptr, upper, false, ""));
    EXPECT_TRUE(c.PermitsAdvancementPurchase(record(named.ID, bare->ID).get(), upper, false, ""));
    EXPECT_FALSE(c.PermitsAdvancementPurchase(record(other->ID, bare->ID).get(), upper, false, ""));
    // An ID that the index does not contain is refused before any lookup by Get, so it must not
    // throw.
    EXPECT_FALSE(c.PermitsAdvancementPurchase(record(99999, bare->ID).get(), upper, false, ""));
    // With a specific target required, the same Advancement passes on the card that carries
    // hostName and fails on the one that does not.
    EXPECT_TRUE(c.PermitsAdvancementPurchase(record(named.ID, host->ID).get(), upper, true, hostName));
    EXPECT_FALSE(c.PermitsAdvancementPurchase(record(named.ID, bare->ID).get(), upper, true, hostName));

    const TarnCard& tarn = gs.GetTarnCardIndex().Get(gs.TarnCommons.Level1TarnCards.Slots[0]->ID);
    auto tarnRecord = std::make_shared<PurchaseTarnCardTutorialAction>();
    tarnRecord->TarnCardID = tarn.ID;
    EXPECT_TRUE(c.PermitsTarnPurchase(tarnRecord.get(), tarn.Data().Name));
    EXPECT_FALSE(c.PermitsTarnPurchase(tarnRecord.get(), "No Such Tarn"));
    // The record is changed in place, so only the unknown ID can turn the earlier permission into
    // a refusal.
    tarnRecord->TarnCardID = 99999;
    EXPECT_FALSE(c.PermitsTarnPurchase(tarnRecord.get(), tarn.Data().Name));

    // While the wait runs, the other Advancement is refused to every seat; the named one ends
    // the wait, which then removes every blocker.
    c.AddActionBlocker<HarvestPassTutorialAction>();
    auto wait = f.scheduler.Start(c.WaitForAdvancementPurchase(named.Data().Name, false, ""));
    // Seat 2 asks, which shows that the wait restricts the computer seats as well as the learner.
    EXPECT_FALSE(f.game->CanQueueAction(PurchaseAdvancementAction(2, other->ID, bare->ID, 0)));
    PurchaseAdvancementAction buy(2, named.ID, bare->ID, 0);
    EXPECT_TRUE(f.game->CanQueueAction(buy));
    GameActionProcessor processor;
    f.listener->ProcessAction(buy, processor);
    // This tick lets the wait take the record and begin its sleep, with the clock still at 0.
    f.scheduler.Tick();
    EXPECT_TRUE(wait->Running());  // the purchase's animation time
    // The sleep compares clock readings and does not count frames, so further ticks at time 0
    // would never end it. Moving the clock to 2 takes it past the animation time.
    f.now = 2;
    f.scheduler.Tick();
    EXPECT_FALSE(wait->Running());
    EXPECT_EQ(c.BlockerCount(), 0u);
}

// The controller remembers the game time of the last checkpoint, starting from 0, and publishes
// the difference with each step number.
TEST(TutorialController, CheckpointsReportTheGameTimeSinceThePreviousOne) {
    LessonFixture f;
    Subscriber reader = f.pubSub.RegisterSubscriber();
    f.pubSub.Subscribe(reader, KessaTarnChannels::KTC_Tutorial);
    // The first step runs from 0 to 4 and reports 4. The second runs from 4 to 10.5 and reports
    // 6.5.
    f.gameTime = 4;
    f.controller->TutorialCheckpoint(1);
    f.gameTime = 10.5f;
    f.controller->TutorialCheckpoint(2);
    std::vector<std::pair<int32_t, float>> steps;
    for (const MessageEnvelopePtr& e : f.pubSub.Messages(reader)) {
        const auto* m = dynamic_cast<const analytics_messages::TutorialStepCompleteMessage*>(e->Message.get());
        ASSERT_NE(m, nullptr);
        steps.emplace_back(m->Step, m->StepTime);
    }
    // Exact comparison of floats is sound here because 4, 10.5 and 6.5 are all represented exactly
    // in binary.
    EXPECT_EQ(steps, (std::vector<std::pair<int32_t, float>>{{1, 4.0f}, {2, 6.5f}}));
}

// The controller writes an integer 1, and the preference must read back as complete through the
// integer, the boolean and IsTutorialComplete alike.
TEST(TutorialController, CompletionIsOneIntegerWrittenAndReadAlike) {
    LessonFixture f;
    for (TutorialType t : {TutorialType::BASICS, TutorialType::ADVANCEMENTS2, TutorialType::SKLM_AMULETS}) {
        const std::string key = TutorialCompletionKey(t);
        // Checked before each write, so it also shows that the keys differ: a shared key would
        // already be complete on the second pass.
        EXPECT_FALSE(IsTutorialComplete(f.prefs, key));
        f.controller->SetTutorialStatePref(key, 1);
        EXPECT_EQ(f.prefs.GetInt(key, 0), 1);
        EXPECT_TRUE(f.prefs.GetBool(key, false));
        EXPECT_TRUE(IsTutorialComplete(f.prefs, key));
    }
    EXPECT_EQ(TutorialCompletionKey(TutorialType::ADVANCEMENTS1), "tutorial_1_complete");
    EXPECT_EQ(TutorialCompletionKey(TutorialType::SPOILING), "tutorial_2_complete");
    EXPECT_EQ(TutorialCompletionKey(TutorialType::NONE), "");
}

// Blockers and the pause flag belong to the controller and not to the lesson's routine, so ending
// a lesson early takes two steps: stop the routine, then release the controller.
TEST(TutorialController, ALessonLeftMidwayLeavesNoBlockerOrHold) {
    LessonFixture f;
    auto lesson = f.scheduler.Start(f.controller->RunTutorial(TutorialType::BASICS));
    EXPECT_TRUE(lesson->Running());
    // By its first suspension the lesson has already blocked the planting pass, so there is
    // something for Release to remove.
    EXPECT_FALSE(f.game->CanQueueAction(PlantingPassAction(0)));
    f.controller->SetPauseTurnTrack(true);
    // Stopping comes first, so that the lesson cannot run on and add a blocker after Release has
    // cleared them.
    f.scheduler.Stop(lesson);
    f.controller->Release();
    EXPECT_TRUE(f.game->CanQueueAction(PlantingPassAction(0)));
    GameActionProcessor processor;
    PlantingPassAction pass(0);
    // False together with an empty routine means that the pass was neither swallowed nor held.
    EXPECT_FALSE(f.listener->ProcessAction(pass, processor));
    EXPECT_FALSE(processor.Routine);
}

// The exception is thrown inside the routine, so it does not leave Start. The scheduler catches it
// and reports it as the job's status and error text.
TEST(TutorialController, RunTutorialRefusesWhatIsNotALesson) {
    LessonFixture f;
    auto job = f.scheduler.Start(f.controller->RunTutorial(TutorialType::NONE));
    EXPECT_EQ(job->Status(), RoutineJobStatus::Failed);
    EXPECT_NE(job->Error().find("selectedTutorial"), std::string::npos);
    // GetNextTutorial is an ordinary function, so its exception reaches the caller directly. NONE,
    // by contrast, is a valid input there and a valid answer.
    EXPECT_THROW(GetNextTutorial(static_cast<TutorialType>(12)), std::out_of_range);
    EXPECT_EQ(GetNextTutorial(TutorialType::ADVANCEMENTS1), TutorialType::SPOILING);
    EXPECT_EQ(GetNextTutorial(TutorialType::TARNS), TutorialType::WINNING);
    EXPECT_EQ(GetNextTutorial(TutorialType::BRMR_LEADERS), TutorialType::BRMR_ECLIPSABLE_CARDS);
    EXPECT_EQ(GetNextTutorial(TutorialType::SKLM_AMULETS), TutorialType::NONE);
}

}  // namespace
}  // namespace kt::test
