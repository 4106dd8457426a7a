/*
 * Gates the HUD's presses by seat before they reach the board's slots, the local input or the
 * player area. The input and the area are fetched through their callbacks at each press, and a
 * null answer drops the press.
 */
#include "ui/delegate/board_inputs.h"

#include "ui/board/area/player_area.h"
#include "ui/delegate/local_input.h"

namespace kt {

bool BoardHUDInput::IsTurnSeat(int32_t seat) const {
    const LocalInput* input = _input();
    return input && input->IsLocalTurnSeat(seat);
}

void BoardHUDInput::PushCard(int32_t seat) {
    if (IsTurnSeat(seat)) _slots.PushCard.Invoke();
}

void BoardHUDInput::PassPhase(int32_t seat) {
    if (IsTurnSeat(seat)) _slots.PassPhase.Invoke();
}

void BoardHUDInput::UndoLastAction(int32_t seat) {
    if (LocalInput* input = _input(); input && IsTurnSeat(seat)) input->UndoPressed();
}

void BoardHUDInput::ShowPlayer(int32_t seat, bool) {
    if (KTPlayerAreaSceneRoot* area = _area()) area->ShowPlayer(seat, true);
}

}  // namespace kt
