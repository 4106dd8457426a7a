/*
 * Drives the game event bus, which asks its handlers one after another for a routine and runs each
 * routine to its end before asking the next. A recording handler writes marks into a trace shared
 * by the handlers of a test, so order, waiting frames and changes to the list show up as plain
 * strings. The static GameEventController functions act on the GameContext bound to the thread,
 * which the fixture supplies. Some tests run a dispatch in one call, others tick a
 * RoutineScheduler to look at the state between frames.
 */
#include "rules/events/game_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/scheduler.h"
#include "rules/game_context.h"

namespace kt {
namespace {

// Records "name>" when asked for its routine and "name<" when that routine ends, after `frames`
// frames. An optional action runs at the start of its routine (to change the list mid-dispatch).
class RecordingHandler : public IGameEventHandler {
public:
    // The trace is held by reference: it must outlive the handler, and sharing one vector is what
    // makes the marks of several handlers interleave in true order.
    RecordingHandler(std::vector<std::string>& trace, std::string name, int frames = 0)
        : _trace(trace), _name(std::move(name)), _frames(frames) {}

    std::function<void()> onStart;
    std::vector<GameEventPtr> received;

    // Deliberately a plain function that returns the coroutine Run. The ">" mark and the event are
    // recorded the moment the bus asks; inside a coroutine they would wait until the routine's
    // first step.
    Routine ProcessGameEvent(GameEventPtr gameEvent) override {
        _trace.push_back(_name + ">");
        received.push_back(gameEvent);
        return Run();
    }

private:
    // With zero frames the loop is skipped and the routine ends in its first step. If the dispatch
    // is stopped during a wait, the "<" mark is never written.
    Routine Run() {
        if (onStart) onStart();
        for (int i = 0; i < _frames; ++i) co_await NextFrame{};
        _trace.push_back(_name + "<");
    }

    std::vector<std::string>& _trace;
    std::string _name;
    int _frames;
};

class GameEventBus : public ::testing::Test {
protected:
    // The handlers are locals of the test bodies and are registered by address, so the list is
    // emptied before and after each test.
    void SetUp() override { GameEventController::RemoveHandlers(); }
    void TearDown() override { GameEventController::RemoveHandlers(); }

    // The static names reach the game bound to the thread: these tests are that game.
    std::shared_ptr<GameContext> game = std::make_shared<GameContext>();
    // Declared after the game so that it is built later and destroyed earlier. Being a member, it
    // is already in force when SetUp uses the static names and still in force in TearDown.
    GameContext::Scope bound{game};

    static GameEventPtr Phase(int32_t seat, Turn::ePhase phase) {
        return std::make_shared<TurnProgressionEvent>(seat, phase);
    }

