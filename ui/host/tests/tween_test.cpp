/*
 * Checks tweens against exact timelines on a clock that moves when the test says so. A tween reads
 * and writes its value through a getter and a setter; each frame first advances the Time and then
 * steps the TweenRunner, which applies that frame's delta. Most tests go through Clock, which
 * bundles the two with one animated number, while those on real items build their own pair. With
 * linear easing and fixed steps, the expected values can be worked out by hand.
 */
#include "ui/host/tween.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log.h"
#include "ui/host/time.h"
#include "ui/host/testing/ui_test_harness.h"
#include "engine/scheduler.h"

namespace kt {
namespace {

// A fake clock: the runner steps on a Time advanced by hand, one fixed frame at a time.
struct Clock {
    // Must stay declared before the runner, which is constructed from it.
    Time time;
    TweenRunner tweens{time};
    double value = 0;

    // The getter and setter capture this, so a Clock must stay where it is while its tweens run.
    std::shared_ptr<ValueTween> Float(double end, double duration) {
        return tweens.To([this] { return TweenValue(value); },
                         [this](const TweenValue& v) { value = v.v[0]; }, end, duration);
    }
    // Time goes first, since the runner works from the delta of the frame just advanced. A dt
    // above the clock's default maximum of 0.3 s would be cut.
    void Frame(double dt = 0.1) {
        time.Advance(dt);
        tweens.Step();
    }
    // The value after each of `frames` frames.
    std::vector<double> Run(int frames, double dt = 0.1) {
        std::vector<double> out;
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            // Rounding to three decimals lets whole vectors be compared exactly, although steps of
            // 0.1 do not add up exactly in binary.
            out.push_back(std::round(value * 1000) / 1000);
        }
        return out;
    }
};

struct TimelineCase {
    std::string name;
    std::function<void(Clock&)> make;
    std::vector<double> expected;  // after frames 1, 2, ... of 0.1 s
};

TEST(Tween, TimelinesOnAFakeClock) {
    // Out quad at a fifth of the way gives 1 - 0.8 * 0.8 = 0.36, hence 3.6. A restart loop that
    // ends exactly on a frame already shows the next loop's start, so 0.2 s reads 0 and just the
    // last loop shows 10. Speed based takes the second argument as units per second: 10 / 50 = 0.2
    // s. Repeated last values show that a finished tween stays put.
    const std::vector<TimelineCase> cases = {
        {"linear 0 to 10 in 0.5 s", [](Clock& c) { c.Float(10, 0.5)->SetEase(Ease::Linear); },
         {2, 4, 6, 8, 10, 10}},
        {"out quad", [](Clock& c) { c.Float(10, 0.5)->SetEase(Ease::OutQuad); },
         {3.6, 6.4, 8.4, 9.6, 10}},
        {"delay 0.2 s", [](Clock& c) { c.Float(10, 0.2)->SetEase(Ease::Linear)->SetDelay(0.2); },
         {0, 0, 5, 10, 10}},
        {"two yoyo loops", [](Clock& c) { c.Float(10, 0.2)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo); },
         {5, 10, 5, 0, 0}},
        {"three restart loops", [](Clock& c) { c.Float(10, 0.2)->SetEase(Ease::Linear)->SetLoops(3); },
         {5, 0, 5, 0, 5, 10, 10}},
        {"incremental loops", [](Clock& c) { c.Float(10, 0.2)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Incremental); },
         {5, 10, 15, 20, 20}},
        {"relative from 4", [](Clock& c) { c.value = 4; c.Float(10, 0.2)->SetEase(Ease::Linear)->SetRelative(); },
         {9, 14, 14}},
        {"speed based: 10 units at 50/s", [](Clock& c) { c.Float(10, 50)->SetEase(Ease::Linear)->SetSpeedBased(); },
         {5, 10, 10}},
        {"per-tween time scale 2", [](Clock& c) { c.Float(10, 0.4)->SetEase(Ease::Linear)->SetTimeScale(2); },
         {5, 10, 10}},
        {"from 10 back to the value now", [](Clock& c) {
             auto t = c.Float(0, 0.2);
             t->SetEase(Ease::Linear);
             // The value jumps to 10 and runs back to the 0 it had, so it is halfway, at 5, after
             // one frame.
             t->MakeFrom(10);
         },
         {5, 0, 0}},
        {"punch returns to rest", [](Clock& c) {
             auto t = c.Float(4, 0.4);
             t->SetEase(Ease::Linear);
             // The expected values follow 4 * (1 - t) * sin(pi * t): at a quarter of the time 4 *
             // 0.75 * 0.7071 = 2.121, at half 4 * 0.5 * 1 = 2, and at the end 0.
             t->MakePunch(1, 1);
         },
         {2.121, 2, 0.707, 0}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        Clock c;
        tc.make(c);
        EXPECT_EQ(c.Run(static_cast<int>(tc.expected.size())), tc.expected);
    }
}

