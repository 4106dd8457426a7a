/*
 * NewSeededMarketGame takes the config from AllSetsConfig, merges the card sets into one
 * catalogue, deals a state from it and puts a controller over that state. The results travel
 * together in one struct, so a caller can read the state directly or act through the controller.
 */
#pragma once
// A dealt game of every card set with leaders and amulets, for the market views' tests and
// pictures: four human seats (so any seat may be the viewed or the acting one), a fixed seed.

#include <filesystem>
#include <memory>

#include "controller/game_controller.h"
#include "controller/persistent_game_state.h"
#include "controller/set_module.h"
#include "setup/game_setup.h"
#include "rules/card_set.h"
#include "rules/game_state_factory.h"

namespace kt::test {

// Members are destroyed in reverse order, so the controller goes before the state and the state
// before the catalogue.
struct SeededMarketGame {
    std::shared_ptr<const ComponentRepository> catalogue;
    std::shared_ptr<GameState> state;
    std::unique_ptr<GameController> controller;
};

inline std::shared_ptr<GameConfig> AllSetsConfig(int seats, int32_t seed) {
    PlayerConfigs players;
    // Seat indices start at 0 and the shown names at 1: seat 0 is "Seat 1".
    for (int i = 0; i < seats; ++i)
        players.push_back(std::make_shared<GamePlayerConfig>(i, ePlayerType::Human, "Seat " + std::to_string(i + 1),
                                                             AIDifficulty::Easy, false));
    const Expansions all = Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom;
    auto config = std::make_shared<GameConfig>(players, eGameType::Local, seed, eVPScalar::Standard, 1, all, all,
                                               all, nullptr);
    config->GameID = "markets";
    return config;
}

inline SeededMarketGame NewSeededMarketGame(const std::filesystem::path& sourceDir, int seats = 4,
                                            int32_t seed = 4242) {
    // Read once, on the first call. Later calls reuse these catalogues, whatever sourceDir they
    // pass.
    static const CardCatalogues catalogues(sourceDir / "assets/bundles");
    SeededMarketGame g;
    auto config = AllSetsConfig(seats, seed);
    const auto sets = CardSetsOf(catalogues.Modules());
    g.catalogue = MergeCardSets(catalogues.Base(), *config, sets, catalogues.Loader());
    GameStateFactory factory(g.catalogue);
    g.state = factory.CreateGameState(config, save_versions::kCurrent);
    // The log starts empty, and the persistent game shares its config object with the dealt state.
    auto persistent = std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>());
    g.controller = std::make_unique<GameController>(g.state, persistent, nullptr, nullptr, nullptr);
    return g;
}

}  // namespace kt::test
