#pragma once
// What the player area and its HUDs ask of the game when a control is pressed.
//
// The board never writes the rules model. A press goes to this interface, which the UI
// delegate's local input implements: it checks the press against the seats this device plays
// and the controller's legality check, and queues an action or does nothing. Every answer is a
// plain yes/no so a widget can dim itself; none of them throws.

#include <cstdint>

namespace kt {

class IBoardInput {
public:
    virtual ~IBoardInput() = default;
    // The seat's turn and a human on this device plays it (never a remote or computer seat).
    virtual bool IsLocalTurnSeat(int32_t seat) const = 0;
    // The first seat a human on this device plays; -1 when there is none (a spectator, soak).
    virtual int32_t LocalSeat() const = 0;
    virtual bool PassPressed() = 0;
    virtual bool PushPressed() = 0;
    virtual bool UndoPressed() = 0;
    virtual bool CanUndo() const = 0;

protected:
    IBoardInput() = default;
};

}  // namespace kt
