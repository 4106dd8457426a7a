/*
 * Checks the help bar's timing and callbacks, the choice of selection between button menus, and
 * the canvas scale arithmetic. The help bar tests drive one bar from the fixture, let time pass
 * with Run and then read which named callbacks have arrived in `done`, so both a missing and a
 * doubled callback show. The menu test builds its own menus and controller. The scaler test needs
 * no fixture: a table goes through the calculation first, then a scaler object shows when its
 * result is applied.
 */
#include "ui/cards/widgets/area_menu.h"

#include <gtest/gtest.h>

#include "widgets_fixture.h"

namespace kt::testing {
namespace {

class HelpBarTest : public WidgetsTest {
protected:
    HelpBarTest() {
        bar = new HelpBar(root.get());
        bar->setParent(root.get());
        bar->setSize({600, 50});
        bar->Setup(host.host(), &audio);
    }
    HelpBar* bar = nullptr;
    std::vector<std::string> done;
    // Each callback leaves its name in `done`, which tells replaced messages apart from the one
    // that finished.
    std::function<void()> Done(std::string name) {
        return [this, name] { done.push_back(name); };
    }
};

TEST_F(HelpBarTest, ATimedMessageStaysThreeSecondsThenCallsBack) {
    EXPECT_FALSE(bar->isVisible());
    QQuickItem anchor(root.get());
    anchor.setPosition({700, 900});
    anchor.setSize({100, 20});
    bar->Show("Drag a card onto a field card to buy it", &anchor, Done("first"), false);
    EXPECT_TRUE(bar->IsPlaying());
    EXPECT_FALSE(bar->CloseButtonShown());
    // The anchor's centre is (750, 910); half of the 600 by 50 bar taken off gives (450, 885).
    EXPECT_EQ(bar->position(), QPointF(450, 885));  // centred on the anchor
    Run(0.25);
    EXPECT_DOUBLE_EQ(bar->opacity(), 1.0);
    // 2.95 seconds have gone by after this, and the next run ends at 3.05, so the two checks
    // enclose the three-second mark.
    Run(2.7);
    EXPECT_TRUE(done.empty());
    Run(0.1);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_FALSE(bar->IsPlaying());
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(HelpBarTest, AMessageUntilClickStaysUntilTheCloseButton) {
    bar->Show("Waiting for the room leader", nullptr, Done("click"), true);
    EXPECT_TRUE(bar->BlocksInput());
    Run(10);
    EXPECT_TRUE(bar->IsPlaying());
    EXPECT_TRUE(bar->CloseButtonShown());
    bar->Dismiss();
    host.Step();
    EXPECT_EQ(done, std::vector<std::string>{"click"});
    EXPECT_EQ(audio.Count(KTSFXEvent::Click), 1);
}

// A message replaced while it shows never calls back; only the last one does, once.
TEST_F(HelpBarTest, AReplacedMessageNeverRunsItsCallback) {
    bar->Show("first", nullptr, Done("first"), false);
    Run(1);
    bar->Show("second", nullptr, Done("second"), false);
    EXPECT_TRUE(bar->IsPlaying());
    Run(0.05);
    bar->Show("third", nullptr, Done("third"), true);  // inside the second's changeover
    Run(0.2);
    EXPECT_EQ(bar->Message(), QStringLiteral("third"));
    EXPECT_TRUE(bar->IsPlaying());
    bar->Dismiss();
    // Long enough for the timers of the first two messages to run out, had either survived its
    // replacement.
    Run(5);
    EXPECT_EQ(done, std::vector<std::string>{"third"});
}

TEST_F(HelpBarTest, HideOnlyFades) {
    bar->Show("text", nullptr, Done("text"), false);
    Run(0.5);
    // A zero-length fade brings the opacity to 0 at once but leaves the message playing, so its
    // callback still comes when the three seconds are over.
    bar->Hide(0);
    EXPECT_DOUBLE_EQ(bar->opacity(), 0.0);
    EXPECT_TRUE(bar->IsPlaying());
    Run(3);
    EXPECT_EQ(done.size(), 1u);
}

class AreaMenuTest : public WidgetsTest {
protected:
    BetterButton* AddButton(ButtonMenu& menu) {
        auto* b = new BetterButton(root.get());
        b->setParent(root.get());
        menu.AddSelectableItem(b);
        return b;
    }
};

TEST_F(AreaMenuTest, OnlyTheMarketRestoresItsSelectionAndInactiveMenusJoinInactive) {
    GameAreaButtonMenu market(host->frames(), GameAreaButtonMenu::GameArea::COMMONS);
    GameAreaButtonMenu hud(host->frames(), GameAreaButtonMenu::GameArea::PLAYER_HUD);
    BetterButton* m0 = AddButton(market);
    AddButton(market);
    BetterButton* h0 = AddButton(hud);
    BetterButton* h1 = AddButton(hud);
    GameAreaMenuController controller;
    controller.AddSelectableMenus({&market, &hud});
    EXPECT_FALSE(market.IsActive());
    EXPECT_FALSE(hud.IsActive());
    controller.ActivateMenus();
    EXPECT_TRUE(controller.MenusActive());
    EXPECT_TRUE(hud.IsActive());

    int playerAreaDefaults = 0;
    // With the HUD selected last, the controller falls back on the callback passed in; with the
    // market last it does not call it, so the count stays at 1.
    controller.HandleMenuSelected(&hud);
    controller.SelectDefaultOrLastSelected([&] { ++playerAreaDefaults; });
    EXPECT_EQ(playerAreaDefaults, 1);
    controller.HandleMenuSelected(&market);
    controller.SelectDefaultOrLastSelected([&] { ++playerAreaDefaults; });
    EXPECT_EQ(playerAreaDefaults, 1);

    // The first and last buttons that can be reached skip disabled or hidden ones.
    h0->setEnabled(false);
    EXPECT_EQ(hud.FirstNavigableButton(), h1);
    h1->setVisible(false);
    // h0 is disabled and h1 now hidden, so nothing can be reached and the answer is null; callers
    // must expect that.
    EXPECT_EQ(hud.LastNavigableSelectable(), nullptr);
    EXPECT_EQ(market.FirstNavigableButton(), m0);

    controller.SetButtonMenusInteractive(false);
    EXPECT_FALSE(m0->isEnabled());
}

TEST(CanvasScaler, ScalesByModeAndTouchesTheCanvasOnlyOnChange) {
    using S = CanvasScalerSettings;
    struct Case {
        const char* name;
        S settings;
        QSizeF screen, safe;
        double dpi;
        CanvasScale expected;
    } cases[] = {
        {"constant pixels", [] { S s; s.scaleFactor = 1.5; return s; }(), {1920, 1080}, {1920, 1080}, 96, {1.5, 100}},
        {"match width", [] { S s; s.uiScaleMode = S::ScaleMode::ScaleWithScreenSize; s.referenceResolution = {1920, 1080}; return s; }(),
         {960, 1080}, {960, 1080}, 96, {0.5, 100}},
        {"match height", [] { S s; s.uiScaleMode = S::ScaleMode::ScaleWithScreenSize; s.referenceResolution = {1920, 1080}; s.matchWidthOrHeight = 1; return s; }(),
         {960, 540}, {960, 540}, 96, {0.5, 100}},
        {"half way", [] { S s; s.uiScaleMode = S::ScaleMode::ScaleWithScreenSize; s.referenceResolution = {100, 100}; s.matchWidthOrHeight = 0.5; return s; }(),
         {400, 100}, {400, 100}, 96, {2, 100}},
        {"expand", [] { S s; s.uiScaleMode = S::ScaleMode::ScaleWithScreenSize; s.screenMatchMode = S::ScreenMatchMode::Expand; s.referenceResolution = {100, 100}; return s; }(),
         {400, 100}, {400, 100}, 96, {1, 100}},
        {"shrink", [] { S s; s.uiScaleMode = S::ScaleMode::ScaleWithScreenSize; s.screenMatchMode = S::ScreenMatchMode::Shrink; s.referenceResolution = {100, 100}; return s; }(),
         {400, 100}, {400, 100}, 96, {4, 100}},
        {"notch: the safe area", [] { S s; s.uiScaleMode = S::ScaleMode::ScaleWithScreenSize; s.referenceResolution = {1000, 500}; s.safeArea = true; return s; }(),
         {2400, 1080}, {2000, 1000}, 96, {2, 100}},
        {"physical points, no dpi", [] { S s; s.uiScaleMode = S::ScaleMode::ConstantPhysicalSize; return s; }(),
         {1920, 1080}, {1920, 1080}, 0, {96.0 / 72, 72 * 100 / 96.0}},
        {"physical inches", [] { S s; s.uiScaleMode = S::ScaleMode::ConstantPhysicalSize; s.physicalUnit = S::Unit::Inches; return s; }(),
         {1920, 1080}, {1920, 1080}, 200, {200, 100 / 96.0}},
    };
    for (const Case& c : cases) {
        // Half way lies between 400/100 = 4 and 100/100 = 1 and comes out as 2, the geometric
        // mean, not 2.5; expand takes the smaller ratio and shrink the larger. The notch row
        // divides the safe width, 2000/1000 = 2, not the screen's 2400. With a dpi of 0 the point
        // row counts on 96, giving 96/72 for the scale and 72 * 100 / 96 = 75 for the reference
        // pixels.
        const CanvasScale got = ComputeCanvasScale(c.settings, c.screen, c.safe, c.dpi);
        EXPECT_NEAR(got.scaleFactor, c.expected.scaleFactor, 1e-9) << c.name;
        EXPECT_NEAR(got.referencePixelsPerUnit, c.expected.referencePixelsPerUnit, 1e-9) << c.name;
    }

    int applied = 0;
    KTCanvasScaler scaler([&](const CanvasScale&) { ++applied; });
    scaler.settings.uiScaleMode = S::ScaleMode::ScaleWithScreenSize;
    EXPECT_TRUE(scaler.Update({1600, 1200}, {1600, 1200}, 96));
    EXPECT_FALSE(scaler.Update({1600, 1200}, {1600, 1200}, 96));
    EXPECT_FALSE(scaler.Update({0, 0}, {0, 0}, 96));  // a window being made: kept as it was
    scaler.Disable();
    // One call came from the first Update and one from Disable; the repeated size and the empty
    // window added none.
    EXPECT_EQ(applied, 2);
    scaler.settings.scaleFactor = 0;
    scaler.settings.defaultSpriteDPI = 0;
    // Validate lifts zeros to a small floor: 0.01 for the scale, 1 for the sprite dpi.
    scaler.Validate();
    EXPECT_DOUBLE_EQ(scaler.settings.scaleFactor, 0.01);
    EXPECT_DOUBLE_EQ(scaler.settings.defaultSpriteDPI, 1);
}

}  // namespace
}  // namespace kt::testing
