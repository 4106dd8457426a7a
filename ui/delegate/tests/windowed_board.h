#pragma once
// The mounted mid-game board in a window (offscreen) of a given size, for the tests that tap the
// window or look at what it draws; mounted and settled when made.

#include <gtest/gtest.h>

#include "ui/delegate/tools/mounted_board.h"  // first: the rules headers before Qt's

#include <QQmlContext>
#include <QQuickWindow>

#include "debug/tests/debug_test_support.h"
#include "ui/board/area/area_types.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {

struct WindowedBoard {
    explicit WindowedBoard(QSize size) {
        HostOptions o = testing::UiTestHost::Defaults();
        o.windowSize = size;
        host = std::make_unique<testing::UiTestHost>((RegisterBoardAreaTypes(), o));
        (*host)->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        board = std::make_unique<board_tools::MountedBoard>(host->host(), theme,
                                                            board_test::Bundles().parent_path().parent_path(), false);
    }
    // Shows the window and waits for the mount; false when the board did not come up.
    bool Show() {
        if (!host->ShowWindow() || !host->StepUntil([&] { return board->IsMounted(); }, 1200)) return false;
        host->Steps(60);
        return true;
    }
    UIDelegate& D() { return *board->delegate; }
    QQuickWindow* Window() { return (*host)->window(); }

    QuietConsole quiet;
    Theme theme;
    std::unique_ptr<testing::UiTestHost> host;
    std::unique_ptr<board_tools::MountedBoard> board;
};

}  // namespace kt::test
