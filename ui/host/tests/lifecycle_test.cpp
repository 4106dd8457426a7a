// Routines owned by objects, the frame's order, and the navigation helpers.
#include "ui/host/object_routines.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <tuple>

#include "engine/log.h"
#include "ui/host/navigation.h"
#include "ui/host/testing/ui_test_harness.h"
#include "engine/waits.h"

namespace kt {
namespace {

using testing::UiTestHost;

// Never ends by itself, so a counter that stops growing shows that the routine was stopped from
// outside. The counter is held by reference and must outlive the routine.
Routine CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame{};
        ++frames;
    }
}

// Goes through six ways for an owner to become inactive or vanish, directly or through its parent.
// Qt passes a parent's hidden or disabled state down to its children and deletes child objects
// with their parent, so the owner is affected in every case.
TEST(ObjectRoutines, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    enum class How { Hide, Disable, HideParent, DisableParent, Destroy, DestroyParent };
    for (How how : {How::Hide, How::Disable, How::HideParent, How::DisableParent, How::Destroy,
                    How::DestroyParent}) {
        UiTestHost host;
        // Declared after host, so it is destroyed first at the end of each pass and detaches
        // itself from the container. After DestroyParent the pointer is already empty and nothing
        // is deleted twice.
        auto parent = std::make_unique<QQuickItem>(host->container());
        auto* owner = new QQuickItem(parent.get());
        QPointer<QQuickItem> weak(owner);
        int frames = 0, otherFrames = 0;
        auto job = host->routines().Start(owner, CountFrames(frames));
        // A control sample: its owner is the container, which stays active. It counts 2 frames
        // before the change and 3 after it, hence the 5 below, while the stopped routine stays at
        // 2.
        auto other = host->routines().Start(host->container(), CountFrames(otherFrames));
        ASSERT_TRUE(job);
        host.Steps(2);
        EXPECT_EQ(frames, 2);
        switch (how) {
            case How::Hide: owner->setVisible(false); break;
            case How::Disable: owner->setEnabled(false); break;
            case How::HideParent: parent->setVisible(false); break;
            case How::DisableParent: parent->setEnabled(false); break;
            case How::Destroy: delete owner; break;
            case How::DestroyParent: parent.reset(); break;
        }
        host.Steps(3);
        EXPECT_EQ(frames, 2) << static_cast<int>(how);
        // The job handle outlives the owner and can still be asked for its status after the item
        // is gone.
        EXPECT_EQ(job->Status(), RoutineJobStatus::Stopped);
        EXPECT_EQ(otherFrames, 5);  // a routine of another object runs on
        if (how == How::Destroy || how == How::DestroyParent) {
            EXPECT_EQ(weak, nullptr);
        }
    }
}

// Start returns null for a hidden owner and for a null one, and neither routine runs a single
// frame. The two refusals together leave just one "inactive object" warning.
TEST(ObjectRoutines, AnInactiveOwnerStartsNothing) {
    UiTestHost host;
    QQuickItem hidden(host->container());
    hidden.setVisible(false);
    int frames = 0;
    ScopedLogCapture log;
    EXPECT_EQ(host->routines().Start(&hidden, CountFrames(frames)), nullptr);
    EXPECT_EQ(host->routines().Start(nullptr, CountFrames(frames)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "inactive object"), 1);
    host.Steps(2);
    EXPECT_EQ(frames, 0);
}

// Deletes the owner from within the routine that belongs to it. The routine must survive until its
// next co_await, and is not resumed after that, so after stays false.
Routine DestroySelf(QQuickItem* self, bool& after) {
    co_await NextFrame{};
    delete self;
    co_await NextFrame{};
    after = true;
}

TEST(ObjectRoutines, ARoutineMayDestroyItsOwnOwner) {
    UiTestHost host;
    bool after = false;
    auto* owner = new QQuickItem(host->container());
    auto job = host->routines().Start(owner, DestroySelf(owner, after));
    // Three frames would be enough to get past both waits if the routine were still running.
    host.Steps(3);
    EXPECT_FALSE(after);
    EXPECT_EQ(job->Status(), RoutineJobStatus::Stopped);
}

