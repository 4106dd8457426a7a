// kt-golden: writes the golden playthroughs (see debug/golden.h) into a folder.
#include <fstream>
#include <iostream>

#include "debug/golden.h"
#include "engine/log.h"

// Plays and writes one golden game at a time, so an exception part way leaves the files already
// written in the folder. Exit status is 0 on success or for --help, 1 when a run fails and 2 for a
// wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: kt-golden FOLDER   writes the golden playthroughs into FOLDER\n";
        // A count of 2 here means the one argument was --help.
        return argc == 2 ? 0 : 2;
    }
    try {
        kt::Log::SetConsoleLevel(kt::LogLevel::Error);
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        kt::CardCatalogues catalogues(kt::CardCatalogues::FindBundles(std::nullopt, KT_DEFAULT_BUNDLES));
        for (const kt::GoldenGame& g : kt::GoldenGames()) {
            std::ofstream out(folder / g.FileName(), std::ios::binary);
            out << kt::PlayGolden(catalogues, g);
            // A file that could not be opened also ends here, since the stream records the failure
            // instead of throwing.
            if (!out) throw std::runtime_error("cannot write " + (folder / g.FileName()).string());
            std::cout << (folder / g.FileName()).string() << "\n";
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kt-golden: " << e.what() << "\n";
        return 1;
    }
}
