#pragma once
// A STAND-IN for the computer opponent, until the real one exists: it answers every move and
// decision of a computer seat with a random legal choice drawn from its own seeded generator.
// Used by tests, benchmarks and soak runs to play whole games without a screen. It plans
// nothing: a harvest move is one purchase the seat can pay for, or the pass.

#include <cstdint>
#include <vector>

#include "controller/computer_opponent.h"
#include "foundation/anvil_random.h"

namespace kt {

class RandomMoveStandIn final : public IComputerOpponent {
public:
    explicit RandomMoveStandIn(int32_t seed) : _rand(seed) {}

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
                                         Currency mod, IPhysicalCard& source,
                                         GameState& gameState,
                                         GameController& gameController) override;
    Routine MakeSunstoneAerieDecision(Player& player, IPhysicalCard& source, GameState& gameState,
                                      GameController& gameController) override;

    // The moves queued so far (for tests).
    int64_t MovesMade() const { return _moves; }

private:
    // 0 .. n-1.
    int32_t Pick(int32_t n) { return n <= 1 ? 0 : _rand.Range(0, n); }
    AnvilRandom _rand;
    int64_t _moves = 0;
};

}  // namespace kt
