// A seat's spoil as the board announces it, on the full board of the seeded mid-game state.

#include <gtest/gtest.h>

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's

namespace kt::test {
namespace {

// Every seat's turn information says so at once, with the round it came in, whatever the phase
// (a push in the planting, a card drawn in the discard): not "Your turn / Round 1" until the
// next phase, nor "Round" without its number.
TEST(SpoilPresentation, ASpoilIsAnnouncedOnEveryHUDAtOnceWithItsRound) {
    for (Turn::ePhase phase : {Turn::ePhase::Planting, Turn::ePhase::Harvest, Turn::ePhase::Discard}) {
        SCOPED_TRACE(ToString(phase));
        FullBoard b;
        GameState& gs = b.State();
        const int32_t seat = gs.Turn.PlayerIdx;
        gs.Turn.Phase = phase;
        for (int32_t s = 0; s < gs.NumPlayers(); ++s) {
            ASSERT_NE(b.HUD(s), nullptr);
            b.HUD(s)->UpdateTurnInfo(false);
            EXPECT_FALSE(b.HUD(s)->spoiledTurnShown());
        }
        Spoil(gs.Players[static_cast<std::size_t>(seat)]);
        ASSERT_GE(b.Run(b.delegate->OnPlayerSpoiled(seat)), 0);
        for (int32_t s = 0; s < gs.NumPlayers(); ++s) {
            PlayerHUD* hud = b.HUD(s);
            EXPECT_TRUE(hud->spoiledTurnShown()) << "seat " << s;
            if (gs.VPPool() > 0) {
                EXPECT_TRUE(hud->currentTurnShown()) << "seat " << s;
                EXPECT_EQ(hud->currentTurnText(), QString::number(gs.Turn.RoundNum));
            }
        }
    }
}

}  // namespace
}  // namespace kt::test
