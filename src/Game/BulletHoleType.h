// What a shot that ends on the ground leaves behind.
#pragma once

#include <cstdint>

enum class BulletHoleType : uint8_t {
    None = 0,   // nothing drawn
    Laser = 1,  // the laser scorch
    Acid = 3,   // one of the acid splash frames
};
