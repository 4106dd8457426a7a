// Whole games with look-ahead seats: every level plays to the end at every table size, repeats
// exactly from its seed whatever the time slice, and a replay of the stored log reproduces every
// stored hash.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/player.h"

namespace kt::test {
namespace {

AIDifficulty L(int32_t level) { return static_cast<AIDifficulty>(level); }

// The sanitizer build runs many times slower: it plays one level's tables once.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Every look-ahead level sits in a game of each size, beside other levels and an Easy seat.
TEST(LookaheadGame, EveryLevelEndsAtEveryTableSizeAndReplays) {
    ScopedLogCapture quiet;
    ComputerOpponent ai;
    const int32_t first = kSanitized ? 24 : 21;
    const int32_t last = kSanitized ? 24 : 32;
    for (int32_t level = first; level <= last; level += 3) {
        const std::vector<std::vector<AIDifficulty>> tables = {
            {L(level), L(level + 1)},
            {L(level + 2), AIDifficulty::Easy, L(level)},
            {L(level + 1), L(level + 2), AIDifficulty::Easy, L(level)},
        };
        for (const auto& levels : tables) {
            const int32_t seed = level * 31 + static_cast<int32_t>(levels.size());
            SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(levels.size()) +
                         " seats");
            const Game g = PlayLevels(levels, seed, ai);
            ASSERT_TRUE(g.Controller->GameOver);
            ExpectReplayMatches(g);
            if (kSanitized) continue;
            const Game again = PlayLevels(levels, seed, ai);
            EXPECT_EQ(LogText(*again.Controller), LogText(*g.Controller));
        }
    }
}

// Played stepped, as the real game is: a short time slice makes planning give frames back, a
// long one does not, and neither changes a single move.
TEST(LookaheadGame, TheTimeSliceChangesFramesNeverMoves) {
    ScopedLogCapture quiet;
    const auto play = [](int32_t sliceMs, int64_t& frames) {
        FakeSearchClock clock(1);  // every reading is a millisecond later
        ComputerOpponent ai(SearchSettings{&clock, sliceMs, false});
        auto config = AIConfig(3, 4249);
        config->Players[0]->Difficulty = AIDifficulty::Master;
        config->Players[1]->Difficulty = AIDifficulty::Adept;
        Game g = NewGame(config, &ai);
        Preload(*g.Controller);
        OnDeepStack([&] { frames = RunRoutineStepped(g.Controller->RunGame(), 10'000'000); });
        EXPECT_TRUE(g.Controller->GameOver);
        return LogText(*g.Controller);
    };
    int64_t shortFrames = 0;
    int64_t longFrames = 0;
    const auto shortSlice = play(1, shortFrames);
    const auto longSlice = play(1000, longFrames);
    EXPECT_EQ(shortSlice, longSlice);
    EXPECT_GT(shortFrames, longFrames);
}

}  // namespace
}  // namespace kt::test
