// The two kinds of shot that are drawn as a bead: bullets and lasers.
#pragma once

#include <cstdint>

enum class BulletType : uint8_t {
    Bullet = 0,
    Laser = 1,
};
