// The end of the game on the board and leaving a running game: the game-over exit's timing and
// the inactive board after it; what Quit and TimeoutQuit publish, stop and open, and that a
// waiting invite or a time-out leaves exactly once.

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's

#include "foundation/game_timers.h"
#include "foundation/player_prefs.h"
#include "foundation/pubsub.h"
#include "foundation/routine_runner.h"
#include "rules/player.h"
#include "telemetry/analytics_messages.h"
#include "telemetry/crash_report.h"
#include "ui/board/area/player_area.h"

namespace kt::test {
namespace {

using analytics_messages::GameEndMessage;

QQuickItem* Item(QObject* root) { return qobject_cast<QQuickItem*>(root); }

// The board's game gets a configuration of its own to change: the one it came with is shared
// with every other board made from the same stored game.
GameConfig& OwnConfig(FullBoard& b) {
    GameState& state = b.State();
    auto own = std::make_shared<GameConfig>(*state.Config);
    PlayerConfigs seats;
    for (const auto& p : own->Players) seats.push_back(std::make_shared<GamePlayerConfig>(*p));
    own->Players = seats;
    state.Config = own;
    b.runner->PersistentState()->Config = own;
    return *own;
}

TEST(GameOverOnTheBoard, TheExitTakesAbout236SecondsThenTheBoardScenesAreInactive) {
    FullBoard b;
    KTPlayerAreaSceneRoot* area = b.delegate->GetPlayerAreaSceneRoot();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(b.delegate->GetTarnsSceneRoot(), nullptr);
    ASSERT_NE(b.delegate->GetAdvancementsSceneRoot(), nullptr);
    std::vector<PlayerHUD*> shownHuds;
    for (int seat = 0; seat < area->SeatCount(); ++seat)
        if (b.HUD(seat)->IsShown()) shownHuds.push_back(b.HUD(seat));
    ASSERT_FALSE(shownHuds.empty());
    const double hudsAt = area->GetFullHUDRectTransform()->y();
    const std::size_t alongsideBefore = b.delegate->AlongsideCount();

    const double start = b.time.time();
    auto job = b.scheduler.Start(b.delegate->SetupGameOver(), "game over");
    // The effect starts twice in the first frame, once for each telling.
    for (PlayerHUD* hud : shownHuds) EXPECT_EQ(hud->vpEmptyPlays(), 2);
    bool marketsLeftAlongside = false, areaMoving = false;
    while (job->Running() && b.time.time() - start < 5.0) {
        b.Step();
        const double t = b.time.time() - start;
        if (t > 1.25 && t < 1.35) marketsLeftAlongside = b.delegate->AlongsideCount() >= alongsideBefore + 2;
        if (t > 2.0 && t < 2.3) {
            areaMoving = areaMoving || area->GetFullHUDRectTransform()->y() > hudsAt;
            EXPECT_TRUE(Item(area)->isVisible()) << t;
        }
    }
    const double took = b.time.time() - start;
    EXPECT_GE(took, 2.36 - 1e-9);
    // Each of the four waits may end up to a frame late, and the last one's frame ends the job.
    EXPECT_LE(took, 2.36 + 5.0 / 60);
    EXPECT_TRUE(marketsLeftAlongside);
    EXPECT_TRUE(areaMoving);
    for (QObject* scene : {static_cast<QObject*>(area), static_cast<QObject*>(b.delegate->GetTarnsSceneRoot()),
                           static_cast<QObject*>(b.delegate->GetAdvancementsSceneRoot())}) {
        EXPECT_FALSE(Item(scene)->isVisible()) << scene->objectName().toStdString();
        EXPECT_FALSE(Item(scene)->isEnabled());
    }
    // The HUDs went down by one and a half of a HUD's height.
    EXPECT_NEAR(area->GetFullHUDRectTransform()->y() - hudsAt, 1.5 * area->GetHUDItem(0)->height(), 0.5);
}

// The application's side of leaving, recorded.
struct Leaving {
    RoutineScheduler timerFrames;
    RoutineRunner runner{timerFrames};
    LocalStoragePlayerPrefs prefs{nullptr};
    GameTimerService timer{{}, runner, prefs};
    PubSubService pubSub;
    Subscriber reader = pubSub.RegisterSubscriber();
    bool invite = false;
    std::vector<TitleDialogAfterQuit> titles;
    float timeAtStop = -1;

