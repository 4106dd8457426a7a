// The golden playthroughs: each committed game plays again to the very same document, and each
// stored log replays to its stored hashes.

#include <fstream>
#include <sstream>

#include "debug/golden.h"
#include "debug/tests/debug_test_support.h"

namespace kt::test {
namespace {

std::string ReadGolden(const GoldenGame& g) {
    const auto path = SourceDir() / "debug/tests/golden" / g.FileName();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenTest : public ::testing::TestWithParam<GoldenGame> {};

TEST_P(GoldenTest, PlaysAgainByteForByteAndReplays) {
    QuietConsole quiet;
    const GoldenGame& g = GetParam();
    const std::string stored = ReadGolden(g);
    ASSERT_FALSE(stored.empty()) << g.FileName() << " is missing (scripts/golden.sh writes it)";
    const CardCatalogues catalogues(Bundles());
    EXPECT_EQ(ReplayGolden(catalogues, stored), 0);
    const std::string played = PlayGolden(catalogues, g);
    // A difference is a change of behaviour: find it with scripts/golden.sh and git diff.
    EXPECT_TRUE(played == stored) << g.FileName() << " no longer plays the same";
}

INSTANTIATE_TEST_SUITE_P(Tables, GoldenTest, ::testing::ValuesIn(GoldenGames()),
                         [](const auto& info) {
                             std::string name = info.param.Name.empty()
                                                    ? std::to_string(info.param.Seats) + "Seats"
                                                    : info.param.Name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace kt::test
