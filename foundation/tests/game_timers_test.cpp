#include <gtest/gtest.h>

#include "foundation/clock.h"
#include "foundation/game_timers.h"
#include "foundation/player_prefs.h"
#include "foundation/tests/temp_folder.h"

namespace kt {
namespace {

TEST(GameTimerRounding, HalvesToEven) {
    struct Case {
        double in;
        int32_t out;
    };
    for (Case c : {Case{59.5, 60}, Case{58.5, 58}, Case{58.49, 58}, Case{58.51, 59}, Case{0.5, 0},
                   Case{1.5, 2}, Case{-0.5, 0}, Case{-1.5, -2}, Case{3e10, INT32_MAX},
                   Case{-3e10, INT32_MIN}, Case{NAN, 0}}) {
        EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
    }
}

class GameTimersTest : public ::testing::Test {
protected:
    testing::TempFolder dir;
    LocalStorage storage{dir.Path()};
    LocalStoragePlayerPrefs prefs{&storage};
    FakeClock clock;
    RoutineScheduler scheduler;
    RoutineRunner runner{scheduler, &clock};
    std::unique_ptr<GameTimerService> timers = Make();

    std::unique_ptr<GameTimerService> Make() {
        runner.Initialize();
        auto t = std::make_unique<GameTimerService>(GameTimerService::Config{60}, runner, prefs);
        t->Initialize();
        return t;
    }
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1.0);
            scheduler.Tick();
        }
    }
};

TEST_F(GameTimersTest, StartingTheTimersAgainKeepsOneCounter) {
    timers->StartTimers();
    timers->StartTimers();
    timers->StartTimers();
    Seconds(60);
    EXPECT_EQ(scheduler.RunningCount(), 2u);
    EXPECT_FLOAT_EQ(timers->CurrentSessionTime, 60.0f);
    EXPECT_FLOAT_EQ(timers->TotalTimeLifetime, 60.0f);
    EXPECT_FLOAT_EQ(timers->CurrentGameTime, 0.0f);
}

TEST_F(GameTimersTest, PausesFreezeGameTime) {
    timers->StartTimers();
    timers->StartGameplayTimer();
    Seconds(2);
    timers->AddTimerBlocker();
    timers->AddTimerBlocker();
    Seconds(3);
    timers->RemoveTimerBlocker();
    Seconds(3);
    EXPECT_FLOAT_EQ(timers->CurrentGameTime, 2.0f);
    timers->RemoveTimerBlocker();
    timers->RemoveTimerBlocker();  // none open: stays at 0
    EXPECT_EQ(timers->TimerBlockers(), 0);
    Seconds(4);
    EXPECT_FLOAT_EQ(timers->CurrentGameTime, 6.0f);
    EXPECT_FLOAT_EQ(timers->CurrentSessionGameplayTime, 6.0f);
    EXPECT_FLOAT_EQ(timers->CurrentSessionTime, 12.0f);
}

TEST_F(GameTimersTest, QuittingAGameClearsPausesAndStoresTotals) {
    timers->StartGameplayTimer();
    Seconds(5);
    timers->AddTimerBlocker();
    EXPECT_TRUE(timers->PlayerQuitGame());
    EXPECT_EQ(timers->TimerBlockers(), 0);
    EXPECT_FLOAT_EQ(timers->CurrentGameTime, 0.0f);
    EXPECT_FALSE(timers->GameplayTimerRunning());
    EXPECT_EQ(prefs.GetInt("time_ltd_gameplay"), 5);
    EXPECT_EQ(prefs.GetInt("time_session_gameplay"), 5);
    timers->StartGameplayTimer();
    Seconds(1);
    EXPECT_FLOAT_EQ(timers->CurrentGameTime, 1.0f);
    EXPECT_FLOAT_EQ(timers->CurrentSessionGameplayTime, 6.0f);
}

TEST_F(GameTimersTest, SuspendStopsApplicationTimeOnly) {
    timers->StartTimers();
    timers->StartGameplayTimer();
    Seconds(2);
    timers->OnSuspend();
    Seconds(5);
    timers->OnResume();
    Seconds(1);
    EXPECT_FLOAT_EQ(timers->CurrentSessionTime, 3.0f);
    EXPECT_FLOAT_EQ(timers->CurrentGameTime, 8.0f);
}

TEST_F(GameTimersTest, PeriodicSaveAndRounding) {
    prefs.SetInt("time_ltd", 59);
    timers->Initialize();
    timers->StartTimers();
    // The first save runs at once, with no game: only the application-time keys.
    EXPECT_TRUE(prefs.HasKey("time_ltd"));
    EXPECT_TRUE(prefs.HasKey("time_session"));
    EXPECT_FALSE(prefs.HasKey("time_ltd_gameplay"));
    clock.Advance(0.5);
    scheduler.Tick();  // lifetime 59.5
    timers->StartGameplayTimer();
    Seconds(59);
    EXPECT_EQ(prefs.GetInt("time_ltd"), 59);  // not yet a minute since the first save
    clock.Advance(0.5);
    scheduler.Tick();  // 60 s since the first save; the save ran before the counter's frame
    EXPECT_EQ(prefs.GetInt("time_session"), 60);  // 59.5 rounds to 60
    EXPECT_TRUE(prefs.HasKey("time_ltd_gameplay"));

    // A lifetime of 58.5 s is stored as 58.
    timers->TotalTimeLifetime = 58.5f;
    timers->CurrentSessionTime = 58.5f;
    EXPECT_TRUE(timers->PlayerQuitApplication());
    LocalStoragePlayerPrefs reopened(&storage);
    EXPECT_EQ(reopened.GetInt("time_ltd"), 58);
    EXPECT_EQ(reopened.GetInt("time_session"), 58);
    scheduler.Tick();
    EXPECT_EQ(scheduler.RunningCount(), 1u);  // only the game-time counter is left
}

TEST_F(GameTimersTest, NewSessionContinuesFromTheSavedTotals) {
    timers->StartTimers();
    timers->StartGameplayTimer();
    Seconds(10);
    timers->OnSessionRegenerate();
    EXPECT_FLOAT_EQ(timers->CurrentSessionTime, 0.0f);
    EXPECT_FLOAT_EQ(timers->TotalTimeLifetime, 10.0f);
    // The game-time total was not saved by the application's quit, so it restarts from the
    // last saved value (the first periodic save held no game).
    EXPECT_FLOAT_EQ(timers->TotalGameplayTimeLifetime, 0.0f);
    Seconds(2);
    EXPECT_FLOAT_EQ(timers->TotalTimeLifetime, 12.0f);
    EXPECT_EQ(scheduler.RunningCount(), 3u);
}

TEST_F(GameTimersTest, SaveFailureIsReported) {
    std::filesystem::create_directory(dir.Path() / "playerPrefs.bin");
    EXPECT_FALSE(timers->PlayerQuitGame());
}

}  // namespace
}  // namespace kt
