// Whole games between computer seats, headless: they end, repeat exactly from their seed, and a
// replay of the stored log reproduces every stored hash.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/player.h"

namespace kt::test {
namespace {

Game PlayEasyGame(int seats, int32_t seed) {
    Game g = DealtGame(seats, seed);
    RunRoutineImmediate(g.Controller->RunGame());
    return g;
}

TEST(ComputerGame, FourSeatEasyGameEndsRepeatsAndReplays) {
    AI::ResetStatics();
    ScopedLogCapture quiet;  // the controller warns at every save point of a game without saves
    const Game first = PlayEasyGame(4, 20240611);
    ASSERT_TRUE(first.Controller->GameOver);
    const int32_t size = first.Persistent->ActionLog->Size();
    EXPECT_GT(size, 100);
    // Every seat bought something over the game: the random player does more than pass.
    int32_t purchases = 0;
    for (const ActionPtr& a : QueuedSince(*first.Controller, 0))
        purchases +=
            dynamic_cast<const HarvestPhaseAction*>(a.get()) != nullptr && !IsPassAction(a.get());
    EXPECT_GT(purchases, 8);

    const Game second = PlayEasyGame(4, 20240611);
    EXPECT_EQ(LogText(*first.Controller), LogText(*second.Controller));
    const Game other = PlayEasyGame(4, 7);
    EXPECT_NE(LogText(*first.Controller), LogText(*other.Controller));

    ExpectReplayMatches(first);
    EXPECT_EQ(first.Persistent->ActionLog->Size(), size);
}

TEST(ComputerGame, EveryTableSizeEndsAndReplays) {
    ScopedLogCapture quiet;
    for (int seats = 2; seats <= 4; ++seats) {
        for (int32_t seed : {1, 500, 91357}) {
            SCOPED_TRACE(std::to_string(seats) + " seats, seed " + std::to_string(seed));
            const Game g = PlayEasyGame(seats, seed);
            EXPECT_TRUE(g.Controller->GameOver);
            ExpectReplayMatches(g);
        }
    }
}

}  // namespace
}  // namespace kt::test
