/*
 * Steps clips by hand with fixed time steps and checks the poses and events that come out, so no
 * real clock is involved. The player tests share a fixture that loads two clips, one that ends and
 * one that loops, and gathers their events in a list. The rig tests then go through the layer
 * above: clips are read from JSON, poses land on child items found by object name, and events
 * leave as a signal. The last test lets a frame driver do the stepping instead of calling the rig
 * directly.
 */
#include "ui/kit/keyframes/keyframe_rig.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/host/testing/ui_test_harness.h"

namespace kt {
namespace {

// A wisp that rises and fades over 2 s and sounds at 0.5 s; a bob that loops every second.
KeyframeClip Rise() {
    // A key is time, then x, y, rotation, scale and opacity; an event is time, name and argument.
    return {"rise", 2.0, false,
            {{"wisp", {{0, {0, 100, 0, 1, 1}}, {1, {0, 50, 90, 2, 1}}, {2, {0, 0, 90, 2, 0}}}}},
            {{0.5, "soundEvent", "art_glimmer"}, {2.0, "done", ""}}};
}
KeyframeClip Bob() {
    // The keys give only x and y, leaving rotation 0, scale 1 and opacity 1. The first and last
    // keys match, so the loop wraps without a jump.
    return {"bob", 1.0, true, {{"wisp", {{0, {10, 0}}, {0.5, {20, 0}}, {1, {10, 0}}}}}, {{0, "step", "a"}, {0.5, "step", "b"}}};
}

class KeyframePlayerTest : public ::testing::Test {
protected:
    KeyframePlayerTest() {
        player.AddClip(Rise());
        player.AddClip(Bob());
        // Name and argument are joined by a colon, so an event without an argument reads "done:".
        player.SetEventHandler([this](const ClipEvent& e) { events.push_back(e.name + ":" + e.argument); });
    }
    KeyframePlayer player;
    std::vector<std::string> events;
};

TEST_F(KeyframePlayerTest, TimelineInterpolatesRaisesEventsOnceAndHoldsTheEnd) {
    ASSERT_TRUE(player.Play("rise"));
    const struct {
        // Steps add up: the rows stand at 0.25, 0.5, 1, 2.5 and 3.5 s. In the first, y is a
        // quarter of the way from 100 to 50, thus 87.5.
        double step;
        KeyPose pose;
        // Everything raised since the start, as the list is never cleared; a repeated event would
        // show as an extra entry.
        std::vector<std::string> events;
    } timeline[] = {
        {0.25, {0, 87.5, 22.5, 1.25, 1}, {}},
        {0.25, {0, 75, 45, 1.5, 1}, {"soundEvent:art_glimmer"}},
        {0.5, {0, 50, 90, 2, 1}, {"soundEvent:art_glimmer"}},
        {1.5, {0, 0, 90, 2, 0}, {"soundEvent:art_glimmer", "done:"}},
        {1.0, {0, 0, 90, 2, 0}, {"soundEvent:art_glimmer", "done:"}},
    };
    for (const auto& t : timeline) {
        player.Advance(t.step);
        EXPECT_EQ(player.PoseOf("wisp"), t.pose) << player.ClipTime();
        EXPECT_EQ(events, t.events) << player.ClipTime();
    }
    EXPECT_FALSE(player.Playing());
}

TEST_F(KeyframePlayerTest, LoopsWrapAndRaiseEachLoopsEvents) {
    player.Play("bob");
    EXPECT_EQ(events, (std::vector<std::string>{"step:a"}));  // at time 0, as it starts
    player.Advance(0.75);
    EXPECT_NEAR(player.PoseOf("wisp").x, 15, 1e-9);
    // From 0.75 to 3.25 it passes 1, 1.5, 2, 2.5 and 3, raising a, b, a, b, a in that order, and
    // ends 0.25 into the loop.
    player.Advance(2.5);  // one long frame over three loop starts
    EXPECT_EQ(events, (std::vector<std::string>{"step:a", "step:b", "step:a", "step:b", "step:a", "step:b", "step:a"}));
    EXPECT_TRUE(player.Playing());
    EXPECT_NEAR(player.ClipTime(), 0.25, 1e-9);
}

TEST_F(KeyframePlayerTest, FadeBlendsFromThePoseOnScreen) {
    player.Play("rise");
    player.Advance(1.0);  // the wisp at y 50, scale 2
    player.Play("bob", 0.5);
    EXPECT_EQ(player.PoseOf("wisp"), (KeyPose{0, 50, 90, 2, 1}));
    player.Advance(0.25);  // half way: between the old pose and bob's pose at 0.25 (x 15)
    EXPECT_EQ(player.PoseOf("wisp"), (KeyPose{7.5, 25, 45, 1.5, 1}));
    // The fade's 0.5 s are over, so nothing of the old pose remains and bob stands at its middle
    // key.
    player.Advance(0.25);
    EXPECT_EQ(player.PoseOf("wisp"), (KeyPose{20, 0, 0, 1, 1}));
}

TEST_F(KeyframePlayerTest, StopAtFrameZeroResetAndUnknownClips) {
    player.Play("rise");
    player.Advance(1.2);
    // Stopping keeps the clip and shows its first key, whereas the reset below also drops the clip
    // and returns to the default pose.
    player.StopAtFrameZero();
    EXPECT_EQ(player.PoseOf("wisp"), (KeyPose{0, 100, 0, 1, 1}));
    player.Advance(1.0);  // stopped: time stands
    EXPECT_EQ(player.ClipTime(), 0);
    player.Reset();
    EXPECT_EQ(player.PoseOf("wisp"), KeyPose{});
    EXPECT_EQ(player.CurrentClip(), "");
    player.Play("bob");
    EXPECT_FALSE(player.Play("nope"));
    EXPECT_EQ(player.CurrentClip(), "bob");
}

TEST(KeyframeRigTest, MovesChildItemsByNameAndSignalsEvents) {
    testing::EnsureApplication();
    KeyframeRig rig;
    // Declared after its parent, so it is destroyed first and the rig never deletes an item on the
    // stack.
    QQuickItem wisp(&rig);
    wisp.setObjectName("wisp");
    rig.setClips(R"({"clips": [{"name": "rise", "length": 2,
        "tracks": {"wisp": [{"t": 0, "y": 100}, {"t": 1, "y": 50, "rotation": 90, "scale": 2}, {"t": 2, "y": 0, "opacity": 0}]},
        "events": [{"t": 0.5, "name": "soundEvent", "argument": "art_glimmer"}]}]})");
    QSignalSpy spy(&rig, &KeyframeRig::clipEvent);
    ASSERT_TRUE(rig.play("rise"));
    rig.advance(1.0);
    EXPECT_DOUBLE_EQ(wisp.y(), 50);
    EXPECT_DOUBLE_EQ(wisp.rotation(), 90);
    EXPECT_DOUBLE_EQ(wisp.scale(), 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][1].toString(), "art_glimmer");
    rig.setClips("{not json");  // refused; the old clips stay
    EXPECT_TRUE(rig.play("rise"));
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// A window's frame driver may be destroyed before the items it stepped.
TEST(KeyframeRigTest, OutlivesItsFrameDriver) {
    testing::EnsureApplication();
    Time time;
    RoutineScheduler scheduler;
    // Held by pointer so that it can be destroyed while the rig, declared later, is still alive.
    auto driver = std::make_unique<FrameDriver>(time, scheduler);
    KeyframeRig rig;
    rig.setClips(R"({"clips": [{"name": "idle", "length": 1, "loop": true}]})");
    rig.AttachTo(*driver);
    rig.play("idle");
    driver->Step(0.25);
    EXPECT_NEAR(rig.Player().ClipTime(), 0.25, 1e-9);
    driver.reset();  // and then the rig goes, without touching it
}

}  // namespace
}  // namespace kt
