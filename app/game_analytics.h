#pragma once
// The game's analytics messages (a game's start and end, the board's counts) on their way to the
// analytics back end, which sends nothing unless the deployment names one. Kept apart from the
// composition root, whose front-end headers and the analytics' name the same channels.

#include <functional>
#include <memory>
#include <string>

namespace kt {

class GameSessionService;
class GameTimerService;
class IAnalytics;
class IClock;
class IPlayerPrefs;
class KessaTarnAnalytics;
class PubSubService;
class RoutineRunner;

class GameAnalytics {
public:
    // Every service must outlive this object; it subscribes to the game's channels at once.
    GameAnalytics(IAnalytics& analytics, IPlayerPrefs& prefs, PubSubService& pubSub, GameSessionService& session,
                  GameTimerService& timers, RoutineRunner& runner, const IClock& clock,
                  std::function<std::string()> userId, bool devBuild);
    // The back end's sending starts with the program's first boot message (the metrics sender
    // posts nothing before).
    ~GameAnalytics();
    GameAnalytics(const GameAnalytics&) = delete;
    GameAnalytics& operator=(const GameAnalytics&) = delete;

private:
    std::unique_ptr<KessaTarnAnalytics> _analytics;
};

}  // namespace kt
