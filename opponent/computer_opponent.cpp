/*
 * Passes decisions asked of the computer opponent on to the matching static routines of AI and
 * returns the Routine they give back. The methods here are plain functions, not coroutines: they
 * hold no frame of their own, so the caller drives AI's routine directly. Only EnqueueAIMove adds
 * anything to its arguments, namely the stored search settings and context; the other methods
 * depend on their arguments alone. A change to how a choice is made therefore belongs in AI, while
 * a change to a signature has to be made here, in the header and in the seam together.
 */
#include "opponent/computer_opponent.h"

#include "opponent/ai.h"

namespace kt {

// The instance is a function-local static, built on the first call and kept until the program
// ends; the language makes that first construction happen once even with several threads. It is
// shared between games, so state belonging to one game must not be added to it as a field.
ComputerOpponent& ComputerOpponent::Instance() {
    static ComputerOpponent instance;
    return instance;
}

// The one request that needs a search configuration. Two opponents asked about the same state can
// plan differently, because each passes its own settings and context, and an opponent built
// without a context passes null here.
Routine ComputerOpponent::EnqueueAIMove(int32_t playerIdx, GameState& gameState,
                                        GameController& gameController, IUIDelegate& uiDelegate) {
    return AI::EnqueueAIMove(playerIdx, gameState, gameController, uiDelegate, _settings, _context);
}

Routine ComputerOpponent::ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                                       GameState& gameState, GameController& gameController) {
    return AI::ChooseLeader(choices, idx, gameState, gameController);
}

Routine ComputerOpponent::ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t idx,
                                       GameState& gameState, GameController& gameController) {
    return AI::ChooseAmulet(choices, idx, gameState, gameController);
}

Routine ComputerOpponent::MakeMultiRetainDecision(int32_t playerIdx, GameState& gameState,
                                                  GameController& gameController) {
    return AI::MakeMultiRetainDecision(playerIdx, gameState, gameController);
}

Routine ComputerOpponent::MakeDiscardCardDecision(int32_t cardIdx, Player& player,
                                                  IPhysicalCard& source, GameState& gameState,
                                                  GameController& gameController) {
    return AI::MakeDiscardCardDecision(cardIdx, player, source, gameState, gameController);
}

Routine ComputerOpponent::MakeDiscardCardsDecision(const std::vector<CardRef>& cards,
                                                   Player& player, IPhysicalCard& source,
                                                   GameState& gameState,
                                                   GameController& gameController,
                                                   bool overrideShuffle) {
    return AI::MakeDiscardCardsDecision(cards, player, source, gameState, gameController,
                                        overrideShuffle);
}

Routine ComputerOpponent::MakeResourceModCardsDecision(const std::vector<CardRef>& cards,
                                                       Player& player, Currency mod,
                                                       IPhysicalCard& source, GameState& gameState,
                                                       GameController& gameController) {
    return AI::MakeResourceModCardsDecision(cards, player, mod, source, gameState, gameController);
}

Routine ComputerOpponent::MakeSunstoneAerieDecision(Player& player, IPhysicalCard& source,
                                                    GameState& gameState,
                                                    GameController& gameController) {
    return AI::MakeSunstoneAerieDecision(player, source, gameState, gameController);
}

Routine ComputerOpponent::MakeVariablyResourceModCardsDecision(
    const std::vector<CardRef>& cards, Player& player, const std::function<Currency(CardRef)>& mod,
    IPhysicalCard& source, GameState& gameState, GameController& gameController) {
    return AI::MakeVariablyResourceModCardsDecision(cards, player, mod, source, gameState,
                                                    gameController);
}

Routine ComputerOpponent::MakeFlipManaTokenDecision(Player& player, IPhysicalCard& source,
                                                    GameState& gameState,
                                                    GameController& gameController) {
    return AI::MakeFlipManaTokenDecision(player, source, gameState, gameController);
}

}  // namespace kt
