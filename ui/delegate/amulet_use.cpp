#include "ui/delegate/amulet_use.h"  // first: the rules' headers before Qt's

#include "controller/actions.h"
#include "controller/game_controller.h"

#include <string>

#include "engine/log.h"
#include "ui/dialogs/amulet_dialogs.h"

namespace kt {

bool AmuletUse::DoAmuletPressed(int32_t seat) {
    GameState* gs = _board.State ? _board.State() : nullptr;
    GameController* ctl = _board.Controller ? _board.Controller() : nullptr;
    KTAmuletDialogRoot* dialog = _board.Dialog ? _board.Dialog() : nullptr;
    if (!gs || !ctl || !dialog || !gs->Config || !gs->Config->EnableAmulets()) return false;
    if (seat < 0 || seat >= gs->NumPlayers() || dialog->IsBusy()) return false;
    const std::weak_ptr<bool> alive = _alive;
    const int32_t turn = gs->Turn.Num;
    dialog->Open(seat, *gs, ctl->IsLocalHuman(seat), nullptr, {},
                 [this, alive, gs, turn, seat](const DialogAnswer& answer) {
                     if (alive.expired() || answer.cancelled || answer.ids.empty()) return;
                     GameState* now = _board.State ? _board.State() : nullptr;
                     GameController* controller = _board.Controller ? _board.Controller() : nullptr;
                     if (now != gs || !controller || gs->Turn.Num != turn) return;
                     auto action = std::make_shared<EvokeAmuletAction>(seat, answer.ids.front(), false);
                     if (!controller->CanQueueAction(*action) || !controller->EnqueueAction(action))
                         Log::Warning("The controller refused the evoke of amulet " + std::to_string(answer.ids.front()));
                 });
    return true;
}

}  // namespace kt
