// The stand-in's answers to the expansion sets' further decisions: a random pick where the pick
// is a plain choice among offers, the declined answer where a good answer needs planning.

#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "controller/testing/random_move_opponent.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

namespace {

// An absent context is recorded as kNullCardId, so callers can hand over their optional pointer
// without testing it first.
int32_t ContextId(const IPhysicalCard* context) { return context ? context->ID : kNullCardId; }

}  // namespace

// Declines every time: the null card id goes out with Currency::Zero, and the exchange function is
// never called. Like the other answers here that draw no random number, it skips Begin; the ones
// that use Pick call Begin first.
Routine RandomMoveStandIn::MakeCurrencyExchangeDecision(
    Player& player, const std::function<Currency(const Currency&)>&, eAbilityBenefits,
    eAbilityBenefits, Currency, IPhysicalCard& source, GameState&, GameController& gameController) {
    // A declined answer counts as a move too, since MovesMade reports the answers queued and not
    // the offers accepted.
    ++_moves;
    gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
        player.Seat(), kNullCardId, Currency::Zero, source.Type(), source.ID));
    // Nothing is awaited. The co_return makes this body a coroutine, which is how it yields a
    // Routine.
    co_return;
}

// The offered cards are ignored and the null id is queued. An answer is still queued, so a decline
// is an entry in the log like any other choice.
Routine RandomMoveStandIn::MakeRePlayAdvancementDecision(const std::vector<CardRef>&,
                                                         Player& player, IPhysicalCard& source,
                                                         GameState&,
                                                         GameController& gameController) {
    ++_moves;
    gameController.EnqueueAction(std::make_shared<DecisionRePlayAdvancementAction>(
        player.Seat(), kNullCardId, source.Type(), source.ID));
    co_return;
}

// Puts at most one card in the deck, although the action takes a list. With three cards offered,
// Pick(3) gives 0, 1 or 2 and the list holds that one id; with none offered the list stays empty.
Routine RandomMoveStandIn::MakeCardsToDeckDecision(const std::vector<CardRef>& cards,
                                                   Player& player, IPhysicalCard& source,
                                                   IPhysicalCard* sourceContext, GameState&,
                                                   GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    std::vector<int32_t> ids;
    // The empty test has to come before the pick: Pick(0) returns 0, which would index past the
    // end of an empty vector.
    if (!cards.empty())
        ids.push_back(cards[static_cast<std::size_t>(Pick(static_cast<int32_t>(cards.size())))].ID);
    gameController.EnqueueAction(std::make_shared<DecisionPutInDeckAction>(
        player.Seat(), std::move(ids), source.Type(), source.ID, ContextId(sourceContext)));
    co_return;
}

// Declines whatever is offered: the null id stands where a chosen Advancement would be, and the
// offer is not looked at.
Routine RandomMoveStandIn::MakeFreeAdvancementDecision(const std::vector<AdvancementRef>&,
                                                       Player& player, Currency, bool,
                                                       IPhysicalCard& source, GameState&,
                                                       GameController& gameController) {
    ++_moves;
    gameController.EnqueueAction(std::make_shared<DecisionObtainDiscountedAdvancementAction>(
        player.Seat(), 0, kNullCardId, 0, 0, Transaction::ePCardType::AbilityInvokation,
        source.Type(), source.ID));
    co_return;
}

// The offer may mix card kinds, but only Advancements are candidates. If ids 4 and 9 are
// Advancements and 7 is not, the list is {4, 9} and a pick of 1 answers 9.
Routine RandomMoveStandIn::MakeAddToWorkshopDecision(const std::vector<IPhysicalCardRef>& commons,
                                                     Player& player, IPhysicalCard& source,
                                                     IPhysicalCard* sourceContext, GameState&,
                                                     GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    std::vector<int32_t> advancements;
    for (IPhysicalCardRef c : commons)
        if (c.Type == ePCard::Advancement) advancements.push_back(c.ID);
    // With no Advancement in the offer the answer is the null id. A single candidate is taken
    // without drawing from the generator, because Pick returns 0 for any count up to one.
    const int32_t id = advancements.empty()
                           ? kNullCardId
                           : advancements[static_cast<std::size_t>(
                                 Pick(static_cast<int32_t>(advancements.size())))];
    // The context is passed on only when the source is itself an Advancement. For any other source
    // the null id is stored, even if the caller supplied a context.
    gameController.EnqueueAction(std::make_shared<DecisionAddToWorkshopAction>(
        player.Seat(), id, source.Type(), source.ID,
        source.Type() == ePCard::Advancement ? ContextId(sourceContext) : kNullCardId));
    co_return;
}