TEST(Tween, RotationTakesTheShortestWayUnlessToldOtherwise) {
    testing::EnsureApplication();
    struct Case {
        double from, to;
        RotateMode mode;
        double halfway, end;
    };
    const Case cases[] = {
        {350, 10, RotateMode::Fast, 360, 370},          // +20°, not -340°
        {10, 350, RotateMode::Fast, 0, -10},            // -20°
        {0, 720, RotateMode::FastBeyond360, 360, 720},  // two full turns
        {0, 180, RotateMode::Fast, 90, 180},
    };
    for (const auto& tc : cases) {
        Time time;
        TweenRunner tweens(time);
        QQuickItem item;
        item.setRotation(tc.from);
        tweens.Rotate(&item, tc.to, 1.0, tc.mode)->SetEase(Ease::Linear);
        // Half a second takes two steps, because a single one of 0.5 s would be cut to 0.3 s.
        time.Advance(0.25);
        tweens.Step();
        time.Advance(0.25);
        tweens.Step();
        EXPECT_NEAR(item.rotation(), tc.halfway, 1e-6) << tc.from << " to " << tc.to;
        // The steps now add up to 1.1 s for a tween of 1 s, so this also shows that the rotation
        // stops at its end and is not brought back into 0 to 360.
        time.Advance(0.3);
        tweens.Step();
        time.Advance(0.3);
        tweens.Step();
        EXPECT_NEAR(item.rotation(), tc.end, 1e-6) << tc.from << " to " << tc.to;
    }
}

TEST(Tween, PunchWithoutElasticityNeverSwingsPastRest) {
    Clock c;
    auto t = c.Float(1, 1.0);
    t->SetEase(Ease::Linear);
    t->MakePunch(6, 0);
    // Both start at the rest value, so lowest moves if the punch dips below 0, and the check on
    // highest rules out a punch that never moved.
    double lowest = 0, highest = 0;
    for (double v : c.Run(100, 0.01)) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_GT(highest, 0.5);
    EXPECT_EQ(c.value, 0);
    EXPECT_FALSE(t->IsActive());
}

TEST(Tween, PathPassesThroughItsPointsAtAnEvenSpeed) {
    Clock c;
    // The starting point (0, 0) is not listed; it comes from the getter. Two stretches of 10 make
    // a length of 20, so half the time must end at x = 10.
    std::vector<TweenValue> points{{10, 0}, {20, 0}};
    TweenValue pos(0, 0);
    auto t = c.tweens.To([&] { return pos; }, [&](const TweenValue& v) { pos = v; }, {20, 0}, 1.0);
    t->SetEase(Ease::Linear);
    t->MakePath(points);
    c.Run(5);
    EXPECT_NEAR(pos.v[0], 10, 0.05);  // half of the length, at the middle point
    EXPECT_NEAR(pos.v[1], 0, 1e-9);
    c.Run(5);
    EXPECT_NEAR(pos.v[0], 20, 1e-9);
}

