/*
 * Tests that a Tilemap turns a world position into a grid cell, an offset inside that cell and a
 * ground material, and that TilesetMaterial picks a material from a tile's shape and that offset.
 * AllShapes builds a table whose index equals the shape value, so a cell value passed to create
 * names a shape directly. Positions off the grid and tile indices outside the table must come back
 * as Material::None.
 */
#include <gtest/gtest.h>

#include "Game/Tilemap.h"

namespace {

// A table with one tile of every shape, tile index = shape value.
Tileset AllShapes()
{
    Tileset tileset;
    // Tiles are pushed in enum order, so the tile at index i carries shape i; the first field is
    // left null.
    for (int shape = 0; shape < TileShapeCount; ++shape) {
        tileset.tiles.push_back({nullptr, static_cast<TileShape>(shape)});
    }
    return tileset;
}

} // namespace

TEST(WorldTilemap, GridLookup)
{
    const Tileset tileset = AllShapes();
    Tilemap map(tileset);
    // Before create the map has no cells, so even the origin is outside and has no material.
    EXPECT_FALSE(map.inside({0, 0}));  // empty grid
    EXPECT_EQ(map.getMaterial({0, 0}), Material::None);

    // 3 x 2 tiles of 256: water, grass, sand / snow, airfield, road.
    map.create({3, 2}, {256, 256}, {0, 1, 21, 22, 23, 15});
    // The size is cells times tile size: 3 * 256 by 2 * 256 gives 768 by 512.
    EXPECT_EQ(map.size, Vector2(768, 512));
    EXPECT_TRUE(map.inside({0, 0}));
    // Inside is half-open: x runs over [0, 768) and y over [0, 512).
    EXPECT_TRUE(map.inside({767.9f, 511.9f}));
    EXPECT_FALSE(map.inside({768, 10}));
    EXPECT_FALSE(map.inside({-0.1f, 10}));
    // Cells are row-major: x 256 gives column 1 in row 0, so the index is 0 * 3 + 1 = 1.
    EXPECT_EQ(map.getTileIndex(Vector2{256, 0}), 1);  // the left edge belongs to the tile
    // x 255.5 is column 0 and y 300 is row 1, giving 1 * 3 + 0 = 3.
    EXPECT_EQ(map.getTileIndex(Vector2{255.5f, 300}), 3);
    EXPECT_EQ(map.getTileIndex(2, 1), 5);
    // The offset is the position within its tile as a fraction: 256 / 256 leaves 0, and 128 / 256
    // gives 0.5.
    EXPECT_EQ(map.getTileOffset({256, 128}), Vector2(0, 0.5f));
    EXPECT_LT(map.getTileOffset({-64, 0}).x, 0.0f);  // the remainder keeps the sign

    EXPECT_EQ(map.getMaterial({10, 10}), Material::Water);
    EXPECT_EQ(map.getMaterial({256, 10}), Material::Grass);
    EXPECT_EQ(map.getMaterial({600, 10}), Material::Sand);
    EXPECT_EQ(map.getMaterial({10, 300}), Material::Snow);
    EXPECT_EQ(map.getMaterial({300, 300}), Material::Airfield);
    // x 640 lies in column 2 at offset (640 - 512) / 256 = 0.5, inside the road band of that tile.
    EXPECT_EQ(map.getMaterial({640, 300}), Material::Road);
    // x 520 gives offset 8 / 256, about 0.03, which is left of the road band.
    EXPECT_EQ(map.getMaterial({520, 300}), Material::Grass);  // beside the road band
    // Off the grid: no material and no read outside it.
    EXPECT_EQ(map.getMaterial({-10, 10}), Material::None);
    EXPECT_EQ(map.getMaterial({10, 5000}), Material::None);
    // A huge coordinate must also map to no cell.
    EXPECT_EQ(map.getMaterial({1e30f, 10}), Material::None);
}

