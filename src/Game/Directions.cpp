/*
 * Converts facings of the 8- and 16-way enums to and from radian angles, degree angles and
 * upper-case names. Each table is indexed by the enum's value. Each lookup checks its index and
 * falls back to a fixed default instead of reading past a table. AngleToFacing does the rounding
 * shared by both angle conversions.
 */
#include "Game/Directions.h"

#include <array>
#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;

constexpr std::array<std::string_view, 8> direction8Names = {
    "UP", "UP_RIGHT", "RIGHT", "DOWN_RIGHT", "DOWN", "DOWN_LEFT", "LEFT", "UP_LEFT",
};

constexpr std::array<std::string_view, 16> direction16Names = {
    "UP",   "UP_UP_RIGHT",    "UP_RIGHT", "UP_RIGHT_RIGHT", "RIGHT", "DOWN_RIGHT_RIGHT",
    "DOWN_RIGHT", "DOWN_DOWN_RIGHT", "DOWN", "DOWN_DOWN_LEFT", "DOWN_LEFT", "DOWN_LEFT_LEFT",
    "LEFT", "UP_LEFT_LEFT", "UP_LEFT", "UP_UP_LEFT",
};

// Diagonal facings keep their diagonal, and each in-between facing goes to the up, right, down or
// left next to it: UP_UP_RIGHT (1) gives UP, UP_RIGHT_RIGHT (3) gives RIGHT.
constexpr std::array<Direction8, 16> direction16To8 = {
    Direction8::UP,        Direction8::UP,   Direction8::UP_RIGHT,  Direction8::RIGHT,
    Direction8::RIGHT,     Direction8::RIGHT, Direction8::DOWN_RIGHT, Direction8::DOWN,
    Direction8::DOWN,      Direction8::DOWN, Direction8::DOWN_LEFT, Direction8::LEFT,
    Direction8::LEFT,      Direction8::LEFT, Direction8::UP_LEFT,   Direction8::UP,
};

// Nearest of `count` facings: the angle is brought into [0, 2pi] one turn
// at a time, then a / 2pi * count is rounded half away from zero and wrapped.
int AngleToFacing(float angle, int count) {
    // NaN and infinities give facing 0, UP.
    if (!std::isfinite(angle)) return 0;
    // Far-off angles would take millions of single turns (or never finish
    // once a turn is below the float's precision); reduce those at once.
    if (std::fabs(angle) > 1024.0 * TwoPi) angle = static_cast<float>(std::fmod(double(angle), TwoPi));
    while (angle > TwoPi) angle = static_cast<float>(angle - TwoPi);
    while (angle < 0.0f) angle = static_cast<float>(angle + TwoPi);
    // With angle 0.4 and count 8, 0.4 / 2pi * 8 is about 0.51, which rounds to 1 (UP_RIGHT). With
    // angle 6.2, it is about 7.89, which rounds to 8, and 8 % 8 wraps to 0 (UP).
    const long n = std::lround(angle / TwoPi * count);
    return static_cast<int>(n % count);
}

template <typename Direction, size_t N>
Direction FromName(const std::array<std::string_view, N>& names, std::string_view name, Direction fallback) {
    for (size_t i = 0; i < N; ++i) {
        // The position in the table is the enum value, and the match is exact and case-sensitive.
        if (names[i] == name) return static_cast<Direction>(i);
    }
    return fallback;
}

template <size_t N>
std::string_view ToName(const std::array<std::string_view, N>& names, size_t index) {
    // An index past the table gives the first name.
    return index < N ? names[index] : names[0];
}

}  // namespace

Direction8 AngleToDirection8(float angle) {
    return static_cast<Direction8>(AngleToFacing(angle, 8));
}

Direction16 AngleToDirection16(float angle) {
    return static_cast<Direction16>(AngleToFacing(angle, 16));
}

float Direction8ToAngle(Direction8 direction) {
    const auto index = static_cast<size_t>(direction);
    // 45 degrees per step: DOWN_RIGHT (3) is 135.
    return index < 8 ? 45.0f * static_cast<float>(index) : 0.0f;
}

float Direction16ToAngle(Direction16 direction) {
    const auto index = static_cast<size_t>(direction);
    // 22.5 degrees per step: UP_RIGHT_RIGHT (3) is 67.5.
    return index < 16 ? 22.5f * static_cast<float>(index) : 0.0f;
}

std::string_view Direction8ToString(Direction8 direction) {
    return ToName(direction8Names, static_cast<size_t>(direction));
}

std::string_view Direction16ToString(Direction16 direction) {
    return ToName(direction16Names, static_cast<size_t>(direction));
}

Direction8 Direction8FromString(std::string_view name) {
    return FromName(direction8Names, name, Direction8::DOWN);
}

Direction16 Direction16FromString(std::string_view name) {
    return FromName(direction16Names, name, Direction16::DOWN);
}

Direction8 Direction16ToDirection8(Direction16 direction) {
    const auto index = static_cast<size_t>(direction);
    return index < 16 ? direction16To8[index] : Direction8::UP;
}
