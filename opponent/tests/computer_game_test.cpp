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

// The real computer opponent, after a look-ahead of its own before every move: it copies the
// game, draws `draws` numbers from every seat's generator in the copy and drops it.
class ExploringOpponent final : public IComputerOpponent {
public:
    explicit ExploringOpponent(int draws) : _draws(draws) {}
    Routine EnqueueAIMove(int32_t idx, GameState& gs, GameController& gc, IUIDelegate& ui) override {
        std::unique_ptr<GameState> copy = gs.Clone();
        for (Player& p : copy->Players)
            for (int i = 0; i < _draws; ++i) p.DrawingRand().Next();
        copy->Free();
        return Real().EnqueueAIMove(idx, gs, gc, ui);
    }
    Routine ChooseLeader(const std::vector<LeaderRef>& c, int32_t i, GameState& gs,
                         GameController& gc) override {
        return Real().ChooseLeader(c, i, gs, gc);
    }
    Routine ChooseAmulet(const std::vector<AmuletRef>& c, int32_t i, GameState& gs,
                         GameController& gc) override {
        return Real().ChooseAmulet(c, i, gs, gc);
    }
    Routine MakeMultiRetainDecision(int32_t i, GameState& gs, GameController& gc) override {
        return Real().MakeMultiRetainDecision(i, gs, gc);
    }
    Routine MakeDiscardCardDecision(int32_t c, Player& p, IPhysicalCard& s, GameState& gs,
                                    GameController& gc) override {
        return Real().MakeDiscardCardDecision(c, p, s, gs, gc);
    }
    Routine MakeDiscardCardsDecision(const std::vector<CardRef>& c, Player& p, IPhysicalCard& s,
                                     GameState& gs, GameController& gc, bool o) override {
        return Real().MakeDiscardCardsDecision(c, p, s, gs, gc, o);
    }
    Routine MakeResourceModCardsDecision(const std::vector<CardRef>& c, Player& p, Currency m,
                                         IPhysicalCard& s, GameState& gs, GameController& gc) override {
        return Real().MakeResourceModCardsDecision(c, p, m, s, gs, gc);
    }
    Routine MakeSunstoneAerieDecision(Player& p, IPhysicalCard& s, GameState& gs,
                                      GameController& gc) override {
        return Real().MakeSunstoneAerieDecision(p, s, gs, gc);
    }
    Routine MakeVariablyResourceModCardsDecision(const std::vector<CardRef>& c, Player& p,
                                                 const std::function<Currency(CardRef)>& m,
                                                 IPhysicalCard& s, GameState& gs,
                                                 GameController& gc) override {
        return Real().MakeVariablyResourceModCardsDecision(c, p, m, s, gs, gc);
    }
    Routine MakeFlipManaTokenDecision(Player& p, IPhysicalCard& s, GameState& gs,
                                      GameController& gc) override {
        return Real().MakeFlipManaTokenDecision(p, s, gs, gc);
    }

private:
    static IComputerOpponent& Real() { return ComputerOpponent::Instance(); }
    int _draws;
};

TEST(ComputerGame, MovesDoNotDependOnWhatALookAheadDrew) {
    // However long a search explores copies of the game, the seats play the very same game.
    ScopedLogCapture quiet;
    for (int seats : {2, 4}) {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        const Game plain = PlayEasyGame(seats, 4242);
        for (int draws : {1, 97}) {
            ExploringOpponent explorer(draws);
            Game g = DealtGame(seats, 4242);
            g.Controller->SetComputerOpponent(&explorer);
            RunRoutineImmediate(g.Controller->RunGame());
            ASSERT_TRUE(g.Controller->GameOver);
            EXPECT_EQ(LogText(*g.Controller), LogText(*plain.Controller)) << draws << " draws";
        }
    }
}

}  // namespace
}  // namespace kt::test
