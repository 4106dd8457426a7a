#include "ui/cards/widgets/tween_to_target.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>
#include <numbers>

#include "foundation/player_prefs.h"
#include "widgets_fixture.h"

namespace kt::testing {
namespace {

// The signed angle, counter-clockwise with y up, from the direction `a` to `b`, in degrees.
double AngleBetween(QPointF a, QPointF b) {
    return std::atan2(a.x() * b.y() - a.y() * b.x(), a.x() * b.x() + a.y() * b.y()) * 180 / std::numbers::pi;
}

TEST(FlightWaypoint, LiesOnEitherSideOfTheTargetDirectionWithinItsAngles) {
    struct Case {
        double u, s;
        double angle;  // from the target's direction, counter-clockwise
    } cases[] = {
        {0, 1, 55}, {1, 1, 135}, {0.5, 0.5, 95}, {0, 0, -125}, {1, 0.49, -45},
    };
    // An upright token flying right, up, and down-left: the bend follows the target's direction.
    const QPointF targets[] = {{100, 0}, {0, 100}, {-70, -70}};
    for (QPointF target : targets) {
        for (const Case& c : cases) {
            const QPointF w = FlightWaypoint({0, 0}, {0, 1}, target, c.u, c.s, 10);
            EXPECT_NEAR(std::hypot(w.x(), w.y()), 10, 1e-9);
            EXPECT_NEAR(AngleBetween(target, w), c.angle, 1e-6) << target.x() << "," << target.y() << " u=" << c.u;
        }
    }
}

class TokenTest : public WidgetsTest {
protected:
    TokenTest() {
        counter = new QQuickItem(root.get());
        counter->setParent(root.get());
        counter->setSize({40, 40});
        counter->setPosition({1500, 100});
        token = MakeToken(17);
    }
    TweenToTarget* MakeToken(uint32_t seed) {
        auto* t = new TweenToTarget(root.get());
        t->setParent(root.get());
        t->setSize({20, 20});
        t->SetServices({&host.host(), &audio, &prefs});
        t->Target = counter;
        t->MinDuration = 0.4;
        t->MaxDuration = 0.8;
        t->PathWaypointRadiusMin = 80;
        t->PathWaypointRadiusMax = 120;
        t->Seed(seed);
        return t;
    }
    LocalStoragePlayerPrefs prefs{nullptr};
    QQuickItem* counter = nullptr;
    TweenToTarget* token = nullptr;
};

TEST_F(TokenTest, CopiesFlyWithinTheirBoundsFromTheViewsOwnGenerator) {
    const QPointF start(200, 800);
    const QPointF target = counter->mapToScene(QPointF(20, 20));
    std::vector<QPointF> waypoints;
    for (int i = 0; i < 40; ++i) {
        TweenToTarget* copy = token->CopyAndPlay(start, 0, {});
        ASSERT_NE(copy, nullptr);
        const double radius = QLineF(start, copy->LastWaypoint()).length();
        EXPECT_GE(radius, 80 - 1e-9);
        EXPECT_LE(radius, 120 + 1e-9);
        EXPECT_GE(copy->LastDuration(), 0.4);
        EXPECT_LE(copy->LastDuration(), 0.8);
        // 55..135 degrees to one side of the target's direction (y up), 45..125 to the other.
        const QPointF toTarget(target.x() - start.x(), start.y() - target.y());
        const QPointF toWaypoint(copy->LastWaypoint().x() - start.x(), start.y() - copy->LastWaypoint().y());
        const double a = AngleBetween(toTarget, toWaypoint);
        EXPECT_TRUE((a >= 55 - 1e-6 && a <= 135 + 1e-6) || (a >= -125 - 1e-6 && a <= -45 + 1e-6)) << a;
        waypoints.push_back(copy->LastWaypoint());
    }
    EXPECT_NE(waypoints[0], waypoints[1]);  // two copies take different paths

    // The same seed flies the same paths: the decoration never depends on anything else.
    EXPECT_EQ(MakeToken(17)->CopyAndPlay(start, 0, {})->LastWaypoint(), waypoints[0]);
    EXPECT_NE(MakeToken(18)->CopyAndPlay(start, 0, {})->LastWaypoint(), waypoints[0]);
}

TEST_F(TokenTest, LandsOnTheTargetAfterItsDelayThenCallsBackAndGoes) {
    token->MinDuration = token->MaxDuration = 0.5;
    token->SfxEvent = KTSFXEvent::VFX_GainSpirit;
    int landed = 0;
    QPointer<TweenToTarget> copy = token->CopyAndPlay({200, 800}, 0.25, [&] { ++landed; });
    ASSERT_TRUE(copy);
    host.Step();
    EXPECT_FALSE(copy->isVisible());  // waiting out its delay
    Run(0.3);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_EQ(audio.Count(KTSFXEvent::VFX_GainSpirit), 1);
    Run(0.4);
    EXPECT_EQ(landed, 0);
    Run(0.1);
    EXPECT_EQ(landed, 1);
    host.Steps(2);
    EXPECT_FALSE(copy);  // a token without particles goes at once
    EXPECT_EQ(token->position(), QPointF());  // the template never moves
}

TEST_F(TokenTest, WithParticlesOffNothingFliesAndTheCallbackRunsAtOnce) {
    prefs.SetBool(TweenToTarget::PARTICLES_ENABLED_KEY, false);
    int landed = 0;
    const auto before = root->childItems().size();
    EXPECT_EQ(token->CopyAndPlay({200, 800}, 0.5, [&] { ++landed; }), nullptr);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(root->childItems().size(), before);  // no hidden copy left behind
    EXPECT_TRUE(audio.events.empty());
}

TEST_F(TokenTest, EachLandingRestartsThePunchFromTheRestScale) {
    token->MinDuration = token->MaxDuration = 0.3;
    token->TargetAccent = TweenToTarget::AnimAccent::Punch;
    token->CopyAndPlay({200, 800}, 0, {});
    token->CopyAndPlay({200, 800}, 0.15, {});  // lands mid-punch of the first
    Run(0.35);
    EXPECT_NE(counter->scale(), 1.0);  // the first punch swings
    Run(0.15);
    // The second landing stopped the first punch: one punch runs on the counter, not two.
    EXPECT_EQ(host->tweens().ActiveCount(), 1u);
    // The second punch began from the rest scale, so the counter swings no further than one
    // punch does, and it ends exactly at rest.
    double widest = 1;
    for (int i = 0; i < 40; ++i) {
        host.Step();
        widest = std::max(widest, counter->scale());
    }
    EXPECT_LE(widest, 1.2 + 1e-6);
    EXPECT_DOUBLE_EQ(counter->scale(), 1.0);
}

}  // namespace
}  // namespace kt::testing
