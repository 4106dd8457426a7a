// The computer opponent's entry for moves: by the seat's difficulty, one random move (Easy) or
// the look-ahead planner, queued through the controller.

#include <string>

#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/ai_errors.h"
#include "opponent/lookahead.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt {

namespace {

// "AI set to " and the level's name (its number when it has none).
std::string DifficultyError(AIDifficulty difficulty) {
    const auto level = static_cast<int32_t>(difficulty);
    const std::string name = level >= 0 && level <= kMaxAIDifficulty
                                 ? std::string(ToString(difficulty))
                                 : std::to_string(level);
    return "AI set to " + name;
}

bool PlansAhead(AIDifficulty difficulty) {
    const auto level = static_cast<int32_t>(difficulty);
    return level >= 21 && level <= 32;
}

}  // namespace

Routine AI::EnqueueAIMove(int32_t playerIdx, GameState& gameState, GameController& gameController,
                          IUIDelegate& uiDelegate) {
    co_await EnqueueAIMove(playerIdx, gameState, gameController, uiDelegate, SearchSettings{},
                           nullptr);
}

Routine AI::EnqueueAIMove(int32_t playerIdx, GameState& gameState, GameController& gameController,
                          IUIDelegate& uiDelegate, SearchSettings settings,
                          LookaheadContext* context) {
    std::unique_ptr<LookaheadContext> own;
    const Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    if (!context && PlansAhead(player.Config->Difficulty)) {
        own = LookaheadContext::ForRequest(gameState, gameController, playerIdx, settings);
        context = own.get();
    }
    co_await EnqueueAIMove_Internal(
        playerIdx, gameState,
        [&gameController](ActionPtr action) { gameController.EnqueueAction(std::move(action)); },
        uiDelegate, context);
}

Routine AI::EnqueueAIMove_Internal(int32_t playerIdx, GameState& gameState,
                                   EnqueueFunc EnqueueAction, IUIDelegate& uiDelegate) {
    co_await EnqueueAIMove_Internal(playerIdx, gameState, std::move(EnqueueAction), uiDelegate,
                                    nullptr);
}

Routine AI::EnqueueAIMove_Internal(int32_t playerIdx, GameState& gameState,
                                   EnqueueFunc EnqueueAction, IUIDelegate& /*uiDelegate*/,
                                   LookaheadContext* context) {
    Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    // Evaluated once for the affordable Advancements and the random player's list.
    const Currency available = player.AvailableResources(gameState);
    // The player's list is refilled by every evaluation: keep a copy.
    std::vector<AdvancementRef> affordableAdvs =
        player.EvaluatePurchasableAdvancements(gameState, available);
    if (gameState.Turn.Phase == Turn::ePhase::Discard) co_return;

    const AIDifficulty difficulty = player.Config->Difficulty;
    if (PlansAhead(difficulty)) {
        // A harness that calls the planner without a controller gets a context from the game's
        // seed alone.
        std::unique_ptr<LookaheadContext> own;
        if (!context) {
            own = std::make_unique<LookaheadContext>(
                static_cast<uint32_t>(gameState.Config->Seed) ^
                    static_cast<uint32_t>(gameState.Turn.Num * 7919 + playerIdx),
                SearchSettings{});
            context = own.get();
        }
        co_await Lookahead::DetermineAndEnqueueAIBestTurn(*context, playerIdx, player,
                                                          std::move(affordableAdvs), gameState,
                                                          std::move(EnqueueAction));
    } else if (difficulty == AIDifficulty::Easy) {
        EnqueueRandomAction(playerIdx, player, affordableAdvs, gameState, EnqueueAction,
                            available);
    } else {
        throw NotImplementedError(DifficultyError(difficulty));
    }
    co_await NextFrame{};
}

}  // namespace kt
