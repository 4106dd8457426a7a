// The look-ahead's parts on their own: the choice among tests and scores, the time slice, the
// copies' generators, and scores that stay numbers.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "opponent/heuristics.h"
#include "opponent/lookahead.h"
#include "opponent/priority_curves.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt::test {
namespace {

// Only the result, the Fertile Soil flag and the index matter to these tests, so the second member
// stays null. The index defaults to 0, so tests that tell entries apart must pass it.
TestState T(float result, bool fertileSoil = false, int32_t idx = 0) {
    return TestState{idx, nullptr, result, fertileSoil};
}

// Two rules meet here. With scores 1, 5, 5 the last 5 wins outright, index 2. If that last one
// buys Fertile Soil, the choice falls to the other equal ones: 1 alone in the second case, either
// 0 or 1 in the third.
TEST(LookaheadBest, TheLastOfEqualBestWinsUnlessItBuysFertileSoil) {
    AnvilRandom tieBreak(3);
    struct Case {
        std::vector<TestState> tests;
        std::vector<int32_t> allowed;  // the indices the choice may give
    } cases[] = {
        {{T(1, false, 0), T(5, false, 1), T(5, false, 2)}, {2}},
        {{T(1, false, 0), T(5, false, 1), T(5, true, 2)}, {1}},
        {{T(5, false, 0), T(5, false, 1), T(5, true, 2)}, {0, 1}},
        {{T(1, false, 0), T(5, true, 1)}, {1}},  // alone, the Fertile Soil purchase is taken
        {{T(7, false, 0), T(-1, false, 1)}, {0}},
    };
    for (const Case& c : cases) {
        // The tie-break generator runs on between calls, so repeating gives a forbidden index
        // several chances to turn up where the choice is drawn.
        for (int i = 0; i < 20; ++i) {
            const int32_t got = Lookahead::Best(c.tests, tieBreak).actionIdx;
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end()) << got;
        }
    }
}

// Bare scores follow another tie rule than the TestState overload: there the last equal entry is
// preferred, here it is never given.
TEST(LookaheadBest, ScoresPickTheBestAndNeverTheLastOfSeveralEqual) {
    AnvilRandom tieBreak(9);
    EXPECT_EQ(Lookahead::Best(std::vector<float>{1, 4, 2}, tieBreak), 1u);
    EXPECT_EQ(Lookahead::Best(std::vector<float>{-3}, tieBreak), 0u);
    bool sawFirst = false;
    for (int i = 0; i < 50; ++i) {
        // Indices 0, 1 and 2 tie at 0, and 2 is the last of them, so only 0 and 1 may come back.
        const std::size_t got = Lookahead::Best(std::vector<float>{0, 0, 0, -1}, tieBreak);
        EXPECT_LT(got, 2u);
        sawFirst = sawFirst || got == 0;
    }
    // Guards against a choice that settles on index 1 every time, which the bound in the loop
    // alone would let through.
    EXPECT_TRUE(sawFirst);
}

// Purchases of one kind, sorted best first: the five best that reach half the best survive;
// of purchases that all score 0 or less one stays; other kinds are never pruned.
TEST(LookaheadPruning, KeepsTheFiveBestAtHalfTheBestOrOneOfTheNonPositive) {
    // The id is the only argument that varies. It is read back as AdvancementID to tell which
    // purchases survived.
    const auto purchase = [](int32_t id) {
        return std::make_shared<PurchaseAdvancementAction>(0, id, 1, 0);
    };
    const auto isPurchase = [](const ActionPtr& a) {
        return dynamic_cast<const PurchaseAdvancementAction*>(a.get()) != nullptr;
    };
    // Half of 10 is 5, so 4 drops out of the first case. In the second all six scores reach 5, and
    // the limit of five cuts the last. In the third 1.5 is exactly half of 3 and stays, so the
    // bound is inclusive.
    struct Case {
        std::vector<float> scores;   // of purchases 1, 2, ... in that order
        std::vector<int32_t> kept;   // the ids that stay
    } cases[] = {
        {{10, 6, 4}, {1, 2}},
        {{10, 9, 8, 7, 6, 5}, {1, 2, 3, 4, 5}},
        {{3, 3, 1.5f}, {1, 2, 3}},
    };
    AnvilRandom tieBreak(1);
    for (const Case& c : cases) {
        // The pass scores 0, below half of every best score here, yet must survive because
        // isPurchase does not match it. It stays in front, so the kept purchases are looked up
        // from index 1.
        std::vector<ActionPtr> actions{std::make_shared<HarvestPassAction>(0)};
        std::vector<float> scores{0};
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            actions.push_back(purchase(static_cast<int32_t>(i + 1)));
            scores.push_back(c.scores[i]);
        }
        Lookahead::PrunePurchases(actions, scores, tieBreak, isPurchase);
        ASSERT_EQ(actions.size(), c.kept.size() + 1);
        EXPECT_TRUE(IsPassAction(actions.front().get()));
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(static_cast<const PurchaseAdvancementAction&>(*actions[i + 1]).AdvancementID,
                      c.kept[i]);
    }
    // All at 0 or below: exactly one survives, never the last of the equal ones.
    for (int round = 0; round < 10; ++round) {
        // Built anew each round because pruning shrinks the list, while the tie-break generator
        // carries on and can pick differently.
        std::vector<ActionPtr> actions{purchase(1), purchase(2), purchase(3)};
        std::vector<float> scores{0, 0, 0};
        Lookahead::PrunePurchases(actions, scores, tieBreak, isPurchase);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_NE(static_cast<const PurchaseAdvancementAction&>(*actions[0]).AdvancementID, 3);
    }
}