    explicit Leaving(UIDelegate& delegate) {
        pubSub.Subscribe(reader, KessaTarnChannels::KTC_GameEnd);
        GameExitServices s;
        s.timer = &timer;
        s.pubSub = &pubSub;
        s.inviteAvailable = [this] { return invite; };
        s.changeToTitle = [this](TitleDialogAfterQuit d) {
            titles.push_back(d);
            timeAtStop = timer.CurrentGameTime;
        };
        s.tutorialType = [] { return TutorialType::NONE; };
        delegate.SetGameExitServices(std::move(s));
    }
    std::vector<std::shared_ptr<const GameEndMessage>> Ends() {
        std::vector<std::shared_ptr<const GameEndMessage>> out;
        MailboxReader mail = pubSub.Messages(reader);
        while (MessageEnvelopePtr e = mail.Next())
            if (auto m = std::dynamic_pointer_cast<const GameEndMessage>(e->Message)) out.push_back(m);
        return out;
    }
};

TEST(LeavingTheGame, EachWayOutPublishesOnceStopsTheTimerAfterReadingItAndOpensItsTitleDialog) {
    struct Case {
        const char* name;
        int way;  // 0: Quit, 1: an invite waiting, 2: the online turn timed out
        const char* reason;
        TitleDialogAfterQuit title;
    };
    const Case cases[] = {
        {"the pause menu's leave", 0, "quit", TitleDialogAfterQuit::GameSelect},
        {"an invite arrives", 1, "quit", TitleDialogAfterQuit::GameSelect},
        {"the turn timed out", 2, "time_up", TitleDialogAfterQuit::Root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FullBoard b;
        Leaving app(*b.delegate);
        app.timer.CurrentGameTime = 42.5f;
        const int32_t youScore = b.State().Players[0].BlueVPTokens();
        switch (c.way) {
            case 0: b.delegate->Quit(); break;
            case 1:
                app.invite = true;
                b.delegate->CheckInvite();
                break;
            case 2: b.delegate->TimeoutQuit(); break;
        }
        // Frames go on with the invite still (or now) waiting, and the other ways pressed too,
        // while the curtains close: nothing leaves a second time.
        app.invite = true;
        for (int i = 0; i < 10; ++i) {
            b.Step();
            b.delegate->CheckInvite();
        }
        b.delegate->Quit();
        b.delegate->TimeoutQuit();

        EXPECT_TRUE(b.delegate->AlreadyQuit());
        const auto ends = app.Ends();
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0]->launch_method, c.reason);
        EXPECT_FLOAT_EQ(ends[0]->duration, 42.5f);
        EXPECT_EQ(ends[0]->player_score, std::optional<int32_t>(youScore));
        EXPECT_EQ(ends[0]->turn_count, b.State().Turn.RoundNum);
        EXPECT_FALSE(ends[0]->winner.has_value());
        EXPECT_FALSE(ends[0]->player_rank.has_value());
        EXPECT_FALSE(ends[0]->scores.has_value());
        EXPECT_EQ(ends[0]->Config, b.State().Config);
        ASSERT_EQ(app.titles.size(), 1u);
        EXPECT_EQ(app.titles[0], c.title);
        EXPECT_FLOAT_EQ(app.timeAtStop, 0.0f);  // stopped before the scene changed
    }
}

TEST(LeavingTheGame, AWaitingInviteIsNoticedByTheBoardsOwnFrameCheck) {
    FullBoard b;
    Leaving app(*b.delegate);
    b.Step();
    EXPECT_TRUE(app.titles.empty());
    app.invite = true;
    for (int i = 0; i < 5; ++i) b.Step();
    EXPECT_EQ(app.titles.size(), 1u);
    EXPECT_EQ(app.Ends().size(), 1u);
}

TEST(LeavingTheGame, TheScoreIsLeftOutWithoutALocalHumanSeat) {
    FullBoard b;
    Leaving app(*b.delegate);
    for (auto& seat : OwnConfig(b).Players) seat->Type = ePlayerType::AI;
    EXPECT_FALSE(b.delegate->LocalHumanScore().has_value());
    b.delegate->Quit();
    const auto ends = app.Ends();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0]->player_score.has_value());
}

TEST(LeavingTheGame, TheTitleDialogFollowsTheGameType) {
    FullBoard b;
    const std::pair<eGameType, TitleDialogAfterQuit> table[] = {
        {eGameType::Local, TitleDialogAfterQuit::GameSelect},
        {eGameType::Tutorial, TitleDialogAfterQuit::Tutorial},
        {eGameType::Network, TitleDialogAfterQuit::Online},
    };
    GameConfig& config = OwnConfig(b);
    for (const auto& [type, title] : table) {
        config.GameType = type;
        EXPECT_EQ(b.delegate->DetermineDialogToOpenAfterQuit(), title) << static_cast<int>(type);
    }
}

