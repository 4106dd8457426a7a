#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"
#include "rules/player.h"

namespace kt::test {
namespace {

TEST(GamePlay, SmokeTwoSeats) {
    RandomMoveStandIn ai(7);
    Game g = PlayWholeGame(2, 1234, ai);
    EXPECT_TRUE(g.Controller->GameOver);
    EXPECT_GT(g.Persistent->ActionLog->Size(), 10);
}

}  // namespace
}  // namespace kt::test
