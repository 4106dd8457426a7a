// The online turn countdown on a hand-stepped clock: what the widget shows each second, its
// sounds, the time-out's notice and leaving, the time a player's input adds, and the turns and
// inputs that must not count.

#include <gtest/gtest.h>

#include "ui/delegate/tests/board_fixture.h"  // first: the rules headers before Qt's
#include "audio/kt_sfx_event.h"
#include "foundation/testing/recording_audio.h"
#include "ui/board/area/player_area.h"
#include "ui/delegate/round_countdown.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/host/time.h"

#include <QQuickItem>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kt::test {
namespace {

constexpr double kFrame = 1.0 / 20;

// An online game of two humans, "ann" in seat 0 and "bob" in seat 1, seen from `localId`'s
// peer, with its board mounted on a clock and scheduler stepped by hand. The turn is seat 1's.
struct CountdownBoard {
    FakeSceneLoader loader;
    OnlineGame online;
    Time time;
    RoutineScheduler scheduler;
    RecordingAudio sounds;
    UIDelegate delegate{loader, BoardPlatform::Desktop};
    QQuickItem widget;
    struct Notice {
        std::string text;
        double at;
        std::function<void()> click;
    };
    std::vector<Notice> notices;
    int leftRoom = 0;
    std::vector<TitleDialogAfterQuit> titles;