TEST(WorldTilemap, ShapeRules)
{
    const Tileset tileset = AllShapes();
    struct Case {
        TileShape shape;
        Vector2 uv;
        Material material;
    };
    // Cases sit on either side of a shape's boundary. ShoreLeft gives Grass at u 0.2499 but Water
    // at 0.25, so the edge value goes to the water side. RoadVertical is Road at 0.18 but Grass at
    // 0.17.
    const Case cases[] = {
        {TileShape::ShoreLeft, {0.2499f, 0.5f}, Material::Grass},
        {TileShape::ShoreLeft, {0.25f, 0.5f}, Material::Water},
        {TileShape::ShoreRight, {0.76f, 0.5f}, Material::Grass},
        {TileShape::ShoreRight, {0.75f, 0.5f}, Material::Water},
        {TileShape::ShoreTop, {0.5f, 0.1f}, Material::Grass},
        {TileShape::ShoreBottom, {0.5f, 0.1f}, Material::Water},
        {TileShape::Island, {0.41f, 0.45f}, Material::Grass},
        {TileShape::Island, {0.41f, 0.7f}, Material::Water},
        {TileShape::WaterCornerBottomRight, {0.9f, 0.9f}, Material::Water},
        {TileShape::WaterCornerBottomRight, {0.1f, 0.1f}, Material::Grass},
        {TileShape::WaterCornerTopLeft, {0.1f, 0.1f}, Material::Water},
        {TileShape::WaterCornerBottomLeft, {0.1f, 0.9f}, Material::Water},
        {TileShape::WaterCornerTopRight, {0.1f, 0.9f}, Material::Grass},
        {TileShape::LandCornerTopLeft, {0.1f, 0.1f}, Material::Grass},
        {TileShape::LandCornerTopRight, {0.1f, 0.1f}, Material::Water},
        {TileShape::LandCornerBottomRight, {0.9f, 0.9f}, Material::Grass},
        {TileShape::LandCornerBottomLeft, {0.5f, 0.5f}, Material::Water},
        {TileShape::RoadVertical, {0.18f, 0.0f}, Material::Road},
        {TileShape::RoadVertical, {0.82f, 0.0f}, Material::Road},
        {TileShape::RoadVertical, {0.17f, 0.0f}, Material::Grass},
        {TileShape::RoadHorizontal, {0.0f, 0.5f}, Material::Road},
        {TileShape::RoadHorizontal, {0.5f, 0.9f}, Material::Grass},
        {TileShape::RoadCurveTopLeft, {0.5f, 0.0f}, Material::Road},
        {TileShape::RoadCurveTopLeft, {0.1f, 0.0f}, Material::Grass},
        {TileShape::RoadCurveBottomRight, {0.5f, 1.0f}, Material::Road},
        {TileShape::RoadCurveBottomRight, {0.0f, 0.0f}, Material::Grass},
    };
    for (const Case& c : cases) {
        // Casting the shape to int gives the tile index only because AllShapes stores shape i at
        // index i.
        EXPECT_EQ(TilesetMaterial(tileset, static_cast<int>(c.shape), c.uv), c.material)
            << "shape " << static_cast<int>(c.shape) << " at " << c.uv.x << ", " << c.uv.y;
    }
}

TEST(WorldTilemap, IndicesOutsideTheTable)
{
    // With 62 entries the valid indices are 0 to 61, so 62 and -1 both fall outside the table.
    ASSERT_EQ(tileset1.tiles.size(), 62u);
    EXPECT_EQ(TilesetMaterial(tileset1, 62, {0.5f, 0.5f}), Material::None);
    EXPECT_EQ(TilesetMaterial(tileset1, -1, {0.5f, 0.5f}), Material::None);
    EXPECT_EQ(TilesetMaterial(tileset1, 27, {0.5f, 0.5f}), Material::Water);  // open water
    EXPECT_EQ(TilesetMaterial(tileset1, 9, {0.5f, 0.5f}), Material::Road);    // vertical road

    Tilemap map(tileset1);
    map.create({1, 1}, {256, 256}, {61});
    EXPECT_EQ(map.getMaterial({100, 100}), Material::Airfield);
    // This 2 by 1 grid gets only one tile value, so the cell at x 300 has no entry and must report
    // None.
    map.create({2, 1}, {256, 256}, {61});  // fewer tiles than cells
    EXPECT_EQ(map.getMaterial({300, 100}), Material::None);
}
