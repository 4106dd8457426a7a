/*
 * Builds the analytics object over the game's services and initialises it in the constructor, so
 * that creating a GameAnalytics is all a caller has to do.
 */
#include "app/game_analytics.h"

#include "telemetry/analytics.h"
#include "telemetry/kessa_tarn_analytics.h"

namespace kt {

GameAnalytics::GameAnalytics(IAnalytics& analytics, IPlayerPrefs& prefs, PubSubService& pubSub,
                             GameSessionService& session, GameTimerService& timers, RoutineRunner& runner,
                             const IClock& clock, std::function<std::string()> userId, bool devBuild)
    : _analytics(std::make_unique<KessaTarnAnalytics>(
          KessaTarnAnalytics::Services{analytics, prefs, pubSub, session, timers, runner, clock, nullptr, nullptr,
                                       std::move(userId), {},
                                       [&analytics] {
                                           // Only a MetricsRESTAnalytics has sending to start; for
                                           // another back end the cast gives null and the callback
                                           // does nothing.
                                           if (auto* rest = dynamic_cast<MetricsRESTAnalytics*>(&analytics)) rest->StartSending();
                                       },
                                       {}},
          KessaTarnAnalytics::Facts{"Standalone", devBuild ? "Dev" : "Production", "1920x1080"})) {
    _analytics->Initialize();
}

// The unique_ptr's deletion needs the complete KessaTarnAnalytics type, which the header only
// declares.
GameAnalytics::~GameAnalytics() = default;

}  // namespace kt
