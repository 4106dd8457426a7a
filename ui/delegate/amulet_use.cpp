#include "ui/delegate/amulet_use.h"  // first: the rules' headers before Qt's

#include "controller/actions.h"
#include "controller/game_controller.h"

#include <string>

#include "engine/log.h"
#include "rules/events/game_events.h"
#include "ui/delegate/board_events.h"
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
    // Raised before the dialog opens: one that refuses the seat answers (and goes) at once.
    RaiseOnBoard(*gs, _board.Routines, std::make_shared<ToggleShowAmulet>(true));
    dialog->Open(seat, *gs, ctl->IsLocalHuman(seat), nullptr, {},
                 [this, alive, gs, turn, seat](const DialogAnswer& answer) {
                     if (alive.expired()) return;
                     GameState* now = _board.State ? _board.State() : nullptr;
                     if (now == gs) RaiseOnBoard(*gs, _board.Routines, std::make_shared<ToggleShowAmulet>(false));
                     if (answer.cancelled || answer.ids.empty()) return;
                     GameController* controller = _board.Controller ? _board.Controller() : nullptr;
                     if (now != gs || !controller || gs->Turn.Num != turn) return;
                     auto action = std::make_shared<EvokeAmuletAction>(seat, answer.ids.front(), false);
                     if (!controller->CanQueueAction(*action) || !controller->EnqueueAction(action))
                         Log::Warning("The controller refused the evoke of amulet " + std::to_string(answer.ids.front()));
                 });
    return true;
}

}  // namespace kt
