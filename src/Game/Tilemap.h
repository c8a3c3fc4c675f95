// The tile map: the level's grid of tile indices over the tile table, and
// the ground material under any world point.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Vector2.h"
#include "Data/Tileset.h"
#include "Game/Body.h"

// The ground material at a place (u, v from 0 to 1, v down) of a tile of the
// table; None for an index outside the table.
Material TilesetMaterial(const Tileset& tileset, int tile, Vector2 uv);

class Tilemap {
public:
    const Tileset& tileset;
    IVector2 tileCounts;  // columns and rows
    IVector2 tileSize;    // world units
    Vector2 size;         // columns x width, rows x height
    std::vector<uint16_t> tiles;  // row by row: cell (x, y) at x + columns x y

    explicit Tilemap(const Tileset& tileset_) : tileset(tileset_) {}

    void create(IVector2 counts, IVector2 tileSize_, const std::vector<uint16_t>& tiles_);

    bool inside(Vector2 p) const;
    int getTileIndex(Vector2 p) const;
    int getTileIndex(int x, int y) const { return x + y * tileCounts.x; }
    // The point's place within its tile, from 0 to 1 (negative left of or
    // above the grid).
    Vector2 getTileOffset(Vector2 p) const;
    // The ground under the point; None off the grid.
    Material getMaterial(Vector2 p) const;
};
