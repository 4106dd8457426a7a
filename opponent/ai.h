#pragma once
// The computer opponent: the static class AI whose routines make the moves of computer seats and
// answer their decisions. Every answer is an action queued on the game controller
// (GameController::EnqueueAction); the opponent never changes a game state itself.
//
// Entry points:
//   * EnqueueAIMove: the planting and harvest moves of a seat (the game loop calls it when the
//     log holds no unplayed action for a computer seat).
//   * ChooseAmulet, ChooseLeader: the opening choices; MakeMultiRetainDecision: the field's
//     order in the discard phase.
//   * One Make...Decision routine per kind of card-ability choice.
// Every routine only decides: it is asked only for seats this peer answers. Who answers a card's
// question (the log, a dialog, this computer, a wait for another peer) is the answer router's
// decision (rules/ability_host.h); the game loop decides it for its own moves and choices.
//
// The controller reaches these through the IComputerOpponent seam (opponent/computer_opponent.h)
// so that it never links this library.
//
// Vectors are taken by value: a routine may outlive the caller's temporaries. The player, state,
// controller and source must outlive the routine (the caller awaits it at once).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controller/actions.h"
#include "config/game_config.h"
#include "engine/routine.h"
#include "rules/prompts/ask.h"
#include "foundation/anvil_random.h"
#include "opponent/lookahead.h"
#include "rules/ability_benefits.h"
#include "rules/card_refs.h"
#include "rules/currency.h"
#include "rules/game_context.h"

namespace kt {

class GameState;
class GameController;
class IUIDelegate;
class Player;
class IPhysicalCard;

class AI {
public:
    AI() = delete;

    // Receives each action the planner chooses (a test harness may collect them instead).
    using EnqueueFunc = std::function<void(ActionPtr)>;
    using CurrencyFunc = std::function<Currency(const Currency&)>;
    using CardModifierFunc = std::function<Currency(CardRef)>;

    // --- the running game's look-ahead state, shared by the game and its copies -------------
    // Front-ends over GameContext::Current().LookAhead (rules/game_context.h says what each is);
    // code that holds the game's state reaches the same through GameState::Context().
    static LookAheadContext& LookAhead() { return GameContext::Current().LookAhead; }
    static int64_t& RealityCount() { return LookAhead().RealityCount; }
    static std::chrono::steady_clock::time_point& LastUpdate() { return LookAhead().LastUpdate; }
    static bool& YieldFutures() { return LookAhead().YieldFutures; }
    static int32_t& AITargetFrameDuration() { return LookAhead().AITargetFrameDuration; }
    static double& SmoothedFrameDurationMs() { return LookAhead().SmoothedFrameDurationMs; }

    // The larger of the smoothed frame duration (rounded) and AITargetFrameDuration.
    static int32_t TargetFrameTime();
    // Counts one more look-ahead copy and returns the RealityIndex to give it: 1, 2, 3, ... and,
    // should the counter ever pass the range of a state's index, round again from 1 (a copy
    // never gets the real game's 0).
    static int32_t NewRealityIndex();

    // The generator of the look-ahead's tie-breaks: not seeded from any game, so it never
    // touches a game's own generators. Tests and soak runs seed it to make planning repeatable.
    static AnvilRandom& TieBreakRandom() { return LookAhead().TieBreakRandom; }
    static void SeedTieBreakRandom(int32_t seed);

    // The running game's look-ahead state back to start-up values (tests and tools only; the
    // game never resets the counter).
    static void ResetStatics();