// The slice is 32 ms and the fake clock moves only when advanced: at 31 ms no frame is given back,
// at 32 ms one is.
TEST(LookaheadContext, OnlyTheRealGameGivesFramesBackAndOnlyAfterTheSlice) {
    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    Game g = DealtGame(2, 5);
    GameState& real = *g.State;
    ctx.Mark();
    clock.Advance(31);
    EXPECT_FALSE(ctx.ShouldYield(real));
    clock.Advance(1);
    EXPECT_TRUE(ctx.ShouldYield(real));
    EXPECT_FALSE(ctx.ShouldYield(real));  // the mark moved to now

    auto copy = Lookahead::IsolatedCopy(real, ctx);
    EXPECT_EQ(copy->RealityIndex, 1);
    // Far beyond the slice, so only the copy's non-zero RealityIndex can be what keeps it from
    // yielding.
    clock.Advance(10'000);
    EXPECT_FALSE(ctx.ShouldYield(*copy));
    EXPECT_EQ(Lookahead::IsolatedCopy(real, ctx)->RealityIndex, 2);
    EXPECT_EQ(ctx.Copies(), 2);
    copy->Free();
}

TEST(LookaheadContext, ACopyDrawsFromItsOwnGenerators) {
    Game g = DealtGame(2, 77);
    FakeSearchClock clock;
    LookaheadContext ctx(1, SearchSettings{&clock, 32, false});
    // Cloned before the copy is made, so a draw taken from the real seat during copying would show
    // up as well.
    AnvilRandom expected = g.State->Players[0].Rand->Clone();
    auto copy = Lookahead::IsolatedCopy(*g.State, ctx);
    // If the copy shared the seat's generator, these draws would put the real one five steps ahead
    // of the clone.
    for (int i = 0; i < 5; ++i) copy->Players[0].Rand->Range(0, 1000);
    // The real seat's generator has not moved: its next draws are those of an untouched clone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g.State->Players[0].Rand->Range(0, 1000), expected.Range(0, 1000));
    copy->Free();
}

// Each draw is the first from a new context. Drawing twice from the same game must agree, so
// making a context may not disturb whatever its seed is derived from.
TEST(LookaheadContext, RequestsOfOneGameAreSeededFromIt) {
    Game a = DealtGame(2, 77);
    Game b = DealtGame(2, 78);
    const auto draw = [](Game& g) {
        auto ctx = LookaheadContext::ForRequest(*g.State, *g.Controller, 0, {});
        return ctx->TieBreak().Range(0, 1 << 30);
    };
    EXPECT_EQ(draw(a), draw(a));
    EXPECT_NE(draw(a), draw(b));
}

TEST(Scores, StayNumbersWhereTheirDivisorsAreZero) {
    Game g = DealtGame(2, 8);
    GameState& gs = *g.State;
    // An empty pool makes the share of tokens taken a division by zero, here 3 / 0; Progress must
    // answer 0 instead.
    gs.Config->VPTokenCount = 0;
    Player& p = gs.Players[0];
    p.VPTokens = 3;
    EXPECT_FLOAT_EQ(AIConfigurator::Progress(gs), 0.0f);
    const PriorityWeights w = AIConfigurator::Weights(AIDifficulty::Master, gs);
    EXPECT_TRUE(std::isfinite(Heuristics::Heuristic(p, gs, 0, w)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Even weights that are all NaN must not reach the score, since NaN compares false with
    // everything and would upset choosing a best.
    EXPECT_TRUE(std::isfinite(Heuristics::Heuristic(p, gs, 0, {nan, nan, nan, nan})));
    EXPECT_EQ(PriorityCurve{}.Evaluate(0.5f), 0.0f);
    EXPECT_EQ((PriorityCurve{{{0, 1}, {1, 3}}}.Evaluate(nan)), 0.0f);
    // Halfway between the points (0, 1) and (1, 3) the curve gives 1 + 0.5 * 2 = 2. Past the last
    // point it holds that point's value, 3.
    EXPECT_FLOAT_EQ((PriorityCurve{{{0, 1}, {1, 3}}}.Evaluate(0.5f)), 2.0f);
    EXPECT_FLOAT_EQ((PriorityCurve{{{0, 1}, {1, 3}}}.Evaluate(7.0f)), 3.0f);
}

TEST(Scores, SortingIsStableAndPutsNaNLast) {
    std::vector<ActionPtr> actions;
    // The player index serves as a tag for the original position, so the sorted order can be read
    // back.
    for (int i = 0; i < 5; ++i) actions.push_back(std::make_shared<HarvestPassAction>(i));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 3 at position 2 comes first, then the equal 1s in their old order, 0 and 3, then the
    // NaNs, 1 and 4. A plain comparison of floats gives no valid ordering once NaN is among them.
    std::vector<float> scores{1, nan, 3, 1, nan};
    Heuristics::SortByScore(actions, scores);
    std::vector<int32_t> order;
    for (const ActionPtr& a : actions) order.push_back(a->PlayerIdx);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 0, 3, 1, 4}));
}

