// The scores kept on this machine: their order, the cap, what survives a new reading of the
// preferences, and stored texts that cannot be read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/local_scores.h"
#include "foundation/player_prefs.h"

namespace kt::test {
namespace {

std::vector<int32_t> PointsOf(const LocalScores& scores) {
    std::vector<int32_t> out;
    for (const LocalScore& s : scores.Best()) out.push_back(s.score);
    return out;
}

TEST(LocalScores, BestFirstEqualPointsByPlaceThenTheOlderAndOnlyTheTenBestKept) {
    LocalStoragePlayerPrefs prefs(nullptr);
    LocalScores scores(prefs);
    EXPECT_TRUE(scores.Best().empty());
    struct Case {
        LocalScore score;
        std::optional<std::size_t> rank;
    };
    const Case cases[] = {
        {{"Ann", 20, 2, 3, 9}, 1},
        {{"Bo", 30, 1, 3, 9}, 1},
        {{"Cy", 20, 1, 2, 7}, 2},   // equal points, a better place: ahead of Ann
        {{"Di", 20, 2, 4, 8}, 4},   // equal in both: after Ann, who set it first
        {{"Ed", 5, 4, 4, 12}, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(scores.Record(c.score), c.rank) << c.score.name;
    std::vector<std::string> names;
    for (const LocalScore& s : scores.Best()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bo", "Cy", "Ann", "Di", "Ed"}));

    for (int32_t i = 0; i < 6; ++i) EXPECT_TRUE(scores.Record({"Fay", 10 + i, 1, 2, 5}));
    ASSERT_EQ(scores.Best().size(), LocalScores::kKept);
    EXPECT_EQ(scores.Best().back().name, "Fay");  // Ed's 5 fell off the end
    EXPECT_EQ(scores.Record({"Gil", 9, 1, 2, 5}), std::nullopt);  // below the tenth
    EXPECT_EQ(scores.Best().size(), LocalScores::kKept);

    // Read again from the same preferences: the same list, row for row.
    LocalScores again(prefs);
    EXPECT_EQ(again.Best(), scores.Best());
}

TEST(LocalScores, AStoredTextThatCannotBeReadStartsEmptyAndIsKeptUntilANewScore) {
    const struct {
        const char* name;
        const char* stored;
        std::vector<int32_t> read;
    } cases[] = {
        {"not json", "{[oops", {}},
        {"not a list", R"({"name":"Ann","score":3})", {}},
        {"rows without points or a name left out", R"([{"name":"Ann"},{"score":4},{"name":"Bo","score":7},3])", {7}},
        {"out of order, missing counts", R"([{"name":"Ann","score":2},{"name":"Bo","score":9,"place":"x"}])", {9, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStoragePlayerPrefs prefs(nullptr);
        prefs.SetString(LocalScores::kPrefsKey, c.stored);
        LocalScores scores(prefs);
        EXPECT_EQ(PointsOf(scores), c.read);
        for (const LocalScore& s : scores.Best()) {
            EXPECT_EQ(s.place, 1);
            EXPECT_EQ(s.rounds, 0);
        }
        EXPECT_EQ(prefs.GetString(LocalScores::kPrefsKey), std::optional<std::string>(c.stored));
        scores.Record({"Cy", 5, 1, 2, 6});
        EXPECT_EQ(LocalScores(prefs).Best().size(), c.read.size() + 1);
    }
}

}  // namespace
}  // namespace kt::test