    // --- moves (turn driver, random opponent) -----------------------------------------------
    static Routine EnqueueAIMove(int32_t playerIdx, GameState& gameState,
                                 GameController& gameController, IUIDelegate& uiDelegate);
    static Routine EnqueueAIMove_Internal(int32_t playerIdx, GameState& gameState,
                                          EnqueueFunc EnqueueAction, IUIDelegate& uiDelegate);
    // The same with the look-ahead's settings and, inside a copy, the context of the search
    // that made it (none: the request makes its own, seeded from the game).
    static Routine EnqueueAIMove(int32_t playerIdx, GameState& gameState,
                                 GameController& gameController, IUIDelegate& uiDelegate,
                                 SearchSettings settings, LookaheadContext* context);
    static Routine EnqueueAIMove_Internal(int32_t playerIdx, GameState& gameState,
                                          EnqueueFunc EnqueueAction, IUIDelegate& uiDelegate,
                                          LookaheadContext* context);
    // The legal moves the random player knows, the phase's pass first. Changes nothing.
    static std::vector<ActionPtr> AssessActionsForRandom(
        int32_t playerIdx, Player& player, const std::vector<AdvancementRef>& affordableAdvs,
        GameState& gameState);
    // Queues one of them, drawn with the seat's own generator (NoActionsError when none).
    static void EnqueueRandomAction(int32_t playerIdx, Player& player,
                                    const std::vector<AdvancementRef>& affordableAdvs,
                                    GameState& gameState, const EnqueueFunc& EnqueueAction);
    // The same two for a caller that holds the seat's AvailableResources of the unchanged
    // state (the turn driver evaluated them for the affordable Advancements).
    static std::vector<ActionPtr> AssessActionsForRandom(
        int32_t playerIdx, Player& player, const std::vector<AdvancementRef>& affordableAdvs,
        GameState& gameState, const Currency& available);
    static void EnqueueRandomAction(int32_t playerIdx, Player& player,
                                    const std::vector<AdvancementRef>& affordableAdvs,
                                    GameState& gameState, const EnqueueFunc& EnqueueAction,
                                    const Currency& available);

    // --- opening choices and the end-of-turn order ------------------------------------------
    static Routine ChooseAmulet(std::vector<AmuletRef> amulets, int32_t playerIdx,
                                GameState& gameState, GameController& gameController);
    static Routine ChooseLeader(std::vector<LeaderRef> leaders, int32_t playerIdx,
                                GameState& gameState, GameController& gameController);
    static Routine MakeMultiRetainDecision(int32_t playerIdx, GameState& gameState,
                                           GameController& gameController);

    // --- card-list choices -------------------------------------------------------------------
    static Routine MakeDiscardCardDecision(int32_t cardIdx, Player& player,
                                           const IPhysicalCard& source, GameState& gameState,
                                           GameController& gameController);
    static Routine MakeDiscardCardsDecision(std::vector<CardRef> cards, Player& player,
                                            const IPhysicalCard& source, GameState& gameState,
                                            GameController& gameController, bool overrideShuffle);
    static Routine MakeRetainCardsDecision(std::vector<CardRef> cards, Player& player,
                                           const IPhysicalCard& source,
                                           const IPhysicalCard* sourceContext, GameState& gameState,
                                           GameController& gameController);
    static Routine MakeDeepriverCrystalDecision(std::vector<CardRef> cards, Player& player,
                                                const IPhysicalCard& source, GameState& gameState,
                                                GameController& gameController);
    static Routine MakeCardsToDeckDecision(std::vector<CardRef> cards, Player& player,
                                           const IPhysicalCard& source,
                                           const IPhysicalCard* sourceContext, GameState& gameState,
                                           GameController& gameController);
    static Routine MakeGainTemporaryCardsDecision(std::vector<CardRef> cards, int32_t maximum,
                                                  Player& player, const IPhysicalCard& source,
                                                  const IPhysicalCard* sourceContext,
                                                  GameState& gameState,
                                                  GameController& gameController);
    // Burrow Wyrm's card goes into the deck while it is still on the seat's field; otherwise
    // there is nothing left to answer.
    static void AnswerBurrowWyrm(const BurrowWyrmPrompt& prompt, GameState& gameState, Answer& answer);

    // --- resource-modifier choices -----------------------------------------------------------
    static Routine MakeResourceModCardsDecision(std::vector<CardRef> cards, Player& player,
                                                Currency mod, const IPhysicalCard& source,
                                                GameState& gameState,
                                                GameController& gameController);
    static Routine MakeVariablyResourceModCardsDecision(std::vector<CardRef> cards, Player& player,
                                                        CardModifierFunc mod,
                                                        const IPhysicalCard& source,
                                                        GameState& gameState,
                                                        GameController& gameController);
    static Routine MakeGrantAbilityAndResourceModCardsDecision(std::vector<CardRef> sourceCards,
                                                               std::vector<CardRef> targetCards,
                                                               Player& player, Currency mod,
                                                               const IPhysicalCard& source,
                                                               GameState& gameState,
                                                               GameController& gameController);

