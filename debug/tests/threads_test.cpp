// Games on several threads at once: each game owns everything it changes, so eight games played
// at the same time end exactly as each does alone.

#include <thread>
#include <tuple>

#include "debug/golden.h"
#include "debug/versus.h"
#include "debug/tests/debug_test_support.h"

namespace kt::test {
namespace {

TEST(Threads, EightGamesAtOnceEachPlayAsAlone) {
    QuietConsole quiet;
    const CardCatalogues catalogues(Bundles());
    std::vector<GoldenGame> games;
    for (int32_t i = 0; i < 8; ++i) games.push_back({.Seats = 2 + i % 3, .Seed = 9001 + 37 * i});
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

// A strength match counts the same outcomes whether its games run one after another or on
// several threads, and every game lands in exactly one column.
TEST(Threads, AVersusMatchCountsTheSameOnOneThreadAndOnSeveral) {
    QuietConsole quiet;
    const CardCatalogues catalogues(Bundles());
    VersusOptions options;
    options.A = AIDifficulty::Novice;
    options.B = AIDifficulty::Easy;
    options.Games = 7;
    options.Seed = 31;
    const VersusResult one = PlayVersus(options, catalogues.Base());
    options.Jobs = 3;
    const VersusResult three = PlayVersus(options, catalogues.Base());
    EXPECT_EQ(one.Games, 7);
    EXPECT_EQ(one.WinsA + one.WinsB + one.Draws, one.Games);
    EXPECT_EQ(std::tie(one.WinsA, one.WinsB, one.Draws, one.Capped, one.Rounds),
              std::tie(three.WinsA, three.WinsB, three.Draws, three.Capped, three.Rounds));
}

}  // namespace
}  // namespace kt::test
