/*
 * Builds the one global tile table from a compile-time array of 62 rows, each pairing a tileset
 * picture with the shape code for that tile. The row's position is the tile index, so index 0 is
 * green01 and index 61 is airfield02. Several pictures share a shape. Tiles 8 to 15 alternate
 * RoadHorizontal and RoadVertical, and 19 and 31 are both LandCornerBottomLeft. At program start
 * the rows are copied into tileset1's vector. That copy is dynamic initialization, so a static
 * initializer in another file must not read tileset1.
 */
#include "Data/Tileset.h"

#include "Data/Slice.h"
#include "Generated/Slices.h"

namespace {

// The order of rows is the tile numbering that levels store, so inserting or moving a row
// renumbers every later tile. Groups of 16 run green 0–15, water 16–31, sand 32–47, then snow
// 48–59 and airfield 60–61.
constexpr Tileset::Tile tiles[] = {
    {&Slices::tileset::green01, TileShape::Grass},  // 0
    {&Slices::tileset::green02, TileShape::Grass},  // 1
    {&Slices::tileset::green03, TileShape::RoadCurveBottomRight},  // 2
    {&Slices::tileset::green04, TileShape::RoadCurveBottomLeft},  // 3
    {&Slices::tileset::green05, TileShape::Grass},  // 4
    {&Slices::tileset::green06, TileShape::Grass},  // 5
    {&Slices::tileset::green07, TileShape::RoadCurveTopRight},  // 6
    {&Slices::tileset::green08, TileShape::RoadCurveTopLeft},  // 7
    {&Slices::tileset::green09, TileShape::RoadHorizontal},  // 8
    {&Slices::tileset::green10, TileShape::RoadVertical},  // 9
    {&Slices::tileset::green11, TileShape::RoadHorizontal},  // 10
    {&Slices::tileset::green12, TileShape::RoadVertical},  // 11
    {&Slices::tileset::green13, TileShape::RoadHorizontal},  // 12
    {&Slices::tileset::green14, TileShape::RoadVertical},  // 13
    {&Slices::tileset::green15, TileShape::RoadHorizontal},  // 14
    {&Slices::tileset::green16, TileShape::RoadVertical},  // 15
    {&Slices::tileset::water01, TileShape::WaterCornerTopLeft},  // 16
    {&Slices::tileset::water02, TileShape::WaterCornerTopRight},  // 17
    {&Slices::tileset::water03, TileShape::ShoreBottom},  // 18
    {&Slices::tileset::water04, TileShape::LandCornerBottomLeft},  // 19
    {&Slices::tileset::water05, TileShape::WaterCornerBottomLeft},  // 20
    {&Slices::tileset::water06, TileShape::WaterCornerBottomRight},  // 21
    {&Slices::tileset::water07, TileShape::ShoreTop},  // 22
    {&Slices::tileset::water08, TileShape::LandCornerTopLeft},  // 23
    {&Slices::tileset::water09, TileShape::ShoreRight},  // 24
    {&Slices::tileset::water10, TileShape::ShoreLeft},  // 25
    {&Slices::tileset::water11, TileShape::Island},  // 26
    {&Slices::tileset::water12, TileShape::Water},  // 27
    {&Slices::tileset::water13, TileShape::LandCornerTopRight},  // 28
    {&Slices::tileset::water14, TileShape::LandCornerTopLeft},  // 29
    {&Slices::tileset::water15, TileShape::LandCornerBottomRight},  // 30
    {&Slices::tileset::water16, TileShape::LandCornerBottomLeft},  // 31
    {&Slices::tileset::sand01, TileShape::Sand},  // 32
    {&Slices::tileset::sand02, TileShape::Sand},  // 33
    {&Slices::tileset::sand03, TileShape::Sand},  // 34
    {&Slices::tileset::sand04, TileShape::Sand},  // 35
    {&Slices::tileset::sand05, TileShape::Sand},  // 36
    {&Slices::tileset::sand06, TileShape::Sand},  // 37
    {&Slices::tileset::sand07, TileShape::Sand},  // 38
    {&Slices::tileset::sand08, TileShape::Sand},  // 39
    {&Slices::tileset::sand09, TileShape::Sand},  // 40
    {&Slices::tileset::sand10, TileShape::Sand},  // 41
    {&Slices::tileset::sand11, TileShape::Sand},  // 42
    {&Slices::tileset::sand12, TileShape::Sand},  // 43
    {&Slices::tileset::sand13, TileShape::Sand},  // 44
    {&Slices::tileset::sand14, TileShape::Sand},  // 45
    {&Slices::tileset::sand15, TileShape::Sand},  // 46
    {&Slices::tileset::sand16, TileShape::Sand},  // 47
    {&Slices::tileset::snow01, TileShape::Snow},  // 48
    {&Slices::tileset::snow02, TileShape::Snow},  // 49
    {&Slices::tileset::snow03, TileShape::Snow},  // 50
    {&Slices::tileset::snow04, TileShape::Snow},  // 51
    {&Slices::tileset::snow05, TileShape::Snow},  // 52
    {&Slices::tileset::snow06, TileShape::Snow},  // 53
    {&Slices::tileset::snow07, TileShape::Snow},  // 54
    {&Slices::tileset::snow08, TileShape::Snow},  // 55
    {&Slices::tileset::snow09, TileShape::Snow},  // 56
    {&Slices::tileset::snow10, TileShape::Snow},  // 57
    {&Slices::tileset::snow11, TileShape::Snow},  // 58
    {&Slices::tileset::snow12, TileShape::Snow},  // 59
    {&Slices::tileset::airfield01, TileShape::Airfield},  // 60
    {&Slices::tileset::airfield02, TileShape::Airfield},  // 61
};
// The array's size comes from its initializer, so adding or dropping a row fails here. 62 is the
// count the header gives for the table.
static_assert(std::size(tiles) == 62);

}  // namespace

// The vector is built from the array's begin and end, so it holds copies of all 62 rows. Its slice
// pointers point at the generated slice objects.
Tileset tileset1 = {{std::begin(tiles), std::end(tiles)}};
