/*
 * Binds a hook's context to references into the game, deriving the seat from the owner or the
 * owner from the seat so the two agree.
 */
#include "rules/ability_call.h"

#include "rules/game_state.h"

namespace kt {

AbilityCall::AbilityCall(GameState& game, Player& owner, IUIDelegate& ui, IAbilityHost& host)
    : Game(game), Owner(owner), Seat(game.SeatOf(owner)), Ui(ui), Host(host) {}

AbilityCall::AbilityCall(GameState& game, int32_t seat, IUIDelegate& ui, IAbilityHost& host)
    : Game(game),
      Owner(game.Players.at(static_cast<std::size_t>(seat))),
      Seat(seat),
      Ui(ui),
      Host(host) {}

}  // namespace kt
