// kt-fixture-games: plays the seeded games the board's tests stand on and writes them, as saved
// games, into a folder (the checkout's setup/testing/games/). The tests replay those files, so a
// change of how the computer plays leaves the states they show alone; run this only when a
// fixture is meant to change, and check the tests that stand on it.
#include <fstream>
#include <iostream>

#include "engine/log.h"
#include "setup/testing/mid_game.h"
#include "setup/testing/seeded_board_game.h"

namespace {

void Write(const std::filesystem::path& path, const kt::PersistentGameState& state) {
    std::ofstream out(path, std::ios::binary);
    out << state.ToJsonText() << "\n";
    if (!out) throw std::runtime_error("cannot write " + path.string());
    std::cout << path.string() << ": " << state.ActionLog->Size() << " entries\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: kt-fixture-games FOLDER   writes the board tests' stored games into FOLDER\n";
        return argc == 2 ? 0 : 2;
    }
    try {
        kt::Log::SetConsoleLevel(kt::LogLevel::Error);
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const std::filesystem::path bundles = kt::board_test::Bundles();
        const kt::CardCatalogues catalogues(bundles);

        Write(folder / kt::board_test::kMidGameFile, *kt::board_test::PlayMidGameState(catalogues));

        // The HUD's game: seed 1234 to round 8, seat 0 to plant. The stored log must replay to
        // the very state the played game was held in.
        const char* hudFile = kt::kHUDMidGameFile;
        kt::SeededBoardGame played(bundles, 1234, 8);
        const auto& log = *played.runner->PersistentState();
        Write(folder / hudFile,
              *kt::GameControllerRunner::KeptPart(log, log.ActionLog->Size()));
        if (folder == kt::test::PinnedGamesDir(bundles)) {
            const kt::SeededBoardGame stored(bundles, hudFile);
            if (stored.State().GetHash() != played.State().GetHash())
                throw std::runtime_error(std::string(hudFile) + " does not replay to the played state");
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kt-fixture-games: " << e.what() << "\n";
        return 1;
    }
}
