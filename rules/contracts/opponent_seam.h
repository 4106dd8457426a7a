#pragma once
// What the controller and the card abilities ask of the computer opponent: the routines that make
// a computer seat's moves and answer its decisions. Each ends with its answer queued on the
// controller (EnqueueAction); callers rely only on that. The controller holds one through
// GameController::SetComputerOpponent; without one, a local computer seat gets no moves.
//
// The seam lives with the rules, whose card abilities call it; it names the controller only by a
// declaration. Its implementation is ComputerOpponent in opponent/.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine.h"
#include "rules/card_refs.h"
#include "rules/ability_benefits.h"
#include "rules/currency.h"

namespace kt {

class GameState;
class GameController;
class IUIDelegate;
class Player;
class IPhysicalCard;

class IComputerOpponent {
public:
    virtual ~IComputerOpponent() = default;

    // The seat's next planting or harvest move(s), ending with its pass in time.
    virtual Routine EnqueueAIMove(int32_t playerIdx, GameState& gameState,
                                  GameController& gameController, IUIDelegate& uiDelegate) = 0;
    // Queues a LeaderSelectionAction for one of the offered leaders.
    virtual Routine ChooseLeader(const std::vector<LeaderRef>& choices, int32_t idx,
                                 GameState& gameState, GameController& gameController) = 0;
    // Queues an AmuletSelectionAction for one of the offered amulets.
    virtual Routine ChooseAmulet(const std::vector<AmuletRef>& choices, int32_t idx,
                                 GameState& gameState, GameController& gameController) = 0;
    // Queues a ReorderFieldAction for the seat's field.
    virtual Routine MakeMultiRetainDecision(int32_t playerIdx, GameState& gameState,
                                            GameController& gameController) = 0;
    // Queues one DecisionDiscardAction naming the card or the null card.
    virtual Routine MakeDiscardCardDecision(int32_t cardIdx, Player& player, IPhysicalCard& source,
                                            GameState& gameState,
                                            GameController& gameController) = 0;
    // Queues one DecisionDiscardAction naming one of the cards or the null card.
    virtual Routine MakeDiscardCardsDecision(const std::vector<CardRef>& cards, Player& player,
                                             IPhysicalCard& source, GameState& gameState,
                                             GameController& gameController,
                                             bool overrideShuffle) = 0;
    // Queues one DecisionResourceModAction for one of the (non-empty) cards with mod.
    virtual Routine MakeResourceModCardsDecision(const std::vector<CardRef>& cards,
                                                 Player& player, Currency mod,
                                                 IPhysicalCard& source, GameState& gameState,
                                                 GameController& gameController) = 0;
    // Queues a spirit-to-wild DecisionResourceModAction, or nothing when no spirit is spare.
    virtual Routine MakeSunstoneAerieDecision(Player& player, IPhysicalCard& source,
                                              GameState& gameState,
                                              GameController& gameController) = 0;
    // Queues one DecisionResourceModAction for one of the (non-empty) cards, each card's
    // modifier given by mod.
    virtual Routine MakeVariablyResourceModCardsDecision(
        const std::vector<CardRef>& cards, Player& player,
        const std::function<Currency(CardRef)>& mod, IPhysicalCard& source, GameState& gameState,
        GameController& gameController) = 0;
    // Queues a DecisionManaTokenAction turning the seat's mana token back to Active.
    virtual Routine MakeFlipManaTokenDecision(Player& player, IPhysicalCard& source,
                                              GameState& gameState,
                                              GameController& gameController) = 0;
    // The further decisions of the expansion sets' abilities. Each queues its answer (or the
    // declined form of it) like the routines above. A stand-in that does not provide one fails
    // with NotProvided, so a missing answer is never mistaken for a declined one.
    virtual Routine MakeCurrencyExchangeDecision(Player& player,
                                                 const std::function<Currency(const Currency&)>& f,
                                                 eAbilityBenefits inputCurrencies,
                                                 eAbilityBenefits outputCurrencies,
                                                 Currency penalty, IPhysicalCard& source,
                                                 GameState& gameState,
                                                 GameController& gameController);
    virtual Routine MakeRePlayAdvancementDecision(const std::vector<CardRef>& cards,
                                                  Player& player, IPhysicalCard& source,
                                                  GameState& gameState,
                                                  GameController& gameController);
    virtual Routine MakeCardsToDeckDecision(const std::vector<CardRef>& cards, Player& player,
                                            IPhysicalCard& source, IPhysicalCard* sourceContext,
                                            GameState& gameState, GameController& gameController);
    virtual Routine MakeFreeAdvancementDecision(const std::vector<AdvancementRef>& commons,
                                                Player& player, Currency consequentialLoss,
                                                bool countsAsPurchase, IPhysicalCard& source,
                                                GameState& gameState,
                                                GameController& gameController);
    virtual Routine MakeAddToWorkshopDecision(const std::vector<IPhysicalCardRef>& commons,
                                              Player& player, IPhysicalCard& source,
                                              IPhysicalCard* sourceContext, GameState& gameState,
                                              GameController& gameController);
    virtual Routine MakeBarkarbWorkshopDecision(Player& player, IPhysicalCard& source,
                                                IPhysicalCard& sourceContext,
                                                GameState& gameState,
                                                GameController& gameController);
    virtual Routine MakeResourceChoiceDecision(Currency currency1, Currency currency2,
                                               Player& player, IPhysicalCard& source,
                                               IPhysicalCard* sourceContext, GameState& gameState,
                                               GameController& gameController);
    virtual Routine MakeSleeveAdvancementDecision(const std::vector<AdvancementRef>& candidates,
                                                  Player& player, IPhysicalCard& source,
                                                  GameState& gameState,
                                                  GameController& gameController);
    virtual Routine MakeDeepriverCrystalDecision(const std::vector<CardRef>& cards,
                                                 Player& player, IPhysicalCard& source,
                                                 GameState& gameState,
                                                 GameController& gameController);
    virtual Routine MakeResourceChoiceOrResourceModCardsDecision(
        const std::vector<CardRef>& cards, Player& player, Currency currency1, Currency mod,
        IPhysicalCard& source, IPhysicalCard* sourceContext, GameState& gameState,
        GameController& gameController);

protected:
    [[noreturn]] static void NotProvided(const char* routine);
};

}  // namespace kt