TEST(SaveIcon, TwoCallsWithinHalfASecondFlashOnce) {
    SaveIconFlash flash;
    flash.Start(10.0);
    EXPECT_DOUBLE_EQ(flash.Alpha(10.25), 0.5);
    flash.Start(10.3);  // still showing: ignored
    EXPECT_NEAR(flash.Alpha(10.4), 0.5 * 0.1 / 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(flash.Alpha(10.5), 0.0);
    flash.Start(10.6);
    EXPECT_DOUBLE_EQ(flash.Alpha(10.85), 0.5);
}

TEST(SaveIcon, TheBoardFlashesItOnItsClockAndReportsErrorsToTheBackEnd) {
    FullBoard b;
    b.delegate->ShowSaveAnim();
    for (int i = 0; i < 15; ++i) b.Step();
    EXPECT_NEAR(b.delegate->SaveIconAlpha(), 0.5, 0.05);
    for (int i = 0; i < 20; ++i) b.Step();
    EXPECT_DOUBLE_EQ(b.delegate->SaveIconAlpha(), 0.0);

    struct Reporter final : IIssueReporter {
        std::vector<std::string> errors;
        void ReportInternalError(const std::string& e) override { errors.push_back(e); }
        void SetUserDataEnabled(bool) override {}
    } reporter;
    b.delegate->ReportSecretError("without a back end: nothing");
    GameExitServices s;
    s.issues = &reporter;
    b.delegate->SetGameExitServices(s);
    b.delegate->ReportSecretError("a discard phase found a card twice");
    EXPECT_EQ(reporter.errors, std::vector<std::string>{"a discard phase found a card twice"});
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// A whole game of computer seats played headless, and the same game stored, shown on the board
// by the runner's replay: it plays to its end on the board, each stored hash reached, and the
// board makes its game-over exit.
TEST(ReplayOnTheBoard, AStoredGamePlaysToItsEndOnTheBoardAndReachesTheStoredHashes) {
    DrawnGame drawn;
    drawn.Seats = 2;
    drawn.Seed = 5;
    drawn.Sets = Expansions::Starwick;
    auto config = MakeGameConfig(drawn, 0, nullptr);
    GameControllerRunner played(Catalogues().Base(), board_test::RunnerServices(Catalogues()));
    GameControllerRunner::UnrollIterator(played.RunController(config, TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(played.GameRoutine());
    ASSERT_TRUE(played.GameOver());
    std::vector<uint32_t> stored;
    for (const auto& e : played.PersistentState()->ActionLog->Entries()) stored.push_back(e->ResultingHash);
    const auto saved = PersistentGameState::FromJsonText(played.PersistentState()->ToJsonText(), "stored");

    FullBoard b;
    GameState* midGame = &b.State();
    b.runner->Playback(saved);
    EXPECT_NE(&b.State(), midGame);
    int frames = 0;
    for (; frames < 40'000 && !b.runner->GameOver(); ++frames) {
        // A quarter of a second a frame: the board's waits pass quickly, each still a frame.
        b.time.Advance(0.25);
        b.tweens.Step();
        b.scheduler.Tick();
        if (frames == 0) {
            EXPECT_TRUE(b.State().Preloading);
        }
    }
    ASSERT_TRUE(b.runner->GameOver()) << frames;
    EXPECT_EQ(b.runner->DesyncCount(), 0);
    EXPECT_FALSE(b.runner->Divergence().has_value());
    std::vector<uint32_t> reached;
    for (const auto& e : b.runner->Controller()->ActionLog().Entries()) reached.push_back(e->ResultingHash);
    EXPECT_EQ(reached, stored);
    for (std::size_t seat = 0; seat < 2; ++seat)
        EXPECT_EQ(b.State().Players[seat].BlueVPTokens(), played.State()->Players[seat].BlueVPTokens());
    // The board was the stored game's, and its exit ran: the scenes are inactive.
    EXPECT_EQ(b.delegate->State(), &b.State());
    ASSERT_NE(b.delegate->GetPlayerAreaSceneRoot(), nullptr);
    EXPECT_FALSE(Item(b.delegate->GetPlayerAreaSceneRoot())->isVisible());
    if (played.Controller()) played.Controller()->Free();
}

}  // namespace
}  // namespace kt::test
