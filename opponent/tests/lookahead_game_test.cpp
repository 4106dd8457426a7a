// Whole games with look-ahead seats: they end, repeat exactly from their seed whatever the time
// slice, and a replay of the stored log reproduces every stored hash.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/player.h"

namespace kt::test {
namespace {

TEST(LookaheadGame, MasterAgainstEasyEndsAndReplays) {
    ComputerOpponent ai;
    ScopedLogCapture quiet;
    const Game g = PlayLevels({AIDifficulty::Master, AIDifficulty::Easy}, 11, ai);
    ASSERT_TRUE(g.Controller->GameOver);
    ExpectReplayMatches(g);
    std::cerr << "log " << g.Persistent->ActionLog->Size() << " master "
              << g.State->Players[0].BlueVPTokens() << " easy " << g.State->Players[1].BlueVPTokens()
              << "\n";
}

}  // namespace
}  // namespace kt::test
