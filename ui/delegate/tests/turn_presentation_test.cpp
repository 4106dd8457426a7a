// A turn and its phases on the board of plain seats, on a hand-stepped clock: how long a turn
// holds the game, when the pass-to screen shows, which seat is shown, which seat the markets are
// refreshed for, and that every wait ends when the board goes.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_fixture.h"  // first: the rules headers before Qt's
#include "ui/delegate/board_presentation.h"
#include "ui/delegate/turn_presentation.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/dialogs/turn_dialog.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/host.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"

#include <QQuickItem>

#include <memory>

namespace kt::test {
namespace {

// Board routines are run here on a scheduler that moves only when a test steps it, so a hold is
// counted in frames and never depends on how fast the test machine is. PlainBoard pairs its own
// clock and scheduler with a fake pass-to screen, while HotSeatBoard takes both from a UI test
// host and mounts the real dialog. Both mount in their constructor, so a test starts on a finished
// board and then sets the turn, the view or the clock before it starts a routine. The game is
// declared before the board in each test, since the delegate works on that game's state and
// controller. The last tests run the wait helpers without a board, then unmount a real one in
// mid-turn.
const Seat kHuman{ePlayerType::Human, {}};
const Seat kAI{ePlayerType::AI, {}};
constexpr double kFrame = 1.0 / 60;

// The pass-to screen as the presentation sees it: it counts the seats it was shown for.
class FakePassTo final : public QObject, public IPassToScreen {
public:
    // Seats are kept in call order and repeats are kept too, so comparing the whole list also
    // catches a screen shown twice.
    std::vector<int32_t> shownFor;
    // Ends at once, so the hold measured around a turn start is the turn's own wait, with no time
    // added by the screen.
    Routine ShowTurnDialog(GameState&, int32_t playerIdx) override {
        shownFor.push_back(playerIdx);
        co_return;
    }
};

// A game of `g` on the plain board, its delegate on a clock and a scheduler stepped by hand.
struct PlainBoard {
    // The loader, clock and scheduler come before the delegate because it is handed references or
    // pointers to them; members are destroyed in reverse order, so the delegate goes first.
    FakeSceneLoader loader;
    Time time;
    RoutineScheduler scheduler;
    UIDelegate delegate{loader, BoardPlatform::Desktop};
    // Stays null until the loader is asked for the PlayerTurn scene.
    FakePassTo* passTo = nullptr;
    bool autoSwitch = false;

