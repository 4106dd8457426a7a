// The online turn countdown of the delegate: when it runs, what adds time, and the time-out.
#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/ui_delegate.h"

#include "controller/net_service.h"

#include "engine/log.h"
#include "rules/game_state.h"

#include <cmath>

namespace kt {

// An online player's own turn with a limit: the only time the countdown counts. Not while the
// link is lost: the player's moves cannot reach the room then, which is nobody's slowness.
bool UIDelegate::NetTurnCounts() const {
    if (!_gameState || !_controller || !_input || !_input->Room() || IsLocalSpectator()) return false;
    if (_controller->Online() && _controller->Online()->Status() != OnlineStatus::Online) return false;
    if (_gameState->Config->NetTurnTimeLimit <= 0) return false;
    return _controller->IsLocalHuman(_gameState->Turn.PlayerIdx);
}

void UIDelegate::BumpNetTimer() {
    if (NetTurnCounts() && _countdown.CountdownRunning()) _countdown.Bump();
}

void UIDelegate::StartTurnCountdown() {
    if (!_services.routines || !_gameState || !_input || !_input->Room()) return;
    // The last turn's count ends first: two counts would share one widget.
    if (_countdownJob) _services.routines->Stop(_countdownJob);
    _countdown.Stop();
    _countdownJob = _services.routines->Start(DoOnlineTurnCountdown(), "turn countdown");
    _alongside.push_back(_countdownJob);
}

Routine UIDelegate::DoOnlineTurnCountdown(std::optional<double> time) {
    GameState* const state = _gameState;
    if (!state || !NetTurnCounts()) co_return;
    const double seconds = time.value_or(state->Config->NetTurnTimeLimit);
    const QPointer<UIDelegate> self(this);
    while (self && _gameState == state && NetTurnCounts()) {
        // The discard phase aborts the count itself; it never times out.
        if (state->Turn.Phase == Turn::ePhase::Discard) co_return;
        co_await _countdown.DoNetCountdown(static_cast<int32_t>(std::ceil(seconds)));
        if (!self || _gameState != state) co_return;
        if (!_countdown.CountdownExpired() || state->Turn.Phase == Turn::ePhase::Discard) continue;
        co_await WaitOnBoardClock(_services.time, 2.0);
        if (!self || _gameState != state) co_return;
        Log::Info("The online turn ran out: leaving the game");
        if (_exit.leaveRoom) _exit.leaveRoom();
        if (_controller) _controller->QuitGame();
        const std::string text = BoardText("tether_locally_timed_out");
        auto leave = [self] {
            if (self) self->TimeoutQuit();
        };
        if (_exit.noticeUntilClick) {
            _exit.noticeUntilClick(text, leave);
        } else {
            ShowBoardNotice(QString::fromStdString(text));
            leave();
        }
        _countdown.AbortNetCountdown();
        co_return;
    }
    _countdown.AbortNetCountdown();
}

}  // namespace kt
