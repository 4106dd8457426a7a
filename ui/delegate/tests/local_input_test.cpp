// Local input: the seat a press acts for and the pass, push and undo presses, checked against
// what reaches the controller's log.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_fixture.h"  // first: the rules headers before Qt's
#include "ui/board/area/seat_views.h"
#include "ui/delegate/ui_delegate.h"

#include <algorithm>

namespace kt::test {
namespace {

const Seat kHuman{ePlayerType::Human, {}};
// The second member is left empty for local seats; the online tests put the player's name there,
// which is matched against the local user's name.
const Seat kAI{ePlayerType::AI, {}};

// Counts actions as they are queued, so a press shows up here at once without the controller
// having to play it.
int32_t Logged(const Game& g) { return g.Controller->ActionLog().Size(); }
// The action queued last (queued, not yet played).
const IGameAction* LastQueued(const Game& g) { return g.Controller->ActionLog().Entries().back()->Action.get(); }

TEST(LocalInput, ActingSeat) {
    struct Case {
        const char* name;
        std::vector<Seat> seats;
        bool soak;
        int32_t turnSeat;
        // The seat ActingSeat must return. With one human at seat 1 and the turn at seat 2 it is
        // 1; with humans at 0 and 1 and the turn at 2 it is 2, a computer's seat.
        int32_t acting;
    };
    const Case cases[] = {
        {"one human: always the human", {kAI, kHuman, kAI}, false, 2, 1},
        {"hot seat: the turn seat", {kHuman, kHuman, kAI}, false, 1, 1},
        {"hot seat on a computer's turn: the turn seat", {kHuman, kHuman, kAI}, false, 2, 2},
        {"soak: the turn seat", {kAI, kAI}, true, 1, 1},
        {"no local human outside soak: the turn seat, never -1", {kAI, kAI, kAI}, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g = NewGame(BoardConfig(c.seats, eGameType::Local, Expansions::None, Expansions::None,
                                     Expansions::None, c.soak),
                         nullptr);
        g.State->Turn.PlayerIdx = c.turnSeat;
        LocalInput input(*g.State, *g.Controller);
        EXPECT_EQ(input.ActingSeat(), c.acting);
    }
}

TEST(LocalInput, OnlineActingSeatIsTheLocalPlayerAndTheTurnSeatForASpectator) {
    const std::vector<Seat> seats{{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}};
    // "bob" is seat 1 in the list, while "sam" below has no seat and joins as a spectator.
    OnlineGame player(seats, "bob", false);
    OnlineGame spectator(seats, "sam", true);
    // The turn sits on seat 0 so the two answers differ: bob still gets his own seat 1, and the
    // spectator falls back to 0.
    for (OnlineGame* o : {&player, &spectator}) o->game.State->Turn.PlayerIdx = 0;
    EXPECT_EQ(LocalInput(*player.game.State, *player.game.Controller).ActingSeat(), 1);
    EXPECT_EQ(LocalInput(*spectator.game.State, *spectator.game.Controller).ActingSeat(), 0);
}

TEST(LocalInput, TwoPassPressesSendOnePassUntilThePassIsEnabledAgain) {
    Game g = NewGame(BoardConfig({kHuman, kAI}), nullptr);
    LocalInput input(*g.State, *g.Controller);
    EXPECT_TRUE(input.PassPressed());
    EXPECT_FALSE(input.PassPressed());
    EXPECT_FALSE(input.PushPressed());  // the phase is being passed
    // Asserted rather than expected, because LastQueued calls back() on the entries and needs at
    // least one.
    ASSERT_EQ(Logged(g), 1);
    EXPECT_NE(dynamic_cast<const PlantingPassAction*>(LastQueued(g)), nullptr);

    // Written straight into the state since the queued pass is not played here. The same input
    // object must notice the new phase at the next press, with no call to EnablePassPhase.
    g.State->Turn.Phase = Turn::ePhase::Harvest;  // the pass was played: a new phase
    EXPECT_TRUE(input.PassPressed());
    EXPECT_NE(dynamic_cast<const HarvestPassAction*>(LastQueued(g)), nullptr);
    EXPECT_FALSE(input.PassPressed());
    // The phase is still Harvest, so only this call can release the hold. The log then has one
    // planting pass and two harvest passes, 3 in all.
    input.EnablePassPhase();  // the controller gave the controls back (a refused undo)
    EXPECT_TRUE(input.PassPressed());
    EXPECT_EQ(Logged(g), 3);

    // A new phase would lift the hold from the last pass, so this refusal comes from Discard
    // itself.
    g.State->Turn.Phase = Turn::ePhase::Discard;
    EXPECT_FALSE(input.PassPressed());
    EXPECT_EQ(Logged(g), 3);
}

TEST(LocalInput, PushOnceInThePlantingPhase_SwipeOnlyFromTheActingTurnSeat) {
    Game g = NewGame(BoardConfig({kHuman, kAI}), nullptr);
    LocalInput input(*g.State, *g.Controller);
    EXPECT_FALSE(input.SwipePushPressed(1));  // not this device's seat
    // The refused swipe for seat 1 must not use up the push, or this one would fail. Swipe and
    // button share one hold, so the button press after it is refused.
    EXPECT_TRUE(input.SwipePushPressed(0));
    EXPECT_FALSE(input.PushPressed());
    input.EnablePushing();
    EXPECT_TRUE(input.PushPressed());
    EXPECT_EQ(Logged(g), 2);
    // Releases the hold before the phase changes, so the two refusals below are due to Harvest and
    // not to the earlier push.
    input.EnablePushing();
    g.State->Turn.Phase = Turn::ePhase::Harvest;
    EXPECT_FALSE(input.PushPressed());
    EXPECT_FALSE(input.SwipePushPressed(0));
    EXPECT_EQ(Logged(g), 2);
}

TEST(LocalInput, NothingIsQueuedForASeatThisDeviceDoesNotPlay) {
    struct Case {
        const char* name;
        std::vector<Seat> seats;
        std::string local;
        bool spectator;
        int32_t turnSeat;
        Turn::ePhase phase;
    };
    const std::vector<Seat> online{{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}};
    const Case cases[] = {
        {"online: a remote human's planting", online, "bob", false, 0, Turn::ePhase::Planting},
        {"online: a remote human's harvest", online, "bob", false, 0, Turn::ePhase::Harvest},
        {"online: a spectator", online, "sam", true, 1, Turn::ePhase::Planting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineGame o(c.seats, c.local, c.spectator);
        Game& g = o.game;
        g.State->Turn.PlayerIdx = c.turnSeat;
        g.State->Turn.Phase = c.phase;
        FakeSceneLoader loader;
        // Keeps using the loader and the game, so both are declared before it and destroyed after
        // it.
        UIDelegate d(loader, BoardPlatform::Desktop);
        ASSERT_TRUE(RunFrames(d.MountRoutine(*g.State, *g.Controller, "")));
        KTPlayerAreaSceneRoot* area = d.GetPlayerAreaSceneRoot();
        ASSERT_NE(area, nullptr);
        // The pad, the HUD's own controls and the slots.
        EXPECT_FALSE(area->HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase));
        EXPECT_FALSE(area->HandleInputAction(KTPlayerAreaSceneRoot::kUndo));
        EXPECT_FALSE(area->HandleInputAction(KTPlayerAreaSceneRoot::kPushCard));
        area->GetHUD(c.turnSeat)->OnPassPressed();
        area->GetHUD(c.turnSeat)->OnUndoPressed();
        area->GetHUD(c.turnSeat)->OnPushPressed();
        d.Slots().PassPhase.Invoke();
        d.Slots().PushCard.Invoke();
        // The swipe names the turn seat itself, so it cannot be refused merely for naming another
        // seat.
        d.Slots().SwipePushCard.Invoke(c.turnSeat);
        // Nine presses went in, three each through the pad, the turn seat's HUD and the slots, and
        // none may leave an entry.
        EXPECT_EQ(Logged(g), 0);
        EXPECT_FALSE(area->GetHUD(c.turnSeat)->ControlState().nextPhaseInteractable);
    }
}

TEST(LocalInput, ThePadPassesForTheLocalTurnSeatOnceAndSwitchesSeatsWithWrap) {
    // Four seats, so stepping back from seat 0 has to wrap to 3.
    Game g = NewGame(BoardConfig({kHuman, kAI, kAI, kAI}), nullptr);
    FakeSceneLoader loader;
    UIDelegate d(loader, BoardPlatform::Desktop);
    ASSERT_TRUE(RunFrames(d.MountRoutine(*g.State, *g.Controller, "")));
    KTPlayerAreaSceneRoot* area = d.GetPlayerAreaSceneRoot();
    EXPECT_TRUE(area->HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase));
    area->HandleInputAction(KTPlayerAreaSceneRoot::kPassPhase);
    // The slot shares the pad's hold: two pad presses and this one leave a single entry.
    d.Slots().PassPhase.Invoke();
    EXPECT_EQ(Logged(g), 1);
    EXPECT_FALSE(area->HandleInputAction(KTPlayerAreaSceneRoot::kUndo));  // planting: nothing to undo

    EXPECT_EQ(area->GetCurrentViewedPlayer(), 0);
    area->HandleInputAction(KTPlayerAreaSceneRoot::kPrevPlayer);
    EXPECT_EQ(area->GetCurrentViewedPlayer(), 3);
    // Wraps the other way, from the last seat 3 to 0.
    area->HandleInputAction(KTPlayerAreaSceneRoot::kNextPlayer);
    EXPECT_EQ(area->GetCurrentViewedPlayer(), 0);
}

}  // namespace
}  // namespace kt::test
