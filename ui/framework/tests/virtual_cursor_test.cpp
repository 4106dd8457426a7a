#include "ui/framework/virtual_cursor.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "ui/host/input.h"
#include "ui/host/testing/ui_test_harness.h"
#include "foundation/player_prefs.h"
#include "ui/framework/framework.h"
#include "ui/framework/input_modules.h"
#include "ui/framework/selectables.h"

namespace kt::testing {
namespace {

constexpr const char* kBindings = R"({"actions": [
    {"name": "UICursorX", "type": "axis", "bindings": ["pad:leftx"]},
    {"name": "UICursorY", "type": "axis", "bindings": ["pad:lefty"]},
    {"name": "UISubmit", "bindings": ["pad:a"]},
    {"name": "UIScrollY", "type": "axis", "bindings": ["pad:righty"]},
    {"name": "UIHorizontal", "type": "axis", "bindings": ["pad:dpright:1", "pad:dpleft:-1"]}
]})";

// Takes every wheel turn, as a scroll view does.
class WheelCatcher : public QQuickItem {
public:
    using QQuickItem::QQuickItem;
    QList<QPoint> turns;

protected:
    void wheelEvent(QWheelEvent* e) override {
        turns << e->angleDelta();
        e->accept();
    }
};

class VirtualCursorTest : public ::testing::Test {
protected:
    explicit VirtualCursorTest(HostOptions options = UiTestHost::Defaults()) : host(options) {
        RegisterFrameworkTypes();
        host.ShowWindow();
        EXPECT_TRUE(host->input().LoadBindings(kBindings));
        auto pads = std::make_unique<FakeGamepadSource>();
        pad = pads.get();
        host->input().SetGamepadSource(std::move(pads));
        cursor = std::make_unique<VirtualCursorModule>(host->input(), host->frames(), host->window());
    }
    UiTestHost host;
    FakeGamepadSource* pad = nullptr;
    std::unique_ptr<VirtualCursorModule> cursor;
};

TEST_F(VirtualCursorTest, APadMovesTheCursorOntoAButtonAndPressesIt) {
    auto* button = new BetterButton(host->window()->contentItem());
    button->setSize({120, 80});
    button->setPosition({560, 260});  // right of the middle (400, 300)
    QSignalSpy clicks(button, &BetterButton::clicked);

    // Resting: outside the window, hovering nothing.
    EXPECT_FALSE(cursor->Shown());
    EXPECT_LT(cursor->Position().x(), 0);
    EXPECT_LT(cursor->Position().y(), 0);

    pad->SetAxis(1, "leftx", 1.0f);
    host.Step();
    EXPECT_TRUE(cursor->Shown());
    ASSERT_TRUE(host.StepUntil([&] { return cursor->Position().x() > 600; }, 120));
    pad->SetAxis(1, "leftx", 0.0f);
    host.Step();
    const QPointF at = cursor->Position();
    EXPECT_TRUE(button->contains(button->mapFromScene(at)));

    pad->SetButton(1, "a", true);
    host.Step();
    EXPECT_TRUE(button->Pressed());
    pad->SetButton(1, "a", false);
    host.Step();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(cursor->Position(), at);  // a press does not move it

    // Switched off (a scene change), the pad neither moves nor presses.
    cursor->SetInputEnabled(false);
    pad->SetAxis(1, "leftx", -1.0f);
    pad->SetButton(1, "a", true);
    host.Steps(5);
    EXPECT_EQ(cursor->Position(), at);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(button->Pressed());
}

TEST_F(VirtualCursorTest, SwitchingOffMidPressReleasesTheButton) {
    auto* button = new BetterButton(host->window()->contentItem());
    button->setSize({200, 200});
    button->setPosition({300, 200});  // under the middle, where the cursor appears
    QSignalSpy clicks(button, &BetterButton::clicked);
    pad->SetButton(1, "a", true);
    host.Step();
    ASSERT_TRUE(button->Pressed());
    cursor->SetInputEnabled(false);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(clicks.count(), 0);
    cursor->Park();
    EXPECT_FALSE(cursor->Shown());
    EXPECT_LT(cursor->Position().x(), 0);
}

TEST_F(VirtualCursorTest, PointerSpeedIsStoredOnceAndPlayersWithoutAPointerGetNeutralValues) {
    LocalStoragePlayerPrefs prefs{nullptr};
    cursor->InitPlayerPointers(prefs);  // first run: the default is stored
    EXPECT_FLOAT_EQ(prefs.GetFloat(VirtualCursorModule::kPointerSpeedPrefKey), 1.25f);
    EXPECT_DOUBLE_EQ(cursor->GetPointerSpeed(0), 1.25);

    LocalStoragePlayerPrefs stored{nullptr};
    stored.SetFloat(VirtualCursorModule::kPointerSpeedPrefKey, 2.0f);
    VirtualCursorModule other(host->input(), host->frames(), host->window());
    other.InitPlayerPointers(stored);
    EXPECT_DOUBLE_EQ(other.GetPointerSpeed(0), 2.0);
    other.SetPointerSpeed(0, 0.5);
    EXPECT_FLOAT_EQ(stored.GetFloat(VirtualCursorModule::kPointerSpeedPrefKey), 0.5f);

    EXPECT_EQ(other.GetMouseForPlayer(3), nullptr);
    EXPECT_EQ(other.GetPointerScreenPosition(3), QPointF(0, 0));
    EXPECT_EQ(other.GetPointerSpeed(3), 0.0);
    other.SetPointerSpeed(3, 9.0);  // warned, nothing stored
    EXPECT_FLOAT_EQ(stored.GetFloat(VirtualCursorModule::kPointerSpeedPrefKey), 0.5f);
}