// The inner routine needs 3 frames and the test steps 5 in all, so the callback has time to run in
// both passes. Deleting the target after the first frame is the only difference, and it brings the
// count from 1 down to 0.
TEST(SceneObjectExtensions, WaitForCallsBackOnlyWhileItsTargetLives) {
    for (bool destroyFirst : {false, true}) {
        UiTestHost host;
        auto* target = new QQuickItem(host->container());
        int called = 0;
        // The lambda is a temporary that is gone before the routine is resumed. It captures
        // nothing, so the coroutine has no closure to miss.
        SceneObjectExtensions::WaitFor(host->routines(), target, [] () -> Routine {
            co_await WaitForFrames(3);
        }(), [&] { ++called; });
        host.Step();
        if (destroyFirst) delete target;
        host.Steps(4);
        EXPECT_EQ(called, destroyFirst ? 0 : 1) << destroyFirst;
    }
}

// Within a frame the order is input, routines, update, then the end-of-frame callbacks. The hooks
// are added with Update first, which shows that the phase and not the order of adding decides.
TEST(FrameDriver, PhasesRunInOrderAndEndOfFrameCallbacksOnce) {
    UiTestHost host;
    std::vector<std::string> trace;
    auto& frames = host->frames();
    frames.AddHook(FrameDriver::Phase::Update, [&] { trace.push_back("update"); });
    frames.AddHook(FrameDriver::Phase::Input, [&] {
        trace.push_back("input");
        // Added during a frame: runs from the next frame on.
        if (trace.size() == 1) frames.AddHook(FrameDriver::Phase::Input, [&] { trace.push_back("late"); });
    });
    // The trace is passed as a parameter rather than captured, because the closure is destroyed
    // after this statement while the coroutine lives on. The reference parameter is kept in the
    // coroutine itself.
    host->scheduler().Start([](std::vector<std::string>& t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            t.push_back("routine");
        }
    }(trace));
    frames.RunAtEndOfFrame([&] { trace.push_back("end"); });
    host.Steps(2);
    // "end" appears once although two frames run. "late" is missing from the first frame, in which
    // it was added, and follows "input" in the second.
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "routine", "update", "end", "input",
                                               "late", "routine", "update"}));
}

