/*
 * Checks how game messages climb the item tree and how the framework's widgets change over time.
 * Messages go through hand-built items and handlers that write their names to one shared log, so
 * the order in which they are asked can be compared as a list. The widget tests step the host's
 * frames and read opacity, rotation or visibility at points where a fade or turn should be
 * part-way, finished or stopped.
 */
#include "ui/framework/widgets.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>

#include "engine/log.h"
#include "ui/host/testing/ui_test_harness.h"
#include "ui/framework/framework.h"

namespace kt::testing {
namespace {

struct Done : IGameMessage {};

// Answers with `answer` and writes its name to the shared log.
struct Handler : QObject, IGameMessageHandler {
    // The QObject parent places the handler in the tree and also owns it. The log is only borrowed
    // and has to outlive the handler.
    Handler(QObject* parent, QString n, bool a, QStringList* l) : QObject(parent), name(std::move(n)), answer(a), log(l) {}
    bool HandleMessage(const IGameMessage&) override {
        *log << name;
        return answer;
    }
    QString name;
    bool answer;
    QStringList* log;
};

// An item that handles messages itself, not through a child handler. log starts null and must be
// set before a message arrives, since HandleMessage writes through it.
struct HandlingItem : QQuickItem, IGameMessageHandler {
    QStringList* log = nullptr;
    bool answer = false;
    bool HandleMessage(const IGameMessage&) override {
        *log << objectName();
        return answer;
    }
};

// screen (item, handles) > panel (two handler children) > row > button (sends; has its own handler)
TEST(GameMessages, BubbleUpAskingEachAncestorInOrder) {
    struct Case {
        const char* name;
        bool first, second, screen;
        QStringList asked;
        bool handled;
    } cases[] = {
        {"first handler answers", true, true, true, {"panel.1"}, true},
        {"second answers", false, true, true, {"panel.1", "panel.2"}, true},
        {"up to the screen", false, false, true, {"panel.1", "panel.2", "screen"}, true},
        {"nobody", false, false, false, {"panel.1", "panel.2", "screen"}, false},
    };
    for (const auto& c : cases) {
        // Declared before the items so that it outlives them and the handlers they own.
        QStringList log;
        HandlingItem screen;
        screen.setObjectName("screen");
        screen.log = &log;
        screen.answer = c.screen;
        // Declared from the top down, so they are destroyed from the bottom up and no parent tries
        // to delete a stack item.
        QQuickItem panel(&screen), row(&panel), button(&row);
        new Handler(&panel, "panel.1", c.first, &log);
        new Handler(&panel, "panel.2", c.second, &log);
        new Handler(&button, "button itself", true, &log);  // the sender is not asked
        // A new capture for each case, so that only its own send is counted: one warning if nobody
        // answered, otherwise none.
        ScopedLogCapture capture;
        EXPECT_EQ(GameMessage::SendMsgUp(&button, Done{}), c.handled) << c.name;
        EXPECT_EQ(log, c.asked) << c.name;
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Failed to find handler for message"), c.handled ? 0 : 1);
    }
    ScopedLogCapture capture;
    QQuickItem alone;
    EXPECT_FALSE(GameMessage::SendMsgUp(&alone, StartLoading{}));
}

class WidgetTest : public ::testing::Test {
protected:
    // The types have to be registered before QML that imports them is compiled.
    WidgetTest() { RegisterFrameworkTypes(); }
    UiTestHost host;
};

TEST_F(WidgetTest, TheSpinnerTurnsByTimeNotByFrames) {
    QQuickItem item;
    UISpinner spinner(host->frames(), &item, -90);  // degrees per second
    host.Steps(60, 1.0 / 60);
    EXPECT_NEAR(item.rotation(), -90, 0.5);
    // A fixed turn per frame would add only 15 / 60 of the 90 degrees here, 22.5, and end at
    // -112.5.
    host.Steps(15, 1.0 / 15);  // a slow machine: the same second, a quarter of the frames
    EXPECT_NEAR(item.rotation(), -180, 0.5);
    spinner.Stop();
    const double stopped = item.rotation();
    host.Steps(5);
    EXPECT_EQ(item.rotation(), stopped);
}

TEST_F(WidgetTest, TheOverlayFollowsHoverSelectionAndPress) {
    QQuickItem button, overlay;
    ButtonOverlayController controller(host->tweens(), &button, &overlay);
    QSignalSpy deselected(&controller, &ButtonOverlayController::buttonDeselected);
    EXPECT_EQ(overlay.opacity(), 0);
    controller.PointerEnter();
    host.Steps(20);
    EXPECT_EQ(overlay.opacity(), 1);
    controller.PointerDown();
    EXPECT_EQ(controller.Sprite(), "click");
    controller.ResetOverlay();
    EXPECT_EQ(overlay.opacity(), 0);
    host.Steps(20);
    EXPECT_EQ(overlay.opacity(), 0);  // the fade was stopped, not left to run

    // Without a connected pad the highlight stays off where it needs one; fading out still runs.
    bool pad = false;
    // The lambda holds pad by reference, so setting it to true below changes the answer for the
    // next Selected.
    controller.SetDisableHighlightWithoutController(true, [&] { return pad; });
    controller.Selected();
    host.Steps(20);
    EXPECT_EQ(overlay.opacity(), 0);
    pad = true;
    controller.Selected();
    host.Steps(20);
    EXPECT_EQ(overlay.opacity(), 1);
    // A disabled button shows nothing and reports no deselection, but still fades out.
    button.setEnabled(false);
    // The overlay is at 1 from the step above, so reaching 0 shows that the fade out ran although
    // the button is disabled.
    controller.Deselected();
    host.Steps(20);
    EXPECT_EQ(overlay.opacity(), 0);
    EXPECT_EQ(deselected.count(), 0);
}

TEST_F(WidgetTest, StateGroupsCrossFade) {
    QQuickItem inactive, normal, highlighted;
    UIStateObject state(host->tweens());
    state.SetGroup(UIStateObject::State::Inactive, &inactive);
    state.SetGroup(UIStateObject::State::Normal, &normal);
    state.SetGroup(UIStateObject::State::Highlighted, &highlighted);
    state.SetState(UIStateObject::State::Normal);
    host.Steps(12);  // 0.2 s: half-way
    EXPECT_GT(normal.opacity(), 0.5);
    // Switched while Normal may still be fading in: after 30 more frames, half a second, only the
    // newest state may be left showing. The inactive group has to end at 0 as well, though a new
    // item starts at opacity 1.
    state.SetState(UIStateObject::State::Highlighted);
    host.Steps(30);
    EXPECT_EQ(highlighted.opacity(), 1);
    EXPECT_EQ(normal.opacity(), 0);
    EXPECT_EQ(inactive.opacity(), 0);
}

TEST_F(WidgetTest, DeveloperItemsExistOnlyInDeveloperBuilds) {
    QQmlComponent component(&host->engine());
    component.setData("import QtQuick\nimport KessaTarn.Framework\n"
                      "Item { DeveloperOnly { objectName: \"tools\"; Item { objectName: \"cheat\" } } }",
                      QUrl("inline.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    host.Steps(2);
    auto* tools = root->findChild<QQuickItem*>("tools");
    ASSERT_TRUE(tools);
    // The DeveloperOnly item itself is there in either build; what depends on the build is whether
    // it is visible and whether its child exists.
    EXPECT_EQ(tools->isVisible(), IsDeveloperBuild());
    EXPECT_EQ(root->findChild<QQuickItem*>("cheat") != nullptr, IsDeveloperBuild());
}

}  // namespace
}  // namespace kt::testing
