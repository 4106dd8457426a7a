/*
 * Feeds keys, mouse, touch, synthetic pointer events and a fake gamepad into the host's
 * InputSystem and checks two results: what the named actions report and which control received the
 * event. Events are gathered between frames, and host.Step() turns them into the button edges,
 * held states and axis values that the tests then read, so these queries follow a step. Several
 * tests deal with keys that both a focused item and an action could claim, above all while a text
 * field has the focus. The last two work on a bare InputSystem without a window and cover the
 * loading of bindings.
 */
#include "ui/host/input.h"

#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "engine/log.h"
#include "ui/host/navigation.h"
#include "ui/host/testing/ui_test_harness.h"
#include "test_types.h"

namespace kt {
namespace {

using testing::TestControl;
using testing::UiTestHost;

// A third part in a binding is a signed scale. With "pad:lefty:-1" a stick at 0.5 gives -0.5 on
// UIScrollY, and a held Down key gives -1. On a button such as UIRight the scale names the stick's
// direction that presses it. The tests rely on these exact keys, so a change here can alter
// several of them.
constexpr const char* kBindings = R"({"actions": [
  {"name": "UISubmit", "bindings": ["key:Return", "pad:a"]},
  {"name": "UICancel", "bindings": ["key:Escape", "key:Backspace", "pad:b"]},
  {"name": "UIClick", "bindings": ["mouse:left"]},
  {"name": "UIRight", "bindings": ["key:Right", "pad:dpright", "pad:leftx:1"]},
  {"name": "UIScrollY", "type": "axis", "bindings": ["pad:lefty:-1", "key:Up:1", "key:Down:-1"]}
]})";

// Gives each test a shown window with three linked controls, its own small set of bindings and a
// gamepad source without any pads. Every item in controls is a TestControl, which is what makes
// the static_casts in the tests valid.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        testing::RegisterTestTypes();
        auto pads = std::make_unique<FakeGamepadSource>();
        // The raw pointer is taken before the move, since the input system owns the source
        // afterwards. It is valid only as long as host keeps that source.
        gamepads = pads.get();
        host->input().SetGamepadSource(std::move(pads));
        QString error;
        EXPECT_TRUE(host->input().LoadBindings(kBindings, &error)) << error.toStdString();
        EXPECT_TRUE(host.ShowWindow());
        for (int i = 0; i < 3; ++i) {
            auto* c = new TestControl(host->container());
            c->setObjectName(QStringLiteral("control%1").arg(i));
            c->setSize({100, 100});
            // The controls are 100 wide and start at x 0, 120 and 240, leaving gaps of 20. The
            // window positions used by the pointer tests depend on this layout.
            c->setPosition({i * 120.0, 0});
            controls << c;
        }
        // Links the controls as neighbours, which the focus test needs to walk from one to the
        // next.
        LinkRow({controls[0], controls[1], controls[2]});
        host.Step();
    }
    InputSystem& input() { return host->input(); }
    UiTestHost host;
    FakeGamepadSource* gamepads = nullptr;
    QList<QQuickItem*> controls;
};

TEST_F(InputTest, KeysReachTheFocusedItemAndTheirActions) {
    controls[1]->forceActiveFocus();
    // Both edges fall into the same frame, so GetButtonDown and GetButtonUp are true together
    // while GetButton is already false. A press shorter than a frame is therefore not lost.
    QTest::keyClick(host->window(), Qt::Key_Return);  // press and release between two frames
    host.Step();
    EXPECT_TRUE(input().GetButtonDown("UISubmit"));
    EXPECT_TRUE(input().GetButtonUp("UISubmit"));
    EXPECT_FALSE(input().GetButton("UISubmit"));
    EXPECT_EQ(static_cast<TestControl*>(controls[1])->events, QStringList{"key Return"});
    EXPECT_TRUE(static_cast<TestControl*>(controls[0])->events.isEmpty());

    QTest::keyPress(host->window(), Qt::Key_Down);
    host.Step();
    // Down is bound with scale -1, and an axis keeps its value while the key is held, unlike the
    // one-frame edges of a button.
    EXPECT_DOUBLE_EQ(input().GetAxis("UIScrollY"), -1);
    host.Step();
    EXPECT_DOUBLE_EQ(input().GetAxis("UIScrollY"), -1);  // still held
    QTest::keyRelease(host->window(), Qt::Key_Down);
    host.Step();
    EXPECT_DOUBLE_EQ(input().GetAxis("UIScrollY"), 0);
    host.Step();
    EXPECT_FALSE(input().GetButtonDown("UISubmit"));  // edges last one frame
}

