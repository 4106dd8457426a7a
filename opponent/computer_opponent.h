#pragma once
// The computer opponent as the controller sees it: the IComputerOpponent seam that the
// controller declares, answered by the static routines of AI. Hand one to
// GameController::SetComputerOpponent; one object serves every game (it holds no state).

#include "controller/computer_opponent.h"

namespace kt {

class ComputerOpponent final : public IComputerOpponent {
public:
    // The shared instance.
    static ComputerOpponent& Instance();

    Routine EnqueueAIMove(int32_t playerIdx, GameState& gameState, GameController& gameController,
                          IUIDelegate& uiDelegate) override;
    Routine ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx, GameState& gameState,
                         GameController& gameController) override;
    Routine ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t idx, GameState& gameState,
                         GameController& gameController) override;
    Routine MakeMultiRetainDecision(int32_t playerIdx, GameState& gameState,
                                    GameController& gameController) override;
    Routine MakeDiscardCardDecision(int32_t cardIdx, Player& player, IPhysicalCard& source,
                                    GameState& gameState, GameController& gameController) override;
    Routine MakeDiscardCardsDecision(const std::vector<CardRef>& cards, Player& player,
                                     IPhysicalCard& source, GameState& gameState,
                                     GameController& gameController, bool overrideShuffle) override;
    Routine MakeResourceModCardsDecision(const std::vector<CardRef>& cards, Player& player,
                                         Currency mod, IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) override;
    Routine MakeSunstoneAerieDecision(Player& player, IPhysicalCard& source, GameState& gameState,
                                      GameController& gameController) override;
};

}  // namespace kt
