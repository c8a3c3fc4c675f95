/*
 * Tests the mapping between angles in radians, measured clockwise from up, and the 8 and 16
 * facings. Angles are reduced by whole turns, and each facing owns the sector centred on its
 * angle. It also checks the degree values of the facings, their names in both directions with the
 * fallbacks for unknown values and names, and how the 16 facings fold to 8.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "Game/Directions.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

TEST(AngleToDirection, FacingsOfTheRules) {
    // The 8 sectors are π/4 wide, so UP ends at π/8 ≈ 0.393: 0.3 is UP and 0.5 is UP_RIGHT; -π/2
    // is LEFT, and 5π reduces to π, which is DOWN.
    EXPECT_EQ(AngleToDirection8(0.3f), Direction8::UP);
    EXPECT_EQ(AngleToDirection8(0.5f), Direction8::UP_RIGHT);
    EXPECT_EQ(AngleToDirection8(-Pi / 2.0f), Direction8::LEFT);
    EXPECT_EQ(AngleToDirection8(5.0f * Pi), Direction8::DOWN);
    EXPECT_EQ(AngleToDirection8(2.0f * Pi - 0.01f), Direction8::UP);
    EXPECT_EQ(AngleToDirection16(2.0f * Pi - 0.01f), Direction16::UP);
    // 16 sectors are π/8 wide, so UP spans ±0.196: -0.1 stays UP and 0.3 falls into UP_UP_RIGHT.
    EXPECT_EQ(AngleToDirection16(-0.1f), Direction16::UP);
    EXPECT_EQ(AngleToDirection16(0.3f), Direction16::UP_UP_RIGHT);
}

TEST(AngleToDirection, EachFacingsOwnAngleGivesIt) {
    for (int k = 0; k < 16; ++k) {
        // Facing k's centre angle, k · 2π/16, must give k, also when shifted by −2 or +3 whole
        // turns.
        const float angle = static_cast<float>(k) * 2.0f * Pi / 16.0f;
        EXPECT_EQ(static_cast<int>(AngleToDirection16(angle)), k) << k;
        EXPECT_EQ(static_cast<int>(AngleToDirection16(angle - 4.0f * Pi)), k) << k;
        EXPECT_EQ(static_cast<int>(AngleToDirection16(angle + 6.0f * Pi)), k) << k;
    }
    for (int k = 0; k < 8; ++k) {
        const float angle = static_cast<float>(k) * 2.0f * Pi / 8.0f;
        EXPECT_EQ(static_cast<int>(AngleToDirection8(angle)), k) << k;
    }
    // Screen vectors: right is (1, 0), down is (0, 1).
    EXPECT_EQ(AngleToDirection8(std::atan2(1.0f, -0.0f)), Direction8::RIGHT);
    EXPECT_EQ(AngleToDirection8(std::atan2(0.0f, -1.0f)), Direction8::DOWN);
    // On screen (-1, 1) is down-left: atan2(-1, -1) = -3π/4, which wraps to 5π/4, the sixth of
    // eight facings.
    EXPECT_EQ(AngleToDirection8(std::atan2(-1.0f, -1.0f)), Direction8::DOWN_LEFT);
}

TEST(AngleToDirection, FarOffAndNonFiniteAnglesStillAnswer) {
    EXPECT_EQ(AngleToDirection8(100.0f * 2.0f * Pi + 0.5f), Direction8::UP_RIGHT);
    // At 2000 turns the float angle still keeps enough precision for the 0.5 offset to land in
    // UP_RIGHT.
    EXPECT_EQ(AngleToDirection8(2000.0f * 2.0f * Pi + 0.5f), Direction8::UP_RIGHT);
    EXPECT_EQ(AngleToDirection8(-2000.0f * 2.0f * Pi + 0.5f), Direction8::UP_RIGHT);
    // For ±1e30 only a facing in range is required; infinities and NaN give UP.
    EXPECT_LT(static_cast<int>(AngleToDirection16(1e30f)), 16);
    EXPECT_LT(static_cast<int>(AngleToDirection16(-1e30f)), 16);
    EXPECT_EQ(AngleToDirection8(std::numeric_limits<float>::infinity()), Direction8::UP);
    EXPECT_EQ(AngleToDirection8(-std::numeric_limits<float>::infinity()), Direction8::UP);
    EXPECT_EQ(AngleToDirection16(std::numeric_limits<float>::quiet_NaN()), Direction16::UP);
}

TEST(DirectionToAngle, DegreesClockwiseFromUp) {
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Direction8ToAngle(static_cast<Direction8>(k)), 45.0f * k);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(Direction16ToAngle(static_cast<Direction16>(k)), 22.5f * k);
    // DOWN_LEFT_LEFT is facing 11, so 11 × 22.5 = 247.5 degrees.
    EXPECT_EQ(Direction16ToAngle(Direction16::DOWN_LEFT_LEFT), 247.5f);
    // A value outside the enumeration gives 0 degrees.
    EXPECT_EQ(Direction8ToAngle(static_cast<Direction8>(8)), 0.0f);
    EXPECT_EQ(Direction16ToAngle(static_cast<Direction16>(200)), 0.0f);
}

TEST(DirectionNames, NamesRoundTrip) {
    const char* names8[] = {"UP", "UP_RIGHT", "RIGHT", "DOWN_RIGHT", "DOWN", "DOWN_LEFT", "LEFT", "UP_LEFT"};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Direction8ToString(static_cast<Direction8>(k)), names8[k]);
        EXPECT_EQ(static_cast<int>(Direction8FromString(names8[k])), k);
    }
    const char* names16[] = {"UP",         "UP_UP_RIGHT",     "UP_RIGHT",     "UP_RIGHT_RIGHT",
                             "RIGHT",      "DOWN_RIGHT_RIGHT", "DOWN_RIGHT",   "DOWN_DOWN_RIGHT",
                             "DOWN",       "DOWN_DOWN_LEFT",   "DOWN_LEFT",    "DOWN_LEFT_LEFT",
                             "LEFT",       "UP_LEFT_LEFT",     "UP_LEFT",      "UP_UP_LEFT"};
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Direction16ToString(static_cast<Direction16>(k)), names16[k]);
        EXPECT_EQ(static_cast<int>(Direction16FromString(names16[k])), k);
    }
}

TEST(DirectionNames, UnknownValuesAndNames) {
    // Values outside the enumeration are named "UP", but a name that is not matched exactly parses
    // as DOWN; case, a trailing space and a 16-facing name all count as unmatched for the 8
    // facings.
    EXPECT_EQ(Direction16ToString(static_cast<Direction16>(16)), "UP");
    EXPECT_EQ(Direction8ToString(static_cast<Direction8>(8)), "UP");
    EXPECT_EQ(Direction8ToString(static_cast<Direction8>(255)), "UP");
    for (const char* name : {"up", "Up", "", "UP ", "NORTH", "UP_UP_RIGHT"}) {
        EXPECT_EQ(Direction8FromString(name), Direction8::DOWN) << '"' << name << '"';
    }
    for (const char* name : {"up", "down", "UP_RIGHTT", "UP_"}) {
        EXPECT_EQ(Direction16FromString(name), Direction16::DOWN) << '"' << name << '"';
    }
}

TEST(Direction16ToDirection8, InBetweenFacingsFoldToTheNearerAxis) {
    // Facings between an axis and a diagonal go to the axis: UP_RIGHT_RIGHT (3) and
    // DOWN_RIGHT_RIGHT (5) become RIGHT, and UP_UP_LEFT (15) becomes UP.
    const Direction8 expected[16] = {
        Direction8::UP,   Direction8::UP,   Direction8::UP_RIGHT,  Direction8::RIGHT,
        Direction8::RIGHT, Direction8::RIGHT, Direction8::DOWN_RIGHT, Direction8::DOWN,
        Direction8::DOWN, Direction8::DOWN, Direction8::DOWN_LEFT, Direction8::LEFT,
        Direction8::LEFT, Direction8::LEFT, Direction8::UP_LEFT,   Direction8::UP,
    };
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(Direction16ToDirection8(static_cast<Direction16>(k)), expected[k]) << k;
    }
}

}  // namespace
