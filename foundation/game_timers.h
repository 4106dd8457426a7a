#pragma once
// How long the application has been used and games have been played: in this session, in the
// current game, and over the device's lifetime (kept in the preferences as whole seconds,
// rounded to the nearest second, halves to the even one).

#include <cstdint>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/routine_runner.h"
#include "foundation/lifecycle.h"

namespace kt {

class IPlayerPrefs;

// Nearest whole number, halves to the even one (59.5 -> 60, 58.5 -> 58); clamped to the
// 32-bit range, NaN gives 0.
int32_t RoundHalfToEven(double seconds);

class GameTimerService final : public ISuspendHandler, public IResumeHandler {
public:
    struct Config {
        int32_t SessionTimeSaveFrequency = 60;  // seconds between two saves of the totals
    };

    static constexpr const char* kLifetimeKey = "time_ltd";
    static constexpr const char* kLifetimeGameplayKey = "time_ltd_gameplay";
    static constexpr const char* kSessionKey = "time_session";
    static constexpr const char* kSessionGameplayKey = "time_session_gameplay";

    // The counters run on `runner` and measure real time on the runner's clock; the totals are
    // stored in `playerPrefs`.
    GameTimerService(Config config, RoutineRunner& runner, IPlayerPrefs& playerPrefs);
    ~GameTimerService() override;
    GameTimerService(const GameTimerService&) = delete;
    GameTimerService& operator=(const GameTimerService&) = delete;

    void Initialize();
    // (Re)starts the application-time counter and the periodic save; at most one of each runs.
    void StartTimers();
    void StartGameplayTimer();
    // Both return false when the preferences could not be written (logged by the storage).
    bool PlayerQuitGame();
    bool PlayerQuitApplication();
    void AddTimerBlocker() { ++_timerBlocker; }
    void RemoveTimerBlocker() {
        if (_timerBlocker > 0) --_timerBlocker;
    }
    void ResetCurrentSessionTime() { CurrentSessionTime = 0; }
    void OnSuspend() override { _isActive = false; }
    void OnResume() override { _isActive = true; }
    // A new session: the old one's values are saved and the counters start over.
    void OnSessionRegenerate();

    int32_t TimerBlockers() const { return _timerBlocker; }
    bool IsActive() const { return _isActive; }
    bool GameplayTimerRunning() const { return _gameplayTimer && _gameplayTimer->Running(); }

    float TotalTimeLifetime = 0;
    float TotalGameplayTimeLifetime = 0;
    float CurrentSessionTime = 0;
    float CurrentSessionGameplayTime = 0;
    float CurrentGameTime = 0;

private:
    // Every frame, passes the real time the frame took to `onFrame`.
    Routine CountFrames(void (GameTimerService::*onFrame)(float));
    void AddApplicationTime(float frame);  // unless suspended
    void AddGameplayTime(float frame);     // unless a pause is open
    Routine SaveTimesRoutine();
    void Stop(RoutineJobPtr& job);
    void WriteApplicationTimes();
    void WriteGameplayTimes();

    Config _config;
    RoutineRunner& _runner;
    IPlayerPrefs& _playerPrefs;
    int32_t _timerBlocker = 0;
    bool _isActive = true;
    RoutineJobPtr _gameplayTimer;
    RoutineJobPtr _totalTimeTimer;
    RoutineJobPtr _saveTimesRoutine;
};

}  // namespace kt
