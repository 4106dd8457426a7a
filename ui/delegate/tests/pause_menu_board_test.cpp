// The board with its pause menu and manual: what holds the board's decisions while they show,
// that closing them by any path lets a waiting decision go on, that a board without a menu is
// never held, and the one way out of a game through the menu.

#include <gtest/gtest.h>

#include "controller/tests/controller_test_support.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scheduler.h"
#include "rules/game_state.h"
#include "ui/delegate/tests/board_fixture.h"
#include "ui/delegate/tests/fake_dialogs.h"
#include "ui/delegate/ui_delegate.h"

namespace kt::test {
namespace {

struct MenuBoard {
    FakeSceneLoader loader;
    Game g = NewGame(BoardConfig({{}, {ePlayerType::AI, {}}}), nullptr);
    FakeDialogs dialogs;
    RoutineScheduler scheduler;
    UIDelegate d{loader, BoardPlatform::Desktop};

    // The keys let go this frame, and those of them typed into a text field.
    std::set<QString> released, typed;

    explicit MenuBoard(bool withMenu = true) {
        if (!withMenu)
            loader.make = [](BoardScene scene) -> QObject* {
                return scene == BoardScene::Pause || scene == BoardScene::Manual ? new QQuickItem : nullptr;
            };
        d.SetDecisionDialogs(&dialogs);
        BoardServices services;
        services.routines = &scheduler;
        services.actionReleased = [this](const QString& action) { return released.contains(action); };
        services.releasedFromText = [this](const QString& action) { return typed.contains(action); };
        d.SetBoardServices(services);
        EXPECT_TRUE(RunFrames(d.MountRoutine(*g.State, *g.Controller, "")));
    }
    ~MenuBoard() { scheduler.StopAll(); }
    FakePauseMenu* Menu() { return dynamic_cast<FakePauseMenu*>(d.SceneRootOf(BoardScene::Pause)); }
    FakeManual* Manual() { return dynamic_cast<FakeManual*>(d.SceneRootOf(BoardScene::Manual)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scheduler.Tick();
    }
};

TEST(PauseMenuBoard, ABoardWithoutAMenuIsNeverHeldByItsMenuButton) {
    MenuBoard b(false);
    ASSERT_EQ(b.d.PauseMenu(), nullptr);
    b.d.Slots().OpenMenu.Invoke();
    b.d.TogglePauseDialog();
    b.d.ToggleManualDialog();
    EXPECT_FALSE(b.d.Paused());
    IUIDelegate& contract = b.d;
    auto job = b.scheduler.Start(contract.RunReorderDeckDialog(0, 0, 2));
    b.Frames(2);
    EXPECT_TRUE(b.dialogs.Open()) << "the decision opens at once";
    job.reset();
}

// Every way the menu goes away gives a decision that waited under it its dialog.
TEST(PauseMenuBoard, ClosingTheMenuByAnyPathLetsAWaitingDecisionGoOn) {
    const std::vector<std::pair<std::string, std::function<void(MenuBoard&)>>> paths = {
        {"resume", [](MenuBoard& b) { b.Menu()->open = false; }},
        {"the pause key again", [](MenuBoard& b) { b.d.TogglePauseDialog(); }},
        {"the menu taken away", [](MenuBoard& b) { delete b.Menu(); }},
    };
    for (const auto& [name, close] : paths) {
        SCOPED_TRACE(name);
        MenuBoard b;
        ASSERT_NE(b.Menu(), nullptr);
        b.d.TogglePauseDialog();  // the pause key
        ASSERT_TRUE(b.Menu()->open);
        ASSERT_TRUE(b.d.Paused());
        IUIDelegate& contract = b.d;
        auto job = b.scheduler.Start(contract.RunReorderDeckDialog(0, 0, 2));
        b.Frames(30);
        EXPECT_FALSE(b.dialogs.Open()) << "held while the menu shows";
        close(b);
        b.Frames(UIDelegate::kMenuClosedFrames + 2);
        EXPECT_FALSE(b.d.Paused());
        EXPECT_TRUE(b.dialogs.Open());
    }
}

// The pause and manual keys reach the board, except where they were typed into a text field
// (the room's chat line): there they are the field's.
TEST(PauseMenuBoard, KeysTypedIntoATextFieldOpenNeitherTheMenuNorTheManual) {
    const struct {
        const char* name;
        const char* action;
        bool typed;
        bool paused;
    } cases[] = {
        {"the pause key", UIDelegate::kPauseAction, false, true},
        {"the pause key typed in the chat", UIDelegate::kPauseAction, true, false},
        {"the manual key", UIDelegate::kManualAction, false, true},
        {"the manual key typed in the chat", UIDelegate::kManualAction, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBoard b;
        b.released = {QString::fromLatin1(c.action)};
        if (c.typed) b.typed = b.released;
        for (int frame = 0; frame < 5 && !b.d.Paused(); ++frame) b.Frames(1);
        EXPECT_EQ(b.d.Paused(), c.paused);
    }
}

TEST(PauseMenuBoard, TheManualHoldsTheBoardWhileItShowsAndItsKeyTogglesIt) {
    MenuBoard b;
    ASSERT_NE(b.Manual(), nullptr);
    b.d.Slots().OpenManual.Invoke();
    EXPECT_TRUE(b.Manual()->open);
    EXPECT_TRUE(b.d.Paused());
    b.d.ToggleManualDialog();
    EXPECT_FALSE(b.Manual()->open);
    EXPECT_FALSE(b.d.Paused());
    // The menu reaches the manual through its hooks.
    b.Menu()->hooks.openManual();
    EXPECT_TRUE(b.Menu()->hooks.manualOpen());
    b.Menu()->hooks.closeManual();
    EXPECT_FALSE(b.Manual()->open);
}

TEST(PauseMenuBoard, LeavingThroughTheMenuTellsTheGameItsPlayerQuitThenGoesToTheTitleOnce) {
    MenuBoard b;
    std::vector<std::string> order;
    GameExitServices exit;
    exit.playerQuit = [&] { order.push_back("player quit"); };
    exit.changeToTitle = [&](TitleDialogAfterQuit to) {
        order.push_back("title " + std::to_string(static_cast<int>(to)));
    };
    b.d.SetGameExitServices(exit);
    ASSERT_TRUE(b.Menu()->hooks.leave);
    b.Menu()->hooks.leave();
    b.Menu()->hooks.leave();  // a second confirmation leaves nothing more
    EXPECT_EQ(order, (std::vector<std::string>{
                         "player quit", "title " + std::to_string(static_cast<int>(TitleDialogAfterQuit::GameSelect))}));
    EXPECT_TRUE(b.d.AlreadyQuit());
}

}  // namespace
}  // namespace kt::test
