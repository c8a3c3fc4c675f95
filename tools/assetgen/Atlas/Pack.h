// Packs trimmed pictures into the layers of the atlas.
#pragma once

#include "Atlas/Image.h"

#include <vector>

namespace AssetGen::Atlas {

constexpr int LayerSize = 2048;
constexpr int LayerCount = 4;
// How many slices each layer holds.
constexpr int LayerQuota[LayerCount] = {681, 195, 50, 11};
// Every stored rectangle keeps this many pixels of its own around it, filled
// with copies of its edge so that filtering never reaches a neighbour.
constexpr int Gutter = 1;

struct PackItem {
    int w = 0;  // trimmed size
    int h = 0;
    int fixedLayer = -1;  // >= 0: the rectangle must lie exactly here
    int fixedX = 0;
    int fixedY = 0;
};

struct Placement {
    int layer = -1;
    int x = 0;  // trimmed rectangle's position in its layer
    int y = 0;
};

// Places every item; the fixed ones where they ask, the rest largest first
// into the layers 3, 2, 1, 0 while each layer's quota lasts. Returns false
// (after printing why) when something does not fit.
bool Pack(const std::vector<PackItem>& items, std::vector<Placement>& placements);

}  // namespace AssetGen::Atlas