TEST_F(InputTest, MouseAndTouchReachTheItemUnderThem) {
    // Window x 130 lies in the second control, which starts at 120, so the control sees the press
    // at its own x of 10.
    QTest::mouseClick(host->window(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 50));
    host.Step();
    EXPECT_TRUE(input().GetButtonDown("UIClick"));
    EXPECT_EQ(static_cast<TestControl*>(controls[1])->events, (QStringList{"press 10,50", "release"}));

    static QPointingDevice* screen = QTest::createTouchDevice();  // one for the program, kept by Qt
    // x 250 is 10 into the third control, so only that one should record the touch. PointerHeld
    // covers touch as well as the mouse.
    QTest::touchEvent(host->window(), screen).press(0, QPoint(250, 20));
    host.Step();
    EXPECT_TRUE(input().PointerHeld());
    QTest::touchEvent(host->window(), screen).release(0, QPoint(250, 20));
    host.Step();
    EXPECT_FALSE(input().PointerHeld());
    EXPECT_EQ(static_cast<TestControl*>(controls[2])->events, QStringList{"touch"});
}

TEST_F(InputTest, SyntheticPointerEventsActLikeTheMouse) {
    // Move comes before Press, as with a real mouse. No frame has to run between the two, and the
    // control records only the press and the release.
    input().SendPointer(host->window(), PointerPhase::Move, {20, 20});
    input().SendPointer(host->window(), PointerPhase::Press, {20, 20});
    host.Step();
    EXPECT_TRUE(input().PointerHeld());
    input().SendPointer(host->window(), PointerPhase::Release, {20, 20});
    host.Step();
    EXPECT_EQ(static_cast<TestControl*>(controls[0])->events, (QStringList{"press 20,20", "release"}));
    EXPECT_FALSE(input().PointerHeld());
}

TEST_F(InputTest, GamepadsConnectPressAndDisconnect) {
    QSignalSpy connected(&input(), &InputSystem::gamepadConnected);
    QSignalSpy disconnected(&input(), &InputSystem::gamepadDisconnected);
    QSignalSpy active(&input(), &InputSystem::controllerInputActive);
    // Setting a button on pad 7 is enough to make the pad appear. One step then reports the
    // connection, the button's press and the controller activity together.
    gamepads->SetButton(7, "a", true);
    host.Step();
    EXPECT_EQ(connected.count(), 1);
    EXPECT_TRUE(input().GetButtonDown("UISubmit"));
    EXPECT_EQ(active.count(), 1);
    host.Step();
    EXPECT_FALSE(input().GetButtonDown("UISubmit"));
    EXPECT_TRUE(input().GetButton("UISubmit"));

    gamepads->SetAxis(7, "leftx", 0.9f);  // a stick pushed past half way presses its button
    gamepads->SetAxis(7, "lefty", 0.1f);  // inside the dead zone
    host.Step();
    EXPECT_TRUE(input().GetButtonDown("UIRight"));
    EXPECT_DOUBLE_EQ(input().GetAxis("UIScrollY"), 0);
    // Half a push on lefty times the binding's scale of -1 gives -0.5, whereas the 0.1 above was
    // read as 0.
    gamepads->SetAxis(7, "lefty", 0.5f);
    host.Step();
    EXPECT_NEAR(input().GetAxis("UIScrollY"), -0.5, 1e-6);

    gamepads->pads.clear();  // pulled out while held: its buttons let go
    host.Step();
    EXPECT_EQ(disconnected.count(), 1);
    EXPECT_TRUE(input().GetButtonUp("UISubmit"));
    EXPECT_FALSE(input().GetButton("UISubmit"));
}

TEST_F(InputTest, AGamepadMovesTheFocusAlongTheRow) {
    controls[0]->forceActiveFocus();
    // With the middle control disabled, a single press has to carry the focus from the first
    // control to the third.
    controls[1]->setEnabled(false);
    // What a button menu does each frame: on "UIRight" move to the next usable control.
    host->frames().AddHook(FrameDriver::Phase::Update, [this] {
        if (!input().GetButtonDown("UIRight")) return;
        QQuickItem* focused = host->window()->activeFocusItem();
        if (auto* next = SelectableExtensions::FindNextInteractiveSelectableOnRight(focused)) {
            next->forceActiveFocus();
        }
    });
    // The hook runs in the Update phase, after the Input phase of the same frame, so one step is
    // enough for both the press and the move of the focus.
    gamepads->SetButton(1, "dpright", true);
    host.Step();
    EXPECT_TRUE(controls[2]->hasActiveFocus());
}

