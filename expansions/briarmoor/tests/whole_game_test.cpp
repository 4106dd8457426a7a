// Whole Briarmoor games of computer seats, headless, with and without leaders: every seat chose
// one of the two leaders it was offered and it sits on a card of its own (four seats would need
// eight leaders, so they play without), the game reaches its
// end, a replay of the saved text reproduces every stored hash, and no pooled card outlives its
// game. The soak runner plays many more; these few seeds keep the property in every test run.

#include <gtest/gtest.h>

#include "expansions/briarmoor/tests/briarmoor_fixture.h"
#include "opponent/computer_opponent.h"
#include "rules/advancement.h"
#include "rules/card.h"
#include "rules/game_state.h"
#include "rules/indices.h"

namespace kt::test {
namespace {

std::shared_ptr<const ComponentRepository> Catalogue(bool leaders) {
    static const auto without = Briarmoor().Base->Repository("ComponentRepository")
                                    ->AddExpansion(*Briarmoor().Set->BasicRepository("BriarmoorRepository"),
                                                   false, true);
    return leaders ? Briarmoor().Merged : without;
}

Game PlayBriarmoor(int seats, int32_t seed, bool leaders, IComputerOpponent& ai) {
    auto config = AIConfig(seats, seed);
    config->EnabledExpansions = Expansions::Briarmoor;
    if (leaders) config->EnableLeadersPerExpansion = Expansions::Briarmoor;
    Game g = NewGameOf(Catalogue(leaders),
                       std::make_shared<PersistentGameState>(config, std::make_shared<GameActionLog>()),
                       &ai);
    Preload(*g.Controller);
    RunRoutineImmediate(g.Controller->RunGame());
    return g;
}

// The leaders the seats chose, one per seat, each on a card of that seat.
void ExpectEachSeatLedByItsChoice(const Game& g) {
    GameState& gs = *g.State;
    std::vector<int32_t> chosen(static_cast<std::size_t>(gs.NumPlayers()), kNullCardId);
    for (const auto& e : g.Persistent->ActionLog->Entries())
        if (const auto* pick = dynamic_cast<const LeaderSelectionAction*>(e->Action.get())) {
            EXPECT_EQ(chosen.at(static_cast<std::size_t>(pick->PlayerIdx)), kNullCardId);
            chosen.at(static_cast<std::size_t>(pick->PlayerIdx)) = pick->LeaderID;
        }
    for (int32_t seat = 0; seat < gs.NumPlayers(); ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const int32_t leader = chosen[static_cast<std::size_t>(seat)];
        ASSERT_NE(leader, kNullCardId);
        bool held = false;
        for (CardRef r : gs.Players[static_cast<std::size_t>(seat)].AllDeckCards())
            for (const Advancement* a : r.GetCard(gs.GetCardIndex()).Advancements())
                held = held || (a->ID == leader && a->IsLeader());
        EXPECT_TRUE(held);
    }
}

TEST(BriarmoorWholeGames, EndReplayAndLeaveNoPooledCard) {
    for (bool leaders : {false, true}) {
        for (int seats = 2; seats <= 4; ++seats) {
            for (int32_t seed : {7, 8}) {
                SCOPED_TRACE(std::string(leaders ? "leaders" : "no leaders") + ", seats " +
                             std::to_string(seats) + ", seed " + std::to_string(seed));
                RandomMoveStandIn random(static_cast<uint64_t>(seed * 10 + seats));
                for (IComputerOpponent* ai : {static_cast<IComputerOpponent*>(&random),
                                              static_cast<IComputerOpponent*>(&ComputerOpponent::Instance())}) {
                    std::vector<std::shared_ptr<GameState>> states;
                    {
                        Game g = PlayBriarmoor(seats, seed, leaders, *ai);
                        ASSERT_TRUE(g.Controller->GameOver);
                        // Two leaders are offered to each seat: the set's seven lead at most three.
                        if (leaders && seats <= 3) ExpectEachSeatLedByItsChoice(g);
                        if (seats == 4) {
                            EXPECT_FALSE(g.Persistent->ActionLog->HasLeaderSelections());
                        }
                        const std::vector<uint32_t> stored = Hashes(*g.Persistent->ActionLog);
                        auto saved = SaveGameUtils::PostProcess(PersistentGameState::FromJsonText(
                            g.Persistent->ToJsonText(), "test"));
                        Game replay = NewGameOf(Catalogue(leaders), saved, ai);
                        Preload(*replay.Controller);
                        EXPECT_TRUE(replay.Controller->Desyncs().empty());
                        EXPECT_EQ(Hashes(*replay.Persistent->ActionLog), stored);
                        states = {g.State, replay.State};
                        g.Controller->Free();
                        replay.Controller->Free();
                    }
                    for (const auto& state : states) EXPECT_TRUE(state->Indices.PoolFigures().Empty());
                }
            }
        }
    }
}

}  // namespace
}  // namespace kt::test
