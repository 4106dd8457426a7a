#pragma once
// A STAND-IN for the computer opponent, until the real one exists: it answers every move and
// decision of a computer seat with a random legal choice drawn from its own seeded generator.
// Used by tests, benchmarks and soak runs to play whole games without a screen. It plans
// nothing: a harvest move is one purchase the seat can pay for, or the pass. It leaves out
// Advancements that add decay, so that a seat does not spoil for the rest of the game.
//
// Each answer is drawn from the seed and the length of the log at the time it is asked, so a
// game resumed from a save, or played by two peers, gets the same answers as the game it
// continues.

#include <cstdint>
#include <vector>

#include "rules/contracts/opponent_seam.h"

namespace kt {

class RandomMoveStandIn final : public IComputerOpponent {
public:
    explicit RandomMoveStandIn(uint64_t seed) : _seed(seed) {}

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
    Routine MakeVariablyResourceModCardsDecision(const std::vector<CardRef>& cards,
                                                 Player& player,
                                                 const std::function<Currency(CardRef)>& mod,
                                                 IPhysicalCard& source, GameState& gameState,
                                                 GameController& gameController) override;
    Routine MakeFlipManaTokenDecision(Player& player, IPhysicalCard& source, GameState& gameState,
                                      GameController& gameController) override;

    // The expansion sets' further decisions (random_opponent_sets.cpp): a random pick or the
    // declined answer.
    Routine MakeCurrencyExchangeDecision(Player& player,
                                         const std::function<Currency(const Currency&)>& f,
                                         eAbilityBenefits inputCurrencies,
                                         eAbilityBenefits outputCurrencies, Currency penalty,
                                         IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) override;
    Routine MakeRePlayAdvancementDecision(const std::vector<CardRef>& cards, Player& player,
                                          IPhysicalCard& source, GameState& gameState,
                                          GameController& gameController) override;
    Routine MakeCardsToDeckDecision(const std::vector<CardRef>& cards, Player& player,
                                    IPhysicalCard& source, IPhysicalCard* sourceContext,
                                    GameState& gameState, GameController& gameController) override;
    Routine MakeFreeAdvancementDecision(const std::vector<AdvancementRef>& commons, Player& player,
                                        Currency consequentialLoss, bool countsAsPurchase,
                                        IPhysicalCard& source, GameState& gameState,
                                        GameController& gameController) override;
    Routine MakeAddToWorkshopDecision(const std::vector<IPhysicalCardRef>& commons, Player& player,
                                      IPhysicalCard& source, IPhysicalCard* sourceContext,
                                      GameState& gameState,
                                      GameController& gameController) override;
    Routine MakeBarkarbWorkshopDecision(Player& player, IPhysicalCard& source,
                                        IPhysicalCard& sourceContext, GameState& gameState,
                                        GameController& gameController) override;
    Routine MakeResourceChoiceDecision(Currency currency1, Currency currency2, Player& player,
                                       IPhysicalCard& source, IPhysicalCard* sourceContext,
                                       GameState& gameState,
                                       GameController& gameController) override;
    Routine MakeSleeveAdvancementDecision(const std::vector<AdvancementRef>& candidates,
                                          Player& player, IPhysicalCard& source,
                                          GameState& gameState,
                                          GameController& gameController) override;
    Routine MakeDeepriverCrystalDecision(const std::vector<CardRef>& cards, Player& player,
                                         IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) override;
    Routine MakeResourceChoiceOrResourceModCardsDecision(
        const std::vector<CardRef>& cards, Player& player, Currency currency1, Currency mod,
        IPhysicalCard& source, IPhysicalCard* sourceContext, GameState& gameState,
        GameController& gameController) override;

    // The moves queued so far (for tests).
    int64_t MovesMade() const { return _moves; }

private:
    // Starts the draws of one answer.
    void Begin(const GameController& gameController, int32_t seat);
    // 0 .. n-1.
    int32_t Pick(int32_t n);
    uint64_t _seed;
    uint64_t _state = 0;
    int64_t _moves = 0;
};

}  // namespace kt
