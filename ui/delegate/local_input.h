#pragma once
// Local input turned into queued actions: which seat a press on this device acts for, and the
// pass, push and undo presses.
//
// A press acts only for the turn seat, and only when a human on this device plays it: in an
// online game a remote human's seat is never queued for, and a spectator queues nothing. Every
// action is offered to the controller's checks (CanQueueAction) before it is queued. A pass is
// sent once per phase of a turn: a second press (a double click, the pad and the button
// together) sends nothing until the controller re-enables the pass controls.
//
// The acting seat is the seat the markets show affordability for: the turn seat in soak games,
// for a spectator and in hot-seat games; otherwise the first local human seat, and the turn seat
// when there is none, so no caller ever indexes seat -1.

#include <cstdint>
#include <optional>

#include "controller/actions.h"
#include "rules/game_state.h"
#include "ui/board/area/board_input.h"

namespace kt {

class GameController;
class KTTetherRoom;

class LocalInput final : public IBoardInput {
public:
    LocalInput(GameState& gameState, GameController& controller);

    // The local peer of an online room watches the game: it plays no seat.
    bool IsLocalSpectator() const;
    int32_t ActingSeat() const;
    // A seat of the game (0 <= seat < seats) that a human on this device plays.
    bool IsLocalHumanSeat(int32_t seat) const;

    // The online game's room; null for other games.
    KTTetherRoom* Room() const;

    bool IsLocalTurnSeat(int32_t seat) const override;
    int32_t LocalSeat() const override;
    // Queues the pass of the turn seat's current phase (planting or harvest).
    bool PassPressed() override;
    // Queues the start of a push in the turn seat's planting phase; one until EnablePushing.
    bool PushPressed() override;
    // A swipe of `seat`'s on-deck card: the turn seat pushes when it is the seat that acts here.
    bool SwipePushPressed(int32_t seat);
    // Queues the undo of the turn seat's last purchase in its harvest phase.
    bool UndoPressed() override;
    bool CanUndo() const override;

    // The controller made the pass or push controls usable again.
    void EnablePassPhase() { _passSent.reset(); }
    void EnablePushing() { _pushSent = false; }
    bool PassSent() const;
    bool PushSent() const { return _pushSent; }

private:
    struct PhaseKey {
        int32_t turn;
        Turn::ePhase phase;
        bool operator==(const PhaseKey&) const = default;
    };
    PhaseKey Now() const { return {_gameState.Turn.Num, _gameState.Turn.Phase}; }
    bool HasTurnSeat() const;
    bool Queue(ActionPtr action);

    GameState& _gameState;
    GameController& _controller;
    std::optional<PhaseKey> _passSent;
    bool _pushSent = false;
};

}  // namespace kt
