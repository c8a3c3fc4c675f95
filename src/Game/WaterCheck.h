// Whether a point or a circle is on a raft, in shallow or deep water, or
// dry, from the bodies the map finds there.
#pragma once

#include <cstdint>

#include "Common/Vector2.h"

class Map;

namespace WaterCheck {

enum class Result : uint8_t {
    Dry = 0,
    Deep = 1,
    Shallow = 2,
    Raft = 3,
};

// A raft wins over shallow water, shallow over deep.
Result at(const Map& map, Vector2 p);
Result inRadius(const Map& map, Vector2 p, float r);

} // namespace WaterCheck
