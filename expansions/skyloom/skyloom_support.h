#pragma once
// Small readings of the game state shared by the Skyloom set's abilities.

#include <cstdint>
#include <vector>

#include "engine/routine.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/rules_fwd.h"

namespace kt::Skyloom {

Player& SeatPlayer(GameState& gameState, int32_t playerIdx);
// The owner's amulet was evoked this turn: it is Using, or its invocation is recorded.
bool AmuletInUse(const Player& player);
// What the player has left this turn: the evaluated resources less this turn's spending.
Currency Surplus(Player& player, GameState& gameState);
// A card without any Advancement.
bool IsBlank(const Card& card);
// The player's cards wherever they are: the card on deck, the field, the discard pile, the deck.
std::vector<CardRef> AllOwnedCards(const Player& player);
int32_t CountBlank(const std::vector<CardRef>& cards, const GameState& gameState);
// Puts the discard pile into the empty deck and shuffles it with the game's generator.
Routine Reshuffle(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                  const char* notice);

}  // namespace kt::Skyloom
