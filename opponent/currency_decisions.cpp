// The computer's answers to abilities that convert or grant currency: the spirit swap, the
// currency exchange, the choice of two grants, a grant or a card modifier, and the mana token.

#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/ai_errors.h"
#include "opponent/decision_helpers.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

using opponent_detail::AdvancementContextId;
using opponent_detail::Queue;

namespace {

// Queues the spirit swap for the player-wide modifier; false when no spirit is left to swap.
bool QueueSpiritSwap(int32_t seat, Player& player, const IPhysicalCard& source,
                     GameState& gameState, GameController& gameController) {
    // The swap is worked out from what the player has available at this moment, so this must run
    // when the decision is asked and not on figures read earlier.
    const auto swap = CurrencyChoosers::SpiritSwap(AI::AvailableResources(player, gameState));
    if (!swap) return false;
    // The null card id is what makes the modifier player-wide; a real id would tie it to that
    // card.
    Queue<DecisionResourceModAction>(gameController, seat, kNullCardId, *swap, source.Type(),
                                     source.ID);
    return true;
}

}  // namespace

// The result of QueueSpiritSwap is dropped because the routine ends in both cases: with no spirit
// to swap it finishes without having queued anything.
Routine AI::MakeSunstoneAerieDecision(Player& player, const IPhysicalCard& source,
                                      GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    QueueSpiritSwap(seat, player, source, gameState, gameController);
    co_return;
}

// Makes the same swap as MakeSunstoneAerieDecision but waits one frame after queueing it. With
// nothing queued there is nothing to wait for, and the routine ends at once.
Routine AI::MakeStormcallerDecision(Player& player, const IPhysicalCard& source,
                                    GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    if (!QueueSpiritSwap(seat, player, source, gameState, gameController)) co_return;
    co_await NextFrame{};
}

// Applies the exchange function to the player's whole available resources and lets the chooser
// weigh the result against the penalty. The input flags are not read. The function is taken by
// value, so the coroutine frame owns it and the caller's copy may go away.
Routine AI::MakeCurrencyExchangeDecision(Player& player, CurrencyFunc modifierFunc,
                                         eAbilityBenefits /*inputCurrencies*/,
                                         eAbilityBenefits outputCurrencies, Currency penalty,
                                         const IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    const Currency output = modifierFunc(AvailableResources(player, gameState));
    const Currency answer =
        CurrencyChoosers::ExchangeOrDecline(output, outputCurrencies, penalty, source.ToString());
    // An answer is queued whether the exchange was taken or declined; the decline is just another
    // Currency value, so the request does not stay open.
    Queue<DecisionResourceModAction>(gameController, seat, kNullCardId, answer, source.Type(),
                                     source.ID);
    co_await NextFrame{};
}

// The cards are taken by value, so the list survives in the frame while the nested routine is
// suspended. Cards win over the grant: currency1 is queued only when the list is empty.
Routine AI::MakeResourceChoiceOrResourceModCardsDecision(std::vector<CardRef> cards, Player& player,
                                                         Currency currency1, Currency mod,
                                                         const IPhysicalCard& source,
                                                         const IPhysicalCard* sourceContext,
                                                         GameState& gameState,
                                                         GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    if (!cards.empty()) {
        // The nested routine gives the answer, so this one must return afterwards; falling through
        // would queue the grant as a second answer. The list can be moved because it is not read
        // again.
        co_await MakeResourceModCardsDecision(std::move(cards), player, mod, source, gameState,
                                              gameController);
        co_return;
    }
    Queue<DecisionResourceModAction>(gameController, seat, kNullCardId, currency1, source.Type(),
                                     source.ID, AdvancementContextId(source, sourceContext));
}

Routine AI::MakeFlipManaTokenDecision(Player& player, const IPhysicalCard& source,
                                      GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // Always answers with the Active state; the state of the token at the time is not looked at.
    Queue<DecisionManaTokenAction>(gameController, seat, eAmuletState::Active, source.Type(),
                                   source.ID);
    co_return;
}

}  // namespace kt
