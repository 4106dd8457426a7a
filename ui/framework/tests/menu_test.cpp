#include "ui/framework/button_menu.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/framework/framework.h"

namespace kt::testing {
namespace {

// A row of three buttons [A, B, C] in a shown window; B is disabled.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        RegisterFrameworkTypes();
        host.ShowWindow();
        auto* content = host->window()->contentItem();
        for (const char* name : {"A", "B", "C"}) {
            auto* b = new BetterButton(content);
            b->setObjectName(name);
            b->setSize({100, 60});
            b->setPosition({40.0 + 140 * row.size(), 200});
            row << b;
        }
        B()->setEnabled(false);
    }
    BetterButton* A() { return row[0]; }
    BetterButton* B() { return row[1]; }
    BetterButton* C() { return row[2]; }
    QQuickItem* Selected() { return host->window()->activeFocusItem(); }
    static QList<QQuickItem*> Items(const QList<BetterButton*>& l) { return {l.begin(), l.end()}; }

    UiTestHost host;
    QList<BetterButton*> row;
};

TEST_F(MenuTest, ExplicitAndAutomaticNavigationSkipTheDisabledButton) {
    ScrollableButtonMenu menu(host->frames());
    auto* before = new BetterButton(host->window()->contentItem());
    menu.SetOnLeftFromFirst(before);
    menu.RefreshWithSelectables(Items(row), true);
    EXPECT_EQ(Neighbour(A(), NavDirection::Right), C());
    EXPECT_EQ(Neighbour(C(), NavDirection::Left), A());
    EXPECT_EQ(Neighbour(A(), NavDirection::Left), before);
    EXPECT_EQ(Neighbour(C(), NavDirection::Right), nullptr);

    struct Case {
        BetterButton::Mode mode;
        bool checkTarget;
        QQuickItem* fromA;  // where a move right from A goes
    };
    // Automatic navigation finds C geometrically; explicit follows the link the row built.
    for (const auto& c : {Case{BetterButton::Automatic, true, C()}, Case{BetterButton::Explicit, true, C()},
                          Case{BetterButton::None, true, nullptr}}) {
        A()->SetNavigationModes(c.mode, c.mode, c.mode, c.mode);
        EXPECT_EQ(A()->FindSelectableOn(NavDirection::Right), c.fromA) << c.mode;
    }
    // An explicit link onto a disabled control is refused unless the check is off.
    Navigation::Of(A(), true)->setRight(B());
    A()->SetNavigationModes(BetterButton::Explicit, BetterButton::Explicit, BetterButton::Explicit,
                            BetterButton::Explicit);
    EXPECT_EQ(A()->FindSelectableOn(NavDirection::Right), nullptr);
    A()->SetCheckTargetIsInteractable(false);
    EXPECT_EQ(A()->FindSelectableOn(NavDirection::Right), B());
    // Automatic navigation onto a control whose navigation is off finds nothing there.
    A()->SetNavigationModes(BetterButton::Automatic, BetterButton::Automatic, BetterButton::Automatic,
                            BetterButton::Automatic);
    SelectableNavigation::SetMode(C(), NavigationMode::None);
    EXPECT_EQ(A()->FindSelectableOn(NavDirection::Right), nullptr);
    SelectableNavigation::SetMode(A(), NavigationMode::None);
    SelectableNavigation::SetMode(C(), NavigationMode::Automatic);
    EXPECT_EQ(A()->FindSelectableOn(NavDirection::Right), nullptr);  // A itself cannot navigate
}