// Covers a changed time scale, an overlong frame, a negative frame and a refused negative scale on
// one clock, so each expectation builds on the calls before it.
TEST(Time, ScaleClampAndSmoothing) {
    Time t;
    t.Advance(0.1);
    t.setTimeScale(0.5);
    t.Advance(0.1);
    EXPECT_DOUBLE_EQ(t.deltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(t.smoothDeltaTime(), 0.05);  // the scale acts on the smoothed time at once
    t.Advance(5.0);  // a stall counts as the longest frame allowed
    EXPECT_DOUBLE_EQ(t.unscaledDeltaTime(), Time::kDefaultMaximumDeltaTime);
    t.Advance(-1);
    EXPECT_DOUBLE_EQ(t.unscaledDeltaTime(), 0);
    ScopedLogCapture log;
    t.setTimeScale(-2);
    EXPECT_DOUBLE_EQ(t.timeScale(), 0.5);
    // The negative step adds no time but still counts as a frame.
    EXPECT_EQ(t.frameCount(), 4);
    // 0.1 + 0.1 + 0.3 + 0 = 0.5: the 5 s stall adds only the maximum of 0.3, and the time scale
    // has no part in this sum.
    EXPECT_NEAR(t.unscaledTime(), 0.5, 1e-12);
}

// a ⇄ b ⇄ c ⇄ d, with some of them unusable.
struct NavRow {
    // Declared first so that it is destroyed last. setParentItem sets only the visual parent, not
    // QObject ownership, so the root does not try to delete the items that live beside it.
    QQuickItem root;
    QQuickItem a, b, c, d;
    NavRow() {
        for (auto* i : {&a, &b, &c, &d}) i->setParentItem(&root);
        LinkRow({&a, &b, &c, &d});
    }
};

TEST(SelectableExtensions, SkipsUnusableControls) {
    testing::EnsureApplication();
    NavRow row;
    row.a.setEnabled(false);
    row.b.setVisible(false);
    // Going left from c meets b, which is hidden, and then a, which is disabled. With both passed
    // over the row ends, and the answer is null.
    EXPECT_EQ(SelectableExtensions::FindNextInteractiveSelectableOnLeft(&row.c), nullptr);
    // The flag picks the direction: true looks to the right and false to the left.
    EXPECT_EQ(SelectableExtensions::FindNextInteractiveSelectableHorizontal(&row.c, true), &row.d);
    EXPECT_EQ(SelectableExtensions::FindNextInteractiveSelectableHorizontal(&row.d, false), &row.c);
    // The starting control may itself be unusable; a is disabled, and the search from it still
    // passes b and reaches c.
    EXPECT_EQ(SelectableExtensions::FindNextInteractiveSelectableOnRight(&row.a), &row.c);
    QQuickItem lonely;
    EXPECT_EQ(SelectableExtensions::FindNextInteractiveSelectableHorizontal(&lonely, true), nullptr);
}

TEST(SelectableExtensions, ALoopOfUnusableControlsEnds) {
    testing::EnsureApplication();
    NavRow row;
    // With wrap the links form a ring a, b, c, a. As b and c are disabled, the search comes round
    // to its start, where it must stop with null instead of circling or returning a itself.
    LinkRow({&row.a, &row.b, &row.c}, /*wrap=*/true);
    row.b.setEnabled(false);
    row.c.setEnabled(false);
    EXPECT_EQ(SelectableExtensions::FindNextInteractiveSelectableOnRight(&row.a), nullptr);
}

TEST(SelectableExtensions, AutomaticNeighboursAreFoundOnScreen) {
    testing::EnsureApplication();
    //   a . b
    //   . c .      d is hidden, right of b
    QQuickItem root, a, b, c, d;
    for (auto [item, x, y] : {std::tuple{&a, 0, 0}, {&b, 200, 0}, {&c, 100, 100}, {&d, 300, 0}}) {
        item->setParentItem(&root);
        item->setSize({50, 50});
        item->setPosition({double(x), double(y)});
    }
    // Were d visible, it would be the right neighbour of b; hidden, it leaves b with none,
    // although it is still in the list.
    d.setVisible(false);
    const QList<QQuickItem*> all{&a, &b, &c, &d};
    struct Case {
        QQuickItem* from;
        NavDirection dir;
        QQuickItem* expected;
    };
    // c is centred midway between a and b, so looking up from it is a tie. The case pins a, which
    // is also the earlier of the two in the list.
    const Case cases[] = {
        {&a, NavDirection::Right, &b}, {&b, NavDirection::Left, &a}, {&a, NavDirection::Down, &c},
        {&c, NavDirection::Up, &a},    {&b, NavDirection::Right, nullptr},
        {&a, NavDirection::Up, nullptr}};
    for (const auto& tc : cases) EXPECT_EQ(AutomaticNeighbour(tc.from, tc.dir, all), tc.expected);
}

// The focus moves only when the frame runs, not when SelectDeferred is called. The shown window
// matters, as an item needs an active window to have the active focus.
TEST(SelectableExtensions, SelectDeferredWaitsForTheEndOfTheFrame) {
    UiTestHost host;
    ASSERT_TRUE(host.ShowWindow());
    auto* target = new QQuickItem(host->container());
    target->setObjectName("okButton");
    target->setActiveFocusOnTab(true);
    auto* gone = new QQuickItem(host->container());
    ScopedLogCapture log;
    SelectableExtensions::SelectDeferred(host->frames(), target);
    SelectableExtensions::SelectDeferred(host->frames(), gone);
    // Deleted between the request and the end of the frame. The pending selection must then be
    // dropped in silence, so only okButton is logged.
    delete gone;
    EXPECT_FALSE(target->hasActiveFocus());
    host.Step();
    EXPECT_TRUE(target->hasActiveFocus());
    EXPECT_EQ(log.Count(LogLevel::Info, "Selecting deferred selectable"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Selecting deferred selectable okButton"), 1);
}

TEST(AnvilExtensions, ToHtmlStringRGB) {
    struct Case {
        double r, g, b;
        const char* hex;
    };
    // Channels are clamped to the range 0 to 1, scaled to 255 and rounded: 0.5 gives 127.5, which
    // becomes 128 or 80 in hex, 2 becomes FF, -1 becomes 00, and 0.2 gives 51 or 33. The result
    // has no leading hash sign.
    const Case cases[] = {{1, 0, 0, "FF0000"}, {0.5, 0.5, 0.5, "808080"}, {2, -1, 0.2, "FF0033"},
                          {0, 0, 0, "000000"}};
    for (const auto& c : cases) EXPECT_EQ(AnvilExtensions::ToHtmlStringRGB(c.r, c.g, c.b), c.hex);
    // The QColor overload takes channels from 0 to 255: 18, 52 and 86 are 12, 34 and 56 in hex.
    EXPECT_EQ(AnvilExtensions::ToHtmlStringRGB(QColor(18, 52, 86)), "123456");
}

}  // namespace
}  // namespace kt
