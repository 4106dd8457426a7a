#pragma once
// The mounted mid-game board in a shown window of a given size, for tests that press it through
// the window or look at what it draws: the desktop's layouts, or the phone's for an upright window.

#include <gtest/gtest.h>

#include "ui/delegate/tools/mounted_board.h"  // first: the rules headers before Qt's

#include <QQmlContext>
#include <QQuickWindow>

#include <filesystem>
#include <memory>

#include "debug/tests/debug_test_support.h"
#include "ui/board/area/area_types.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {

class BoardInWindow : public ::testing::Test {
protected:
    explicit BoardInWindow(QSize size) : size(size), host{(RegisterBoardAreaTypes(), Options(size))} {}
    static bool Upright(QSize size) { return size.height() > size.width(); }
    static HostOptions Options(QSize size) {
        HostOptions o = testing::UiTestHost::Defaults();
        o.windowSize = size;
        o.variant = Upright(size) ? PlatformVariant::Phone : PlatformVariant::Desktop;
        return o;
    }
    static std::filesystem::path Source() { return board_test::Bundles().parent_path().parent_path(); }
    void SetUp() override {
        host->engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);
        board = std::make_unique<board_tools::MountedBoard>(host.host(), theme, Source(), Upright(size));
        BeforeShow();
        ASSERT_TRUE(host.ShowWindow());
        ASSERT_TRUE(host.StepUntil([&] { return board->IsMounted(); }, 1200));
        host.Steps(60);
    }
    // The board is made, not yet shown: what a test must give it before its window comes up.
    virtual void BeforeShow() {}
    UIDelegate& Delegate() { return *board->delegate; }
    QQuickWindow* Window() { return host->window(); }
    QQuickItem* Canvas() { return board->kit->canvas; }

    QuietConsole quiet;  // a game without saves warns at every save point
    QSize size;
    Theme theme;
    testing::UiTestHost host;
    std::unique_ptr<board_tools::MountedBoard> board;
};

}  // namespace kt::test