TEST_F(MenuTest, InactiveMenusCacheTheirModes) {
    ButtonMenu menu(host->frames());
    for (auto* b : row) SelectableNavigation::SetMode(b, NavigationMode::Explicit);
    menu.RefreshWithSelectables(Items(row), false);
    EXPECT_FALSE(menu.IsNavigationModeCacheInUse());

    menu.SetActive(false, true);
    EXPECT_EQ(menu.Cache().size(), 3u);
    for (auto* b : row) EXPECT_EQ(SelectableNavigation::ModeOf(b), NavigationMode::None);

    // A control added while inactive joins the cache with its own mode and goes quiet.
    auto* d = new BetterButton(host->window()->contentItem());
    SelectableNavigation::SetMode(d, NavigationMode::Vertical);
    menu.AddSelectableItem(d);
    EXPECT_EQ(menu.Cache().size(), 4u);
    EXPECT_EQ(SelectableNavigation::ModeOf(d), NavigationMode::None);

    menu.SetActive(true, false);
    for (auto* b : row) EXPECT_EQ(SelectableNavigation::ModeOf(b), NavigationMode::Explicit);
    EXPECT_EQ(SelectableNavigation::ModeOf(d), NavigationMode::Vertical);
    EXPECT_EQ(menu.Cache().size(), 4u);  // the cache keeps its entries

    // Removing writes the cached mode back to the control that leaves.
    menu.SetActive(false, false);
    menu.RemoveSelectableItem(d);
    EXPECT_EQ(SelectableNavigation::ModeOf(d), NavigationMode::Vertical);
    EXPECT_EQ(menu.Cache().size(), 3u);
    // Refreshing an inactive menu keeps it inactive and quiet.
    menu.RefreshWithSelectables(Items(row), false);
    EXPECT_FALSE(menu.IsActive());
    for (auto* b : row) EXPECT_EQ(SelectableNavigation::ModeOf(b), NavigationMode::None);
}

TEST_F(MenuTest, SelectionIsDeferredAndFollowsLastOrDefault) {
    ButtonMenu menu(host->frames());
    menu.RefreshWithSelectables(Items(row), false);
    menu.SetDefaultSelected(5);  // past the end: the last control
    menu.SetActive(false, false);
    menu.SetActive(true, true);
    EXPECT_NE(Selected(), C());  // not before the end of the frame
    host.Step();
    EXPECT_EQ(Selected(), C());
    EXPECT_EQ(menu.LastSelected(), C());

    // Deactivating clears a selection of this menu; activating again restores the last one.
    menu.SetActive(false, true);
    EXPECT_NE(Selected(), C());
    A()->forceActiveFocus();
    menu.ButtonSelected(A());
    C()->forceActiveFocus();
    menu.SetActive(true, true);
    host.Step();
    EXPECT_EQ(Selected(), A());
    // Activating an active menu re-selects nothing.
    C()->forceActiveFocus();
    menu.SetActive(true, true);
    host.Step();
    EXPECT_EQ(Selected(), C());
}

