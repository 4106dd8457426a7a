/*
 * Turns events on the game bus into a start and an end message for the game of the watched runner.
 * The hook from Listener registers the publisher, ProcessGameEvent then looks at each event, and
 * PublishEnd works out the figures of a finished game. _started ties the two messages together: it
 * holds the state whose start went out, and an end is published only for that same state. Until
 * Watch has given it a runner, nothing is published.
 */
#include "telemetry/game_analytics_publisher.h"

#include "rules/player.h"
#include "rules/scoring.h"
#include "telemetry/analytics_messages.h"

namespace kt {

GameControllerRunner::ListenerFactory GameAnalyticsPublisher::Listener() {
    return [this](GameState& gameState, GameController&) {
        // The flag is never cleared, so a hook called again for a later game does not register
        // twice and double the messages.
        if (_onBus) return;
        gameState.Context().Events.AddHandler(this);
        _onBus = true;
    };
}

Routine GameAnalyticsPublisher::ProcessGameEvent(GameEventPtr gameEvent) {
    // Only the runner's live game counts: a replay (of a loaded game, or of a reload, while the
    // runner still shows the previous state) publishes nothing.
    const GameState* gs = _runner ? _runner->State().get() : nullptr;
    const PersistentGameState* persistent = _runner ? _runner->PersistentState().get() : nullptr;
    // PublishEnd relies on these checks: it uses _runner and Config without testing them again.
    if (!gs || gs->Preloading || !persistent || !persistent->Config) co_return;

    if (dynamic_cast<const GameBeginEvent*>(gameEvent.get())) {
        if (_started == gs) co_return;
        // The pointer is only compared, never followed.
        _started = gs;
        _startTime = _clock.RealtimeSinceStartup();
        // Actions already in the log mean that play continues from an earlier point.
        const bool resumed = persistent->ActionLog && persistent->ActionLog->Size() > 0;
        _pubSub.Publish(KessaTarnChannels::KTC_GameStart,
                        std::make_shared<analytics_messages::GameStartMessage>(
                            persistent->Config, _runner->SelectedTutorialType(), resumed ? "resume" : "create"));
    } else if (dynamic_cast<const GameCompleteEvent*>(gameEvent.get())) {
        if (_started != gs) co_return;
        PublishEnd(*gs);
        _started = nullptr;
    }
}

void GameAnalyticsPublisher::PublishEnd(const GameState& gs) {
    const auto& config = _runner->PersistentState()->Config;
    const std::vector<PlayerResult> results = Scoring::CalcResults(gs);
    std::optional<int32_t> winner;
    for (const PlayerResult& r : results)
        if (r.PositionIdx == 0) {
            // PositionIdx counts from 0; the rank below adds 1 to it.
            winner = r.PlayerIdx;
            break;
        }
    std::vector<int32_t> scores;
    for (const Player& p : gs.Players) scores.push_back(p.BlueVPTokens());

    // The local player: the signed-in seat, else the only human seat; none in an observed or
    // automated game.
    std::optional<int32_t> localSeat;
    if (!config->Soak()) {
        int humans = 0;
        for (std::size_t i = 0; i < config->Players.size(); ++i) {
            const auto& seat = config->Players[i];
            if (!seat) continue;
            if (seat->IsLoggedInPlayer) {
                localSeat = static_cast<int32_t>(i);
                // A signed-in seat settles the matter even after other humans: for a human in seat
                // 0 and a signed-in human in seat 1, the count goes back to 1 and seat 1 stays.
                humans = 1;
                break;
            }
            if (seat->Type == ePlayerType::Human && ++humans == 1) localSeat = static_cast<int32_t>(i);
        }
        // Two humans, neither signed in, leave a count of 2, so no seat is local.
        if (humans != 1) localSeat.reset();
    }
    std::optional<int32_t> score, rank;
    if (localSeat && *localSeat < static_cast<int32_t>(scores.size())) {
        score = scores[static_cast<std::size_t>(*localSeat)];
        for (const PlayerResult& r : results)
            if (r.PlayerIdx == *localSeat) rank = r.PositionIdx + 1;
    }
    // For a resumed game this covers only the time since its begin event, where _startTime was
    // set.
    const auto duration = static_cast<float>(_clock.RealtimeSinceStartup() - _startTime);
    _pubSub.Publish(KessaTarnChannels::KTC_GameEnd,
                    std::make_shared<analytics_messages::GameEndMessage>(
                        config, _runner->SelectedTutorialType(), "match_completed", duration, winner,
                        gs.Turn.RoundNum, score, rank, std::move(scores)));
}

}  // namespace kt
