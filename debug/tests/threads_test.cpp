// Games on several threads at once: each game owns everything it changes, so eight games played
// at the same time end exactly as each does alone.

#include <thread>

#include "debug/golden.h"
#include "debug/tests/debug_test_support.h"

namespace kt::test {
namespace {

TEST(Threads, EightGamesAtOnceEachPlayAsAlone) {
    QuietConsole quiet;
    const CardCatalogues catalogues(Bundles());
    std::vector<GoldenGame> games;
    for (int32_t i = 0; i < 8; ++i) games.push_back({2 + i % 3, 9001 + 37 * i});
    std::vector<std::string> alone;
    for (const GoldenGame& g : games) alone.push_back(PlayGolden(catalogues, g));

    std::vector<std::string> together(games.size());
    std::vector<std::string> errors(games.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < games.size(); ++i)
            threads.emplace_back([&, i] {
                try {
                    together[i] = PlayGolden(catalogues, games[i]);
                } catch (const std::exception& e) {
                    errors[i] = e.what();
                }
            });
    }
    for (std::size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(i));
        EXPECT_EQ(errors[i], "");
        EXPECT_TRUE(together[i] == alone[i]) << "the game played differently beside the others";
    }
}

}  // namespace
}  // namespace kt::test
