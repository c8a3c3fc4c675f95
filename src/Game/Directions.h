// The 8 and 16 facings of directional animations, numbered clockwise on
// screen from up, and the conversions between angles, names and facings.
#pragma once

#include <cstdint>
#include <string_view>

enum class Direction8 : uint8_t {
    UP = 0,
    UP_RIGHT = 1,
    RIGHT = 2,
    DOWN_RIGHT = 3,
    DOWN = 4,
    DOWN_LEFT = 5,
    LEFT = 6,
    UP_LEFT = 7,
};

enum class Direction16 : uint8_t {
    UP = 0,
    UP_UP_RIGHT = 1,
    UP_RIGHT = 2,
    UP_RIGHT_RIGHT = 3,
    RIGHT = 4,
    DOWN_RIGHT_RIGHT = 5,
    DOWN_RIGHT = 6,
    DOWN_DOWN_RIGHT = 7,
    DOWN = 8,
    DOWN_DOWN_LEFT = 9,
    DOWN_LEFT = 10,
    DOWN_LEFT_LEFT = 11,
    LEFT = 12,
    UP_LEFT_LEFT = 13,
    UP_LEFT = 14,
    UP_UP_LEFT = 15,
};

// The facing nearest to an angle in radians, clockwise from up (a unit
// facing along (dx, dy) has the angle atan2(dx, -dy)). A non-finite angle gives UP.
Direction8 AngleToDirection8(float angle);
Direction16 AngleToDirection16(float angle);

// The facing's angle in degrees; 0 for a value that is no facing.
float Direction8ToAngle(Direction8 direction);
float Direction16ToAngle(Direction16 direction);

// The facing's name ("UP_RIGHT"); "UP" for a value that is no facing.
std::string_view Direction8ToString(Direction8 direction);
std::string_view Direction16ToString(Direction16 direction);

// The facing with exactly this name (upper case); DOWN for any other text.
Direction8 Direction8FromString(std::string_view name);
Direction16 Direction16FromString(std::string_view name);

// In-between facings fold to the nearer of up, right, down and left.
Direction8 Direction16ToDirection8(Direction16 direction);
