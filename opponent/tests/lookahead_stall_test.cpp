// Positions in which a look-ahead level once settled into buying nothing, kept as the stored
// logs of the games that reached them (opponent/tests/games/): the log replays to the position
// whatever the computer plays today.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "controller/legality.h"
#include "opponent/candidates.h"
#include "opponent/lookahead.h"
#include "opponent/tests/opponent_fixture.h"
#include "rules/advancement.h"
#include "rules/game_state.h"
#include "rules/player.h"

namespace kt::test {
namespace {

// The stored game replayed to its last entry.
Game StoredPosition(const char* file) {
    const auto path = SourceDir() / "opponent/tests/games" / file;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    Game g = NewGame(PersistentGameState::FromJsonText(text.str(), path.string()),
                     &ComputerOpponent::Instance());
    Preload(*g.Controller);
    EXPECT_TRUE(g.Controller->Desyncs().empty());
    return g;
}

template <class T>
std::vector<const T*> Of(const std::vector<ActionPtr>& actions) {
    std::vector<const T*> out;
    for (const ActionPtr& a : actions)
        if (const auto* t = dynamic_cast<const T*>(a.get())) out.push_back(t);
    return out;
}

// A two-seat Tier30 game of the base set (seed 349315390) that ran on to the round cap, at the
// harvest of round 56. The seat holds 6 Mana and the market offers Advancements that fit a free
// slot of its field (Bear Den's victory point among them), but each of its field cards already
// nets two Decay: the level's careful judgement of placements turned every one of them away, so
// the seat listed its pass alone, in this harvest and in every one after it. From save version
// 32 every placement the rules allow is listed instead, for the look-ahead to weigh, and the
// seat buys; the game of the older version still lists the pass alone.
TEST(LookaheadStall, WhereTheJudgementTurnsEveryAdvancementAwayEveryLegalPlacementIsWeighed) {
    Game g = StoredPosition("tier30-harvest-buying-nothing.json");
    GameState& gs = *g.State;
    ASSERT_EQ(gs.Turn.Phase, Turn::ePhase::Harvest);
    const int32_t seat = gs.Turn.PlayerIdx;
    Player& player = gs.Players[static_cast<std::size_t>(seat)];
    ASSERT_FALSE(player.EvaluatePurchasableAdvancements(gs).empty());
    for (const bool keepsBuying : {false, true}) {
        SCOPED_TRACE(keepsBuying ? "version 32" : "version 31");
        gs.LookaheadLevelsKeepBuying = keepsBuying;
        const std::vector<AdvancementRef> affordable = player.EvaluatePurchasableAdvancements(gs);
        const std::vector<ActionPtr> listed =
            Candidates::AssessActionsSmart(seat, player, affordable, gs);
        const auto purchases = Of<PurchaseAdvancementAction>(listed);
        if (!keepsBuying) {
            ASSERT_EQ(listed.size(), 1u);
            EXPECT_NE(dynamic_cast<const HarvestPassAction*>(listed.front().get()), nullptr);
            continue;
        }
        ASSERT_FALSE(purchases.empty());
        bool bearDen = false;
        for (const PurchaseAdvancementAction* p : purchases) {
            EXPECT_TRUE(CanPurchaseAdvancement(gs, *p)) << p->ToString();
            bearDen |= gs.GetAdvancementIndex().Get(p->AdvancementID).Data().Name == "Bear Den";
        }
        EXPECT_TRUE(bearDen);

        // The look-ahead weighs them and plans a purchase.
        std::vector<ActionPtr> planned;
        auto ctx = LookaheadContext::ForRequest(gs, *g.Controller, seat, SearchSettings{});
        OnDeepStack([&] {
            RunRoutineImmediate(Lookahead::DetermineAndEnqueueAIBestTurn(
                *ctx, seat, player, affordable, gs, [&](ActionPtr a) { planned.push_back(a); }));
        });
        EXPECT_FALSE(Of<PurchaseAdvancementAction>(planned).empty());
    }
}

// The same harvest in a look-ahead copy: from save version 33 a copy lists the pass alone, as
// the game of version 31 did (a copy ends with the harvest, before the Decay such a purchase adds
// can spoil a planting, and its purchases made risky pushes look better than the pass), while
// the game itself still weighs every placement.
TEST(LookaheadStall, TheCopiesOfTheLookaheadLeaveTheWiderListingToTheGame) {
    Game g = StoredPosition("tier30-harvest-buying-nothing.json");
    GameState& gs = *g.State;
    const int32_t seat = gs.Turn.PlayerIdx;
    Player& player = gs.Players[static_cast<std::size_t>(seat)];
    const struct {
        const char* name;
        bool inTheGameOnly;
        int32_t realityIndex;
        bool purchases;
    } cases[] = {
        {"the game, version 33", true, 0, true},
        {"a copy, version 33", true, 1, false},
        {"a copy, version 32", false, 1, true},
    };
    gs.LookaheadLevelsKeepBuying = true;  // the stored position is of version 31
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gs.KeepBuyingInTheGameOnly = c.inTheGameOnly;
        gs.RealityIndex = c.realityIndex;
        const std::vector<AdvancementRef> affordable = player.EvaluatePurchasableAdvancements(gs);
        const std::vector<ActionPtr> listed =
            Candidates::AssessActionsSmart(seat, player, affordable, gs);
        EXPECT_EQ(!Of<PurchaseAdvancementAction>(listed).empty(), c.purchases);
        if (!c.purchases) {
            EXPECT_FALSE(Of<HarvestPassAction>(listed).empty());
        }
    }
    gs.RealityIndex = 0;
}

}  // namespace
}  // namespace kt::test