    explicit PlainBoard(Game& g) {
        loader.make = [this](BoardScene scene) -> QObject* {
            if (scene != BoardScene::PlayerTurn) return nullptr;
            passTo = new FakePassTo;
            return passTo;
        };
        BoardServices services;
        services.time = &time;
        services.routines = &scheduler;
        // The flag is read at each call, so a test can set autoSwitch after the board is mounted.
        services.automaticPlayerSwitching = [this] { return autoSwitch; };
        delegate.SetBoardServices(services);
        EXPECT_TRUE(RunFrames(delegate.MountRoutine(*g.State, *g.Controller, "")));
    }
    // The delegate is destroyed before the scheduler, so routines still waiting are stopped here,
    // while the delegate they work on exists.
    ~PlainBoard() { scheduler.StopAll(); }
    // The clock moves before the scheduler ticks, so a routine resumed in this frame already reads
    // the new time.
    void Step() {
        time.Advance(kFrame);
        scheduler.Tick();
    }
    // Real seconds `routine` holds its caller (frames of 1/60 s); -1 when it had not ended in 10 s.
    double Hold(Routine routine) {
        // The job is checked before each step, so 0 means that starting the routine was enough to
        // finish it, and a routine that waits for one frame gives 1/60. The -1 makes both a lower
        // bound and a check for "at least 0" fail when a routine hangs.
        auto job = scheduler.Start(std::move(routine));
        for (int frames = 0; frames < 600; ++frames) {
            if (!job->Running()) return frames * kFrame;
            Step();
        }
        return -1;
    }
};

Game LocalGame(std::vector<Seat> seats, bool soak = false) {
    return NewGame(BoardConfig(std::move(seats), eGameType::Local, Expansions::None, Expansions::None,
                               Expansions::None, soak),
                   nullptr);
}

TEST(TurnPresentation, HotSeatTurnsWaitASecondOfScaledTimeAndOnlyHumansGetThePassToScreen) {
    struct Case {
        const char* name;
        // The wait goes with the number of human seats: the rows with two humans wait even on a
        // computer's turn, the row with one human does not.
        std::vector<Seat> seats;
        int32_t seat;
        bool preloading;
        double timeScale;
        double holdSeconds;  // real seconds
        bool passTo;
    };
    const Case cases[] = {
        {"hot seat, a human's turn", {kHuman, kHuman, kAI}, 1, false, 1, 1.0, true},
        {"hot seat, a computer's turn: the wait, no screen", {kHuman, kHuman, kAI}, 2, false, 1, 1.0, false},
        {"hot seat while a loaded game replays: the wait, no screen", {kHuman, kHuman, kAI}, 1, true, 1, 1.0, false},
        {"hot seat at time scale 4", {kHuman, kHuman, kAI}, 0, false, 4, 0.25, true},
        {"one human against a computer: no wait", {kHuman, kAI}, 1, false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g = LocalGame(c.seats);
        PlainBoard b(g);
        b.time.setTimeScale(c.timeScale);
        g.State->Preloading = c.preloading;
        const double held = b.Hold(b.delegate.StartPlayerTurn(c.seat));
        // The lower bound forgives only rounding, and the upper one allows two frames for
        // resuming. At time scale 4 each frame adds 4/60 s of scaled time, so one scaled second
        // takes 15 frames, 0.25 s, and up to 17 frames pass.
        EXPECT_GE(held, c.holdSeconds - 1e-9);
        EXPECT_LE(held, c.holdSeconds + 2 * kFrame);
        const std::vector<int32_t> expected = c.passTo ? std::vector<int32_t>{c.seat} : std::vector<int32_t>{};
        // A board that never asked for the pass-to scene has no fake screen, which counts here as
        // shown for nobody.
        EXPECT_EQ(b.passTo ? b.passTo->shownFor : std::vector<int32_t>{}, expected);
    }
}

TEST(TurnPresentation, APausedHotSeatTurnShowsThePassToScreenInTheFirstFrameAfterThePause) {
    Game g = LocalGame({kHuman, kHuman});
    PlainBoard b(g);
    ASSERT_NE(b.passTo, nullptr);
    // The menu opens before the turn starts, so the whole wait falls inside the pause.
    b.delegate.DoOpenMenu();
    auto job = b.scheduler.Start(b.delegate.StartPlayerTurn(1));
    for (int i = 0; i < 120; ++i) b.Step();  // two seconds: the wait is long over
    EXPECT_TRUE(job->Running());
    EXPECT_TRUE(b.passTo->shownFor.empty());
    b.delegate.OnMenuClosed();
    // A single step has to be enough both to show the screen and to end the turn start. If the
    // wait had stood still during the pause, up to 60 more frames would be needed.
    b.Step();
    EXPECT_EQ(b.passTo->shownFor, std::vector<int32_t>{1});
    EXPECT_FALSE(job->Running());
}

// The mounted hot-seat board whose pass-to scene is the real pass-the-device dialog, the delegate
// on the dialog's host and clock.
struct HotSeatBoard {
    // The host is declared first and so destroyed last: the dialog context, the services and the
    // delegate all point into it.
    kt::testing::UiTestHost host;
    InputContextManager focus;
    DialogContext context{host.host(), focus};
    DecisionDialogServices dialogServices;
    FakeSceneLoader loader;
    UIDelegate delegate{loader, BoardPlatform::Desktop};
    // A QPointer turns null by itself when the dialog is destroyed.
    QPointer<KTPlayerTurnDialogRoot> dialog;

    explicit HotSeatBoard(Game& g) {
        // Only the pass message gets a template; other keys come back unchanged. For seat 1 the
        // {name} part is filled in, giving "Pass to Seat1".
        context.localise = [](const QString& key) { return key == "ui_pass_to_msg" ? QStringLiteral("Pass to {name}") : key; };
        dialogServices.cards.tweens = &host->tweens();
        dialogServices.context = &context;
        loader.make = [this](BoardScene scene) -> QObject* {
            if (scene != BoardScene::PlayerTurn) return nullptr;
            dialog = new KTPlayerTurnDialogRoot(dialogServices, host->container());
            return dialog.data();
        };
        BoardServices services;
        services.time = &host->time();
        services.routines = &host->scheduler();
        delegate.SetBoardServices(services);
        EXPECT_TRUE(RunFrames(delegate.MountRoutine(*g.State, *g.Controller, "")));
    }
    ~HotSeatBoard() { host->scheduler().StopAll(); }
    // The turn start of `seat` to its end, then half a second for the dialog's fade.
    void StartTurn(int32_t seat) {
        auto job = host->scheduler().Start(delegate.StartPlayerTurn(seat));
        // Three seconds' worth of steps is the limit, so a turn start that never ends fails the
        // test and does not hang it.
        EXPECT_TRUE(host.StepUntil([&] { return !job->Running(); }, 180));
        host.Steps(32);
    }
};

TEST(TurnPresentation, TheMountedHotSeatBoardShowsThePassTheDeviceDialogForHumanSeatsOnly) {
    Game g = LocalGame({kHuman, kHuman, kAI});
    HotSeatBoard b(g);
    ASSERT_NE(b.dialog, nullptr);
    ASSERT_EQ(b.delegate.SceneRootOf(BoardScene::PlayerTurn), b.dialog.data());

    // StartTurn expects the routine to have ended while the dialog is still open, so the turn
    // start does not wait for the player to dismiss it.
    b.StartTurn(1);
    EXPECT_TRUE(b.dialog->IsOpen());
    EXPECT_EQ(b.dialog->Message(), QStringLiteral("Pass to Seat1"));
    // The dialog has to be closed before the computer's turn, or the one left open from seat 1
    // would be taken for a new showing.
    b.dialog->HideDialog();  // dismissed
    b.host.Steps(32);
    EXPECT_FALSE(b.dialog->IsOpen());

    b.StartTurn(2);
    EXPECT_FALSE(b.dialog->IsOpen()) << "nobody is handed the device for a computer seat";
    b.StartTurn(0);
    EXPECT_TRUE(b.dialog->IsOpen());
}

TEST(TurnPresentation, WhichSeatTheBoardShowsAtATurnAndAtPlanting) {
    struct Case {
        const char* name;
        std::vector<Seat> seats;
        bool soak;
        bool autoSwitch;
        int32_t afterTurn;     // the viewed seat after seat 2's turn starts
        int32_t afterPlanting;  // and after its planting phase is set up
    };
    const Case cases[] = {
        {"one human, automatic switching off: the view stays", {kHuman, kAI, kAI}, false, false, 0, 0},
        {"one human, automatic switching on: the turn follows, planting does not", {kHuman, kAI, kAI}, false, true, 2, 0},
        {"soak: both follow", {kAI, kAI, kAI}, true, false, 2, 2},
        {"hot seat: the turn follows", {kHuman, kHuman, kHuman}, false, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g = LocalGame(c.seats, c.soak);
        PlainBoard b(g);
        b.autoSwitch = c.autoSwitch;
        KTPlayerAreaSceneRoot* area = b.delegate.GetPlayerAreaSceneRoot();
        // Starting from seat 0 makes the result readable: 0 means the view stayed, 2 means it
        // followed the turn.
        area->ShowPlayer(0);
        // SetupPlantingPhase is given no seat, so the seat it may switch to has to be in the game
        // state.
        g.State->Turn.PlayerIdx = 2;
        ASSERT_GE(b.Hold(b.delegate.StartPlayerTurn(2)), 0);
        EXPECT_EQ(area->GetCurrentViewedPlayer(), c.afterTurn);
        // Without this the view would already be on seat 2 in the rows where the turn followed,
        // and the planting result would show nothing.
        area->ShowPlayer(0);  // the player looks elsewhere again
        ASSERT_GE(b.Hold(b.delegate.SetupPlantingPhase()), 0);
        EXPECT_EQ(area->GetCurrentViewedPlayer(), c.afterPlanting);
    }
}

TEST(TurnPresentation, ASpectatorsBoardSwitchesToTheTurnSeatAtPlantingNotAtTurnStart) {
    // "eve" is not among the seated names, so no seat on this board belongs to the viewer.
    OnlineGame online({{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}, kAI}, "eve", true);
    PlainBoard b(online.game);
    KTPlayerAreaSceneRoot* area = b.delegate.GetPlayerAreaSceneRoot();
    area->ShowPlayer(0);
    online.game.State->Turn.PlayerIdx = 2;
    ASSERT_GE(b.Hold(b.delegate.StartPlayerTurn(2)), 0);
    EXPECT_EQ(area->GetCurrentViewedPlayer(), 0);
    ASSERT_GE(b.Hold(b.delegate.SetupPlantingPhase()), 0);
    EXPECT_EQ(area->GetCurrentViewedPlayer(), 2);
}

TEST(TurnPresentation, UpdateCurrencyRefreshesTheMarketsForTheSeatThatActsHere) {
    // No seat has a negative index, so finding this value afterwards proves that nothing was
    // recorded over it.
    constexpr int32_t kUntouched = -7;
    struct Case {
        const char* name;
        std::vector<Seat> seats;
        bool soak;
        int32_t turnSeat;
        // The updated seat and the turn seat differ in the hot-seat and soak rows, which shows
        // which one decides: with turn seat 1 and updated seat 2, the markets go to 1.
        int32_t updated;
        bool spoil;
        int32_t marketsFor;  // kUntouched: the markets are left as they were
    };
    const Case cases[] = {
        {"a local human's own update: its markets", {kAI, kHuman}, false, 1, 1, false, 1},
        {"a spoiled local human: its markets stay as they were", {kAI, kHuman}, false, 1, 1, true, kUntouched},
        {"a computer's update: the human's markets, not the computer's", {kHuman, kAI}, false, 1, 1, false, 0},
        {"hot seat, a computer's update: the turn seat's", {kHuman, kHuman, kAI}, false, 1, 2, false, 1},
        {"soak: the turn seat's", {kAI, kAI}, true, 1, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g = LocalGame(c.seats, c.soak);
        PlainBoard b(g);
        g.State->Turn.PlayerIdx = c.turnSeat;
        if (c.spoil) Spoil(g.State->Players[static_cast<std::size_t>(c.updated)]);
        b.delegate.RecordAffordability({kUntouched, kUntouched});
        ASSERT_EQ(b.Hold(b.delegate.UpdateCurrency(c.updated)), 0);  // at once
        EXPECT_EQ(b.delegate.LastAffordability().actingSeat, c.marketsFor);
    }
    // A spectator's markets follow the turn seat.
    OnlineGame online({{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}}, "eve", true);
    PlainBoard b(online.game);
    online.game.State->Turn.PlayerIdx = 1;
    // The returned routine is not given to the scheduler, so the check below needs the refresh to
    // happen within the call itself.
    b.delegate.UpdateCurrency(0);
    EXPECT_EQ(b.delegate.LastAffordability().actingSeat, 1);
}

TEST(TurnPresentation, TheRefreshesEndAtOnceAndTheFieldRefreshWaitsExactlyOneFrame) {
    Game g = LocalGame({kHuman, kAI});
    PlainBoard b(g);
    EXPECT_EQ(b.Hold(b.delegate.EndHarvestPhase()), 0);
    EXPECT_EQ(b.Hold(b.delegate.UpdateUsableCards()), 0);
    EXPECT_EQ(b.Hold(b.delegate.ForceUpdatePassiveResources(1, true)), 0);
    EXPECT_EQ(b.Hold(b.delegate.UpdatePlayerCard(CardRef(0), Currency{})), 0);
    // One frame means the routine was still running after its start and had ended after the first
    // step.
    EXPECT_DOUBLE_EQ(b.Hold(b.delegate.TEMP_RefreshField(1)), kFrame);
}

// --- every wait ends ---------------------------------------------------------------------------

Routine AwaitTween(TweenPtr tween) { co_await tween; }

TEST(PresentationWaits, ABoardRoutineEndsWhenItsTweenEndsIsKilledOrItsSceneGoes) {
    enum class Then { Nothing, KillTheTween, DestroyTheScene };
    struct Case {
        const char* name;
        Then then;
        int maxFrames;  // after the event at 0.5 s
    };
    const Case cases[] = {
        {"the tween runs its 5 s", Then::Nothing, 5 * 60},
        {"the tween is killed", Then::KillTheTween, 1},
        {"the scene is unmounted", Then::DestroyTheScene, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kt::testing::EnsureApplication();
        Time time;
        TweenRunner tweens(time);
        RoutineScheduler scheduler;
        auto scene = std::make_unique<QQuickItem>();
        TweenPtr tween = tweens.Property(scene.get(), "opacity", 0.0, 5.0);
        bool next = false;
        // The lambda has a name because a coroutine lambda reads its captures through the closure
        // object, which must live as long as the routine does.
        auto controller = [&]() -> Routine {
            co_await presentation::RunOnScene(AwaitTween(tween), scene.get());
            next = true;  // the controller's next step
        };
        scheduler.Start(controller());
        auto step = [&] {
            // Clock, tweens, scheduler: in this order a tween that ends in a frame can release its
            // waiting routine in that same frame.
            time.Advance(kFrame);
            tweens.Step();
            scheduler.Tick();
        };
        // Thirty frames are 0.5 s, well inside the 5 s tween, so the routine is surely still
        // waiting when the event comes.
        for (int i = 0; i < 30; ++i) step();
        ASSERT_FALSE(next);
        if (c.then == Then::KillTheTween) tween->Kill();
        if (c.then == Then::DestroyTheScene) scene.reset();
        for (int i = 0; i < c.maxFrames + 1 && !next; ++i) step();
        EXPECT_TRUE(next);
    }
}

TEST(PresentationWaits, ATimedWaitEndsAtOnceHeadlessAndWithoutAClock) {
    kt::testing::EnsureApplication();
    Time time;
    QObject scene;
    // Headless, no time passes between asks: a wait on the clock would never end.
    RunRoutineImmediate(presentation::WaitSeconds(&time, 1.0, &scene));
    // With no clock to read or no scene to belong to, the one-second wait takes zero steps.
    EXPECT_EQ(RunRoutineStepped(presentation::WaitSeconds(nullptr, 1.0, &scene)), 0);
    EXPECT_EQ(RunRoutineStepped(presentation::WaitSeconds(&time, 1.0, nullptr)), 0);
}

TEST(PresentationWaits, UnmountingTheBoardMidTurnLetsTheControllerGoOn) {
    Game g = LocalGame({kHuman, kHuman});
    PlainBoard b(g);
    bool next = false;
    auto controller = [&]() -> Routine {
        co_await b.delegate.StartPlayerTurn(1);
        co_await b.delegate.OnPlayerSpoiled(1);
        next = true;
    };
    auto job = b.scheduler.Start(controller());
    for (int i = 0; i < 30; ++i) b.Step();  // half of the hot-seat wait
    ASSERT_FALSE(next);
    // Deleting the scene root stands for the unmount. One step must then end the rest of the
    // turn's wait and also carry the controller through OnPlayerSpoiled on a board that is gone.
    delete b.delegate.GetPlayerAreaSceneRoot();
    b.Step();
    EXPECT_TRUE(next);
    EXPECT_FALSE(job->Running());
    // Completed shows that the controller ran to its own end and was not stopped or failed along
    // the way.
    EXPECT_EQ(job->Status(), RoutineJobStatus::Completed);
}

}  // namespace
}  // namespace kt::test
