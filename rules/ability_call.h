#pragma once
// What every acting hook of a card ability is given: the game it acts in, the player whose card
// it is (and that player's seat), the UI delegate that shows what it does, and the host through
// which it asks its questions. The cards a hook is about follow the call as the hook's own
// parameters, each named for its role (`me`, `context`, `card`).
//
// The call is a small value: pass it by value, so a hook's routine keeps its own copy across
// suspensions and never points at a caller's temporary.

#include <cstdint>

#include "rules/rules_fwd.h"

namespace kt {

struct AbilityCall {
    // The player's seat is found from the state.
    AbilityCall(GameState& game, Player& owner, IUIDelegate& ui, IAbilityHost& host);
    // The seat's player is taken from the state (std::out_of_range for a seat it has not).
    AbilityCall(GameState& game, int32_t seat, IUIDelegate& ui, IAbilityHost& host);

    GameState& Game;
    Player& Owner;
    int32_t Seat;  // Owner's position in Game.Players
    IUIDelegate& Ui;
    IAbilityHost& Host;
};

}  // namespace kt
