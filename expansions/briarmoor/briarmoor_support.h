#pragma once
// What several Briarmoor cards share: who answers a question asked at a log offset, the
// neighbours of a seat, the printed-Decay count and the level the computer answers at.

#include <cstdint>
#include <vector>

#include "engine/function_ref.h"
#include "engine/routine.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt {

class IAbilityHost;
class IPhysicalCard;

namespace Briarmoor {

// Asks `player` for the answer expected at log position last played + `offset`: the computer
// for a computer seat or a departed seat this peer stands in for, the dialog for a local human,
// otherwise a wait for that very entry from the room, which the computer answers instead when
// the seat passes to this peer meanwhile. AbilityNotImplementedError for a seat of another
// player type.
Routine AskAtOffset(Player& player, IPhysicalCard& source, IAbilityHost& host, int32_t offset,
                    FunctionRef<Routine()> computer, FunctionRef<Routine()> dialog);

// The left neighbour first, then the right one unless both are the same player (two seats);
// nobody in a one-seat game.
std::vector<Player*> Neighbours(const Player& player, GameState& gameState);

// The Decay printed on the seat's cards (on deck, field, discard pile, deck), no modifiers.
int32_t PrintedDecay(const Player& player, GameState& gameState);
// The player alone owns the most printed Decay.
bool SoleMostPrintedDecay(const Player& player, GameState& gameState);

}  // namespace Briarmoor
}  // namespace kt
