#pragma once
// Shared fixtures of the controller tests: the base catalogue, configurations of computer seats,
// and headless games played by the random stand-in opponent.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "controller/testing/random_move_opponent.h"
#include "engine/routine.h"
#include "foundation/testing/source_dir.h"
#include "rules/card_loader.h"
#include "rules/game_state.h"
#include "rules/game_state_factory.h"
#include "rules/contracts/null_ui_delegate.h"

namespace kt::test {

inline std::shared_ptr<const ComponentRepository> BaseRepo() {
    static const std::shared_ptr<const ComponentRepository> repo =
        CardBundle::Load(SourceDir() / "assets/bundles/cards").Repository("ComponentRepository");
    return repo;
}

// Computer seats only, base set, a fixed seed and game id; logging off (a soak game that is not
// real-time) unless asked.
inline std::shared_ptr<GameConfig> AIConfig(int seats, int32_t seed, bool logging = false,
                                            std::vector<ePlayerType> types = {}) {
    PlayerConfigs players;
    for (int i = 0; i < seats; ++i) {
        const ePlayerType t = i < static_cast<int>(types.size()) ? types[i] : ePlayerType::AI;
        players.push_back(std::make_shared<GamePlayerConfig>(
            i, t, "Seat" + std::to_string(i), AIDifficulty::Easy, std::optional<std::string>(),
            false));
    }
    auto soak = logging ? nullptr : std::make_shared<SoakConfig>(false, false, false);
    auto config = std::make_shared<GameConfig>(players, eGameType::Local, seed,
                                               eVPScalar::Standard, 1, Expansions::None,
                                               Expansions::None, Expansions::None, soak);
    config->GameID = "test-game";
    return config;
}

// One game: its persistent state, start state and controller.
struct Game {
    std::shared_ptr<PersistentGameState> Persistent;
    std::shared_ptr<GameState> State;
    std::unique_ptr<GameController> Controller;
};

// A game of the catalogue (the base set's when null).
inline Game NewGameOf(std::shared_ptr<const ComponentRepository> repo,
                      std::shared_ptr<PersistentGameState> persistent, IComputerOpponent* ai,
                      SaveGameUtils* saves = nullptr, KTTetherNetService* online = nullptr) {
    Game g;
    g.Persistent = std::move(persistent);
    GameStateFactory factory(repo ? std::move(repo) : BaseRepo());
    g.State = factory.CreateGameState(g.Persistent->Config, g.Persistent->SaveVersion);
    g.Controller = std::make_unique<GameController>(g.State, g.Persistent, saves, online, nullptr);
    g.Controller->SetComputerOpponent(ai);
    return g;
}

inline Game NewGame(std::shared_ptr<PersistentGameState> persistent, IComputerOpponent* ai,
                    SaveGameUtils* saves = nullptr, KTTetherNetService* online = nullptr) {
    return NewGameOf(nullptr, std::move(persistent), ai, saves, online);
}

inline Game NewGame(std::shared_ptr<GameConfig> config, IComputerOpponent* ai,
                    SaveGameUtils* saves = nullptr, KTTetherNetService* online = nullptr) {
    return NewGame(std::make_shared<PersistentGameState>(std::move(config),
                                                         std::make_shared<GameActionLog>()),
                   ai, saves, online);
}

// The stored hash of every log entry, in log order.
inline std::vector<uint32_t> Hashes(const GameActionLog& log) {
    std::vector<uint32_t> out;
    for (const auto& e : log.Entries()) out.push_back(e->ResultingHash);
    return out;
}

// Replays the log headless (checking hashes), as the runner does.
inline void Preload(GameController& c) {
    c.State().Preloading = true;
    RunRoutineImmediate(c.PreloadGame(NullUIDelegate::staticInstance(), HashLoadMode::check));
    c.State().Preloading = false;
}

// A whole game of computer seats, headless: deal, then RunGame to its end.
inline Game PlayWholeGame(int seats, int32_t seed, RandomMoveStandIn& ai,
                          SaveGameUtils* saves = nullptr) {
    Game g = NewGame(AIConfig(seats, seed), &ai, saves);
    Preload(*g.Controller);
    RunRoutineImmediate(g.Controller->RunGame());
    return g;
}

}  // namespace kt::test