    explicit CountdownBoard(int32_t limit, const std::string& localId = "bob", bool spectator = false)
        : online({{ePlayerType::Human, "ann"}, {ePlayerType::Human, "bob"}}, localId, spectator) {
        online.game.State->Config->NetTurnTimeLimit = limit;
        online.game.State->Turn.PlayerIdx = 1;
        BoardServices services;
        services.time = &time;
        services.routines = &scheduler;
        services.audio = &sounds;
        delegate.SetBoardServices(services);
        delegate.SetTurnCountdown(&widget);
        GameExitServices exit;
        exit.leaveRoom = [this] { ++leftRoom; };
        exit.changeToTitle = [this](TitleDialogAfterQuit d) { titles.push_back(d); };
        exit.noticeUntilClick = [this](const std::string& text, std::function<void()> click) {
            notices.push_back({text, time.time(), std::move(click)});
        };
        delegate.SetGameExitServices(std::move(exit));
        EXPECT_TRUE(RunFrames(delegate.MountRoutine(*online.game.State, *online.game.Controller, "")));
    }
    ~CountdownBoard() {
        scheduler.StopAll();
        widget.setParentItem(nullptr);
    }
    void Step() {
        time.Advance(kFrame);
        scheduler.Tick();
    }
    void StepFor(double seconds) {
        const double until = time.time() + seconds;
        while (time.time() < until - 1e-9) Step();
    }
    const RoundCountdown& countdown() const { return delegate.TurnCountdown(); }
    int32_t Count(KTSFXEvent e) const { return sounds.Count(e); }
};

TEST(TurnCountdown, ASixtySecondTurnShowsItsLastSecondsThenTimesOutOnTheNoticesClick) {
    CountdownBoard b(60);
    b.delegate.StartTurnCountdown();
    b.scheduler.Tick();
    // Sampled in the middle of each second: the count, whether it shows, the sounds so far.
    int32_t hiddenSeconds = 0;
    int32_t firstShown = -1;
    std::map<int32_t, int32_t> promptsAt;
    int32_t prompts = 0;
    while (b.countdown().CountdownRunning() && b.time.time() < 120) {
        b.StepFor(0.5);
        if (!b.countdown().CountdownRunning()) break;
        const int32_t seconds = b.countdown().Seconds();
        EXPECT_EQ(b.widget.isVisible(), b.countdown().Shown());
        EXPECT_EQ(b.widget.property("seconds").toInt(), seconds);
        if (!b.countdown().Shown()) ++hiddenSeconds;
        else if (firstShown < 0) firstShown = seconds;
        if (b.Count(KTSFXEvent::TimerPrompt) > prompts) promptsAt[seconds] = prompts = b.Count(KTSFXEvent::TimerPrompt);
        b.StepFor(0.5);
    }
    EXPECT_EQ(hiddenSeconds, 31);
    EXPECT_EQ(firstShown, 29);
    EXPECT_EQ(b.Count(KTSFXEvent::ClockTick), 29);
    EXPECT_EQ(promptsAt, (std::map<int32_t, int32_t>{{21, 1}, {9, 2}}));
    EXPECT_TRUE(b.countdown().CountdownExpired());
    EXPECT_FALSE(b.widget.isVisible());

    // The count started at 0 and reached 0 at 60 s; the notice comes 2 s later, once the room
    // and the game are left.
    b.StepFor(3);
    ASSERT_EQ(b.notices.size(), 1u);
    EXPECT_NEAR(b.notices[0].at, 62.0, 2 * kFrame);
    EXPECT_EQ(b.notices[0].text, "tether_locally_timed_out");
    EXPECT_EQ(b.leftRoom, 1);
    EXPECT_TRUE(b.titles.empty()) << "the game is left on the click, not before";
    b.notices[0].click();
    EXPECT_EQ(b.titles, std::vector<TitleDialogAfterQuit>{TitleDialogAfterQuit::Root});
}

// A lost link is nobody's slowness: the count ends (the game scene aborts it each frame while the
// link is down) and never times the player out; a turn counts again once the link is back.
TEST(TurnCountdown, ALostLinkEndsTheCountAndNeverTimesThePlayerOut) {
    CountdownBoard b(60);
    b.delegate.StartTurnCountdown();
    b.StepFor(20);
    ASSERT_TRUE(b.countdown().CountdownRunning());
    b.online.net->lost = true;
    b.delegate.AbortNetCountdown();
    b.StepFor(120);
    EXPECT_FALSE(b.countdown().CountdownRunning());
    EXPECT_TRUE(b.notices.empty()) << "no time-out while the link is lost";
    EXPECT_EQ(b.leftRoom, 0);
    b.delegate.StartTurnCountdown();
    b.StepFor(2);
    EXPECT_FALSE(b.countdown().CountdownRunning()) << "a turn begun while the link is lost";
    b.online.net->lost = false;
    b.delegate.StartTurnCountdown();
    b.StepFor(2);
    EXPECT_TRUE(b.countdown().CountdownRunning());
}

TEST(TurnCountdown, TheInputsOfOneSecondAddTenSecondsOnceUpToTheLimit) {
    struct Case {
        const char* name;
        int32_t limit;
        int32_t bumpAt;
        int32_t presses;  // within that second
        int32_t next;     // the count of the second after
        bool shownAfter;
    };
    const Case cases[] = {
        {"shown at 25: 35, hidden again", 60, 25, 1, 35, false},
        {"near the start: never above the limit", 60, 55, 1, 60, false},
        {"several presses count once", 60, 40, 5, 50, false},
        {"a bump to 30 keeps it shown", 60, 20, 1, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountdownBoard b(c.limit);
        b.delegate.StartTurnCountdown();
        b.scheduler.Tick();
        // Into the middle of the second that shows `bumpAt`.
        b.StepFor(c.limit - c.bumpAt + 0.5);
        ASSERT_EQ(b.countdown().Seconds(), c.bumpAt);
        for (int32_t i = 0; i < c.presses; ++i) b.delegate.Slots().PassPhase.Invoke();
        b.StepFor(1.0);
        EXPECT_EQ(b.countdown().Seconds(), c.next);
        EXPECT_EQ(b.widget.isVisible(), c.shownAfter);
        b.StepFor(1.0);
        EXPECT_EQ(b.countdown().Seconds(), c.next - 1) << "the bump counts for one second only";
    }
}

TEST(TurnCountdown, NoLimitARemoteTurnOrASpectatorRunNoCountdown) {
    struct Case {
        const char* name;
        int32_t limit;
        std::string local;
        bool spectator;
    };
    const Case cases[] = {
        {"a limit of 0", 0, "bob", false},
        {"the other player's turn", 60, "ann", false},
        {"a spectator", 60, "sam", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountdownBoard b(c.limit, c.local, c.spectator);
        b.delegate.StartTurnCountdown();
        b.StepFor(1.0);
        EXPECT_FALSE(b.countdown().CountdownRunning());
        b.delegate.Slots().PassPhase.Invoke();
        b.delegate.BumpNetTimer();
        EXPECT_FALSE(b.countdown().Bumped());
        b.StepFor(70);
        EXPECT_TRUE(b.notices.empty());
        EXPECT_EQ(b.leftRoom, 0);
        EXPECT_FALSE(b.widget.isVisible());
    }
}

TEST(TurnCountdown, OnlyThePlayersOwnInputAddsTime) {
    CountdownBoard b(60);
    b.delegate.StartTurnCountdown();
    b.StepFor(5.5);
    ASSERT_TRUE(b.countdown().CountdownRunning());
    KTPlayerAreaSceneRoot* area = b.delegate.GetPlayerAreaSceneRoot();
    ASSERT_NE(area, nullptr);
    // What the board does by itself: switching the shown seat, a HUD section, the focus.
    area->ShowPlayer(0, true);
    area->ShowPlayer(1, true);
    area->OnFocusLost();
    area->OnFocusGained();
    b.delegate.Slots().PlayerHUDChanged.Invoke();
    EXPECT_FALSE(b.countdown().Bumped());
    // The player's: a seat-switch key, a press of the board.
    struct Press {
        const char* name;
        std::function<void()> press;
    };
    const Press presses[] = {
        {"next seat key", [&] { area->HandleInputAction(KTPlayerAreaSceneRoot::kNextPlayer); }},
        {"a seat or section button", [&] { b.delegate.Slots().ViewPressed.Invoke(); }},
        {"pass", [&] { b.delegate.Slots().PassPhase.Invoke(); }},
        {"open the menu", [&] { b.delegate.Slots().OpenManual.Invoke(); }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        p.press();
        EXPECT_TRUE(b.countdown().Bumped());
        b.StepFor(1.0);
        EXPECT_FALSE(b.countdown().Bumped());
    }
}

TEST(TurnCountdown, TheDiscardPhaseEndsTheCountQuietlyAndANewTurnStartsAfresh) {
    CountdownBoard b(60);
    b.delegate.StartTurnCountdown();
    b.StepFor(40.5);
    ASSERT_TRUE(b.widget.isVisible());
    b.online.game.State->Turn.Phase = Turn::ePhase::Discard;
    ASSERT_TRUE(RunFrames(b.delegate.SetupDiscardPhase()));
    b.StepFor(1.0);
    EXPECT_FALSE(b.countdown().CountdownRunning());
    EXPECT_FALSE(b.widget.isVisible());
    b.StepFor(30);
    EXPECT_TRUE(b.notices.empty());

    // The next local turn counts from the limit again, whatever the last one left.
    b.online.game.State->Turn.Phase = Turn::ePhase::Planting;
    b.delegate.StartTurnCountdown();
    b.StepFor(0.5);
    EXPECT_EQ(b.countdown().Seconds(), 60);
    b.StepFor(10);
    // A turn passed on mid-count hides the widget at once and counts no more.
    b.StepFor(25);
    ASSERT_TRUE(b.widget.isVisible());
    b.online.game.State->Turn.PlayerIdx = 0;
    b.delegate.StartTurnCountdown();
    b.StepFor(0.5);
    EXPECT_FALSE(b.countdown().CountdownRunning());
    EXPECT_FALSE(b.widget.isVisible());
}

}  // namespace
}  // namespace kt::test
