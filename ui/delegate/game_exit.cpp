#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/game_exit.h"

#include <QPointer>
#include <QQuickItem>

#include "foundation/game_timers.h"
#include "foundation/pubsub.h"
#include "rules/game_state.h"
#include "telemetry/analytics_messages.h"
#include "telemetry/crash_report.h"
#include "ui/board/area/player_area.h"
#include "ui/delegate/ui_delegate.h"
#include "ui/host/time.h"

namespace kt {

void SaveIconFlash::Start(double now) {
    if (Showing(now)) return;
    _start = now;
}

double SaveIconFlash::Alpha(double now) const {
    if (!_start) return 0.0;
    const double t = now - *_start;
    if (t <= 0.0 || t >= 2 * kHalf) return 0.0;
    return t < kHalf ? 0.5 * t / kHalf : 0.5 * (2 * kHalf - t) / kHalf;
}

using namespace presentation;

Routine UIDelegate::SetupGameOver() {
    // The board has no gamepad handler of its own on the virtual cursor to take off.
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot()) area->OnGameOver();
    co_await TransitionToResults();
}

Routine UIDelegate::TransitionToResults() {
    const QPointer<UIDelegate> self(this);
    // Told twice in one frame, as the effect is meant to start twice.
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot()) area->OnGameOver();
    co_await WaitOnBoardClock(_services.time, kGameOverWait);
    if (!self) co_return;
    if (KTTarnsSceneRoot* tarns = GetTarnsSceneRoot()) StartAlongside(tarns->TransitionOut(kMarketExit), "Tarn market exit");
    co_await WaitOnBoardClock(_services.time, kMarketStagger);
    if (!self) co_return;
    if (KTAdvancementsSceneRoot* advancements = GetAdvancementsSceneRoot())
        StartAlongside(advancements->TransitionOut(kMarketExit), "Advancement market exit");
    co_await WaitOnBoardClock(_services.time, kMarketStagger);
    if (!self) co_return;
    const double areaStart = _services.time ? _services.time->time() : 0.0;
    if (KTPlayerAreaSceneRoot* area = GetPlayerAreaSceneRoot()) co_await area->TransitionOut(kAreaExit);
    if (!self) co_return;
    // An area without tweens ends its exit at once; the board still takes the exit's time.
    if (_services.time) {
        const double left = areaStart + kAreaExit - _services.time->time();
        if (left > 0) co_await WaitOnBoardClock(_services.time, left);
        if (!self) co_return;
    }
    for (BoardScene scene : {BoardScene::Tarns, BoardScene::Advancements, BoardScene::PlayerArea})
        if (auto* item = qobject_cast<QQuickItem*>(SceneRootOf(scene))) {
            item->setVisible(false);
            item->setEnabled(false);
        }
}

std::optional<int32_t> UIDelegate::LocalHumanScore() const {
    if (!_gameState || !_controller) return std::nullopt;
    for (int32_t seat = 0; seat < _gameState->NumPlayers(); ++seat)
        if (_controller->IsLocalHuman(seat)) return _gameState->Players[static_cast<std::size_t>(seat)].BlueVPTokens();
    return std::nullopt;
}

void UIDelegate::PostGameEnd(const char* reason, std::optional<int32_t> score) {
    if (!_exit.pubSub) return;
    // Read before the timer is stopped: stopping it resets the game's time.
    const float duration = _exit.timer ? _exit.timer->CurrentGameTime : 0.0f;
    const TutorialType tutorial = _exit.tutorialType ? _exit.tutorialType() : TutorialType::NONE;
    std::shared_ptr<const GameConfig> config = _gameState ? _gameState->Config : nullptr;
    const int32_t rounds = _gameState ? _gameState->Turn.RoundNum : 0;
    _exit.pubSub->Publish(KessaTarnChannels::KTC_GameEnd,
                          std::make_shared<analytics_messages::GameEndMessage>(
                              std::move(config), tutorial, reason, duration, std::nullopt, rounds, score,
                              std::nullopt, std::nullopt));
}

TitleDialogAfterQuit UIDelegate::DetermineDialogToOpenAfterQuit() const {
    if (!_gameState || !_gameState->Config) return TitleDialogAfterQuit::GameSelect;
    switch (_gameState->Config->GameType) {
        case eGameType::Network: return TitleDialogAfterQuit::Online;
        case eGameType::Tutorial: return TitleDialogAfterQuit::Tutorial;
        case eGameType::Local: break;
    }
    return TitleDialogAfterQuit::GameSelect;
}

// The first way out wins: the scene is already on its way to the title, and a second message,
// timer stop or scene change would count the game twice.
void UIDelegate::Quit() {
    if (_alreadyQuit) return;
    _alreadyQuit = true;
    PostQuitGameAnalytics(IsLocalSpectator() ? std::nullopt : LocalHumanScore());
    if (_exit.timer) _exit.timer->PlayerQuitGame();
    if (_input && _input->Room() && _exit.leaveRoom) _exit.leaveRoom();
    if (_controller) _controller->QuitGame();
    if (_exit.changeToTitle) _exit.changeToTitle(DetermineDialogToOpenAfterQuit());
}

// The turn countdown has already left the room and quit the controller. Marked as a quit too, so
// that an invite arriving while the curtains close does not leave a second time.
void UIDelegate::TimeoutQuit() {
    if (_alreadyQuit) return;
    _alreadyQuit = true;
    // Only a local player's own turn times out: the score is always given.
    PostGameEnd("time_up", LocalHumanScore());
    if (_exit.timer) _exit.timer->PlayerQuitGame();
    if (_exit.changeToTitle) _exit.changeToTitle(TitleDialogAfterQuit::Root);
}

void UIDelegate::CheckInvite() {
    if (!_alreadyQuit && _exit.inviteAvailable && _exit.inviteAvailable()) Quit();
}

void UIDelegate::SetGameExitServices(GameExitServices services) {
    _exit = std::move(services);
    StartInviteWatch();
}

void UIDelegate::StartInviteWatch() {
    if (!_mounted || !_exit.inviteAvailable || !_services.routines) return;
    if (_inviteJob && _inviteJob->Running()) return;
    _inviteJob = _services.routines->Start(InviteWatch(), "invite check");
    _alongside.push_back(_inviteJob);
}

Routine UIDelegate::InviteWatch() {
    while (!_alreadyQuit) {
        CheckInvite();
        co_await NextFrame{};
    }
}

void UIDelegate::ShowSaveAnim() {
    if (_services.time) _saveIcon.Start(_services.time->time());
}

double UIDelegate::SaveIconAlpha() const { return _services.time ? _saveIcon.Alpha(_services.time->time()) : 0.0; }

void UIDelegate::ReportSecretError(const std::string& errorMessage) {
    if (_exit.issues) _exit.issues->ReportInternalError(errorMessage);
}

}  // namespace kt
