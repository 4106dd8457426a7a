// The expansion sets' decisions, forwarded to the computer opponent's routines. These routines
// rank their answers with the priority weights of a planning level; an Easy seat of the game
// reads Novice's (AIConfigurator::PlanningLevel). Inside a look-ahead copy the seats other than
// the planning one are Easy stand-ins whose answers the search does not weigh: they take the plain
// answer, the declined form or the first offer where there is no declining, so a copy stays cheap.

#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/computer_opponent.h"
#include "opponent/decision_helpers.h"
#include "opponent/priority_curves.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

using opponent_detail::ContextId;

namespace {

// Tells whether a seat gets the plain answer instead of a ranked one. The order of the tests
// matters: the seat and the configuration are checked before Difficulty is read. Example: an Easy
// seat gives true where RealityIndex is 1, but at RealityIndex 0 it goes on to the index test with
// the planning level that stands in for it.
bool Unplanned(const Player& player, const GameState& gameState) {
    const int32_t seat = gameState.SeatOf(player);
    // A player who is no seat, or a seat without a configuration, counts as planned. For the
    // non-seat this keeps a plain answer from being queued with a negative seat; AI::SeatOf throws
    // for such a player instead.
    if (seat < 0 || !player.Config) return false;
    const AIDifficulty level = player.Config->Difficulty;
    // Only levels below Novice are cut short inside a copy. A Novice or higher seat is still
    // ranked there, so its answers in a copy come from the same routines as in the game.
    if (gameState.RealityIndex >= 1 && level < AIDifficulty::Novice) return true;
    // A level past the authored ones has no weights to rank by.
    const int32_t index = static_cast<int32_t>(AIConfigurator::PlanningLevel(level)) -
                          static_cast<int32_t>(AIDifficulty::Novice);
    // The negative case must be tested first, since casting a negative index to size_t would give
    // a huge number. With three curves, for example, indexes 0 to 2 are ranked and index 3 gets
    // the plain answer.
    return index < 0 ||
           static_cast<std::size_t>(index) >= AIConfigurator::PriorityCurves().size();
}

// A coroutine that queues one ready answer and ends without suspending in between, so a plain
// answer has the same return type as a ranked one. The answer is taken by value because the frame
// must own it: the caller's temporary is gone once the call returns.
Routine Plain(GameController& gameController, ActionPtr answer) {
    gameController.EnqueueAction(std::move(answer));
    co_return;
}

}  // namespace

// Declining is a modifier of Currency::Zero on the null card, so the request is still answered but
// nothing is exchanged. The function f is not called at all on this path.
Routine ComputerOpponent::MakeCurrencyExchangeDecision(
    Player& player, const std::function<Currency(const Currency&)>& f,
    eAbilityBenefits inputCurrencies, eAbilityBenefits outputCurrencies, Currency penalty,
    IPhysicalCard& source, GameState& gameState, GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionResourceModAction>(
            gameState.SeatOf(player), kNullCardId, Currency::Zero, source.Type(), source.ID));
    return AI::MakeCurrencyExchangeDecision(player, f, inputCurrencies, outputCurrencies, penalty,
                                            source, gameState, gameController);
}

// The null card id is the declined form here: no card is replayed, even when the list offers some.
Routine ComputerOpponent::MakeRePlayAdvancementDecision(const std::vector<CardRef>& cards,
                                                        Player& player, IPhysicalCard& source,
                                                        GameState& gameState,
                                                        GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionRePlayAdvancementAction>(
            gameState.SeatOf(player), kNullCardId, source.Type(), source.ID));
    return AI::MakeRePlayAdvancementDecision(cards, player, source, gameState, gameController);
}

// Declines with an empty id list, since several cards may be chosen and none is a valid choice.
// The context id goes into the answer even when declining, and a null context becomes kNullCardId.
Routine ComputerOpponent::MakeCardsToDeckDecision(const std::vector<CardRef>& cards,
                                                  Player& player, IPhysicalCard& source,
                                                  IPhysicalCard* sourceContext,
                                                  GameState& gameState,
                                                  GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionPutInDeckAction>(
            gameState.SeatOf(player), std::vector<int32_t>{}, source.Type(), source.ID,
            ContextId(sourceContext)));
    return AI::MakeCardsToDeckDecision(cards, player, source, sourceContext, gameState,
                                       gameController);
}