    // --- currency decisions ------------------------------------------------------------------
    static Routine MakeSunstoneAerieDecision(Player& player, const IPhysicalCard& source,
                                             GameState& gameState, GameController& gameController);
    static Routine MakeStormcallerDecision(Player& player, const IPhysicalCard& source,
                                           GameState& gameState, GameController& gameController);
    static Routine MakeCurrencyExchangeDecision(Player& player, CurrencyFunc modifierFunc,
                                                eAbilityBenefits inputCurrencies,
                                                eAbilityBenefits outputCurrencies, Currency penalty,
                                                const IPhysicalCard& source, GameState& gameState,
                                                GameController& gameController);
    // Plays both grants out on copies and takes the one whose outcome scores better.
    static Routine MakeResourceChoiceDecision(Player& player, Currency currency1,
                                              Currency currency2, const IPhysicalCard& source,
                                              const IPhysicalCard* sourceContext,
                                              GameState& gameState, GameController& gameController);
    static Routine MakeResourceChoiceOrResourceModCardsDecision(
        std::vector<CardRef> cards, Player& player, Currency currency1, Currency mod,
        const IPhysicalCard& source, const IPhysicalCard* sourceContext, GameState& gameState,
        GameController& gameController);
    static Routine MakeFlipManaTokenDecision(Player& player, const IPhysicalCard& source,
                                             GameState& gameState, GameController& gameController);

    // --- market, workshop, sleeve, re-play and move choices -----------------------------------
    static Routine MakeFreeAdvancementDecision(std::vector<AdvancementRef> commons,
                                               Currency consequentialLoss, bool countsAsPurchase,
                                               Player& player, const IPhysicalCard& source,
                                               GameState& gameState,
                                               GameController& gameController);
    static Routine MakeObtainDiscountedAdvancementDecision(std::vector<AdvancementRef> commons,
                                                           int32_t discount, Player& player,
                                                           const IPhysicalCard& source,
                                                           const IPhysicalCard* sourceContext,
                                                           GameState& gameState,
                                                           GameController& gameController);
    static Routine MakeAddToWorkshopDecision(std::vector<IPhysicalCardRef> commons, Player& player,
                                             const IPhysicalCard& source,
                                             const IPhysicalCard* sourceContext,
                                             GameState& gameState, GameController& gameController);
    static Routine MakeBarkarbWorkshopDecision(Player& player, const IPhysicalCard& source,
                                               const IPhysicalCard& sourceContext,
                                               GameState& gameState,
                                               GameController& gameController);
    static Routine MakeSleeveAdvancementDecision(std::vector<AdvancementRef> candidates,
                                                 Player& player, const IPhysicalCard& source,
                                                 GameState& gameState,
                                                 GameController& gameController);
    static Routine MakeRePlayAdvancementDecision(std::vector<CardRef> cards, Player& player,
                                                 const IPhysicalCard& source,
                                                 GameState& gameState,
                                                 GameController& gameController);
    static Routine MakeDiscardCommonsDecision(std::vector<AdvancementRef> candidates,
                                              int32_t discardCount, Player& player,
                                              const IPhysicalCard& source,
                                              const IPhysicalCard* sourceContext,
                                              GameState& gameState,
                                              GameController& gameController);
    static Routine MakeMoveAdvancementDecision(std::vector<CardRef> cards, Player& player,
                                               const IPhysicalCard& source, GameState& gameState,
                                               GameController& gameController);

    // --- the decision frame ------------------------------------------------------------------
    // The chooser's seat in the state; std::invalid_argument when it is none of its players.
    static int32_t SeatOf(const Player& player, const GameState& gameState);
    // The expected harvest yield of one of the chooser's cards: printed resources, plus the
    // chooser's modifier for it, plus its harvest bonuses given that modifier.
    static Currency CardYield(CardRef card, Player& player, GameState& gameState);
    // What the seat still has to spend: evaluated resources minus this turn's valid payments.
    static Currency AvailableResources(Player& player, GameState& gameState);
    // The union of the benefit flags of every Advancement on the card, active or not.
    static eAbilityBenefits CardBenefits(CardRef card, GameState& gameState);
};

}  // namespace kt