TEST_F(InputTest, LosingTheWindowFocusLetsGoOfHeldKeys) {
    QTest::keyPress(host->window(), Qt::Key_Escape);
    host.Step();
    EXPECT_TRUE(input().GetButton("UICancel"));
    // No key release is ever sent. The loss of focus alone must end the hold, and it does so with
    // a proper GetButtonUp edge, so code that waits for the release still gets one.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(host->window(), &out);
    host.Step();
    EXPECT_FALSE(input().GetButton("UICancel"));
    EXPECT_TRUE(input().GetButtonUp("UICancel"));
}

// A text input that counts the keys it is given.
class TestTextInput : public TestControl {
public:
    using TestControl::TestControl;
    // Answering true to ImEnabled, along with the ItemAcceptsInputMethod flag set by the tests,
    // makes this item count as a text field for the input system.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        return query == Qt::ImEnabled ? QVariant(true) : TestControl::inputMethodQuery(query);
    }
};

// With SetBoundKeysToActionsOnly a bound key skips the focused control, so one Return does not
// trigger both the action and the control. Unbound keys and text fields are exempt.
TEST_F(InputTest, ABoundKeyIsTheActionsAloneWhenAsked) {
    auto* control = static_cast<TestControl*>(controls[1]);
    control->forceActiveFocus();
    input().SetBoundKeysToActionsOnly(true);
    QTest::keyClick(host->window(), Qt::Key_Return);
    host.Step();
    EXPECT_TRUE(input().GetButtonDown("UISubmit"));
    EXPECT_TRUE(control->events.isEmpty()) << "the control would press itself as well";
    // The key is delivered to the item inside keyClick, so its events can be checked without a
    // step. Actions, in contrast, need the frame.
    QTest::keyClick(host->window(), Qt::Key_A);  // no action has it: the control's
    EXPECT_EQ(control->events, QStringList{"key A"});

    // A text field needs every key, bound or not.
    auto* field = new TestTextInput(host->container());
    // Both this flag and the ImEnabled answer are in place before the field takes the focus and
    // the key arrives.
    field->setFlag(QQuickItem::ItemAcceptsInputMethod, true);
    field->forceActiveFocus();
    QTest::keyClick(host->window(), Qt::Key_Return);
    host.Step();
    EXPECT_TRUE(input().GetButtonDown("UISubmit"));
    EXPECT_EQ(field->events, QStringList{"key Return"});
}

// Here the bound-keys-only switch stays off. A focused field keeps the keys it edits with, such as
// Backspace and Right, while Escape and Return reach both the field and the action. In the table,
// counted says whether the action sees the key.
TEST_F(InputTest, KeysThatEditAFocusedFieldAreTheFieldsAlone) {
    auto* field = new TestTextInput(host->container());
    field->setFlag(QQuickItem::ItemAcceptsInputMethod, true);
    struct Case {
        bool fieldFocused;
        Qt::Key key;
        const char* action;
        bool counted;
    };
    // Backspace is bound to the cancel action, as in the shipped bindings.
    const Case cases[] = {
        {true, Qt::Key_Backspace, "UICancel", false},  // deletes a letter, the dialog stays
        {true, Qt::Key_Right, "UIRight", false},       // moves the caret
        {true, Qt::Key_Escape, "UICancel", true},      // still cancels
        {true, Qt::Key_Return, "UISubmit", true},
        {false, Qt::Key_Backspace, "UICancel", true},  // no field: the action's
        {false, Qt::Key_Right, "UIRight", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.action << " key " << c.key << " field " << c.fieldFocused);
        if (c.fieldFocused) {
            field->forceActiveFocus();
        } else {
            controls[0]->forceActiveFocus();
        }
        // One field serves all the cases, so old entries must go before the size check below. A
        // press with its release leaves one entry, because only the press is recorded.
        field->events.clear();
        QTest::keyPress(host->window(), c.key);
        host.Step();
        EXPECT_EQ(input().GetButtonDown(c.action), c.counted);
        QTest::keyRelease(host->window(), c.key);
        host.Step();
        EXPECT_EQ(input().GetButtonUp(c.action), c.counted);
        // What reaches the action from a focused field is told apart, for a screen behind it.
        EXPECT_EQ(input().ReleasedFromText(c.action), c.counted && c.fieldFocused);
        EXPECT_FALSE(input().GetButton(c.action));
        if (c.fieldFocused) {
            EXPECT_EQ(field->events.size(), 1) << "the field gets the key either way";
        }
    }
    // A key pressed in the field stays the field's when the field lets go of the focus before
    // the key is released (Escape leaving the chat's line); the next press elsewhere is not.
    field->forceActiveFocus();
    // ReleasedFromText goes by where the key was pressed, not by where the focus is at the
    // release. Escape goes down in the field and up in controls[0], and still counts as coming
    // from text; the following click, wholly in controls[0], does not.
    QTest::keyPress(host->window(), Qt::Key_Escape);
    controls[0]->forceActiveFocus();
    QTest::keyRelease(host->window(), Qt::Key_Escape);
    host.Step();
    EXPECT_TRUE(input().GetButtonUp("UICancel"));
    EXPECT_TRUE(input().ReleasedFromText("UICancel"));
    QTest::keyClick(host->window(), Qt::Key_Escape);
    host.Step();
    EXPECT_TRUE(input().GetButtonUp("UICancel"));
    EXPECT_FALSE(input().ReleasedFromText("UICancel"));
}