// The plain answer declines through the null card id, so neither the loss nor the purchase flag
// plays a part in it.
Routine ComputerOpponent::MakeFreeAdvancementDecision(const std::vector<AdvancementRef>& commons,
                                                      Player& player, Currency consequentialLoss,
                                                      bool countsAsPurchase, IPhysicalCard& source,
                                                      GameState& gameState,
                                                      GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionObtainDiscountedAdvancementAction>(
            gameState.SeatOf(player), 0, kNullCardId, 0, 0,
            Transaction::ePCardType::AbilityInvokation, source.Type(), source.ID));
    // AI's routine takes the player after the loss and the flag, not second as in this method's
    // own signature. Keep the two orders in mind when adding a parameter.
    return AI::MakeFreeAdvancementDecision(commons, consequentialLoss, countsAsPurchase, player,
                                           source, gameState, gameController);
}

// The answer carries a context id only when an Advancement asks; for another kind of source it is
// kNullCardId even if a sourceContext was passed. The ranked routine receives the pointer itself
// and so can tell these cases apart.
Routine ComputerOpponent::MakeAddToWorkshopDecision(const std::vector<IPhysicalCardRef>& commons,
                                                    Player& player, IPhysicalCard& source,
                                                    IPhysicalCard* sourceContext,
                                                    GameState& gameState,
                                                    GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionAddToWorkshopAction>(
            gameState.SeatOf(player), kNullCardId, source.Type(), source.ID,
            source.Type() == ePCard::Advancement ? ContextId(sourceContext) : kNullCardId));
    return AI::MakeAddToWorkshopDecision(commons, player, source, sourceContext, gameState,
                                         gameController);
}

// Declining takes three empty parts: two empty id lists with a null card id between them. The
// lists have the same type, so swapping them would still compile; keep to the order of the
// action's constructor.
Routine ComputerOpponent::MakeBarkarbWorkshopDecision(Player& player, IPhysicalCard& source,
                                                      IPhysicalCard& sourceContext,
                                                      GameState& gameState,
                                                      GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionBarkarbWorkshopAction>(
            gameState.SeatOf(player), std::vector<int32_t>{}, kNullCardId,
            std::vector<int32_t>{}, source.Type(), source.ID, sourceContext.ID));
    return AI::MakeBarkarbWorkshopDecision(player, source, sourceContext, gameState,
                                           gameController);
}

// There is no declining this choice, so the plain answer takes currency1, the first offer, without
// comparing it with currency2. The null card id makes it a grant to the player and not a modifier
// on a card.
Routine ComputerOpponent::MakeResourceChoiceDecision(Currency currency1, Currency currency2,
                                                     Player& player, IPhysicalCard& source,
                                                     IPhysicalCard* sourceContext,
                                                     GameState& gameState,
                                                     GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionResourceModAction>(
            gameState.SeatOf(player), kNullCardId, currency1, source.Type(), source.ID,
            ContextId(sourceContext)));
    // The player moves to the front for AI's routine. The two currencies share a type, so the
    // compiler would not notice if they were exchanged, yet the plain answer relies on currency1
    // being the first.
    return AI::MakeResourceChoiceDecision(player, currency1, currency2, source, sourceContext,
                                          gameState, gameController);
}

// Declined with the null card id, whether or not there are candidates; an empty list therefore
// needs no test on the plain path.
Routine ComputerOpponent::MakeSleeveAdvancementDecision(
    const std::vector<AdvancementRef>& candidates, Player& player, IPhysicalCard& source,
    GameState& gameState, GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionSleeveAdvancementAction>(
            gameState.SeatOf(player), kNullCardId, source.Type(), source.ID));
    return AI::MakeSleeveAdvancementDecision(candidates, player, source, gameState,
                                             gameController);
}

// Same shape as the other card choices: the null card id declines, and the cards are looked at
// only by the ranked routine.
Routine ComputerOpponent::MakeDeepriverCrystalDecision(const std::vector<CardRef>& cards,
                                                       Player& player, IPhysicalCard& source,
                                                       GameState& gameState,
                                                       GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionDeepriverCrystalAction>(
            gameState.SeatOf(player), kNullCardId, source.Type(), source.ID));
    return AI::MakeDeepriverCrystalDecision(cards, player, source, gameState, gameController);
}

Routine ComputerOpponent::MakeResourceChoiceOrResourceModCardsDecision(
    const std::vector<CardRef>& cards, Player& player, Currency currency1, Currency mod,
    IPhysicalCard& source, IPhysicalCard* sourceContext, GameState& gameState,
    GameController& gameController) {
    if (Unplanned(player, gameState))
        return Plain(gameController, std::make_shared<DecisionResourceModAction>(
            gameState.SeatOf(player), kNullCardId, currency1, source.Type(), source.ID,
            ContextId(sourceContext)));
    return AI::MakeResourceChoiceOrResourceModCardsDecision(cards, player, currency1, mod, source,
                                                            sourceContext, gameState,
                                                            gameController);
}

}  // namespace kt
