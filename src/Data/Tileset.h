// The ground tiles: one table of 62 pictures, each with the shape code from
// which the ground material at a point of the tile follows.
#pragma once

#include <cstdint>
#include <vector>

struct Slice;

// How a tile divides into grass, water, road and the other grounds.
enum class TileShape : uint8_t {
    Water = 0,
    Grass = 1,
    ShoreLeft = 2,
    ShoreRight = 3,
    ShoreTop = 4,
    ShoreBottom = 5,
    Island = 6,
    WaterCornerBottomRight = 7,
    WaterCornerBottomLeft = 8,
    WaterCornerTopRight = 9,
    WaterCornerTopLeft = 10,
    LandCornerTopLeft = 11,
    LandCornerTopRight = 12,
    LandCornerBottomLeft = 13,
    LandCornerBottomRight = 14,
    RoadVertical = 15,
    RoadHorizontal = 16,
    RoadCurveTopLeft = 17,
    RoadCurveTopRight = 18,
    RoadCurveBottomRight = 19,
    RoadCurveBottomLeft = 20,
    Sand = 21,
    Snow = 22,
    Airfield = 23,
};

constexpr int TileShapeCount = 24;

struct Tileset {
    struct Tile {
        const Slice* slice = nullptr;  // a 256 x 256 picture of Slices::tileset
        TileShape shape = TileShape::Grass;
    };

    std::vector<Tile> tiles;
};

// The one tile table that every level's tile indices select from (62 tiles).
extern Tileset tileset1;
