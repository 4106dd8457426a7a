// The text board of a Skyloom game with amulets: each seat's amulet line names its state and the
// rules of both faces, the face in play marked.

#include <gtest/gtest.h>

#include "debug/tests/debug_board_fixture.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

class DebugSkyloomBoardTest : public DebugBoardTest {
protected:
    Expansions Sets() const override { return Expansions::Skyloom; }
    bool Amulets() const override { return true; }
};

TEST_F(DebugSkyloomBoardTest, AmuletLinesShowBothFacesAndTheStateInPlay) {
    Frames(20);  // the amulet choice comes first
    ASSERT_TRUE(ui->Mounted());
    GameState& gs = Controller().State();
    for (int32_t seat = 0; seat < gs.NumPlayers(); ++seat) {
        SCOPED_TRACE(seat);
        const Amulet* amulet = gs.Players[static_cast<std::size_t>(seat)].Amulet();
        ASSERT_NE(amulet, nullptr) << "every seat holds a Skyloom amulet";
        EXPECT_NE(amulet->Data().ObjectName, "ManaToken");
        const auto& lines = ui->PlayerFieldButtons[static_cast<std::size_t>(seat)];
        const std::string prefix = amulet->Data().Name + ": Used -- ";
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(prefix, 0) == 0;
        });
        ASSERT_NE(it, lines.end()) << prefix;
        // A new amulet plays its Used face; both faces' rules are there, without markup.
        EXPECT_NE(it->find("active: "), std::string::npos) << *it;
        EXPECT_NE(it->find("| *used: "), std::string::npos) << *it;
        EXPECT_EQ(it->find("{{"), std::string::npos) << *it;
        EXPECT_EQ(it->find('<'), std::string::npos) << *it;
    }
}

}  // namespace
}  // namespace kt::test
