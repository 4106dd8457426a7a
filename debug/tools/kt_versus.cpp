// kt-versus: strength matches between computer levels (two seats, base set, seats swapped every
// other game). "--versus A,B" plays one match; "--table" plays every pair of Easy and the offered
// levels Novice to Master.
#include <iostream>
#include <string>
#include <vector>

#include "setup/game_setup.h"
#include "debug/versus.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    try {
        const kt::VersusArgs args = kt::ParseVersusArgs({argv + 1, argv + argc});
        if (args.Help) {
            std::cout << kt::VersusUsage();
            return 0;
        }
        kt::VersusOptions options = args.Options;
        kt::Log::SetConsoleLevel(kt::LogLevel::Error);
        const kt::CardCatalogues catalogues(
            kt::CardCatalogues::FindBundles(args.Bundles, KT_DEFAULT_BUNDLES));
        if (!args.Table) {
            std::cout << kt::ToString(kt::PlayVersus(options, catalogues.Base())) << std::endl;
        } else {
            using L = kt::AIDifficulty;
            const std::vector<L> levels{L::Easy,  L::Novice, L::Apprentice,
                                        L::Adept, L::Expert, L::Master};
            for (std::size_t b = 0; b < levels.size(); ++b) {
                for (std::size_t a = b + 1; a < levels.size(); ++a) {
                    options.A = levels[a];
                    options.B = levels[b];
                    std::cout << kt::ToString(kt::PlayVersus(options, catalogues.Base()))
                              << std::endl;
                }
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kt-versus: " << e.what() << "\n";
        return 2;
    }
}
