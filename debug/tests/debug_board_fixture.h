#pragma once
// The text board on a dealt game (one human seat, the other seats the computer): the fixture of
// the board tests, with the sets and the amulets a test asks for.

#include <memory>
#include <string>

#include "controller/game_controller.h"
#include "debug/choice_dialogs.h"
#include "debug/debug_ui_delegate.h"
#include "setup/game_setup.h"
#include "debug/tests/debug_test_support.h"
#include "opponent/computer_opponent.h"

namespace kt::test {

// What the board offered the controller last, taken or refused.
class OfferedAction final : public IGameActionHandler {
public:
    bool CanQueueAction(const IGameAction& action) override {
        Last = action.ToJson().dump();
        LastClass = std::string(action.ClassName());
        return true;
    }
    bool ProcessAction(IGameAction&, GameActionProcessor&) override { return false; }
    std::string Last, LastClass;
};

class DebugBoardTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        catalogues = std::make_unique<CardCatalogues>(Bundles());
        ui = std::make_unique<DebugUIDelegate>(scheduler, dialogs);
        runner = std::make_unique<GameControllerRunner>(
            catalogues->Base(), GameControllerRunner::Services{nullptr,
                                                               nullptr,
                                                               &ComputerOpponent::Instance(),
                                                               ui.get(),
                                                               &scheduler,
                                                               catalogues->Loader(),
                                                               {},
                                                               catalogues->Modules(), {}});
        DrawnGame game;
        game.Seed = 4242;
        game.Sets = Sets();
        game.Amulets = Amulets();
        Customise(game);
        scheduler.Start(runner->RunController(MakeGameConfig(game, 1, nullptr), TutorialType::NONE,
                                              std::string(), nullptr));
        Frames(20);
    }
    void TearDown() override {
        ui->Unmount();
        scheduler.StopAll();
        runner.reset();
        DataFolderTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scheduler.Tick();
    }
    virtual Expansions Sets() const { return Expansions::None; }
    virtual bool Amulets() const { return false; }
    virtual void Customise(DrawnGame&) const {}
    GameController& Controller() { return *runner->Controller(); }
    int32_t LogSize() { return Controller().ActionLog().Size(); }

    RoutineScheduler scheduler;
    TextChoiceDialogs dialogs;
    std::unique_ptr<CardCatalogues> catalogues;
    std::unique_ptr<DebugUIDelegate> ui;
    std::unique_ptr<GameControllerRunner> runner;
    // Added to the controller's handlers by a test that looks at what the board offered; the
    // runner, reset first, no longer holds it when it goes.
    OfferedAction offered;
};

}  // namespace kt::test
