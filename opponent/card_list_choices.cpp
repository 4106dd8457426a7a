// The computer's answers to choices among offered cards, ranked by what the cards yield: discard
// one or one of several, keep one in play, the Deepriver Crystal's target, cards back into the
// deck, temporary copies, the Burrow Wyrm, and the field's order at the end of a turn.

#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/decision_helpers.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/rules_extensions.h"

namespace kt {

using opponent_detail::ContextId;
using opponent_detail::Entries;
using opponent_detail::Queue;

namespace {

// Gives the discard, retain, crystal and temporary copy choices one shared measure, AI::CardYield.
// The deck and field order routines build their own entries, because they weigh a card by
// different bonuses.
std::vector<CardChoiceEntry> HarvestEntries(const std::vector<CardRef>& cards, Player& player,
                                            GameState& gameState) {
    return Entries(cards, [&](CardRef c) { return AI::CardYield(c, player, gameState); });
}

}  // namespace

// An action is queued whichever way the test falls: a refusal travels as the null card's id, not
// as a missing action. A yield of 2 Decay, 1 Growth and no TurnVP has net decay 1 and discards the
// card; with 1 TurnVP the card stays.
Routine AI::MakeDiscardCardDecision(int32_t cardIdx, Player& player, const IPhysicalCard& source,
                                    GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    const bool discard = CardChoosers::DiscardsOne(CardYield(CardRef(cardIdx), player, gameState));
    Queue<DecisionDiscardAction>(gameController, seat, discard ? cardIdx : kNullCardId,
                                 source.Type(), source.ID, false);
    co_return;
}

// The list is taken by value, so the coroutine frame owns it. The reference parameters are not
// copied, and the controller and source are read again after the wait, so they must outlive that
// suspension.
Routine AI::MakeDiscardCardsDecision(std::vector<CardRef> cards, Player& player,
                                     const IPhysicalCard& source, GameState& gameState,
                                     GameController& gameController, bool overrideShuffle) {
    const int32_t seat = SeatOf(player, gameState);
    // Only while the deck holds a card: with an empty deck the discarded card would be shuffled
    // back at once and played again, and two cards that discard each other from the field would
    // keep the turn going for ever.
    const int32_t chosen =
        !player.Deck.empty()
            ? CardChoosers::DiscardOneOfSeveral(HarvestEntries(cards, player, gameState), true)
            : kNullCardId;
    // The choice is already fixed here; only the queueing waits a frame. The answer therefore
    // reflects the state before the suspension, even if the field or deck changes in the meantime.
    co_await NextFrame{};
    Queue<DecisionDiscardAction>(gameController, seat, chosen, source.Type(), source.ID,
                                 overrideShuffle);
}

Routine AI::MakeRetainCardsDecision(std::vector<CardRef> cards, Player& player,
                                    const IPhysicalCard& source, const IPhysicalCard* sourceContext,
                                    GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // Here the action is queued before the wait, so nothing is read from the parameters after the
    // routine resumes. When no card reaches the chooser's threshold, the null card's id is queued.
    Queue<DecisionRetainAction>(gameController, seat,
                                CardChoosers::KeepInPlay(HarvestEntries(cards, player, gameState)),
                                source.Type(), source.ID,
                                opponent_detail::AdvancementContextId(source, sourceContext));
    co_await NextFrame{};
}

Routine AI::MakeDeepriverCrystalDecision(std::vector<CardRef> cards, Player& player,
                                         const IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // The target must pass the same bar as a retained card, net growth of 3 or TurnVP of 4, so the
    // crystal may be answered with the null card's id although cards were offered.
    Queue<DecisionDeepriverCrystalAction>(
        gameController, seat, CardChoosers::KeepInPlay(HarvestEntries(cards, player, gameState)),
        source.Type(), source.ID);
    co_return;
}

Routine AI::MakeCardsToDeckDecision(std::vector<CardRef> cards, Player& player,
                                    const IPhysicalCard& source, const IPhysicalCard* sourceContext,
                                    GameState& gameState, GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // Cards are weighed by what they give on the deck, not by CardYield. A card with 1 Decay of
    // its own and an on-deck bonus of 1 Growth comes to net decay 0 and is put back; without the
    // bonus it is left out.
    const auto deckYields = Entries(cards, [&](CardRef c) {
        const Card& card = c.GetCard(gameState.GetCardIndex());
        return card.Resources() + card.GetOnDeckBonuses(Currency::Zero, player, gameState);
    });
    Queue<DecisionPutInDeckAction>(gameController, seat, CardChoosers::CardsToDeck(deckYields),
                                   source.Type(), source.ID, ContextId(sourceContext));
    co_return;
}

Routine AI::MakeGainTemporaryCardsDecision(std::vector<CardRef> cards, int32_t maximum,
                                           Player& player, const IPhysicalCard& source,
                                           const IPhysicalCard* sourceContext, GameState& gameState,
                                           GameController& gameController) {
    const int32_t seat = SeatOf(player, gameState);
    // The chooser returns the null card's id alone when it takes nothing, so the queued list holds
    // at least one id.
    Queue<DecisionGainTempCardsAction>(
        gameController, seat,
        CardChoosers::TemporaryCopies(HarvestEntries(cards, player, gameState), maximum),
        source.Type(), source.ID, ContextId(sourceContext));
    co_return;
}

// Agrees only while the prompted card is in the seat's field, matched by its key. Otherwise the
// answer is left untouched; no explicit refusal is given here.
void AI::AnswerBurrowWyrm(const BurrowWyrmPrompt& prompt, GameState& gameState, Answer& answer) {
    const Player& player = gameState.Players.at(static_cast<std::size_t>(prompt.Seat));
    if (GameEnumerableExtensions::Contains(player.Field, CardRef(prompt.CardID).Key())) answer.Give(true);
}

Routine AI::MakeMultiRetainDecision(int32_t playerIdx, GameState& gameState,
                                    GameController& gameController) {
    Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    // One entry per field card, without filtering: the queued list has to name the whole field,
    // since it is an order and not a selection.
    std::vector<CardChoiceEntry> entries;
    entries.reserve(player.Field.size());
    for (CardRef ref : player.Field) {
        const Card& card = ref.GetCard(gameState.GetCardIndex());
        // Harvest bonuses are asked for with a zero currency, so each card is valued independently
        // of its position. Benefits stay None because FieldOrder does not read them.
        entries.push_back({ref.ID,
                           card.Resources() + card.GetOnHarvestBonuses(Currency::Zero, player.Field,
                                                                       player, gameState),
                           eAbilityBenefits::None, card.WhenRetainedSortingOrder()});
    }
    Queue<ReorderFieldAction>(gameController, playerIdx, CardChoosers::FieldOrder(entries));
    co_return;
}

}  // namespace kt