TEST_F(MenuTest, ATouchOrAControllerPressFiresOnce) {
    QSignalSpy clicks(A(), &BetterButton::clicked);
    const QPoint centre = A()->mapToScene({50, 30}).toPoint();

    auto touch = std::unique_ptr<QPointingDevice>(QTest::createTouchDevice());
    QTest::touchEvent(host->window(), touch.get()).press(0, centre);
    QTest::touchEvent(host->window(), touch.get()).release(0, centre);
    host.Step();
    EXPECT_EQ(clicks.count(), 1) << "touch";

    QTest::mouseClick(host->window(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(clicks.count(), 2) << "mouse";

    A()->forceActiveFocus();
    QTest::keyClick(host->window(), Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3) << "submit";

    // A disabled button fires nothing, and a press dragged off it does not click.
    QTest::mouseClick(host->window(), Qt::LeftButton, {}, B()->mapToScene({50, 30}).toPoint());
    QTest::mousePress(host->window(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(host->window(), Qt::LeftButton, {}, QPoint(centre.x(), 500));
    EXPECT_EQ(clicks.count(), 3);

    // Kept apart, a submit raises `submitted` instead and leaves the button pressed.
    QSignalSpy submits(A(), &BetterButton::submitted);
    A()->SetSeparateInputEvents(true);
    A()->Submit();
    EXPECT_EQ(submits.count(), 1);
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(A()->Pressed());
}

TEST_F(MenuTest, LongPressThresholds) {
    struct Case {
        const char* name;
        double held;
        bool fires;
    } cases[] = {{"released early", 0.25, false}, {"held the delay", 0.5, true}, {"held long", 1.0, true}};
    for (const auto& c : cases) {
        LongPress press(host->frames());  // 0.5 s, from the press
        QSignalSpy fired(&press, &LongPress::longPressed);
        press.PointerDown();
        for (double t = 0; t < c.held; t += 0.25) host.Step(0.25);
        press.PointerUp();
        host.Steps(4, 0.25);
        EXPECT_EQ(fired.count(), c.fires ? 1 : 0) << c.name;
        EXPECT_EQ(press.HasTriggered(), c.fires) << c.name;
    }
    // Held for exactly the threshold, the event waits for the first frame past it, and fires once.
    LongPressEvent event(host->frames(), 1.0);
    QSignalSpy fired(&event, &LongPressEvent::longPressed);
    event.PointerDown();
    host.Steps(4, 0.25);
    EXPECT_EQ(fired.count(), 0);
    host.Steps(8, 0.25);
    EXPECT_EQ(fired.count(), 1);
}

// The diagnostic finds each way modes and cache can drift apart, and nothing when in step.
TEST_F(MenuTest, SanityCheckReportsModesOutOfStepWithTheMenu) {
    ButtonMenu menu(host->frames());
    menu.RefreshWithSelectables(Items(row), false);
    EXPECT_TRUE(menu.SanityCheckNavigationState().isEmpty());  // active, no cache
    menu.SetActive(false, false);
    EXPECT_TRUE(menu.SanityCheckNavigationState().isEmpty());  // inactive, cached
    SelectableNavigation::SetMode(C(), NavigationMode::Explicit);
    EXPECT_EQ(menu.SanityCheckNavigationState(), QStringList{"Navigation mode out of Sync for button C"});
    SelectableNavigation::SetMode(C(), NavigationMode::None);
    menu.SetActive(true, false);
    SelectableNavigation::SetMode(A(), NavigationMode::Vertical);
    EXPECT_EQ(menu.SanityCheckNavigationState(), QStringList{"Navigation mode out of Sync for button A"});
    delete row.takeLast();  // C destroyed: the list shrinks, the cache does not
    menu.Refresh();
    EXPECT_TRUE(menu.SanityCheckNavigationState().contains("Cached navigation state count differs to button count"));

    ButtonMenu uncached(host->frames());
    uncached.SetActive(false, false);  // deactivated while empty: no cache
    uncached.InsertSelectableItem(0, A());  // an insert starts no cache
    EXPECT_EQ(uncached.SanityCheckNavigationState(),
              QStringList{"Navigation mode (uncached) out of Sync with menu state for button A"});
}

// The updater keeps its control in the menu exactly while the control is shown.
TEST_F(MenuTest, UpdaterFollowsTheControlsVisibility) {
    ButtonMenu menu(host->frames());
    auto updater = std::make_unique<SelectableItemMenuUpdater>(&menu, B());
    EXPECT_EQ(menu.Buttons(), QList<QQuickItem*>{B()});
    B()->setVisible(false);
    EXPECT_TRUE(menu.Buttons().isEmpty());
    B()->setVisible(true);
    B()->setVisible(true);  // no second entry
    EXPECT_EQ(menu.Buttons(), QList<QQuickItem*>{B()});
    updater.reset();
    EXPECT_TRUE(menu.Buttons().isEmpty());
}

// Showing the menu's screen again selects its default control only with a pad connected.
TEST_F(MenuTest, SelectsTheDefaultOnEnableOnlyWithAController) {
    auto* owner = new QQuickItem(host->window()->contentItem());
    for (auto* b : row) b->setParentItem(owner);
    ButtonMenu menu(host->frames(), owner);
    menu.RefreshWithSelectables(Items(row), false);
    menu.SetDefaultSelected(2);
    bool pad = false;
    menu.SetControllerConnected([&] { return pad; });
    const struct {
        bool pad, selectOnEnable;
        QQuickItem* selected;
    } cases[] = {{false, true, nullptr}, {true, false, nullptr}, {true, true, C()}};
    for (const auto& c : cases) {
        pad = c.pad;
        menu.SetSelectDefaultOnEnable(c.selectOnEnable);
        owner->setVisible(false);
        if (auto* f = Selected()) f->setFocus(false);
        owner->setVisible(true);
        host.Step();
        EXPECT_EQ(Selected() == C(), c.selected == C()) << c.pad << c.selectOnEnable;
    }
}

}  // namespace
}  // namespace kt::testing
