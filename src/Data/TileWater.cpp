/*
 * Gives each terrain tile's split into deep water, shallow water and land, as boxes in the tile's
 * own 256 x 256 pixel square. A table of 60 records is built once, on the first GetTileWater call
 * for a tile that has a record. MakeRecords gives every fully dry tile one whole-tile land box,
 * then AddShores writes the shore, corner and open-water tiles. Requests for tiles outside 0 to
 * 59, or for 19, 23, 38 and 39, get one shared empty record instead.
 */
#include "Data/TileWater.h"

#include <array>

namespace {

// Tiles 0 to 59 index the table directly. This is also HasRecord's upper bound, so raising it
// needs data for the new tiles.
constexpr int RecordCount = 60;  // the airfield tiles 60 and 61 have none
// 256 matches the level tile size. Boxes read as x, y, width, height, as tile 18 shows: deep water
// covers rows 0 to 128, shallow 128 to 192 and land 192 to 256.
constexpr Box WholeTile = {0.0f, 0.0f, 256.0f, 256.0f};

// Tiles without water geometry below RecordCount.
constexpr bool HasRecord(int tile) {
    // Checks the range before any array access, so tile numbers such as -1 or 61 never index the
    // records. The four named tiles are the only ones below 60 that neither list in this file
    // fills.
    return tile >= 0 && tile < RecordCount && tile != 19 && tile != 23 && tile != 38 && tile != 39;
}

// The water parts of the shore and corner tiles, in 16-pixel steps.
void AddShores(std::array<TileWater, RecordCount>& r) {
    // Each shore record is assigned whole, so the assignment sets all three lists at once and
    // replaces anything set earlier for that tile.
    r[16] = {  // water01
        .deep = {{0.0f, 0.0f, 128.0f, 96.0f}, {0.0f, 96.0f, 96.0f, 48.0f}},
        .shallow = {{128.0f, 0.0f, 64.0f, 80.0f}, {128.0f, 80.0f, 48.0f, 16.0f}, {96.0f, 96.0f, 64.0f, 16.0f}, {96.0f, 112.0f, 48.0f, 32.0f}, {0.0f, 144.0f, 112.0f, 32.0f}, {0.0f, 176.0f, 32.0f, 16.0f}, {112.0f, 144.0f, 16.0f, 16.0f}},
        .land = {{192.0f, 0.0f, 64.0f, 80.0f}, {176.0f, 80.0f, 80.0f, 16.0f}, {160.0f, 96.0f, 96.0f, 16.0f}, {144.0f, 112.0f, 112.0f, 32.0f}, {128.0f, 144.0f, 128.0f, 16.0f}, {112.0f, 160.0f, 144.0f, 16.0f}, {32.0f, 176.0f, 224.0f, 16.0f}, {0.0f, 192.0f, 256.0f, 64.0f}},
    };
    r[17] = {  // water02
        .deep = {{112.0f, 0.0f, 144.0f, 80.0f}, {144.0f, 80.0f, 112.0f, 48.0f}},
        .shallow = {{64.0f, 0.0f, 48.0f, 80.0f}, {112.0f, 80.0f, 32.0f, 64.0f}, {80.0f, 80.0f, 32.0f, 32.0f}, {144.0f, 128.0f, 112.0f, 32.0f}, {192.0f, 160.0f, 64.0f, 32.0f}, {160.0f, 160.0f, 32.0f, 16.0f}, {96.0f, 112.0f, 16.0f, 16.0f}},
        .land = {{0.0f, 0.0f, 64.0f, 80.0f}, {0.0f, 112.0f, 96.0f, 32.0f}, {0.0f, 80.0f, 80.0f, 32.0f}, {0.0f, 144.0f, 144.0f, 16.0f}, {0.0f, 160.0f, 160.0f, 16.0f}, {0.0f, 176.0f, 192.0f, 16.0f}, {0.0f, 192.0f, 256.0f, 64.0f}, {96.0f, 128.0f, 16.0f, 16.0f}},
    };
    r[18] = {  // water03
        .deep = {{0.0f, 0.0f, 256.0f, 128.0f}},
        .shallow = {{0.0f, 128.0f, 256.0f, 64.0f}},
        .land = {{0.0f, 192.0f, 256.0f, 64.0f}},
    };
    r[20] = {  // water05
        .deep = {{0.0f, 128.0f, 64.0f, 128.0f}, {64.0f, 160.0f, 64.0f, 96.0f}},
        .shallow = {{0.0f, 64.0f, 64.0f, 64.0f}, {64.0f, 80.0f, 32.0f, 80.0f}, {96.0f, 96.0f, 32.0f, 64.0f}, {128.0f, 112.0f, 32.0f, 144.0f}, {160.0f, 128.0f, 16.0f, 128.0f}, {176.0f, 208.0f, 16.0f, 48.0f}},
        .land = {{0.0f, 0.0f, 256.0f, 64.0f}, {64.0f, 64.0f, 192.0f, 16.0f}, {96.0f, 80.0f, 160.0f, 16.0f}, {128.0f, 96.0f, 128.0f, 16.0f}, {160.0f, 112.0f, 96.0f, 16.0f}, {176.0f, 128.0f, 80.0f, 80.0f}, {192.0f, 208.0f, 64.0f, 48.0f}},
    };
    r[21] = {  // water06
        .deep = {{144.0f, 128.0f, 112.0f, 128.0f}, {112.0f, 144.0f, 32.0f, 112.0f}},
        .shallow = {{144.0f, 64.0f, 112.0f, 64.0f}, {112.0f, 96.0f, 32.0f, 48.0f}, {48.0f, 176.0f, 64.0f, 80.0f}, {80.0f, 128.0f, 32.0f, 48.0f}, {64.0f, 160.0f, 16.0f, 16.0f}, {96.0f, 112.0f, 16.0f, 16.0f}, {128.0f, 80.0f, 16.0f, 16.0f}},
        .land = {{0.0f, 0.0f, 256.0f, 64.0f}, {0.0f, 64.0f, 144.0f, 16.0f}, {0.0f, 80.0f, 128.0f, 16.0f}, {0.0f, 96.0f, 112.0f, 16.0f}, {0.0f, 112.0f, 96.0f, 16.0f}, {0.0f, 128.0f, 80.0f, 32.0f}, {0.0f, 160.0f, 64.0f, 16.0f}, {0.0f, 176.0f, 48.0f, 80.0f}},
    };
    r[22] = {  // water07
        .deep = {{0.0f, 112.0f, 256.0f, 144.0f}},
        .shallow = {{0.0f, 64.0f, 256.0f, 48.0f}},
        .land = {{0.0f, 0.0f, 256.0f, 64.0f}},
    };
    // Tile 24 keeps its water on the left: a point at x 150 lies in shallow water (144 to 192),
    // and one at x 200 lies on land.
    r[24] = {  // water09
        .deep = {{0.0f, 0.0f, 144.0f, 256.0f}},
        .shallow = {{144.0f, 0.0f, 48.0f, 256.0f}},
        .land = {{192.0f, 0.0f, 64.0f, 256.0f}},
    };
    // The mirror of tile 24: land on the left, shallow water from x 64 and deep water from x 112.
    r[25] = {  // water10
        .deep = {{112.0f, 0.0f, 144.0f, 256.0f}},
        .shallow = {{64.0f, 0.0f, 48.0f, 256.0f}},
        .land = {{0.0f, 0.0f, 64.0f, 256.0f}},
    };
    r[26] = {  // water11
        .deep = {{208.0f, 112.0f, 48.0f, 144.0f}, {208.0f, 0.0f, 48.0f, 112.0f}, {0.0f, 224.0f, 176.0f, 32.0f}},
        .shallow = {{0.0f, 0.0f, 208.0f, 32.0f}, {128.0f, 32.0f, 80.0f, 32.0f}, {176.0f, 64.0f, 32.0f, 192.0f}, {0.0f, 32.0f, 128.0f, 16.0f}, {0.0f, 48.0f, 48.0f, 176.0f}, {48.0f, 176.0f, 128.0f, 48.0f}, {48.0f, 144.0f, 32.0f, 32.0f}},
        .land = {{48.0f, 48.0f, 80.0f, 16.0f}, {48.0f, 64.0f, 128.0f, 80.0f}, {80.0f, 144.0f, 96.0f, 32.0f}},
    };
    // Only deep is set here. Shallow and land keep their default contents, since 27 is not in the
    // land list.
    r[27].deep = {WholeTile};  // water12: open water
    r[28] = {  // water13
        .deep = {{0.0f, -16.0f, 128.0f, 272.0f}, {128.0f, 128.0f, 128.0f, 128.0f}, {128.0f, 80.0f, 48.0f, 48.0f}},
        .shallow = {{128.0f, 0.0f, 64.0f, 80.0f}, {176.0f, 80.0f, 80.0f, 48.0f}, {192.0f, 48.0f, 16.0f, 32.0f}, {208.0f, 64.0f, 48.0f, 16.0f}},
        .land = {{192.0f, 0.0f, 64.0f, 48.0f}, {208.0f, 48.0f, 48.0f, 16.0f}},
    };
    r[29] = {  // water14
        .deep = {{128.0f, 0.0f, 128.0f, 256.0f}, {0.0f, 128.0f, 128.0f, 128.0f}, {96.0f, 96.0f, 32.0f, 32.0f}},
        .shallow = {{64.0f, 0.0f, 64.0f, 96.0f}, {0.0f, 64.0f, 64.0f, 64.0f}, {64.0f, 96.0f, 32.0f, 32.0f}, {48.0f, 48.0f, 16.0f, 16.0f}},
        .land = {{0.0f, 0.0f, 64.0f, 48.0f}, {0.0f, 48.0f, 48.0f, 16.0f}},
    };
    r[30] = {  // water15
        .deep = {{0.0f, 0.0f, 144.0f, 256.0f}, {144.0f, 0.0f, 112.0f, 144.0f}, {144.0f, 144.0f, 32.0f, 32.0f}},
        .shallow = {{144.0f, 176.0f, 48.0f, 80.0f}, {176.0f, 144.0f, 80.0f, 32.0f}, {192.0f, 176.0f, 64.0f, 16.0f}, {192.0f, 192.0f, 16.0f, 16.0f}},
        .land = {{208.0f, 192.0f, 48.0f, 16.0f}, {192.0f, 208.0f, 64.0f, 48.0f}},
    };
    r[31] = {  // water16
        .deep = {{0.0f, 0.0f, 256.0f, 112.0f}, {128.0f, 112.0f, 128.0f, 144.0f}, {96.0f, 112.0f, 32.0f, 32.0f}},
        .shallow = {{0.0f, 112.0f, 96.0f, 32.0f}, {64.0f, 144.0f, 64.0f, 112.0f}, {0.0f, 144.0f, 64.0f, 48.0f}, {48.0f, 192.0f, 16.0f, 16.0f}},
        .land = {{0.0f, 192.0f, 48.0f, 16.0f}, {0.0f, 208.0f, 64.0f, 48.0f}},
    };
}

// Land goes first and shores second. Because shore records replace whole records, a tile in both
// lists would lose its land box; no tile is in both now.
std::array<TileWater, RecordCount> MakeRecords() {
    std::array<TileWater, RecordCount> records;
    // Grass, road, sand and snow: solid land over the whole tile.
    for (const int tile : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 32, 33, 34, 35, 36, 37, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}) {
        records[tile].land = {WholeTile};
    }
    AddShores(records);
    return records;
}

// Returned for every tile without a record. It is one object with static storage, so the reference
// stays valid.
const TileWater empty;

}  // namespace

// Both returns refer to objects that live until exit, so callers may keep the reference. C++
// initialises the local static table only once, even when calls race.
const TileWater& GetTileWater(int tile) {
    if (!HasRecord(tile)) return empty;
    // Built on the first request and kept until exit.
    static const std::array<TileWater, RecordCount> records = MakeRecords();
    // tile lies in 0 to 59 here, as HasRecord checked.
    return records[tile];
}
