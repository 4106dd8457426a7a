// kt-versus: strength matches between computer levels (two seats, base set, seats swapped every
// other game). "--versus A,B" plays one match; "--table" plays every pair of Easy and the offered
// levels Novice to Master.
#include <iostream>
#include <string>
#include <vector>

#include "setup/game_setup.h"
#include "debug/versus.h"
#include "engine/log.h"

namespace {

const char* kUsage =
    "kt-versus [options]\n"
    "  --versus A,B       the two levels (AIDifficulty names), e.g. Master,Novice\n"
    "  --table            every pair of Easy, Novice, Apprentice, Adept, Expert and Master\n"
    "  --games N          games per match (default 200)\n"
    "  --seed S           the first seed (default 1); game i plays seed S + i/2\n"
    "  --max-rounds R     a game past R rounds stops and counts as a draw (default 150)\n"
    "  --jobs J           games played at once on J threads (default 1)\n"
    "  --bundles DIR      the card bundles\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args = kt::SplitOptionValues({argv + 1, argv + argc});
    try {
        kt::VersusOptions options;
        bool table = false;
        bool versus = false;
        std::optional<std::filesystem::path> bundles;
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= args.size()) throw kt::SetupError(a + ": a value is needed");
                return args[++i];
            };
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--versus") {
                std::tie(options.A, options.B) = kt::ParseVersus(value());
                versus = true;
            } else if (a == "--table") {
                table = true;
            } else if (a == "--games") {
                options.Games = std::stoi(value());
            } else if (a == "--seed") {
                options.Seed = std::stoi(value());
            } else if (a == "--max-rounds") {
                options.MaxRounds = std::stoi(value());
            } else if (a == "--jobs") {
                options.Jobs = std::stoi(value());
            } else if (a == "--bundles") {
                bundles = value();
            } else {
                throw kt::SetupError("unknown option " + a);
            }
        }
        if (!table && !versus) throw kt::SetupError("--versus A,B or --table is needed");
        kt::Log::SetConsoleLevel(kt::LogLevel::Error);
        const kt::CardCatalogues catalogues(
            kt::CardCatalogues::FindBundles(bundles, KT_DEFAULT_BUNDLES));
        if (versus) {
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
