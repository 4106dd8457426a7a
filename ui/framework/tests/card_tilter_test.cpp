#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/framework/layout/card_tilter.h"

namespace kt::testing {
namespace {

TEST(CardTilterTest, TiltsByMotionWithinTheLimitAndComesToRest) {
    struct Case {
        const char* name;
        QPointF step;  // per frame, y up
        double pitchSign, rollSign;
    };
    for (const Case c : {Case{"right", {4, 0}, 0, -1}, Case{"up", {0, 4}, 1, 0}, Case{"fast down-left", {-500, -500}, -1, 1}}) {
        SCOPED_TRACE(c.name);
        CardTilter tilter(nullptr, nullptr);
        tilter.BaseRotation = QVector3D(0, 0, 15);
        tilter.Reset({0, 0}, 1.0 / 60);
        QPointF at;
        double most = 0;
        for (int i = 0; i < 10; ++i) {
            at += c.step;
            tilter.Step(at, 1.0 / 60);
            most = std::max({most, std::abs(tilter.Pitch()), std::abs(tilter.Roll())});
            EXPECT_LE(std::abs(tilter.Pitch()), 10.0);
            EXPECT_LE(std::abs(tilter.Roll()), 10.0);
        }
        EXPECT_EQ(tilter.Pitch() > 0 ? 1 : tilter.Pitch() < 0 ? -1 : 0, c.pitchSign);
        EXPECT_EQ(tilter.Roll() > 0 ? 1 : tilter.Roll() < 0 ? -1 : 0, c.rollSign);
        EXPECT_FALSE(tilter.IsStable());
        EXPECT_EQ(tilter.Rotation().z(), 15.0f);
        // At rest the tilt relaxes, never past zero, and the card reports itself stable.
        int frames = 0;
        while (!tilter.IsStable() && frames < 120) {
            tilter.Step(at, 1.0 / 60);
            EXPECT_GE(tilter.Pitch() * c.pitchSign, 0.0);
            EXPECT_GE(tilter.Roll() * c.rollSign, 0.0);
            ++frames;
        }
        EXPECT_TRUE(tilter.IsStable());
        EXPECT_LT(frames, 60);
    }
}

}  // namespace
// The tilt follows the card's motion in time, not in frames: the same drag (a speed, for a
// while) leans the card as far at 30, 60 and 144 frames a second; with the time stopped (a
// paused game) the card neither moves nor relaxes.
TEST(CardTilterTest, TheSameDragTiltsAlikeAtEveryFrameRate) {
    std::vector<double> pitches;
    for (const int fps : {30, 60, 144}) {
        CardTilter tilter(nullptr, nullptr);
        const double dt = 1.0 / fps;
        tilter.Reset({0, 0}, dt);
        QPointF at(0, 0);
        for (int i = 0; i < fps / 5; ++i) {  // 0.2 s upwards at 6 units a second
            at += QPointF(0, 6 * dt);
            tilter.Step(at, dt);
        }
        pitches.push_back(tilter.Pitch());
        const double held = tilter.Pitch();
        for (int i = 0; i < 10; ++i) tilter.Step(at, 0);
        EXPECT_DOUBLE_EQ(tilter.Pitch(), held) << fps << " fps, paused";
    }
    ASSERT_GT(pitches[1], 0.5);
    EXPECT_NEAR(pitches[0], pitches[1], pitches[1] * 0.1);
    EXPECT_NEAR(pitches[2], pitches[1], pitches[1] * 0.1);
}

}  // namespace kt::testing
