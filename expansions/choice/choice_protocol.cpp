/*
 * Connects a card's question to the action log with a check made before asking, two routines that
 * ask, and a discard queued once the answer is in. The asking routines build one callback for a
 * dialog and one for a computer opponent, and leave it to AskDirect or AskForChoice to pick
 * between them. TradeTarnForTokens awaits its question before it calls QueueTarnDiscard, because
 * the discard depends on what the last logged action says.
 */
#include "expansions/choice/choice_protocol.h"

#include "rules/contracts/opponent_seam.h"
#include "controller/decision_actions.h"
#include "controller/game_controller.h"
#include "expansions/choice/answer_action.h"
#include "rules/ability_host.h"
#include "rules/game_context.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"
#include "rules/events/game_events.h"
#include "rules/contracts/ui_delegate.h"

namespace kt::Choice {

bool AnsweredSkip(const Player& player, const IPhysicalCard& source, const GameState& gameState,
                  const GameController& gameController) {
    const int32_t seat = gameState.SeatOf(player);
    const bool planned =
        player.Config && static_cast<int32_t>(player.Config->Difficulty) >= kPlanningDifficulty &&
        (gameController.IsLocalAI(seat) || gameController.ShouldProcessDisconnectedRemotePlayer(seat));
    // Outside a replay, a seat that is not planning gets false even if the log has an entry for
    // the source, so it is asked afresh.
    if (!gameState.Preloading && !planned) return false;
    return gameController.HasUnplayedActionsForContext(source.Type(), source.ID);
}

void QueueTarnDiscard(const Player& player, const TarnCard& me, const GameState& gameState,
                      GameController& gameController) {
    const int32_t seat = gameState.SeatOf(player);
    // Looks at the last action only, so this must run straight after the question: another entry
    // queued in between would hide a refusal and the card would be discarded anyway.
    if (gameController.IsLastActionCancelledDecision(1) || gameState.Preloading ||
        gameController.IsRemotePlayer(seat))
        return;
    gameController.EnqueueAction(
        std::make_shared<DecisionDiscardTarnAction>(seat, me.ID, ePCard::TarnCard, me.ID));
}

Routine TradeTarnForTokens(Player& player, TarnCard& me, GameState& gameState, IUIDelegate& uiDelegate,
                           IAbilityHost& host, FunctionRef<Currency(const Currency&)> mapping,
                           FunctionRef<Routine(IComputerOpponent&)> computer) {
    GameController& gameController = host.Controller();
    const int32_t seat = gameState.SeatOf(player);
    Currency tokens;  // what the seat has spare, worked out only when a person is asked
    // Captures tokens by reference because it is still empty here; the dialog callback below fills
    // it before the prompt can produce an answer.
    AnswerAction intoAction(gameController,
                            [&](const Answer& answer) { return TokensForTarnAction(seat, me, answer, tokens); });
    co_await AskDirect(player, me, host, computer, [&] {
        tokens = mapping(player.AvailableResources(gameState));
        return PresentTo(TokensForTarnPrompt(player, me, tokens), uiDelegate, intoAction, host, computer);
    });
    QueueTarnDiscard(player, me, gameState, gameController);
}

Routine AskToTurnTokenBack(Player& player, IPhysicalCard& source, IUIDelegate& uiDelegate,
                           GameState& gameState, IAbilityHost& host, eChoiceForm form) {
    const Amulet* amulet = player.Amulet();
    if (!amulet || amulet->State == Amulet::AmuletState::Active) co_return;
    auto computer = [&](IComputerOpponent& ai) {
        return ai.MakeFlipManaTokenDecision(player, source, gameState, host.Controller());
    };
    auto dialog = [&] { return uiDelegate.RunFlipManaTokenDialog(player, source); };
    // Both forms share the same two callbacks and differ only in when the answer is applied.
    if (form == eChoiceForm::Direct)
        co_await AskDirect(player, source, host, computer, dialog);
    else
        co_await AskForChoice(player, source, host, computer, dialog);
}

Routine RaiseInRealGame(const GameState& gameState, std::shared_ptr<const IGameEvent> gameEvent) {
    if (gameState.RealityIndex != 0) co_return;
    co_await gameState.Context().Events.TriggerEvent(std::move(gameEvent));
}

}  // namespace kt::Choice
