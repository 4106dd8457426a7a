// The computer's opening choices: one amulet and then one leader, each drawn uniformly with the
// seat's own generator. Only the peer that answers for the seat draws; every other peer and
// every replay reads the answer from the log.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "controller/game_controller.h"
#include "opponent/ai.h"
#include "opponent/decision_helpers.h"
#include "rules/game_state.h"
#include "rules/player.h"
#include "rules/tarn_card.h"

namespace kt {

using opponent_detail::Queue;
using opponent_detail::SeatRandom;

namespace {

// An offered card drawn uniformly; the null card's id (the declined form) for an empty offer,
// without drawing.
template <class Ref>
int32_t Draw(const std::vector<Ref>& offered, Player& player) {
    if (offered.empty()) return kNullCardId;
    const int32_t i = SeatRandom(player).Range(0, static_cast<int32_t>(offered.size()));
    return offered[static_cast<std::size_t>(i)].ID;
}

Player& SeatPlayer(GameState& gameState, int32_t playerIdx) {
    return gameState.Players.at(static_cast<std::size_t>(playerIdx));
}

}  // namespace

Routine AI::ChooseAmulet(std::vector<AmuletRef> amulets, int32_t playerIdx, GameState& gameState,
                         GameController& gameController) {
    Player& player = SeatPlayer(gameState, playerIdx);
    Queue<AmuletSelectionAction>(gameController, playerIdx, Draw(amulets, player));
    co_return;
}

Routine AI::ChooseLeader(std::vector<LeaderRef> leaders, int32_t playerIdx, GameState& gameState,
                         GameController& gameController) {
    Player& player = SeatPlayer(gameState, playerIdx);
    const GameConfig& config = *gameState.Config;
    const kt::Amulet* amulet = player.Amulet();
    // The Darksoul Ember and Hempero do not go together.
    if (HasFlag(config.EnableAmuletsPerExpansion, Expansions::Skyloom) &&
        HasFlag(config.EnableLeadersPerExpansion, Expansions::Briarmoor) && amulet != nullptr &&
        amulet->Data().Name == "Darksoul Ember") {
        std::erase_if(leaders, [&](LeaderRef leader) {
            return leader.GetAdvancement(gameState.GetAdvancementIndex()).Data().Name == "Hempero";
        });
    }
    Queue<LeaderSelectionAction>(gameController, playerIdx, Draw(leaders, player));
    co_return;
}

}  // namespace kt
