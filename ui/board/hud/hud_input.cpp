/*
 * Forwards the HUD's seat and undo questions straight to the GameController on each call, keeping
 * no copy of the answers.
 */
#include "ui/board/hud/hud_input.h"

#include "controller/game_controller.h"

namespace kt {

bool ControllerHUDGame::IsLocalHuman(int32_t seat) const { return _controller.IsLocalHuman(seat); }
bool ControllerHUDGame::HasDisconnected(int32_t seat) const { return _controller.HasDisconnected(seat); }
bool ControllerHUDGame::CanUndoLastAction() const { return _controller.CanUndoLastAction(); }

}  // namespace kt
