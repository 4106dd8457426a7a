// The computer opponent's entry for moves: by the seat's difficulty, one random move (Easy) or
// the look-ahead planner, queued through the controller.

#include <string>

#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/ai_errors.h"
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

}  // namespace

Routine AI::EnqueueAIMove(int32_t playerIdx, GameState& gameState, GameController& gameController,
                          IUIDelegate& uiDelegate) {
    co_await EnqueueAIMove_Internal(
        playerIdx, gameState,
        [&gameController](ActionPtr action) { gameController.EnqueueAction(std::move(action)); },
        uiDelegate);
}

Routine AI::EnqueueAIMove_Internal(int32_t playerIdx, GameState& gameState,
                                   EnqueueFunc EnqueueAction, IUIDelegate& /*uiDelegate*/) {
    Player& player = gameState.Players.at(static_cast<std::size_t>(playerIdx));
    // The player's list is refilled by every evaluation: keep a copy.
    const std::vector<AdvancementRef> affordableAdvs =
        player.EvaluatePurchasableAdvancements(gameState);
    if (gameState.Turn.Phase == Turn::ePhase::Discard) co_return;

    const AIDifficulty difficulty = player.Config->Difficulty;
    // Levels 21 to 32 belong to the look-ahead planner; until it plays them they are refused
    // like every level that has no player.
    if (difficulty != AIDifficulty::Easy) throw NotImplementedError(DifficultyError(difficulty));
    EnqueueRandomAction(playerIdx, player, affordableAdvs, gameState, EnqueueAction);
    co_await NextFrame{};
}

}  // namespace kt
