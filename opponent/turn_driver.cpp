// The computer opponent's entry for moves: by the seat's difficulty, one random move (Easy) or
// the look-ahead planner, queued through the controller.

#include <string>

#include "controller/action_kinds.h"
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

// Whether the move repeats an invocation the seat played earlier in this phase that changed
// nothing: its answer declined it, or the state hash after it (and its answer) is the one
// before it. A declined answer of a human's seat gives the use back, so a computer standing in
// for that seat (`auto`) would draw the same move again without end.
bool RepeatsAMoveThatChangedNothing(const IGameAction& move, int32_t seat,
                                    const GameController& controller) {
    // Every invocation record (of a Tarn card, an Advancement, a vertical or temporary ability,
    // an amulet) is an InvokeAction: one cast asks what five did of every move.
    if (!dynamic_cast<const InvokeAction*>(&move)) return false;
    const std::string text = move.ToString();
    const auto& entries = controller.ActionLog().Entries();
    const auto action = [&](std::size_t i) {
        return i < entries.size() && entries[i] ? entries[i]->Action.get() : nullptr;
    };
    const auto hash = [&](std::size_t i) {
        return i < entries.size() && entries[i] ? entries[i]->ResultingHash : 0u;
    };
    for (std::size_t k = entries.size(); k-- > 1;) {
        const IGameAction* a = action(k);
        if (!a || a->PlayerIdx != seat || IsPassAction(a)) return false;
        if (a->ToString() != text) continue;
        const IGameAction* answer = action(k + 1);
        const bool answered = dynamic_cast<const DecisionResultAction*>(answer) != nullptr &&
                              answer->PlayerIdx == seat;
        const ActionKind* kind = answered ? controller.Kinds().Of(*answer) : nullptr;
        if (kind && kind->Declined && kind->Declined(*answer)) return true;
        const uint32_t before = hash(k - 1), after = hash(answered ? k + 1 : k);
        if (before != 0 && before == after) return true;
    }
    return false;
}

ActionPtr PhasePass(int32_t seat, const GameState& gameState) {
    if (gameState.Turn.Phase == Turn::ePhase::Planting)
        return std::make_shared<PlantingPassAction>(seat);
    return std::make_shared<HarvestPassAction>(seat);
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
        [&](ActionPtr action) {
            // A move that would change nothing ends the phase instead; so does one the
            // controller refuses as not playable now, or the seat would be asked again in the
            // same state, choose the same move and never get on.
            if (RepeatsAMoveThatChangedNothing(*action, playerIdx, gameController) ||
                (!gameController.EnqueueAction(action) &&
                 !IsLegalAction(gameState, *action, &gameController.Kinds())))
                gameController.EnqueueAction(PhasePass(playerIdx, gameState));
        },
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
