#include "ui/framework/virtual_cursor.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>

#include "engine/quick/input.h"
#include "engine/quick/testing/ui_test_harness.h"
#include "ui/framework/framework.h"
#include "ui/framework/selectables.h"

namespace kt::testing {
namespace {

constexpr const char* kBindings = R"({"actions": [
    {"name": "UICursorX", "type": "axis", "bindings": ["pad:leftx"]},
    {"name": "UICursorY", "type": "axis", "bindings": ["pad:lefty"]},
    {"name": "UISubmit", "bindings": ["pad:a"]}
]})";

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

}  // namespace
}  // namespace kt::testing
