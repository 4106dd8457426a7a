// What every decision routine shares: the chooser's seat, and the yields and flags the choosers
// rank cards by.

#include <stdexcept>

#include "controller/game_controller.h"
#include "controller/legality.h"
#include "opponent/ai.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

// Turns the negative result for an unknown player into an exception, so callers can put the seat
// into an action without testing it.
int32_t AI::SeatOf(const Player& player, const GameState& gameState) {
    const int32_t seat = gameState.SeatOf(player);
    if (seat < 0) throw std::invalid_argument("The choosing player is not a seat of the game");
    return seat;
}

// The modifier counts twice over: it is added itself and also handed to the harvest bonuses, which
// may depend on it. With 2 Mana printed, a modifier of 1 and a bonus of 1, the yield is 4.
Currency AI::CardYield(CardRef card, Player& player, GameState& gameState) {
    const Card& c = card.GetCard(gameState.GetCardIndex());
    const Currency modifier = player.GetCardResourceModifier(card);
    return c.Resources() + modifier +
           c.GetOnHarvestBonuses(modifier, player.Field, player, gameState);
}

Currency AI::AvailableResources(Player& player, GameState& gameState) {
    // The kt:: prefix is needed: without it the name would find this member again and the call
    // would recurse without end.
    return kt::AvailableResources(player, gameState);
}

eAbilityBenefits AI::CardBenefits(CardRef card, GameState& gameState) {
    // Flags of all the card's Advancements are joined, active or not; a card without any gives
    // None.
    eAbilityBenefits flags = eAbilityBenefits::None;
    for (const Advancement* a : card.GetCard(gameState.GetCardIndex()).Advancements())
        flags = flags | a->Data().AbilityBenefits;
    return flags;
}

}  // namespace kt
