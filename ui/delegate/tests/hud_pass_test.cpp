// A seat's HUD gives up its pass press while a push or an undo runs, and takes it again when the
// controller re-enables passing: on the mounted board that goes through the player area's seat.

#include "ui/delegate/tests/full_board.h"  // first: the rules headers before Qt's

namespace kt::test {
namespace {

TEST(BoardPass, AnEndTurnPressAfterTheControllerReenablesPassingQueuesThePass) {
    FullBoard b;
    ASSERT_EQ(b.State().Turn.PlayerIdx, 0);
    ASSERT_EQ(b.State().Turn.Phase, Turn::ePhase::Harvest);
    PlayerHUD* hud = b.HUD(0);
    ASSERT_NE(hud, nullptr);
    hud->OnUndoPressed();  // nothing to undo, but the press holds the pass until the engine allows it
    ASSERT_FALSE(hud->CanPassPhase());
    b.delegate->EnablePassPhase();
    EXPECT_TRUE(hud->CanPassPhase()) << "the controller's re-enabling must reach the HUD";

    const std::size_t before = b.runner->Controller()->ActionLog().Entries().size();
    hud->OnPassPressed();
    for (int i = 0; i < 30; ++i) b.Step();
    const auto& entries = b.runner->Controller()->ActionLog().Entries();
    bool passed = false;
    for (std::size_t i = before; i < entries.size(); ++i)
        if (const auto* pass = dynamic_cast<const HarvestPassAction*>(entries[i]->Action.get()))
            passed = passed || pass->PlayerIdx == 0;
    EXPECT_TRUE(passed) << "the end-turn press after re-enabling was lost";
}

}  // namespace
}  // namespace kt::test
