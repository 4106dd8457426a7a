#include <gtest/gtest.h>

#include <cmath>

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
}  // namespace kt::testing
