// The water geometry of each ground tile, from which the level loader builds
// the deep-water, shallow-water and land bodies of a level.
#pragma once

#include <vector>

#include "Common/Vector2.h"

// Boxes in world units relative to the tile's top-left corner (256 x 256 tiles).
struct TileWater {
    std::vector<Box> deep;
    std::vector<Box> shallow;
    std::vector<Box> land;
};

// The tile's record; tiles without one (19, 23, 38, 39, 60 and above, and
// negative indices) share one empty record. The reference stays valid until exit.
const TileWater& GetTileWater(int tile);