// Declines with both id lists empty and the null id between them. The context is a reference here,
// so its ID is read directly and not through ContextId.
Routine RandomMoveStandIn::MakeBarkarbWorkshopDecision(Player& player, IPhysicalCard& source,
                                                       IPhysicalCard& sourceContext, GameState&,
                                                       GameController& gameController) {
    ++_moves;
    gameController.EnqueueAction(std::make_shared<DecisionBarkarbWorkshopAction>(
        player.Seat(), std::vector<int32_t>{}, kNullCardId, std::vector<int32_t>{},
        source.Type(), source.ID, sourceContext.ID));
    co_return;
}

// There is no declined answer: one of the two currencies is always taken. The card id is null
// because the gain is not tied to a card.
Routine RandomMoveStandIn::MakeResourceChoiceDecision(Currency currency1, Currency currency2,
                                                      Player& player, IPhysicalCard& source,
                                                      IPhysicalCard* sourceContext, GameState&,
                                                      GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
        player.Seat(), kNullCardId, Pick(2) == 0 ? currency1 : currency2, source.Type(),
        source.ID, ContextId(sourceContext)));
    co_return;
}

// Picks evenly among the candidates; an empty offer becomes the null id, which also keeps the
// index in range.
Routine RandomMoveStandIn::MakeSleeveAdvancementDecision(
    const std::vector<AdvancementRef>& candidates, Player& player, IPhysicalCard& source,
    GameState&, GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    const int32_t id =
        candidates.empty()
            ? kNullCardId
            : candidates[static_cast<std::size_t>(Pick(static_cast<int32_t>(candidates.size())))]
                  .ID;
    gameController.EnqueueAction(std::make_shared<DecisionSleeveAdvancementAction>(
        player.Seat(), id, source.Type(), source.ID));
    co_return;
}

// Same pattern as the sleeve decision: one random card of the offer, or the null id when there is
// none.
Routine RandomMoveStandIn::MakeDeepriverCrystalDecision(const std::vector<CardRef>& cards,
                                                        Player& player, IPhysicalCard& source,
                                                        GameState&,
                                                        GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    const int32_t id =
        cards.empty() ? kNullCardId
                      : cards[static_cast<std::size_t>(Pick(static_cast<int32_t>(cards.size())))].ID;
    gameController.EnqueueAction(std::make_shared<DecisionDeepriverCrystalAction>(
        player.Seat(), id, source.Type(), source.ID));
    co_return;
}

// Treats the plain currency as one more option beside the cards, so each of the n + 1 answers is
// equally likely.
Routine RandomMoveStandIn::MakeResourceChoiceOrResourceModCardsDecision(
    const std::vector<CardRef>& cards, Player& player, Currency currency1, Currency mod,
    IPhysicalCard& source, IPhysicalCard* sourceContext, GameState&,
    GameController& gameController) {
    Begin(gameController, player.Seat());
    ++_moves;
    // Option 0 is the plain currency and option k is card k - 1. With three cards Pick(4) gives 0
    // to 3, and 2 means cards[1]. With no cards Pick(1) is 0, so the vector is never indexed.
    const int32_t pick = Pick(static_cast<int32_t>(cards.size()) + 1);
    const bool plain = pick == 0;
    // Card id and currency must follow the same flag: the null id goes with currency1, a real card
    // with mod.
    gameController.EnqueueAction(std::make_shared<DecisionResourceModAction>(
        player.Seat(), plain ? kNullCardId : cards[static_cast<std::size_t>(pick - 1)].ID,
        plain ? currency1 : mod, source.Type(), source.ID, ContextId(sourceContext)));
    co_return;
}

}  // namespace kt
