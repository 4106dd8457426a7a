#pragma once
// The mounted mid-game board in a shown window of a given size, for tests that press it through
// the window or look at what it draws: the desktop's layouts, or the phone's for an upright window.

#include <gtest/gtest.h>

#include "ui/delegate/tools/mounted_board.h"  // first: the rules headers before Qt's

#include <QQmlContext>
#include <QQuickWindow>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/testing/quiet_console.h"
#include "ui/board/area/area_types.h"
#include "ui/host/testing/ui_test_harness.h"

namespace kt::test {

// The name of a test run at a window size: "1080x1920".
inline std::string WindowSizeName(const ::testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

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
    // A finger's drag, frame by frame: it lifts the card at `from` by moving straight to `via`
    // (a steep move: a flat one scrolls the row) and rests there while the board shows the seat's
    // Tarn cards; then it moves to the point `to` picks and lets go.
    void Drag(QPointF from, QPointF via, const std::function<QPointF()>& to) {
        QTest::mousePress(Window(), Qt::LeftButton, {}, from.toPoint());
        host.Steps(1);
        for (int i = 1; i <= 8; ++i) {
            QTest::mouseMove(Window(), (from + (via - from) * (i / 8.0)).toPoint());
            host.Steps(1);
        }
        host.Steps(40);
        const QPointF end = to();
        for (int i = 1; i <= 8; ++i) {
            QTest::mouseMove(Window(), (via + (end - via) * (i / 8.0)).toPoint());
            host.Steps(1);
        }
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, end.toPoint());
        host.Steps(3);
    }
    QQuickWindow* Window() { return host->window(); }
    QQuickItem* Canvas() { return board->kit->canvas; }

    QuietConsole quiet;  // a game without saves warns at every save point
    QSize size;
    Theme theme;
    testing::UiTestHost host;
    std::unique_ptr<board_tools::MountedBoard> board;
};

}  // namespace kt::test
