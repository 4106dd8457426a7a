// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "rules/game_state.h"
#include "rules/player.h"

#include "ui/board/area/seat_views.h"
#include "ui/board/area/board_input.h"

namespace kt {

// The game state and the input are kept as plain pointers, so both must outlive the HUD or be
// replaced by another InitSeat. Refresh comes last because it reads them.
void AreaSeatHUD::InitSeat(int32_t seat, GameState& gameState, GameController&, IBoardInput& input) {
    _seat = seat;
    _gameState = &gameState;
    _input = &input;
    Refresh();
}

// There is no field view to turn to here, so the call is only counted, whatever its argument.
void AreaSeatHUD::ShowField(bool) {
    ++_fieldShown;
}

void AreaSeatHUD::Refresh() {
    // Before InitSeat, or with a seat the game lacks, the old values stay and no signal goes out.
    if (!_gameState || _seat < 0 || _seat >= _gameState->NumPlayers()) return;
    const Player& p = _gameState->Players[static_cast<std::size_t>(_seat)];
    _name = p.Config ? QString::fromStdString(p.Config->PlayerName) : QString();
    const bool turnSeat = _gameState->Turn.PlayerIdx == _seat;
    // The controls are set afresh when the seat's turn or phase changes; within a phase a press
    // that disabled them stays.
    const int64_t phaseKey = turnSeat ? _gameState->Turn.Num * 4 + static_cast<int>(_gameState->Turn.Phase) : -1;
    // Turn 5 at phase value 1 gives the key 5 * 4 + 1 = 21, while a seat off turn has -1. The
    // starting key of -2 differs from that -1, so even a seat off turn gets its controls written
    // on the first Refresh.
    if (phaseKey != _phaseKey) {
        _phaseKey = phaseKey;
        const bool local = turnSeat && _input && _input->IsLocalTurnSeat(_seat);
        const Turn::ePhase phase = _gameState->Turn.Phase;
        _controls.pushInteractable = local && phase == Turn::ePhase::Planting;
        _controls.nextPhaseInteractable = local && phase == Turn::ePhase::Planting;
        _controls.endTurnInteractable = local && phase == Turn::ePhase::Harvest;
    }
    _turnSeat = turnSeat;
    _harvest = turnSeat && _gameState->Turn.Phase == Turn::ePhase::Harvest;
    _vp = p.BlueVPTokens();
    _field = static_cast<int>(p.Field.size());
    _tarns = static_cast<int>(p.TarnCards.size());
    _discard = static_cast<int>(p.Discard.size());
    // The card on deck is held apart from the pile but counted with it: 7 in the pile and one on
    // deck show as 8.
    _deck = static_cast<int>(p.Deck.size()) + (p.OnDeck ? 1 : 0);
    // Sent after the last value is written, so a binding that reads several properties sees them
    // from the same state.
    emit changed();
}

void AreaSeatHUD::OnPassPressed() {
    if (!_input || !PassEnabled()) return;
    // The controls lock only when the input takes the press; a refused one leaves them as they
    // were for another try.
    if (_input->PassPressed()) {
        _controls = {};
        emit changed();
    }
}

void AreaSeatHUD::OnPushPressed() {
    if (!_input || !_controls.pushInteractable) return;
    if (_input->PushPressed()) {
        // Only the push locks, so the player can still pass in the same phase.
        _controls.pushInteractable = false;
        emit changed();
    }
}

void AreaSeatHUD::OnUndoPressed() {
    // Undo has no flag among the controls checked here; the input decides what the press does.
    if (_input) _input->UndoPressed();
}

void AreaSeatHUD::SetControlState(const HUDControlState& state) {
    // The given state lasts until Refresh sees a new phase key; a Refresh within the same phase
    // keeps it.
    _controls = state;
    emit changed();
}

void AreaSeatButton::InitSeat(int32_t seat, GameState& gameState, bool localHuman,
                              std::function<void(int32_t)> show) {
    _seat = seat;
    _gameState = &gameState;
    _localHuman = localHuman;
    _show = std::move(show);
    Refresh();
}

void AreaSeatButton::SetSelected(bool selected) {
    if (_selected == selected) return;
    _selected = selected;
    emit changed();
}

void AreaSeatButton::SetActiveSeat(bool active) {
    if (_active == active) return;
    _active = active;
    emit changed();
}

void AreaSeatButton::Refresh() {
    if (!_gameState || _seat < 0 || _seat >= _gameState->NumPlayers()) return;
    const Player& p = _gameState->Players[static_cast<std::size_t>(_seat)];
    _name = p.Config ? QString::fromStdString(p.Config->PlayerName) : QString();
    emit changed();
}

void AreaSeatButton::UpdateVPCount(int32_t currentVP, int32_t finalVP) {
    _vp = currentVP;
    _finalVP = finalVP;
    // Counts the writes, not the changes: the same points written twice add two.
    ++_vpUpdates;
    emit changed();
}

void AreaSeatButton::UpdateFinalVPCount(int32_t finalVP) {
    _finalVP = finalVP;
    ++_vpUpdates;
    emit changed();
}

void AreaSeatButton::click() {
    if (_show && _seat >= 0) _show(_seat);
}

}  // namespace kt
