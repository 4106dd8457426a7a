// Whole Starwick games of computer seats, headless: they reach their end, a replay of the saved
// text reproduces every stored hash, and no pooled card outlives its game. The soak runner plays
// many more; these few seeds keep the property in every test run.

#include <gtest/gtest.h>

#include "expansions/starwick/tests/starwick_fixture.h"
#include "opponent/computer_opponent.h"
#include "rules/game_state.h"
#include "rules/indices.h"

namespace kt::test {
namespace {

Game PlayStarwick(int seats, int32_t seed, IComputerOpponent& ai) {
    auto config = AIConfig(seats, seed);
    config->EnabledExpansions = Expansions::Starwick;
    Game g = NewGameOf(Starwick().Merged,
                       std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>()),
                       &ai);
    Preload(*g.Controller);
    RunRoutineImmediate(g.Controller->RunGame());
    return g;
}

TEST(StarwickWholeGames, EndReplayAndLeaveNoPooledCard) {
    for (int seats = 2; seats <= 4; ++seats) {
        for (int32_t seed : {7, 8}) {
            SCOPED_TRACE("seats " + std::to_string(seats) + " seed " + std::to_string(seed));
            RandomMoveStandIn random(static_cast<uint64_t>(seed * 10 + seats));
            for (IComputerOpponent* ai : {static_cast<IComputerOpponent*>(&random),
                                          static_cast<IComputerOpponent*>(&ComputerOpponent::Instance())}) {
                // Each game owns its pools: once it is freed, none of its objects is left.
                std::vector<std::shared_ptr<GameState>> states;
                {
                    Game g = PlayStarwick(seats, seed, *ai);
                    ASSERT_TRUE(g.Controller->GameOver);
                    const std::vector<uint32_t> stored = Hashes(*g.Persistent->ActionLog);
                    auto saved = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(
                        g.Persistent->ToJsonText(), "test"));
                    Game replay = NewGameOf(Starwick().Merged, saved, ai);
                    Preload(*replay.Controller);
                    EXPECT_TRUE(replay.Controller->Desyncs().empty());
                    const std::vector<uint32_t> replayed = Hashes(*replay.Persistent->ActionLog);
                    EXPECT_EQ(replayed.size(), stored.size());
                    for (std::size_t i = 0; i < std::min(replayed.size(), stored.size()); ++i)
                        if (replayed[i] != stored[i]) {
                            ADD_FAILURE() << "first difference at " << i << " of " << stored.size()
                                          << ": "
                                          << g.Persistent->ActionLog->Entries()[i]->Action->ClassName()
                                          << (ai == &random ? " random" : " computer");
                            break;
                        }
                    states = {g.State, replay.State};
                    g.Controller->Free();
                    replay.Controller->Free();
                }
                for (const auto& state : states) {
                    const CardPoolFigures pools = state->Indices.PoolFigures();
                    EXPECT_TRUE(pools.Empty())
                        << "in use: " << pools.InUse[0] << " cards, " << pools.InUse[1]
                        << " Advancements, " << pools.InUse[2] << " Tarn cards, "
                        << pools.InUse[3] << " amulets";
                }
            }
        }
    }
}

}  // namespace
}  // namespace kt::test
