#pragma once
// Checks shared by the controller's action handlers.

#include <optional>

#include "rules/card_refs.h"
#include "rules/currency.h"

namespace kt {

class Player;
class GameState;
class Commons;
class TarnCommons;

// The seat's evaluated resources less this turn's payments.
Currency AvailableResources(Player& player, GameState& gs);
// No counter below zero, none above what is available.
bool IsPayable(const Currency& payment, const Currency& available);
// In a row of the Advancement market or among the Fertile Soils.
bool InAdvancementMarket(const Commons& commons, AdvancementRef ref);
bool InTarnMarket(const TarnCommons& tarns, TarnCardRef ref);
// The seat's field reference of the card, or none.
std::optional<CardRef> FieldRefOf(const Player& player, int32_t cardId);

}  // namespace kt
