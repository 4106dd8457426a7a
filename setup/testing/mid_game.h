#pragma once
// A seeded four-seat game of every set, with leaders and amulets, stopped in the middle: a whole
// game of computer seats is played headless, its log is cut just before seat 0 ends a harvest
// phase past the middle of the game, and seat 0 becomes the one human. Run on a board, the game
// replays to that point and waits for seat 0, so the board shows a full mid-game state.
// Shared by the board's tests, its demo program and its benchmark, which read the cut game as it
// is stored ("board-mid-game.json", see pinned_game.h), not as the computer plays it today.

// The rules headers first: they name members "slots", which Qt's keywords would take.
#include "controller/game_runner.h"
#include "setup/game_setup.h"
#include "opponent/computer_opponent.h"
#include "setup/testing/pinned_game.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace kt::board_test {

inline std::filesystem::path Bundles() {
    const char* env = std::getenv("KT_SOURCE_DIR");
    return std::filesystem::path(env && *env ? env : KT_SOURCE_DIR) / "assets/bundles";
}

inline GameControllerRunner::Services RunnerServices(const CardCatalogues& catalogues) {
    GameControllerRunner::Services s;
    s.ComputerOpponent = &ComputerOpponent::Instance();
    s.LoadCatalogue = catalogues.Loader();
    s.Sets = catalogues.Modules();
    return s;
}

// The cut game as the computer plays it now: its configuration (seat 0 human, "You") and the log
// up to the stop.
inline std::shared_ptr<PersistentGameState> PlayMidGameState(const CardCatalogues& catalogues, int32_t seed = 11) {
    DrawnGame drawn;
    drawn.Seats = 4;
    drawn.Seed = seed;
    drawn.Level = AIDifficulty::Easy;
    drawn.Sets = Expansions::Starwick | Expansions::Briarmoor | Expansions::Skyloom;
    drawn.Leaders = true;
    drawn.Amulets = true;
    catalogues.RequireBuilt(drawn.Sets);
    auto config = MakeGameConfig(drawn, 0, nullptr);
    config->GameID = "board-mid-game";
    GameControllerRunner played(catalogues.Base(), RunnerServices(catalogues));
    GameControllerRunner::UnrollIterator(played.RunController(config, TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(played.GameRoutine());
    const auto& entries = played.PersistentState()->ActionLog->Entries();
    int32_t cut = -1;
    for (std::size_t i = entries.size() / 2; i < entries.size() && cut < 0; ++i) {
        const IGameAction* a = entries[i]->Action.get();
        if (a->PlayerIdx == 0 && dynamic_cast<const HarvestPassAction*>(a)) cut = static_cast<int32_t>(i);
    }
    if (cut < 0) throw std::runtime_error("the mid-game stop was not found in the played game");
    auto state = GameControllerRunner::KeptPart(*played.PersistentState(), cut);
    auto cutConfig = std::make_shared<GameConfig>(*state->Config);
    PlayerConfigs seats;
    for (const auto& p : cutConfig->Players) seats.push_back(std::make_shared<GamePlayerConfig>(*p));
    seats[0]->Type = ePlayerType::Human;
    seats[0]->PlayerName = "You";
    cutConfig->Players = seats;
    state->Config = cutConfig;
    if (played.Controller()) played.Controller()->Free();
    return state;
}

inline constexpr const char* kMidGameFile = "board-mid-game.json";

// The cut game as it is stored.
inline std::shared_ptr<PersistentGameState> MidGameState(const CardCatalogues& catalogues) {
    return test::ReadPinnedGame(catalogues, test::PinnedGamesDir(Bundles()) / kMidGameFile);
}

}  // namespace kt::board_test
