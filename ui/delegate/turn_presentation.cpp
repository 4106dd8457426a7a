#include "controller/game_controller.h"  // first: the rules' headers before Qt's

#include "ui/delegate/turn_presentation.h"

#include "rules/game_state.h"
#include "ui/board/area/player_area.h"
#include "ui/board/hud/player_hud.h"
#include "ui/delegate/board_presentation.h"

namespace kt::presentation {

Routine StartPlayerTurn(UIDelegate& delegate, int32_t playerIdx) {
    GameState* gs = delegate.State();
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    if (!gs || !area) co_return;
    const QPointer<QObject> scene(area);
    const GameConfig& config = *gs->Config;
    // Every turn of an online game has its countdown (it counts only a local player's turn).
    if (config.GameType == eGameType::Network) delegate.StartTurnCountdown();
    if (config.IsHotseat()) {
        co_await WaitSeconds(delegate.Services().time, kHotSeatTurnWait, scene);
        // A computer seat of a hot-seat game gets no pass-to screen: nobody has to be handed the
        // device for it.
        if (IsLocalHuman(delegate, playerIdx) && !gs->Preloading) {
            co_await WhilePaused(delegate, scene);
            QObject* screen = delegate.SceneRootOf(BoardScene::PlayerTurn);
            if (auto* passTo = dynamic_cast<IPassToScreen*>(screen))
                delegate.StartAlongside(RunOnScene(passTo->ShowTurnDialog(*gs, playerIdx), screen), "pass-to screen");
            else
                // The board's own pass-the-device dialog, through the dialogs' seam: it runs on
                // the dialog's host and goes with the dialog.
                delegate.Decisions().ShowPassDevice(playerIdx);
        }
        if (!scene) co_return;
    }
    area->StartPlayerTurn(playerIdx);
    if (PlayerHUD* hud = HUDOf(delegate, playerIdx)) co_await RunOnScene(hud->StartPlayerTurn(), scene);
    if (!scene) co_return;
    const auto& autoSwitch = delegate.Services().automaticPlayerSwitching;
    if (config.Soak() || config.IsHotseat() || (autoSwitch && autoSwitch())) area->ShowPlayer(playerIdx, true);
}

Routine SetupPlantingPhase(UIDelegate& delegate) {
    GameState* gs = delegate.State();
    KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot();
    if (!gs || !area) co_return;
    // Nobody here plays the turn seat's cards, so the board follows whoever plays.
    if (gs->Config->Soak() || delegate.IsLocalSpectator()) area->ShowPlayer(gs->Turn.PlayerIdx, true);
    area->RefreshAll();
    area->SetupPhase();
    UpdateUsableCards(delegate);
}

Routine SetupHarvestPhase(UIDelegate& delegate) {
    if (KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot()) {
        area->RefreshAll();
        area->SetupPhase();
    }
    UpdateUsableCards(delegate);
    co_return;
}

void EndHarvestPhase(UIDelegate& delegate) {
    if (PlayerHUD* hud = HUDOf(delegate, delegate.CurrentTurnPlayerIdx())) hud->EndHarvestPhase();
}

Routine SetupDiscardPhase(UIDelegate& delegate) {
    delegate.AbortNetCountdown();
    if (KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot()) {
        area->RefreshAll();
        area->SetupPhase();
    }
    UpdateUsableCards(delegate);
    co_return;
}

Routine OnPlayerSpoiled(UIDelegate& delegate, int32_t playerIdx) {
    // The turn information of every seat says so at once, not at the next phase.
    if (KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot()) area->UpdateTurnInfo();
    if (PlayerHUD* hud = HUDOf(delegate, playerIdx))
        co_await RunOnScene(hud->OnPlayerSpoiled(), delegate.GetPlayerAreaSceneRoot());
    UpdateUsableCards(delegate);
}

Routine OnPlayerUnspoiled(UIDelegate& delegate, int32_t playerIdx) {
    if (KTPlayerAreaSceneRoot* area = delegate.GetPlayerAreaSceneRoot()) area->UpdateTurnInfo();
    if (PlayerHUD* hud = HUDOf(delegate, playerIdx))
        co_await RunOnScene(hud->OnPlayerUnspoiled(), delegate.GetPlayerAreaSceneRoot());
    UpdateUsableCards(delegate);
}

}  // namespace kt::presentation
