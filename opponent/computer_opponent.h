/*
 * Declares an opponent that carries just two things, a copy of its search settings and a borrowed
 * pointer to a search context, and answers requests with coroutine routines. A request names the
 * chooser, the asking card, the game state and the controller. The currency decisions, for one,
 * answer by queueing an action on that controller, not through the returned Routine. Since such a
 * routine may still be suspended after the call returns, the player, source, state and controller
 * passed by reference must stay alive until it has finished. Among the overrides only
 * EnqueueAIMove uses the two fields, so the others answer alike whatever the settings.
 */
#pragma once
// The computer opponent as the controller sees it: the IComputerOpponent seam that the
// controller declares, answered by the static routines of AI. Hand one to
// GameController::SetComputerOpponent. The shared instance serves every game with the default
// search settings; a test or tool makes its own to give the search another clock or time slice.
// The look-ahead gives each copy it plays an opponent bound to its own search context, so
// planning nested in a copy shares the request's tie-break generator and copy counter.

#include "rules/contracts/opponent_seam.h"
#include "opponent/lookahead.h"

namespace kt {

class ComputerOpponent final : public IComputerOpponent {
public:
    // The settings are copied, so the caller's object may change or go away afterwards. The
    // context is kept as a raw pointer and is not freed here: whoever passes one must keep it
    // alive for as long as this opponent can be asked for a move.
    explicit ComputerOpponent(SearchSettings settings = {}, LookaheadContext* context = nullptr)
        : _settings(settings), _context(context) {}

    // The shared instance (default settings, no context of its own).
    static ComputerOpponent& Instance();

    // Refers to the field itself, so the reference is good only while this opponent lives; copy
    // the settings to keep them longer.
    const SearchSettings& Settings() const { return _settings; }
    // The search context of the request whose copy this opponent plays (none in the real game).
    LookaheadContext* Context() const { return _context; }

    // Takes a seat index where most decisions below take the Player, because it asks for a whole
    // move and not for the answer to a card's ability.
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
    // Here the modifier is worked out per card by a function, where MakeResourceModCardsDecision
    // applies one fixed Currency to whichever card is picked.
    Routine MakeVariablyResourceModCardsDecision(const std::vector<CardRef>& cards,
                                                 Player& player,
                                                 const std::function<Currency(CardRef)>& mod,
                                                 IPhysicalCard& source, GameState& gameState,
                                                 GameController& gameController) override;
    Routine MakeFlipManaTokenDecision(Player& player, IPhysicalCard& source, GameState& gameState,
                                      GameController& gameController) override;

    // The expansion sets' further decisions (computer_opponent_sets.cpp).
    Routine MakeCurrencyExchangeDecision(Player& player,
                                         const std::function<Currency(const Currency&)>& f,
                                         eAbilityBenefits inputCurrencies,
                                         eAbilityBenefits outputCurrencies, Currency penalty,
                                         IPhysicalCard& source, GameState& gameState,
                                         GameController& gameController) override;
    Routine MakeRePlayAdvancementDecision(const std::vector<CardRef>& cards, Player& player,
                                          IPhysicalCard& source, GameState& gameState,
                                          GameController& gameController) override;
    // A sourceContext given as a pointer may be null, meaning that the ability was asked without a
    // context card; ContextId then turns it into kNullCardId. Keep that case working in each
    // method that takes the pointer form.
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
    // The context is a reference here, unlike in the neighbouring methods: this decision cannot be
    // asked without a context card, and its ID is read with no null test.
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
    // One request with two possible kinds of answer: a modifier for one of the cards, or currency1
    // as a plain grant. An empty card list is valid input and leads to the grant.
    Routine MakeResourceChoiceOrResourceModCardsDecision(
        const std::vector<CardRef>& cards, Player& player, Currency currency1, Currency mod,
        IPhysicalCard& source, IPhysicalCard* sourceContext, GameState& gameState,
        GameController& gameController) override;

private:
    // Set in the constructor and written by no method, so one instance can answer several requests
    // in turn without one affecting the next.
    SearchSettings _settings;
    // Borrowed, and null when the opponent plays outside a look-ahead; code that reads it has to
    // allow for null.
    LookaheadContext* _context;
};

}  // namespace kt
