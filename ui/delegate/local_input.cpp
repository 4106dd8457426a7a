/*
 * Turns presses of the person at this device into actions queued on the game controller, and
 * answers which seat that person may act for. The press methods first check that the turn's seat
 * is a local human's, then the phase and what was already sent, and hand the action to Queue. They
 * return true only if the controller took it. Game state is only read here; the object itself
 * remembers just that a pass or push went out.
 */
#include "ui/delegate/local_input.h"

#include <algorithm>

#include "controller/game_controller.h"

namespace kt {

LocalInput::LocalInput(GameState& gameState, GameController& controller)
    : _gameState(gameState), _controller(controller) {}

KTTetherRoom* LocalInput::Room() const {
    KTTetherNetService* online = _controller.Online();
    return online ? online->Room() : nullptr;
}

int32_t LocalInput::LocalSeat() const {
    return IsLocalSpectator() ? -1 : _controller.GetLocalPlayerIdx();
}

// False without an online room, and also when no member of the room is local.
bool LocalInput::IsLocalSpectator() const {
    KTTetherRoom* room = Room();
    if (!room) return false;
    const auto& members = room->CurrentState().Members;
    const auto local = std::find_if(members.begin(), members.end(), [&](const KTNetRoomMember& m) {
        return room->IsPlayerLocal(m.Id);
    });
    return local != members.end() && local->IsSpectator();
}

bool LocalInput::HasTurnSeat() const {
    return _gameState.Turn.PlayerIdx >= 0 && _gameState.Turn.PlayerIdx < _gameState.NumPlayers();
}

// With the turn at seat 1 and local seat 0, this gives 0 in an ordinary game but 1 in hot-seat,
// soak or spectated games. A negative local index also falls back to the turn's seat.
int32_t LocalInput::ActingSeat() const {
    const int32_t turnSeat = _gameState.Turn.PlayerIdx;
    const GameConfig& config = *_gameState.Config;
    if (config.Soak() || config.IsHotseat() || IsLocalSpectator()) return turnSeat;
    const int32_t local = _controller.GetLocalPlayerIdx();
    return local >= 0 ? local : turnSeat;
}

bool LocalInput::IsLocalHumanSeat(int32_t seat) const {
    if (seat < 0 || seat >= _gameState.NumPlayers()) return false;
    return !IsLocalSpectator() && _controller.IsLocalHuman(seat);
}

bool LocalInput::IsLocalTurnSeat(int32_t seat) const {
    return HasTurnSeat() && seat == _gameState.Turn.PlayerIdx && !_gameState.Config->Soak() &&
           IsLocalHumanSeat(seat);
}

// The action must not be null, as it is dereferenced for the rules check before it is moved into
// the queue.
bool LocalInput::Queue(ActionPtr action) {
    if (!_controller.CanQueueAction(*action)) return false;
    return _controller.EnqueueAction(std::move(action));
}

// A sent pass counts only while Now() still equals the value stored with it, so the block lifts by
// itself.
bool LocalInput::PassSent() const { return _passSent && *_passSent == Now(); }

bool LocalInput::PassPressed() {
    const int32_t seat = _gameState.Turn.PlayerIdx;
    if (!IsLocalTurnSeat(seat) || PassSent()) return false;
    ActionPtr pass;
    switch (_gameState.Turn.Phase) {
        case Turn::ePhase::Planting: pass = std::make_shared<PlantingPassAction>(seat); break;
        case Turn::ePhase::Harvest: pass = std::make_shared<HarvestPassAction>(seat); break;
        case Turn::ePhase::Discard: return false;
    }
    if (!Queue(std::move(pass))) return false;
    // Stored only after the controller accepted the pass; a refused one can be pressed again.
    _passSent = Now();
    return true;
}

bool LocalInput::PushPressed() {
    const int32_t seat = _gameState.Turn.PlayerIdx;
    if (!IsLocalTurnSeat(seat) || _pushSent || PassSent() ||
        _gameState.Turn.Phase != Turn::ePhase::Planting)
        return false;
    if (!Queue(std::make_shared<PlantingPushStartMarker>(seat))) return false;
    _pushSent = true;
    return true;
}

bool LocalInput::SwipePushPressed(int32_t seat) {
    // In a hot-seat game every local human may be the one at the screen; otherwise only the
    // local seat swipes.
    const bool hotseat = _gameState.Config->IsHotseat();
    const int32_t local = _controller.GetLocalPlayerIdx();
    if (!hotseat && seat != local) return false;
    // Hot-seat lifts only the local-seat test: a swipe on seat 1 while seat 0 has the turn still
    // does nothing.
    return seat == _gameState.Turn.PlayerIdx && PushPressed();
}

bool LocalInput::CanUndo() const {
    if (!IsLocalTurnSeat(_gameState.Turn.PlayerIdx)) return false;
    // After a pass, an undo would queue up behind it.
    if (_gameState.Turn.Phase != Turn::ePhase::Harvest || PassSent()) return false;
    // The controller's own check throws on a harvest action it does not know; such an action
    // is simply not undoable from here.
    try {
        return _controller.CanUndoLastAction();
    } catch (const std::exception&) {
        return false;
    }
}

bool LocalInput::UndoPressed() {
    if (!CanUndo()) return false;
    // The cast gives null when there is no last action or it is not a harvest one; then nothing is
    // queued.
    auto purchase = std::dynamic_pointer_cast<HarvestPhaseAction>(_controller.GetLastAction(0));
    if (!purchase) return false;
    return Queue(std::make_shared<UndoPurchaseAction>(std::move(purchase)));
}

}  // namespace kt
