#pragma once
// The seeded games the board's tests, galleries and benchmarks stand on, kept as saved games in
// setup/testing/games/: a test replays the stored log instead of having the computer play the
// game again, so a change of how the computer plays leaves the states they show as they were.
// kt-fixture-games plays them and writes those files (only when a fixture is meant to change).

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "controller/persistent_game_state.h"
#include "setup/game_setup.h"

namespace kt::test {

// The folder of the stored games, beside the bundles folder's checkout.
inline std::filesystem::path PinnedGamesDir(const std::filesystem::path& bundles) {
    return bundles.parent_path().parent_path() / "setup/testing/games";
}

// Reads a stored game; a missing or damaged file is an error that names it.
inline std::shared_ptr<PersistentGameState> ReadPinnedGame(const CardCatalogues& catalogues,
                                                           const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("the stored game " + path.string() + " is missing");
    std::ostringstream text;
    text << in.rdbuf();
    return PersistentGameState::FromJsonText(text.str(), path.string(), &catalogues.Kinds());
}

}  // namespace kt::test
