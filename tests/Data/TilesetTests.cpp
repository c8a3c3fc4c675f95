/*
 * Tests tileset1, which gives each of 62 tile indices a picture and a shape. It also tests
 * GetTileWater, which returns a record of deep, shallow and land boxes for a tile. Records are
 * returned by reference, so the tests compare addresses: repeated calls return the same object,
 * and tiles without data, including any out-of-range int, share one empty record. Each non-empty
 * record must cover its 256-unit tile exactly once, and every tile used by the test level must be
 * dry land.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "Data/LevelData.h"
#include "Data/Slice.h"
#include "Data/TileWater.h"
#include "Data/Tileset.h"
#include "Generated/Slices.h"

namespace {

TEST(Tileset, SixtyTwoDistinctTilePictures) {
    ASSERT_EQ(tileset1.tiles.size(), 62u);
    std::set<const Slice*> slices;
    for (const Tileset::Tile& tile : tileset1.tiles) {
        ASSERT_NE(tile.slice, nullptr);
        slices.insert(tile.slice);
        EXPECT_LT(static_cast<int>(tile.shape), TileShapeCount);
    }
    // A set of 62 slice pointers shows that no two tiles share a picture.
    EXPECT_EQ(slices.size(), 62u);
    EXPECT_EQ(tileset1.tiles[0].slice, &Slices::tileset::green01);
    EXPECT_EQ(tileset1.tiles[16].slice, &Slices::tileset::water01);
    EXPECT_EQ(tileset1.tiles[27].slice, &Slices::tileset::water12);
    EXPECT_EQ(tileset1.tiles[32].slice, &Slices::tileset::sand01);
    EXPECT_EQ(tileset1.tiles[59].slice, &Slices::tileset::snow12);
    EXPECT_EQ(tileset1.tiles[61].slice, &Slices::tileset::airfield02);
}

TEST(Tileset, ShapesOfTheTiles) {
    struct Case {
        int tile;
        TileShape shape;
    };
    const Case cases[] = {
        {0, TileShape::Grass},
        {2, TileShape::RoadCurveBottomRight},
        {3, TileShape::RoadCurveBottomLeft},
        {6, TileShape::RoadCurveTopRight},
        {7, TileShape::RoadCurveTopLeft},
        {8, TileShape::RoadHorizontal},
        {9, TileShape::RoadVertical},
        {15, TileShape::RoadVertical},
        {16, TileShape::WaterCornerTopLeft},
        {17, TileShape::WaterCornerTopRight},
        {18, TileShape::ShoreBottom},
        {20, TileShape::WaterCornerBottomLeft},
        {21, TileShape::WaterCornerBottomRight},
        {22, TileShape::ShoreTop},
        {24, TileShape::ShoreRight},
        {25, TileShape::ShoreLeft},
        {26, TileShape::Island},
        {27, TileShape::Water},
        {28, TileShape::LandCornerTopRight},
        {29, TileShape::LandCornerTopLeft},
        {30, TileShape::LandCornerBottomRight},
        {31, TileShape::LandCornerBottomLeft},
        {60, TileShape::Airfield},
        {61, TileShape::Airfield},
    };
    // Tiles 19 and 23 are left out here; their shapes are tied to tiles 31 and 29 below.
    for (const Case& c : cases) {
        EXPECT_EQ(tileset1.tiles[c.tile].shape, c.shape) << "tile " << c.tile;
    }
    // The two tiles without water records copy the shapes of two others.
    EXPECT_EQ(tileset1.tiles[19].shape, tileset1.tiles[31].shape);
    EXPECT_EQ(tileset1.tiles[23].shape, tileset1.tiles[29].shape);
    // Tiles 32 to 47 are sand and 48 to 59 are snow, which leaves 60 and 61 as the airfield pair.
    for (int tile = 32; tile < 48; ++tile) EXPECT_EQ(tileset1.tiles[tile].shape, TileShape::Sand) << tile;
    for (int tile = 48; tile < 60; ++tile) EXPECT_EQ(tileset1.tiles[tile].shape, TileShape::Snow) << tile;
    // Pins Airfield's numeric value, so reordering TileShape fails here.
    EXPECT_EQ(static_cast<int>(TileShape::Airfield), 23);
}

TEST(TileWater, OpenWaterAndSolidLand) {
    const TileWater& water = GetTileWater(27);
    ASSERT_EQ(water.deep.size(), 1u);
    // Boxes are x, y, width, height, and a tile spans 0 to 256 on both axes, so this one box is
    // the whole tile.
    EXPECT_EQ(water.deep[0], (Box{0.0f, 0.0f, 256.0f, 256.0f}));
    EXPECT_TRUE(water.shallow.empty());
    EXPECT_TRUE(water.land.empty());

    for (const int tile : {0, 9, 15, 32, 47, 48, 59}) {
        const TileWater& land = GetTileWater(tile);
        EXPECT_TRUE(land.deep.empty()) << tile;
        EXPECT_TRUE(land.shallow.empty()) << tile;
        ASSERT_EQ(land.land.size(), 1u) << tile;
        EXPECT_EQ(land.land[0], (Box{0.0f, 0.0f, 256.0f, 256.0f})) << tile;
    }
}

TEST(TileWater, TilesWithoutARecordShareOneEmptyRecord) {
    const TileWater& empty = GetTileWater(19);
    EXPECT_TRUE(empty.deep.empty());
    EXPECT_TRUE(empty.shallow.empty());
    EXPECT_TRUE(empty.land.empty());
    // Covers tiles without records, indices past 61, and negative and extreme ints. All of them
    // must return the same object, so no input makes GetTileWater fail or build a new record.
    for (const int tile : {23, 38, 39, 60, 61, 62, 1000, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(&GetTileWater(tile), &empty) << "tile " << tile;
    }
}

TEST(TileWater, EachTileKeepsItsOwnRecord) {
    std::set<const TileWater*> records;
    for (int tile = 0; tile < 60; ++tile) {
        const TileWater& water = GetTileWater(tile);
        EXPECT_EQ(&GetTileWater(tile), &water) << "tile " << tile;
        records.insert(&water);
    }
    // 56 records of their own plus the shared empty one.
    EXPECT_EQ(records.size(), 57u);
}

// Every record splits its tile into deep, shallow and land without gaps or
// overlaps, checked on the 16-pixel grid the boxes are drawn on.
TEST(TileWater, RecordsCoverTheirTileExactlyOnce) {
    for (int tile = 0; tile < 60; ++tile) {
        const TileWater& water = GetTileWater(tile);
        // Empty records are skipped here; the shared empty record is checked in its own test.
        if (water.deep.empty() && water.shallow.empty() && water.land.empty()) continue;
        // Counts how many boxes claim each 16-by-16-unit cell of the tile.
        int cover[16][16] = {};
        for (const std::vector<Box>* boxes : {&water.deep, &water.shallow, &water.land}) {
            for (const Box& box : *boxes) {
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 16; ++x) {
                        // Samples each cell at its centre, so a box edge on a multiple of 16 never
                        // falls on a sample point. A box reaching outside the tile counts only
                        // where it overlaps the tile.
                        const float px = x * 16.0f + 8.0f;
                        const float py = y * 16.0f + 8.0f;
                        cover[y][x] += px >= box.x && px < box.x + box.w && py >= box.y && py < box.y + box.h;
                    }
                }
            }
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // A 0 means a gap and a 2 or more means an overlap.
                EXPECT_EQ(cover[y][x], 1) << "tile " << tile << " cell " << x << ", " << y;
            }
        }
    }
}

TEST(TileWater, ACornerTileReachesBeyondItsEdges) {
    const TileWater& water = GetTileWater(28);
    ASSERT_EQ(water.deep.size(), 3u);
    // Starting at y -16 with height 272, this deep box runs 16 units past both the top and the
    // bottom edge of the tile.
    EXPECT_EQ(water.deep[0], (Box{0.0f, -16.0f, 128.0f, 272.0f}));
    EXPECT_EQ(water.shallow.size(), 4u);
    EXPECT_EQ(water.land.size(), 2u);
}

TEST(TileWater, TheTestLevelIsAllDryLand) {
    for (const uint16_t tile : getTestLevelData().tiles) {
        const TileWater& water = GetTileWater(tile);
        EXPECT_TRUE(water.deep.empty());
        EXPECT_TRUE(water.shallow.empty());
        EXPECT_EQ(water.land.size(), 1u);
        // Every level tile must also be a valid index into tileset1, below 62.
        EXPECT_LT(tile, tileset1.tiles.size());
    }
}

}  // namespace
