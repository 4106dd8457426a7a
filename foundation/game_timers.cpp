/*
 * Counts application and gameplay time with two per-frame routines and saves the totals with a
 * third. CountFrames measures each frame and hands its length to one of the Add methods, which
 * decide whether it counts. Initialize loads the lifetime totals and should run before the timers
 * start, since it overwrites the counters. The Quit methods stop their routines, then write the
 * final values.
 */
#include "foundation/game_timers.h"

#include <cmath>
#include <limits>

#include "foundation/player_prefs.h"

namespace kt {

int32_t RoundHalfToEven(double seconds) {
    if (std::isnan(seconds)) return 0;
    double r = std::floor(seconds);
    const double diff = seconds - r;
    // 58.5 has floor 58, which is even, and stays 58; 59.5 has floor 59 and goes to 60. Negative
    // halves work too: -2.5 has floor -3, which is odd, and gives -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    // Clamping precedes the cast because converting an out-of-range double to int32_t is
    // undefined. Infinities end up here as well.
    if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

GameTimerService::GameTimerService(Config config, RoutineRunner& runner,
                                   IPlayerPrefs& playerPrefs)
    : _config(config), _runner(runner), _playerPrefs(playerPrefs) {}

GameTimerService::~GameTimerService() {
    // The routines use this object, so they must stop before it goes; the runner must still be
    // alive at this point.
    Stop(_gameplayTimer);
    Stop(_totalTimeTimer);
    Stop(_saveTimesRoutine);
}

void GameTimerService::Stop(RoutineJobPtr& job) {
    if (job) _runner.Stop(job);
    // Clearing the pointer matters beyond tidiness: SaveTimesRoutine takes a non-null
    // _gameplayTimer to mean that a game is being timed.
    job.reset();
}

void GameTimerService::Initialize() {
    TotalTimeLifetime = static_cast<float>(_playerPrefs.GetInt(kLifetimeKey, 0));
    TotalGameplayTimeLifetime = static_cast<float>(_playerPrefs.GetInt(kLifetimeGameplayKey, 0));
    CurrentSessionTime = 0;
    CurrentSessionGameplayTime = 0;
    CurrentGameTime = 0;
    _isActive = true;
}

void GameTimerService::StartTimers() {
    Stop(_totalTimeTimer);
    Stop(_saveTimesRoutine);
    _totalTimeTimer = _runner.Run(CountFrames(&GameTimerService::AddApplicationTime), "GameTimerService.TotalTime");
    _saveTimesRoutine = _runner.Run(SaveTimesRoutine(), "GameTimerService.SaveTimes");
}

void GameTimerService::StartGameplayTimer() {
    Stop(_gameplayTimer);
    _gameplayTimer = _runner.Run(CountFrames(&GameTimerService::AddGameplayTime), "GameTimerService.Gameplay");
}

void GameTimerService::WriteApplicationTimes() {
    _playerPrefs.SetInt(kSessionKey, RoundHalfToEven(CurrentSessionTime));
    _playerPrefs.SetInt(kLifetimeKey, RoundHalfToEven(TotalTimeLifetime));
}

void GameTimerService::WriteGameplayTimes() {
    _playerPrefs.SetInt(kSessionGameplayKey, RoundHalfToEven(CurrentSessionGameplayTime));
    _playerPrefs.SetInt(kLifetimeGameplayKey, RoundHalfToEven(TotalGameplayTimeLifetime));
}

bool GameTimerService::PlayerQuitGame() {
    Stop(_gameplayTimer);
    WriteGameplayTimes();
    const bool saved = _playerPrefs.Save();
    // Pauses still open when the game ends are forgotten, so they can't hold up the next game's
    // timer.
    _timerBlocker = 0;
    CurrentGameTime = 0;
    return saved;
}

bool GameTimerService::PlayerQuitApplication() {
    Stop(_totalTimeTimer);
    Stop(_saveTimesRoutine);
    WriteApplicationTimes();
    return _playerPrefs.Save();
}

void GameTimerService::OnSessionRegenerate() {
    // Saving comes first because Initialize reloads the lifetime total from the preferences and
    // zeroes the session time.
    PlayerQuitApplication();
    Initialize();
    StartTimers();
}

Routine GameTimerService::CountFrames(void (GameTimerService::*onFrame)(float)) {
    double last = _runner.Clock().RealtimeSinceStartup();
    for (;;) {
        co_await NextFrame{};
        const double now = _runner.Clock().RealtimeSinceStartup();
        (this->*onFrame)(static_cast<float>(now - last));
        // Moves on even when the callback ignored the frame, so time spent under a blocker is
        // dropped and not added later.
        last = now;
    }
}

void GameTimerService::AddApplicationTime(float frame) {
    if (!_isActive) return;
    CurrentSessionTime += frame;
    TotalTimeLifetime += frame;
}

void GameTimerService::AddGameplayTime(float frame) {
    // Blockers are counted, so with two open pauses the time resumes only after both are removed.
    if (_timerBlocker > 0) return;
    CurrentGameTime += frame;
    CurrentSessionGameplayTime += frame;
    TotalGameplayTimeLifetime += frame;
}

Routine GameTimerService::SaveTimesRoutine() {
    for (;;) {
        // The first save happens before the first wait, not one interval later.
        WriteApplicationTimes();
        if (_gameplayTimer) WriteGameplayTimes();
        _playerPrefs.Save();
        co_await WaitForRealSeconds(_runner.Clock(), _config.SessionTimeSaveFrequency);
    }
}

}  // namespace kt