// Loading is all or nothing: each bad text returns false, fills error with the reason and logs one
// error, and the UICancel loaded first is still there afterwards.
TEST(InputBindings, MalformedBindingsAreRefusedAndTheOldOnesKept) {
    testing::EnsureApplication();
    InputSystem input;
    ASSERT_TRUE(input.LoadBindings(R"({"actions":[{"name":"UICancel","bindings":["key:Escape"]}]})"));
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "illegal"},
        {R"({"actions": 3})", "\"actions\" list"},
        {R"({"actions":[{"bindings":[]}]})", "no name"},
        {R"({"actions":[{"name":"A"},{"name":"A"}]})", "listed twice"},
        {R"({"actions":[{"name":"A","bindings":["key:NoSuchKey"]}]})", "unknown key"},
        {R"({"actions":[{"name":"A","bindings":["pad:wobble"]}]})", "unknown gamepad control"},
        {R"({"actions":[{"name":"A","bindings":["mouse:fourth"]}]})", "unknown mouse button"},
        {R"({"actions":[{"name":"A","bindings":["glove:x"]}]})", "unknown device"},
        {R"({"actions":[{"name":"A","bindings":["pad:leftx:lots"]}]})", "bad scale"},
        {R"({"actions":[{"name":"A","type":"slider"}]})", "unknown type"},
    };
    for (const auto& [json, why] : cases) {
        // A new capture for each case keeps the count at 1; a shared one would add up the errors
        // of earlier cases.
        ScopedLogCapture log;
        QString error;
        EXPECT_FALSE(input.LoadBindings(json, &error)) << json;
        EXPECT_TRUE(error.contains(why, Qt::CaseInsensitive)) << json << ": " << error.toStdString();
        EXPECT_EQ(log.Count(LogLevel::Error, "Input bindings refused"), 1);
    }
    EXPECT_TRUE(input.HasAction("UICancel"));
    QString error;
    // A file that cannot be read is reported by the return value too, not by an exception.
    EXPECT_FALSE(input.LoadBindingsFile("/no/such/bindings.json", &error));
}

TEST(InputBindings, TheShippedBindingsLoad) {
    testing::EnsureApplication();
    InputSystem input;
    QString error;
    // KT_SOURCE_DIR has to be a string literal supplied by the build, since it is joined to the
    // path at compile time.
    EXPECT_TRUE(input.LoadBindingsFile(KT_SOURCE_DIR "/assets/input/bindings.json", &error))
        << error.toStdString();
    // These action names must be present in the shipped file; renaming one there fails this test.
    for (const char* action : {"UICancel", "UIGameDialogCancel", "UISubmit", "UIClick",
                               "UIScrollX", "UIScrollY", "UIPause", "Tools_Screenshot"}) {
        EXPECT_TRUE(input.HasAction(action)) << action;
    }
}

}  // namespace
}  // namespace kt
