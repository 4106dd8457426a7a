#pragma once
// A four-seat computer game of every set with leaders and amulets, played by the computer from
// its seed to a round and a seat's planting phase, then held still: the state the HUD's pictures
// show. The HUD's tests take the same kind of game as it is stored (pinned_game.h), its log
// replayed, so that they do not follow a change of how the computer plays. The controller is
// kept, so the state stays valid for as long as this lives.

#include <filesystem>
#include <memory>
#include <string>

#include "controller/game_controller.h"
#include "controller/game_runner.h"
#include "setup/game_setup.h"
#include "engine/scheduler.h"
#include "opponent/computer_opponent.h"
#include "rules/contracts/null_ui_delegate.h"
#include "setup/testing/pinned_game.h"

namespace kt {

// The HUD tests' game: seed 1234 played to round 8, seat 0 to plant.
inline constexpr const char* kHUDMidGameFile = "hud-mid-game.json";

class SeededBoardGame {
public:
    // Plays until, from round `round` on, `seat` is planting with at least `fieldCards` cards in
    // its field, or has reached its harvest (or the game ends).
    SeededBoardGame(const std::filesystem::path& bundles, int32_t seed, int round, int seat = 0, std::size_t fieldCards = 0) {
        catalogues = std::make_unique<CardCatalogues>(bundles);
        runner = std::make_unique<GameControllerRunner>(
            catalogues->Base(), GameControllerRunner::Services{nullptr, nullptr, &ComputerOpponent::Instance(),
                                                               &NullUIDelegate::staticInstance(), &scheduler,
                                                               catalogues->Loader(), {}, catalogues->Modules(), {}});
        DrawnGame game;
        game.Seats = 4;
        game.Seed = seed;
        game.Sets = static_cast<Expansions>(static_cast<int32_t>(Expansions::Starwick) |
                                            static_cast<int32_t>(Expansions::Briarmoor) |
                                            static_cast<int32_t>(Expansions::Skyloom));
        game.Leaders = true;
        game.Amulets = true;
        scheduler.Start(runner->RunController(MakeGameConfig(game, 0, nullptr), TutorialType::NONE, std::string(), nullptr));
        for (int i = 0; i < 200000 && runner->Controller() == nullptr; ++i) scheduler.Tick();
        auto there = [&] {
            const Turn& t = State().Turn;
            if (t.RoundNum < round || t.PlayerIdx != seat) return false;
            return t.Phase == Turn::ePhase::Harvest ||
                   (t.Phase == Turn::ePhase::Planting &&
                    State().Players[static_cast<std::size_t>(seat)].Field.size() >= fieldCards);
        };
        for (int i = 0; i < 400000 && runner->Controller() && !there(); ++i) scheduler.Tick();
        // Held between actions: nothing runs while the board reads the state.
        scheduler.StopAll();
    }
    // The stored game of `file` (in setup/testing/games/), its log replayed to its end; no seat
    // moves after it.
    SeededBoardGame(const std::filesystem::path& bundles, const std::string& file) {
        catalogues = std::make_unique<CardCatalogues>(bundles);
        runner = std::make_unique<GameControllerRunner>(
            catalogues->Base(), GameControllerRunner::Services{nullptr, nullptr, &ComputerOpponent::Instance(),
                                                               &NullUIDelegate::staticInstance(), nullptr,
                                                               catalogues->Loader(), {}, catalogues->Modules(), {}});
        auto stored = test::ReadPinnedGame(*catalogues, test::PinnedGamesDir(bundles) / file);
        // Without a scheduler the runner replays the log and starts no game loop.
        GameControllerRunner::UnrollIterator(runner->Run(stored, TutorialType::NONE, std::string(), nullptr));
        if (!runner->Controller() || runner->DesyncCount() != 0)
            throw std::runtime_error("the stored game " + file + " does not replay");
    }
    ~SeededBoardGame() {
        scheduler.StopAll();
        runner.reset();
    }
    SeededBoardGame(const SeededBoardGame&) = delete;
    SeededBoardGame& operator=(const SeededBoardGame&) = delete;

    GameState& State() const { return runner->Controller()->State(); }
    GameController& Controller() const { return *runner->Controller(); }

    RoutineScheduler scheduler;
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<GameControllerRunner> runner;
};

}  // namespace kt
