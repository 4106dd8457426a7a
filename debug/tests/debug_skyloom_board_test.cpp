// The text board of a Skyloom game with amulets: each seat's amulet line names its state and the
// rules of both faces, the face in play marked.

#include <gtest/gtest.h>

#include "controller/game_controller.h"
#include "debug/choice_dialogs.h"
#include "debug/debug_ui_delegate.h"
#include "debug/game_setup.h"
#include "debug/tests/debug_test_support.h"
#include "opponent/computer_opponent.h"
#include "rules/card_data.h"
#include "rules/game_state.h"
#include "rules/tarn_card.h"

namespace kt::test {
namespace {

class DebugSkyloomBoardTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        catalogues = std::make_unique<CardCatalogues>(Bundles());
        ui = std::make_unique<DebugUIDelegate>(scheduler, dialogs);
        runner = std::make_unique<GameControllerRunner>(
            catalogues->Base(),
            GameControllerRunner::Services{nullptr, nullptr, &ComputerOpponent::Instance(), ui.get(),
                                           &scheduler, catalogues->Loader(), {}});
        DrawnGame game;
        game.Seed = 4242;
        game.Sets = Expansions::Skyloom;
        game.Amulets = true;
        scheduler.Start(runner->RunController(MakeGameConfig(game, 1, nullptr), TutorialType::NONE,
                                              std::string(), nullptr));
        for (int i = 0; i < 40; ++i) scheduler.Tick();
    }
    void TearDown() override {
        ui->Unmount();
        scheduler.StopAll();
        runner.reset();
        DataFolderTest::TearDown();
    }
    RoutineScheduler scheduler;
    TextChoiceDialogs dialogs;
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<DebugUIDelegate> ui;
    std::unique_ptr<GameControllerRunner> runner;
};

TEST_F(DebugSkyloomBoardTest, AmuletLinesShowBothFacesAndTheStateInPlay) {
    ASSERT_TRUE(ui->Mounted());
    GameState& gs = runner->Controller()->State();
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
