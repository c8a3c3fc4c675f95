#include "Common/Angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(Angle, WrapAngle) {
    const struct {
        float in;
        float out;
    } cases[] = {
        {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, TwoPi - 0.5f}, {TwoPi, 0.0f},
        {TwoPi + 1.0f, 1.0f}, {-3.0f * TwoPi - 1.0f, TwoPi - 1.0f},
        {Inf, 0.0f}, {-Inf, 0.0f}, {NaN, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_NEAR(WrapAngle(c.in), c.out, 1e-5f);
    }
    EXPECT_LT(WrapAngle(-1e-8f), TwoPi);
}

TEST(Angle, DirectionForAngle) {
    const struct {
        float angle;
        int n;
        int direction;
    } cases[] = {
        {0.1f, 8, 0}, {Pi / 4, 8, 1}, {TwoPi - 0.01f, 8, 0}, {Pi, 8, 4},
        {-Pi / 2, 4, 3}, {Pi / 8 - 0.01f, 8, 0}, {Pi / 8 + 0.01f, 8, 1},
        {3.0f * Pi / 8, 16, 3}, {Inf, 8, 0}, {NaN, 16, 0},
        {1.0f, 0, 0}, {1.0f, -4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " in " << c.n);
        EXPECT_EQ(DirectionForAngle(c.angle, c.n), c.direction);
    }
}

TEST(Angle, AngleDiffWrapsIntoHalfOpenRange) {
    const struct {
        float a;
        float b;
        float diff;
    } cases[] = {
        {1.0f, 0.5f, 0.5f}, {0.5f, 1.0f, -0.5f}, {0.1f, TwoPi - 0.1f, 0.2f},
        {TwoPi - 0.1f, 0.1f, -0.2f}, {-0.1f, 0.1f, -0.2f}, {Pi, 0.0f, -Pi},
        {3.0f * TwoPi + 0.3f, 0.1f, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " - " << c.b);
        EXPECT_NEAR(AngleDiff(c.a, c.b), c.diff, 1e-5f);
    }
}

TEST(Angle, AngleStepTowards) {
    const struct {
        float from;
        float to;
        float step;
        float change;
    } cases[] = {
        {0.0f, 0.1f, 0.5f, 0.1f}, {0.0f, 3.0f, 0.5f, 0.5f}, {0.0f, -3.0f, 0.5f, -0.5f},
        {3.0f, -3.0f, 0.5f, TwoPi - 6.0f}, {-3.0f, 3.0f, 0.5f, -(TwoPi - 6.0f)},
        {3.0f, -3.0f, 0.1f, 0.1f}, {1.0f, 1.0f, 0.5f, 0.0f},
        {0.0f, 0.5f, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(AngleStepTowards(c.from, c.to, c.step), c.change, 1e-5f);
    }
}

// Angles no turn-by-turn loop can bring into range must not hang.
TEST(Angle, HugeAndInfiniteAnglesTerminate) {
    EXPECT_EQ(AngleDiff(Inf, 0.0f), 0.0f);
    EXPECT_EQ(AngleDiff(0.0f, -Inf), 0.0f);
    EXPECT_EQ(AngleStepTowards(0.0f, Inf, 0.5f), 0.0f);
    EXPECT_EQ(AngleStepTowards(NaN, 1.0f, 0.5f), 0.0f);
    const float d = AngleDiff(1e30f, 0.0f);
    EXPECT_GE(d, -Pi);
    EXPECT_LT(d, Pi);
    EXPECT_LE(std::fabs(AngleStepTowards(0.0f, 1e30f, 0.5f)), 0.5f);
}
