#pragma once
// Publishes the analytics messages of a game run by a game runner: a game start when its loop
// begins for real (not while a stored log is replayed), a game end when it is complete. It stands
// on the game-event bus; the runner's listener hook puts it there.

#include <memory>
#include <set>

#include "controller/game_runner.h"
#include "foundation/pubsub.h"
#include "foundation/routine_runner.h"
#include "rules/events/game_events.h"

namespace kt {

class GameAnalyticsPublisher final : public IGameEventHandler {
public:
    // `clock` measures the match duration; both must outlive the publisher.
    GameAnalyticsPublisher(PubSubService& pubSub, const IRealtimeClock& clock)
        : _pubSub(pubSub), _clock(clock) {}

    // The runner whose games are reported; set before its first game is built.
    void Watch(const GameControllerRunner& runner) { _runner = &runner; }
    // For the runner's listener hook (GameControllerRunner::Services::CreateListener).
    GameControllerRunner::ListenerFactory Listener();

    Routine ProcessGameEvent(GameEventPtr gameEvent) override;

private:
    void PublishEnd(const GameState& gs);

    PubSubService& _pubSub;
    const IRealtimeClock& _clock;
    const GameControllerRunner* _runner = nullptr;
    bool _onBus = false;
    const GameState* _started = nullptr;  // the game whose start was published and not its end
    double _startTime = 0;
};

}  // namespace kt
