/*
 * Answers small questions about a player's cards, amulet and spending, and refills the deck from
 * the discard pile. Nothing here keeps state: each result is worked out from the game state passed
 * in. Reshuffle is the one routine that changes the player.
 */
#include "expansions/skyloom/skyloom_support.h"

#include "engine/log.h"
#include "foundation/collection_ext.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/transaction.h"
#include "rules/contracts/ui_delegate.h"

namespace kt::Skyloom {

Player& SeatPlayer(GameState& gameState, int32_t playerIdx) {
    // A negative index becomes a huge unsigned one, so at() throws for it just as for one past the
    // last seat.
    return gameState.Players.at(static_cast<std::size_t>(playerIdx));
}

bool AmuletInUse(const Player& player) {
    const Amulet* amulet = player.Amulet();
    if (!amulet || !player.AmuletRef) return false;
    return amulet->State == Amulet::AmuletState::Using || player.HasInvoked(*player.AmuletRef);
}

Currency Surplus(Player& player, GameState& gameState) {
    return player.GetEvaluatedResources(gameState) -
           CurrencyExtensions::Sum(player.CurrentTurnTransactions);
}

bool IsBlank(const Card& card) { return card.Advancements().empty(); }

std::vector<CardRef> AllOwnedCards(const Player& player) {
    std::vector<CardRef> out;
    if (player.OnDeck) out.push_back(*player.OnDeck);
    out.insert(out.end(), player.Field.begin(), player.Field.end());
    out.insert(out.end(), player.Discard.begin(), player.Discard.end());
    out.insert(out.end(), player.Deck.begin(), player.Deck.end());
    return out;
}

int32_t CountBlank(const std::vector<CardRef>& cards, const GameState& gameState) {
    int32_t n = 0;
    for (CardRef c : cards)
        if (IsBlank(c.GetCard(gameState.Indices.Cards))) ++n;
    return n;
}

Routine Reshuffle(Player& player, IUIDelegate& uiDelegate, GameState& gameState,
                  const char* notice) {
    // Copy before clearing, or the discarded cards would be lost. Shuffling comes after the append
    // so that the returned cards are mixed in, and it draws on the game's own generator.
    player.Deck.insert(player.Deck.end(), player.Discard.begin(), player.Discard.end());
    player.Discard.clear();
    if (gameState.Config && gameState.Config->LoggingEnabled()) Log::Info(notice);
    EnumerableExtensions::Shuffle(player.Deck, gameState.Rand);
    co_await uiDelegate.ClearDiscardPile(gameState.SeatOf(player));
}

}  // namespace kt::Skyloom