TEST(Tween, SequenceOrdersChildrenIntervalsAndCallbacks) {
    Clock c;
    double other = 0;
    std::vector<std::string> trace;
    // The first tween fills 0 to 0.2 s, the interval runs to 0.3 s and the last tween to 0.5 s;
    // the join runs beside the first and adds nothing. The last tween is built while the value is
    // still 0, yet it must run from 10 down to 0, so it has to read its start when its turn comes.
    // The callback at 0.1 s is added last but fires first.
    auto seq = c.tweens.NewSequence();
    seq->Append(c.Float(10, 0.2)->SetEase(Ease::Linear))
        ->AppendCallback([&] { trace.push_back("after first " + std::to_string(int(c.value))); })
        ->Join(c.tweens.To([&] { return TweenValue(other); }, [&](const TweenValue& v) { other = v.v[0]; }, 1, 0.1)
                   ->SetEase(Ease::Linear))
        ->AppendInterval(0.1)
        ->Append(c.Float(0, 0.2)->SetEase(Ease::Linear))
        ->InsertCallback(0.1, [&] { trace.push_back("at 0.1"); });
    seq->OnComplete([&] { trace.push_back("done"); });
    EXPECT_DOUBLE_EQ(seq->Duration(), 0.5);
    EXPECT_EQ(c.Run(6), (std::vector<double>{5, 10, 10, 5, 0, 0}));
    EXPECT_DOUBLE_EQ(other, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"at 0.1", "after first 10", "done"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(c.tweens.ActiveCount(), 0u);  // the children never ran on their own
}

TEST(Tween, KillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        Clock c;
        int completed = 0, killed = 0;
        auto t = c.Float(10, 1.0);
        t->SetEase(Ease::Linear)->OnComplete([&] { ++completed; })->OnKill([&] { ++killed; });
        c.Run(3);
        t->Kill(complete);
        // Three more frames show that a killed tween neither moves on nor calls back again: the
        // value stays at 3, or at 10 when the kill completed it.
        c.Run(3);
        EXPECT_DOUBLE_EQ(c.value, complete ? 10 : 3) << complete;
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_EQ(killed, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST(Tween, TimeScalesAndUnscaledTweens) {
    Clock c;
    double unscaled = 0;
    c.Float(10, 1.0)->SetEase(Ease::Linear);
    c.tweens.To([&] { return TweenValue(unscaled); }, [&](const TweenValue& v) { unscaled = v.v[0]; }, 10, 1.0)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    c.time.setTimeScale(0);  // the host's time stands still: only the unscaled tween moves
    c.Run(2);
    EXPECT_DOUBLE_EQ(c.value, 0);
    EXPECT_NEAR(unscaled, 2, 1e-9);
    c.time.setTimeScale(1);
    // Two frames of 0.1 s now count for half, so each tween gains 10 * 0.1 = 1: the scaled one
    // goes from 0 to 1, the unscaled one from 2 to 3.
    c.tweens.SetTimeScale(0.5);  // the runner's own scale applies to both
    c.Run(2);
    EXPECT_NEAR(c.value, 1, 1e-9);
    EXPECT_NEAR(unscaled, 3, 1e-9);
}

TEST(Tween, EndlessLoopsCompleteAtTheEndOfTheCurrentLoop) {
    // 0.5 s into loops of 0.4 s: the second loop, a quarter through.
    for (auto [type, during, end] : {std::tuple{LoopType::Restart, 2.5, 10.0},
                                     std::tuple{LoopType::Yoyo, 7.5, 0.0}}) {
        Clock c;
        auto t = c.Float(10, 0.4);
        t->SetEase(Ease::Linear)->SetLoops(-1, type);
        c.Run(5);
        EXPECT_TRUE(t->IsActive());
        EXPECT_NEAR(c.value, during, 1e-9);
        // Completing finishes the loop in progress, so a yoyo on its way back ends at 0 and not at
        // the target of 10.
        t->Complete();
        EXPECT_DOUBLE_EQ(c.value, end);
        EXPECT_FALSE(t->IsActive());
    }
}

// The coroutine keeps its own share of the tween but refers to resumedAt and time, which must
// outlive it.
Routine AwaitTween(TweenPtr t, int& resumedAt, const Time& time) {
    co_await t;
    resumedAt = static_cast<int>(time.frameCount());
}

TEST(Tween, ARoutineAwaitingATweenResumesInTheFrameItEnds) {
    Clock c;
    RoutineScheduler scheduler;
    int resumedAt = -1;
    auto t = c.Float(10, 0.3)->SetEase(Ease::Linear);
    scheduler.Start(AwaitTween(t, resumedAt, c.time));
    // Runs two frames past the tween's end at 0.3 s, so a late resume would show as 4 or 5, and
    // none at all as -1.
    for (int i = 0; i < 5; ++i) {
        c.Frame();  // the frame driver's order: tweens, then routines
        scheduler.Tick();
    }
    EXPECT_EQ(resumedAt, 3);
}

TEST(Tween, PropertiesOfObjectsAndTheirErrors) {
    testing::EnsureApplication();
    Time time;
    TweenRunner tweens(time);
    // Held by pointer so that the test can destroy it while its three tweens are still running.
    auto item = std::make_unique<QQuickItem>();
    QObject colourHolder;
    colourHolder.setProperty("color", QColor(Qt::black));  // dynamic properties are not tweened
    tweens.Fade(item.get(), 0, 1)->SetEase(Ease::Linear);
    tweens.Move(item.get(), {100, 50}, 1)->SetEase(Ease::Linear);
    tweens.Property(item.get(), "width", 40.0, 1)->SetEase(Ease::Linear);
    {
        ScopedLogCapture log;
        // A refused request still returns a tween, one that is not active, so a caller can use the
        // result without a null check. Each refusal logs one error.
        auto missing = tweens.Property(item.get(), "nonsense", 1.0, 1);
        auto wrongKind = tweens.Property(item.get(), "width", QString("wide"), 1);
        auto dynamic = tweens.Color(&colourHolder, Qt::white, 1);
        EXPECT_FALSE(missing->IsActive());
        EXPECT_FALSE(wrongKind->IsActive());
        EXPECT_FALSE(dynamic->IsActive());
        EXPECT_EQ(log.Count(LogLevel::Error, "Tween:"), 3);
    }
    time.Advance(0.25);
    tweens.Step();
    time.Advance(0.25);
    tweens.Step();
    // After 0.5 of 1 s each tween is halfway: opacity from 1 to 0, position from the origin to
    // (100, 50), width from 0 to 40.
    EXPECT_DOUBLE_EQ(item->opacity(), 0.5);
    EXPECT_EQ(item->position(), QPointF(50, 25));
    EXPECT_DOUBLE_EQ(item->width(), 20);
    // The item goes away mid-flight: its tweens end without touching it.
    item.reset();
    time.Advance(0.1);
    tweens.Step();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, ScrollingStaysInsideTheContent) {
    testing::EnsureApplication();
    Time time;
    TweenRunner tweens(time);
    QQuickItem view;  // stands in for a Flickable: the same property names
    view.setSize({100, 100});
    view.setProperty("contentX", 0.0);
    view.setProperty("contentY", 0.0);
    view.setProperty("originX", 0.0);
    view.setProperty("originY", 0.0);
    view.setProperty("contentWidth", 100.0);
    view.setProperty("contentHeight", 400.0);
    // The furthest offset is content minus view, 400 - 100 = 300, so a quarter of the way is 75.
    // Once the content shrinks to 150 the limit is 50, and the 150 due at half time is held there.
    tweens.Scroll(&view, {0, 300}, 1.0)->SetEase(Ease::Linear);
    time.Advance(0.25);
    tweens.Step();
    EXPECT_DOUBLE_EQ(view.property("contentY").toDouble(), 75);
    view.setProperty("contentHeight", 150.0);  // the list shrank under the tween
    time.Advance(0.25);
    tweens.Step();
    EXPECT_DOUBLE_EQ(view.property("contentY").toDouble(), 50);
    EXPECT_DOUBLE_EQ(view.property("contentX").toDouble(), 0);
}

TEST(Tween, EaseNamesMapToQtCurves) {
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    // An unknown name gives an empty result rather than a default curve.
    EXPECT_FALSE(EaseFromName("Sideways"));
    EXPECT_EQ(ToEasingCurve(Ease::InSine).type(), QEasingCurve::InSine);
}

}  // namespace
}  // namespace kt