    std::vector<std::string> trace;
};

TEST_F(GameEventBus, NoHandlerEndsAtTheFirstStep) {
    EXPECT_EQ(GameEventController::HandlerCount(), 0u);
    // The stepped run returns the number of frames waited, and an empty list costs none.
    EXPECT_EQ(
        RunRoutineStepped(GameEventController::TriggerEvent(GameBeginEvent::staticInstance())), 0);
    GameEventController::RemoveHandlers();  // clearing an empty list is harmless
    EXPECT_EQ(GameEventController::HandlerCount(), 0u);
}

TEST_F(GameEventBus, NothingIsLookedAtBeforeTheFirstStep) {
    RecordingHandler a(trace, "a");
    Routine dispatch = GameEventController::TriggerEvent(GameCompleteEvent::staticInstance());
    GameEventController::AddHandler(&a);  // added after the routine was made, before its first step
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(RunRoutineStepped(std::move(dispatch)), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<"}));
}

TEST_F(GameEventBus, HandlerRegisteredTwiceGetsEachEventTwiceInTurn) {
    RecordingHandler a(trace, "a", 2);
    GameEventController::AddHandler(&a);
    GameEventController::AddHandler(&a);
    EXPECT_EQ(GameEventController::HandlerCount(), 2u);

    GameEventPtr ev = Phase(1, Turn::ePhase::Harvest);
    // Two registrations of a handler that waits 2 frames give 2 + 2 = 4; passing from one to the
    // next adds no frame.
    EXPECT_EQ(RunRoutineStepped(GameEventController::TriggerEvent(ev)), 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<", "a>", "a<"}));
    ASSERT_EQ(a.received.size(), 2u);
    // Pointers are compared: both calls receive the very same event object, not a copy.
    EXPECT_EQ(a.received[0], ev);
    EXPECT_EQ(a.received[1], ev);
}

TEST_F(GameEventBus, NextHandlerIsAskedOnlyAfterThePreviousRoutineEnded) {
    RecordingHandler a(trace, "a", 3);
    RecordingHandler b(trace, "b", 2);
    GameEventController::AddHandler(&a);
    GameEventController::AddHandler(&b);

    RoutineScheduler scheduler;
    RoutineJobPtr job =
        scheduler.Start(GameEventController::TriggerEvent(Phase(0, Turn::ePhase::Planting)));
    // Start already runs the routine up to its first wait, so the mark is there before any Tick.
    EXPECT_EQ(trace, (std::vector<std::string>{"a>"}));
    for (int frame = 1; frame <= 2; ++frame) {
        scheduler.Tick();
        EXPECT_EQ(trace, (std::vector<std::string>{"a>"})) << "frame " << frame;
    }
    scheduler.Tick();  // a's third frame: a ends and b is asked at once
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<", "b>"}));
    EXPECT_TRUE(job->Running());
    // Asking b happened within the third tick, so b needs just its own two frames: 3 + 2 = 5 ticks
    // for the whole dispatch.
    scheduler.Tick();
    scheduler.Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<", "b>", "b<"}));
    EXPECT_EQ(job->Status(), RoutineJobStatus::Completed);
}

TEST_F(GameEventBus, AwaitingRaiserContinuesAfterEveryHandler) {
    RecordingHandler a(trace, "a", 1);
    GameEventController::AddHandler(&a);
    // A coroutine made from a lambda reads its captures through the closure object, so the closure
    // must live until the routine has ended; the named variable sees to that.
    auto raiser = [this]() -> Routine {
        trace.push_back("raise");
        co_await GameEventController::TriggerEvent(TutorialCompletedEvent::staticInstance());
        trace.push_back("after");
    };
    RunRoutineImmediate(raiser());
    EXPECT_EQ(trace, (std::vector<std::string>{"raise", "a>", "a<", "after"}));
}

TEST_F(GameEventBus, ListChangedDuringADispatch) {
    RecordingHandler a(trace, "a", 1), b(trace, "b", 1), late(trace, "late");

    // A handler added while the dispatch runs gets the next event, not this one.
    a.onStart = [&] { GameEventController::AddHandler(&late); };
    GameEventController::AddHandler(&a);
    GameEventController::AddHandler(&b);
    RunRoutineStepped(GameEventController::TriggerEvent(Phase(0, Turn::ePhase::Discard)));
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<", "b>", "b<"}));

    // Clearing the list while a handler runs ends the dispatch after that handler.
    GameEventController::RemoveHandlers();
    // The first half left its marks in the trace, and its onStart would register another handler
    // again, so both are replaced before the second half.
    trace.clear();
    a.onStart = [] { GameEventController::RemoveHandlers(); };
    GameEventController::AddHandler(&a);
    GameEventController::AddHandler(&b);
    RunRoutineStepped(GameEventController::TriggerEvent(Phase(0, Turn::ePhase::Discard)));
    // The handler that cleared the list still finishes its own frame and writes "a<"; b, though
    // registered when the dispatch began, is not asked.
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<"}));
    EXPECT_EQ(GameEventController::HandlerCount(), 0u);
}

TEST_F(GameEventBus, StoppedDispatchCallsNoFurtherHandler) {
    RecordingHandler a(trace, "a", 2), b(trace, "b");
    GameEventController::AddHandler(&a);
    GameEventController::AddHandler(&b);
    RoutineScheduler scheduler;
    RoutineJobPtr job =
        scheduler.Start(GameEventController::TriggerEvent(GameBeginEvent::staticInstance()));
    scheduler.Stop(job);
    // Three ticks exceed the two frames a would have waited, so a missing "a<" proves the stop and
    // not a lack of time.
    for (int i = 0; i < 3; ++i) scheduler.Tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"a>"}));
}

TEST_F(GameEventBus, OverlappingDispatchesWalkTheListEachOnTheirOwn) {
    RecordingHandler a(trace, "a", 2);
    GameEventController::AddHandler(&a);
    RoutineScheduler scheduler;
    scheduler.Start(GameEventController::TriggerEvent(Phase(0, Turn::ePhase::Planting)));
    scheduler.Start(GameEventController::TriggerEvent(
        std::make_shared<SwitchCurrentViewedHUDSectionEvent>(ViewedHUDSection::TARNS)));
    while (scheduler.RunningCount() > 0) scheduler.Tick();
    // Both dispatches reach the handler at their start, wait the same two frames and end in the
    // same tick. A shared position in the list would have broken this pattern.
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a>", "a<", "a<"}));
    ASSERT_EQ(a.received.size(), 2u);
    auto* section = dynamic_cast<const SwitchCurrentViewedHUDSectionEvent*>(a.received[1].get());
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->ViewedHUDSection, ViewedHUDSection::TARNS);
}

TEST_F(GameEventBus, NullHandlerIsRefused) {
    EXPECT_THROW(GameEventController::AddHandler(nullptr), std::invalid_argument);
    EXPECT_EQ(GameEventController::HandlerCount(), 0u);
}