TEST(PriorityCurves, EveryLookaheadLevelHasItsFourCurvesAndTheLevelsBelowReadNovices) {
    Game g = DealtGame(2, 8);
    for (int32_t level = 21; level <= 32; ++level)
        EXPECT_NO_THROW(AIConfigurator::Weights(static_cast<AIDifficulty>(level), *g.State));
    using C = AIConfigurator::CurveIndex;
    // Easy plays no plan of its own; its choices are weighed as Novice weighs them, at every
    // point of the game.
    for (const int32_t taken : {0, g.State->Config->VPTokenCount / 2}) {
        // The curves are read at the game's progress, so the tokens taken move the point at which
        // the levels are compared.
        g.State->Players[0].VPTokens = taken;
        for (const AIDifficulty below : {AIDifficulty::Easy, AIDifficulty::Tier20})
            for (const C curve : {C::Mana, C::VP, C::Safety, C::Spirit})
                EXPECT_EQ(AIConfigurator::GetPriority(curve, below, *g.State),
                          AIConfigurator::GetPriority(curve, AIDifficulty::Novice, *g.State))
                    << ToString(below) << " " << ToString(curve) << " at " << taken;
    }
    g.State->Players[0].VPTokens = 0;
    // A number past the levels, and a handed-in table without the curve, still fail loudly.
    AIConfigurator::CurveTable partial = AIConfigurator::PriorityCurves();
    // The table was copied by value, so the shared one keeps its curve.
    partial[0][static_cast<std::size_t>(C::Spirit)].reset();
    struct Case {
        AIDifficulty level;
        C curve;
        const AIConfigurator::CurveTable* table;
        const char* message;
    } cases[] = {
        {static_cast<AIDifficulty>(33), C::Mana, &AIConfigurator::PriorityCurves(),
         "Mana curve has not been implemented for Unknown"},
        {AIDifficulty::Easy, C::Spirit, &partial,
         "Spirit curve has not been implemented for Easy"},
    };
    // The message is compared as well as the type: it must name the level asked for, Easy,
    // although its curves are Novice's.
    for (const Case& c : cases) {
        try {
            AIConfigurator::GetPriority(c.curve, c.level, *g.State, *c.table);
            ADD_FAILURE() << c.message;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Progress is the share of the pool taken.
    g.State->Players[0].VPTokens = g.State->Config->VPTokenCount / 2;
    // The halving rounds down, so an odd pool lands just under a half: 7 of 15 is about 0.467,
    // within the tolerance.
    EXPECT_NEAR(AIConfigurator::Progress(*g.State), 0.5f, 0.05f);
}

}  // namespace
}  // namespace kt::test
