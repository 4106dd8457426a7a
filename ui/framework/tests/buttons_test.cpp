/*
 * Drives the buttons and the helpers around them in a real window and checks what comes out: the
 * item that holds the focus, the messages, the sounds and the label states. The fixture builds a
 * row of three linked buttons; the tests switch them on and off, move the focus and step the host
 * by hand, since the proxy and the pass-through handler do part of their work on later frames.
 * Small recorders take the place of the screen, the labels and the audio service, and append to
 * vectors, so order is compared as well as number. The drag event test at the end needs no window.
 */
#include "ui/framework/buttons.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QTest>

#include "ui/host/testing/ui_test_harness.h"
#include "ui/host/tween.h"
#include "foundation/audio_service.h"
#include "ui/framework/framework.h"
#include "ui/framework/selectables.h"

namespace kt::testing {
namespace {

// The screen that holds a checkbox: records each state message.
struct Panel : QQuickItem, IGameMessageHandler {
    using QQuickItem::QQuickItem;
    bool HandleMessage(const IGameMessage& m) override {
        const auto* changed = dynamic_cast<const MultiStateCheckboxStateChanged*>(&m);
        if (changed) states.push_back(changed->NewState);
        return changed != nullptr;
    }
    std::vector<int> states;
};

// A label that records each state its button gives it.
struct StateLabel : QQuickItem, IFontStyler {
    using QQuickItem::QQuickItem;
    void SetSelectedState(SelectionState state) override { states.push_back(static_cast<int>(state)); }
    std::vector<int> states;
};

// Records the sounds asked for.
struct Sounds final : IAudioService {
    WaitSignal& Ready() override { return ready; }
    float CurrentSFXVolume() override { return 1; }
    float CurrentMusicVolume() override { return 1; }
    void SetSFXVolume(float) override {}
    void SetMusicVolume(float) override {}
    void PlayPlaylist(const std::string&) override {}
    void TriggerEventValue(int32_t e, float, const SoundOwner*) override { played.push_back(e); }
    void StopSoundsForOwner(const SoundOwner&, bool) override {}
    WaitSignal ready;
    std::vector<int32_t> played;
};

// A row [A, P, B] of buttons in a shown window, linked left and right.
class ButtonsTest : public ::testing::Test {
protected:
    ButtonsTest() {
        RegisterFrameworkTypes();
        host.ShowWindow();
        for (const char* name : {"A", "P", "B"}) {
            auto* b = new BetterButton(host->window()->contentItem());
            b->setObjectName(name);
            b->setSize({100, 60});
            // The length of the row before the append sets the place: x is 40, 180, 320, which
            // leaves gaps of 40 between buttons 100 wide. The sound test below aims its click at A
            // by these numbers.
            b->setPosition({40.0 + 140 * row.size(), 200});
            row << b;
        }
        LinkRow(row);
    }
    QQuickItem* A() { return row[0]; }
    QQuickItem* P() { return row[1]; }
    QQuickItem* B() { return row[2]; }
    QQuickItem* Selected() { return host->window()->activeFocusItem(); }
    UiTestHost host;
    QList<QQuickItem*> row;
};

TEST_F(ButtonsTest, CheckboxCyclesItsStatesAndTellsThePanelPerClick) {
    auto* panel = new Panel(host->window()->contentItem());
    auto* box = new QQuickItem(panel);
    MultiStateCheckbox check(box, {"human", "computer", "closed"});
    std::vector<int> seen;
    for (int click = 0; click < 4; ++click) {
        check.OnButtonClicked();
        seen.push_back(check.CurrentStateIndex());
    }
    // Three states, starting at index 0: the third click wraps from 2 to 0 and the fourth goes on
    // to 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(panel->states, seen);
    check.SetCurrentState(2);  // shown, not told
    EXPECT_EQ(check.Sprite(), "closed");
    EXPECT_EQ(panel->states.size(), 4u);
    check.SetCurrentState(3);  // no such state: refused
    EXPECT_EQ(check.CurrentStateIndex(), 2);

    MultiStateCheckbox empty(box, {});
    empty.OnButtonClicked();  // no states: nothing to cycle, no division by zero
    EXPECT_EQ(empty.CurrentStateIndex(), 0);
    // This box hangs under the same panel, so a message from it would have made the count 5.
    EXPECT_EQ(panel->states.size(), 4u);
}

TEST_F(ButtonsTest, ProxyIsInteractableWhileATargetIsAndHandsItsSelectionOn) {
    auto* proxy = new BetterButton(host->window()->contentItem());
    ProxyButton button(host->frames(), proxy, {A(), B()});
    A()->setEnabled(false);
    B()->setEnabled(false);
    host.Step();
    EXPECT_FALSE(proxy->isEnabled());
    B()->setEnabled(true);
    host.Step();
    EXPECT_TRUE(proxy->isEnabled());
    proxy->forceActiveFocus();
    EXPECT_EQ(Selected(), proxy);  // still the proxy within the frame
    host.Step();
    EXPECT_EQ(Selected(), B());
    // A target whose navigation is off is passed over; with none usable the proxy keeps it.
    SelectableNavigation::SetMode(B(), NavigationMode::None);
    // A is still disabled and B has just lost its navigation, so no target is left to hand the
    // selection to.
    EXPECT_EQ(button.OnSelect(), nullptr);
}

TEST_F(ButtonsTest, DisablingTheSelectedControlMovesTheSelectionBeside) {
    const struct {
        // rightFirst says which neighbour is tried first, the other is the fallback: {true, true,
        // false} asks B, finds it disabled and lands on A.
        bool rightFirst, leftUsable, rightUsable;
        const char* expected;
    } cases[] = {
        {true, true, true, "B"}, {false, true, true, "A"}, {true, true, false, "A"}, {false, false, true, "B"},
        {true, false, false, ""},
    };
    for (const auto& c : cases) {
        // The case before left P disabled, and a disabled item can't take the focus.
        for (auto* b : row) b->setEnabled(true);
        SelectableDisabledHandler handler(P(), c.rightFirst);
        P()->forceActiveFocus();
        A()->setEnabled(c.leftUsable);
        B()->setEnabled(c.rightUsable);
        // Comes last, as this is what moves the selection: the neighbours must already be in the
        // state the case asks for.
        P()->setEnabled(false);
        QQuickItem* now = Selected();
        // With no usable neighbour the window may report no focus item or its root item; both
        // count as an empty name.
        EXPECT_EQ(now && now != host->window()->contentItem() ? now->objectName() : QString(), c.expected)
            << c.rightFirst << c.leftUsable << c.rightUsable;
    }
}

TEST_F(ButtonsTest, PassThroughControlPassesAMoveOnOrBack) {
    SelectablePassThroughHandler pass(host->frames(), P());
    P()->setEnabled(false);
    EXPECT_EQ(pass.GetNextSelectable(NavDirection::Right), B());
    B()->setEnabled(false);  // nothing usable further right: back to where it came from
    EXPECT_EQ(pass.GetNextSelectable(NavDirection::Right), A());
    SelectableNavigation::SetMode(A(), NavigationMode::None);
    EXPECT_EQ(pass.GetNextSelectable(NavDirection::Right), nullptr);
    SelectableNavigation::SetMode(A(), NavigationMode::Automatic);

    B()->setEnabled(true);
    A()->forceActiveFocus();
    pass.OnSelect(NavDirection::Right);
    host.Step();
    host.Step();
    EXPECT_EQ(Selected(), B());
    P()->setEnabled(true);  // interactable: it keeps the selection
    A()->forceActiveFocus();
    pass.OnSelect(NavDirection::Right);
    host.Steps(3);
    // A was given the focus by hand and P was only told of a selection, so A keeping it shows that
    // the handler moved nothing.
    EXPECT_EQ(Selected(), A());
}

TEST_F(ButtonsTest, TextsFollowTheButtonsState) {
    auto* button = new TamberTechButton(host->window()->contentItem());
    button->setSize({100, 60});
    auto* label = new StateLabel(button);
    // Sits one plain item deeper, to check that labels are collected further down the tree and not
    // just among direct children.
    auto* nested = new StateLabel(new QQuickItem(button));
    button->CollectFontStylers();
    button->forceActiveFocus();                                    // Highlighted
    QTest::mousePress(host->window(), Qt::LeftButton, {}, QPoint(50, 30));    // Pressed
    QTest::mouseRelease(host->window(), Qt::LeftButton, {}, QPoint(50, 30));  // Highlighted
    button->setEnabled(false);                                     // Disabled
    button->InstantClearState();                                   // Normal
    // Six entries for five actions: the first 0 is the Normal state the labels are given before
    // the focus arrives.
    const std::vector<int> expected{0, 1, 2, 1, 3, 0};
    EXPECT_EQ(label->states, expected);
    EXPECT_EQ(nested->states, expected);
    const std::pair<int, SelectionState> states[] = {{0, SelectionState::Normal}, {2, SelectionState::Pressed},
                                                     {3, SelectionState::Disabled}, {4, SelectionState::Normal},
                                                     {-1, SelectionState::Normal}};
    for (auto [in, out] : states) EXPECT_EQ(TamberTechButton::GetPublicSelectionState(in), out) << in;
}

TEST_F(ButtonsTest, SoundsOnceForEachPressAndOnNavigationThatLands) {
    Sounds audio;
    auto* button = qobject_cast<BetterButton*>(A());
    PlaySoundOnSubmitEvent click(button, audio, 6);
    button->Submit();
    button->SetSeparateInputEvents(true);
    button->Submit();
    // The centre of A: 40 + 50 across, 200 + 30 down. Press and release together add one sound,
    // even with separate input events on.
    QTest::mouseClick(host->window(), Qt::LeftButton, {}, QPoint(90, 230));
    EXPECT_EQ(audio.played, (std::vector<int32_t>{6, 6, 6}));

    audio.played.clear();
    auto* overlay = new QQuickItem(button);
    ButtonOverlayController controller(host->tweens(), button, overlay);
    controller.SetNavigationSound(&audio, 26);
    // Explicit navigation follows the links set by LinkRow: A has P on its right and nothing to
    // the left or above, so one of the three moves sounds.
    button->SetNavigationModes(BetterButton::Explicit, BetterButton::Explicit, BetterButton::Explicit,
                               BetterButton::Explicit);
    controller.NavigationMove(NavDirection::Right);  // onto P
    controller.NavigationMove(NavDirection::Left);   // nothing there
    controller.NavigationMove(NavDirection::Up);
    EXPECT_EQ(audio.played, (std::vector<int32_t>{26}));
}

TEST(DragEvents, ListenersHearEachDragAndMayLeaveWhileItRuns) {
    DragEvent drag;
    std::vector<QPointF> seen;
    int second = 0;
    // Holds second by reference, because the listener it removes is added, and gets its id, only
    // after this one.
    drag.AddListener([&](const PointerEventData& e) {
        seen.push_back(e.delta);
        drag.RemoveListener(second);
    });
    second = drag.AddListener([&](const PointerEventData& e) { seen.push_back(e.position); });
    // First drag: the delta (1, 0), then the position (5, 5) from the second listener, which still
    // hears the drag it is removed in. Second drag: only the delta, and removing the same id again
    // does nothing.
    drag.Invoke({QPointF(5, 5), QPointF(1, 0)});
    drag.Invoke({QPointF(6, 5), QPointF(1, 0)});
    EXPECT_EQ(seen, (std::vector<QPointF>{QPointF(1, 0), QPointF(5, 5), QPointF(1, 0)}));
}

}  // namespace
}  // namespace kt::testing