TEST(GameEvents, FieldlessEventsAreSharedAndTheOthersCarryTheirArguments) {
    EXPECT_EQ(GameBeginEvent::staticInstance().get(), GameBeginEvent::staticInstance().get());
    // The two pointers have different types, so their plain addresses are compared.
    EXPECT_NE(static_cast<const void*>(GameBeginEvent::staticInstance().get()),
              static_cast<const void*>(GameCompleteEvent::staticInstance().get()));

    // Constructor parameter orders differ from field orders on a few events.
    ToggleViewAdvancementEvent adv(true, 17);
    // The flag comes first and the id second. Since bool and int convert into each other, swapped
    // arguments would compile and give an id of 1, which the value 17 brings to light.
    EXPECT_EQ(adv.AdvancementID, 17);
    EXPECT_TRUE(adv.IsOpen);
    ToggleViewTarnCardEvent tarn(false, 4);
    EXPECT_EQ(tarn.TarnID, 4);
    EXPECT_FALSE(tarn.IsOpen);
    // Made-up addresses that are compared and never followed, so no real service has to be built.
    auto* service = reinterpret_cast<AchievementService*>(0x10);
    auto* achievement = reinterpret_cast<Achievement*>(0x20);
    AchievementEarnedEvent earned(service, achievement);
    EXPECT_EQ(earned.AchievementService, service);
    EXPECT_EQ(earned.EarnedAchievement, achievement);

    TurnProgressionEvent turn(2, Turn::ePhase::Discard);
    EXPECT_EQ(turn.CurrentTurnPlayerIdx, 2);
    EXPECT_EQ(turn.TurnPhase, Turn::ePhase::Discard);

    // Achievement triggers are seen through their base by the achievement listener.
    std::vector<GameEventPtr> triggers = {std::make_shared<BountifulHarvestGameEvent>(1, 5),
                                          std::make_shared<SpiritWhispererAchievedGameEvent>(2),
                                          std::make_shared<MossTrollBonusEvent>(3, 4)};
    // The events were made for players 1, 2 and 3, hence i + 1.
    for (int32_t i = 0; i < 3; ++i) {
        auto* trigger = dynamic_cast<const IAchievementTriggerGameEvent*>(triggers[i].get());
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->PlayerIdx, i + 1);
    }
    EXPECT_EQ(static_cast<const BountifulHarvestGameEvent&>(*triggers[0]).NumOfCardsDrawn, 5);
    EXPECT_EQ(static_cast<const MossTrollBonusEvent&>(*triggers[2]).TurnVPEarned, 4);
    // The cast to the trigger base yields null for an event without it, so a listener can tell the
    // two kinds apart.
    const IGameEvent& notATrigger = turn;
    EXPECT_EQ(dynamic_cast<const IAchievementTriggerGameEvent*>(&notATrigger), nullptr);
}

TEST_F(GameEventBus, EachGameHasItsOwnListenersAndClearsOnlyThem) {
    // Two games in one process: a listener of one never hears the other, clearing one bus leaves
    // the other's listeners, and the static names reach the game bound to the thread.
    auto one = std::make_shared<GameContext>();
    auto two = std::make_shared<GameContext>();
    RecordingHandler a(trace, "a"), b(trace, "b");
    // Calls on a context's own Events need no binding; just the static names do.
    one->Events.AddHandler(&a);
    two->Events.AddHandler(&b);
    RunRoutineStepped(one->Events.TriggerEvent(GameBeginEvent::staticInstance()));
    EXPECT_EQ(trace, (std::vector<std::string>{"a>", "a<"}));
    one->Events.RemoveHandlers();
    EXPECT_EQ(two->Events.HandlerCount(), 1u);
    {
        // This inner binding replaces the fixture's for the block, and the earlier one returns
        // when it ends.
        GameContext::Scope bound(two);
        EXPECT_EQ(GameEventController::HandlerCount(), 1u);
        RunRoutineStepped(GameEventController::TriggerEvent(GameCompleteEvent::staticInstance()));
    }
    EXPECT_EQ(b.received.size(), 1u);
    EXPECT_EQ(GameEventController::HandlerCount(), 0u);  // the fixture's game again
}

// A plain TEST, because the GameEventBus fixture would bind a game and hide the error.
TEST(GameContextBinding, AskingWithNothingBoundIsAContractError) {
    // No stand-in context: a listener added here would land in no game at all.
    EXPECT_THROW(GameContext::Current(), ContractError);
    std::vector<std::string> trace;
    RecordingHandler a(trace, "a");
    EXPECT_THROW(GameEventController::AddHandler(&a), ContractError);
    {
        auto game = std::make_shared<GameContext>();
        GameContext::Scope bound(game);
        EXPECT_EQ(&GameContext::Current(), game.get());
    }
    EXPECT_THROW(GameContext::Current(), ContractError);  // the binding ended with its scope
}

}  // namespace
}  // namespace kt