TEST_F(VirtualCursorTest, ATouchHandsOverToTheFingersAndTheNextPadButtonBack) {
    QSignalSpy active(cursor.get(), &VirtualCursorModule::controllerInputActive);
    EXPECT_FALSE(cursor->ControllerConnected());
    pad->SetButton(1, "a", false);  // connects the pad
    host.Step();
    EXPECT_TRUE(cursor->ControllerConnected());
    EXPECT_TRUE(cursor->ControllerInputActive());

    auto touch = std::unique_ptr<QPointingDevice>(QTest::createTouchDevice());
    QTest::touchEvent(host->window(), touch.get()).press(0, QPoint(100, 100));
    host.Step();
    EXPECT_FALSE(cursor->ControllerInputActive());
    EXPECT_FALSE(cursor->Shown());
    EXPECT_EQ(active.count(), 0);  // no event for a touch
    QTest::touchEvent(host->window(), touch.get()).release(0, QPoint(100, 100));
    host.Step();
    pad->SetButton(1, "x", true);
    host.Step();
    EXPECT_TRUE(cursor->ControllerInputActive());
    pad->SetButton(1, "x", false);
    pad->SetButton(1, "y", true);
    host.Steps(3);
    EXPECT_EQ(active.count(), 1);  // once, however many buttons follow
}

// Two players holding the scroll stick scroll by the sum of their axes; the turn goes from the
// selected control up to the first item that scrolls.
TEST_F(VirtualCursorTest, PadsScrollTheSelectionsNearestScrollingAncestor) {
    auto* list = new WheelCatcher(host->window()->contentItem());
    list->setSize({400, 400});
    auto* entry = new BetterButton(list);
    entry->setSize({100, 50});
    // Only the pad selects here: a pointer resting over the entry would select it on hover, at
    // whatever frame Qt delivers that hover.
    entry->setAcceptHoverEvents(false);
    GamepadScrollInputModule scroll(host->input(), host->frames(), host->window());
    host.Step();
    EXPECT_EQ(scroll.SendScrollEvent(), nullptr);  // nothing held, nothing sent

    pad->SetAxis(1, "righty", 0.5f);
    pad->SetAxis(2, "righty", 0.25f);
    host.Step();
    EXPECT_EQ(list->turns.size(), 0);  // nothing selected: nobody hears it
    entry->forceActiveFocus();
    host.Step();
    ASSERT_EQ(list->turns.size(), 1);
    EXPECT_EQ(list->turns[0], QPoint(0, 90));
    EXPECT_EQ(scroll.RawScrollVector(), QPointF(0, 0.75));
    scroll.SetActions("NoSuchAxis", "UIScrollY");
    EXPECT_EQ(scroll.RawScrollVector(), QPointF(0, 0.75));  // an unknown action adds 0
}

// The pad's d-pad walks a row [A, B (disabled), C]: one move per push, repeats only after the
// delay, and "a" submits the selected button once; switched off with the cursor it does nothing.
TEST_F(VirtualCursorTest, APadMovesTheSelectionAlongARowAndSubmits) {
    QList<BetterButton*> row;
    for (const char* name : {"A", "B", "C"}) {
        auto* b = new BetterButton(host->window()->contentItem());
        b->setObjectName(name);
        b->setSize({100, 60});
        b->setPosition({40.0 + 140 * row.size(), 60});
        row << b;
    }
    row[1]->setEnabled(false);
    NavigationInputModule navigation(host->input(), host->frames(), host->window());
    cursor->SetNavigationModule(&navigation);
    QStringList moves;
    QObject::connect(&navigation, &NavigationInputModule::moved, [&](QQuickItem* from, QQuickItem* to, NavDirection) {
        moves << from->objectName() + ">" + to->objectName();
    });
    QSignalSpy clicks(row[2], &BetterButton::clicked);
    row[0]->forceActiveFocus();

    pad->SetButton(1, "dpright", true);
    host.Steps(20);  // a third of a second held: no repeat yet
    EXPECT_EQ(moves, QStringList{"A>C"});
    pad->SetButton(1, "dpright", false);
    pad->SetButton(1, "dpleft", true);
    host.Steps(42);  // 0.7 s: the push, then repeats after 0.5 s (C>A, then A has no left)
    EXPECT_EQ(moves, (QStringList{"A>C", "C>A"}));
    pad->SetButton(1, "dpleft", false);
    pad->SetButton(1, "dpright", true);
    host.Step();
    pad->SetButton(1, "a", true);
    host.Step();
    pad->SetButton(1, "a", false);
    host.Steps(3);
    EXPECT_EQ(clicks.count(), 1);

    cursor->SetInputEnabled(false);  // a scene change: neither moves nor submits
    pad->SetButton(1, "dpright", false);
    pad->SetButton(1, "dpleft", true);
    pad->SetButton(1, "a", true);
    host.Steps(5);
    EXPECT_EQ(moves.size(), 3);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(host->window()->activeFocusItem(), row[2]);
}

}  // namespace
}  // namespace kt::testing
