/*
 * Answers what ground lies under a world point. The point is checked against the grid, then turned
 * into a row-by-row tile index and a 0-to-1 place inside that tile. The tile's shape from the
 * tileset then picks the material by a geometric test on that place. create fills the grid size,
 * tile size and tiles that every lookup reads.
 */
#include "Game/Tilemap.h"

#include <cmath>

#include "Game/GameGeometry.h"

namespace {

bool Within(float u, float low, float high)
{
    return low <= u && u <= high;
}

Material GrassOr(bool grass, Material other)
{
    return grass ? Material::Grass : other;
}

// Shapes split the tile by distance or by a band. ShoreLeft is grass where u < 0.25, so uv (0.2,
// 0.5) is grass and (0.3, 0.5) water. Island is grass within 0.2 of (0.41, 0.45). Water corners
// are grass beyond 0.75 of their corner; land corners are grass within 0.25 of theirs.
Material ShapeMaterial(TileShape shape, Vector2 uv)
{
    const float u = uv.x;
    const float v = uv.y;
    const auto distance = [uv](float x, float y) { return GameGeometry::Distance(uv, {x, y}); };
    switch (shape) {
    case TileShape::Water: return Material::Water;
    case TileShape::Grass: return Material::Grass;
    case TileShape::ShoreLeft: return GrassOr(u < 0.25f, Material::Water);
    case TileShape::ShoreRight: return GrassOr(1.0f - u < 0.25f, Material::Water);
    case TileShape::ShoreTop: return GrassOr(v < 0.25f, Material::Water);
    case TileShape::ShoreBottom: return GrassOr(1.0f - v < 0.25f, Material::Water);
    case TileShape::Island: return GrassOr(distance(0.41f, 0.45f) < 0.2f, Material::Water);
    case TileShape::WaterCornerBottomRight: return GrassOr(!(distance(1, 1) < 0.75f), Material::Water);
    case TileShape::WaterCornerBottomLeft: return GrassOr(!(distance(0, 1) < 0.75f), Material::Water);
    case TileShape::WaterCornerTopRight: return GrassOr(!(distance(1, 0) < 0.75f), Material::Water);
    case TileShape::WaterCornerTopLeft: return GrassOr(!(distance(0, 0) < 0.75f), Material::Water);
    case TileShape::LandCornerTopLeft: return GrassOr(distance(0, 0) < 0.25f, Material::Water);
    case TileShape::LandCornerTopRight: return GrassOr(distance(1, 0) < 0.25f, Material::Water);
    case TileShape::LandCornerBottomLeft: return GrassOr(distance(0, 1) < 0.25f, Material::Water);
    case TileShape::LandCornerBottomRight: return GrassOr(distance(1, 1) < 0.25f, Material::Water);
    // Roads fill the band from 0.18 to 0.82, ends included, with grass outside. For RoadVertical,
    // u = 0.5 is road and u = 0.1 is grass. The curves apply the same band to the distance from
    // their corner, giving a quarter ring.
    case TileShape::RoadVertical: return GrassOr(!Within(u, 0.18f, 0.82f), Material::Road);
    case TileShape::RoadHorizontal: return GrassOr(!Within(v, 0.18f, 0.82f), Material::Road);
    case TileShape::RoadCurveTopLeft: return GrassOr(!Within(distance(0, 0), 0.18f, 0.82f), Material::Road);
    case TileShape::RoadCurveTopRight: return GrassOr(!Within(distance(1, 0), 0.18f, 0.82f), Material::Road);
    case TileShape::RoadCurveBottomRight: return GrassOr(!Within(distance(1, 1), 0.18f, 0.82f), Material::Road);
    case TileShape::RoadCurveBottomLeft: return GrassOr(!Within(distance(0, 1), 0.18f, 0.82f), Material::Road);
    case TileShape::Sand: return Material::Sand;
    case TileShape::Snow: return Material::Snow;
    case TileShape::Airfield: return Material::Airfield;
    }
    // A shape value not listed above gives None.
    return Material::None;
}

} // namespace

Material TilesetMaterial(const Tileset& tileset, int tile, Vector2 uv)
{
    if (tile < 0 || static_cast<size_t>(tile) >= tileset.tiles.size()) {
        return Material::None;
    }
    return ShapeMaterial(tileset.tiles[static_cast<size_t>(tile)].shape, uv);
}

void Tilemap::create(IVector2 counts, IVector2 tileSize_, const std::vector<uint16_t>& tiles_)
{
    tileCounts = counts;
    tileSize = tileSize_;
    tiles = tiles_;
    // World size is tile count times tile size per axis: 40 columns of 32 units give a width of
    // 1280.
    size = {static_cast<float>(counts.x) * static_cast<float>(tileSize_.x),
            static_cast<float>(counts.y) * static_cast<float>(tileSize_.y)};
}

bool Tilemap::inside(Vector2 p) const
{
    // With 40 columns of 32, x = 1279.9 divides to 39.997 and is inside, while x = 1280 divides to
    // exactly 40 and is not.
    return p.x >= 0.0f && p.y >= 0.0f && p.x / static_cast<float>(tileSize.x) < static_cast<float>(tileCounts.x)
        && p.y / static_cast<float>(tileSize.y) < static_cast<float>(tileCounts.y);
}

int Tilemap::getTileIndex(Vector2 p) const
{
    // Points off the grid may divide to values beyond int; only inside
    // points (which getMaterial ensures) give meaningful indices.
    const float column = std::trunc(p.x / static_cast<float>(tileSize.x));
    const float row = std::trunc(p.y / static_cast<float>(tileSize.y));
    if (!std::isfinite(column) || !std::isfinite(row) || std::fabs(column) > 1e9f || std::fabs(row) > 1e9f) {
        return -1;
    }
    // For p = (70, 40), 32-unit tiles and 40 columns: column 2, row 1, index 2 + 1 x 40 = 42.
    return static_cast<int>(column) + static_cast<int>(row) * tileCounts.x;
}

Vector2 Tilemap::getTileOffset(Vector2 p) const
{
    const float w = static_cast<float>(tileSize.x);
    const float h = static_cast<float>(tileSize.y);
    // fmod keeps the sign of p. So (70, 40) gives (6/32, 8/32) = (0.1875, 0.25), and a negative x
    // gives a negative u.
    return {std::fmod(p.x, w) / w, std::fmod(p.y, h) / h};
}

Material Tilemap::getMaterial(Vector2 p) const
{
    if (!inside(p)) {
        return Material::None;
    }
    const int index = getTileIndex(p);
    // The tiles vector may be shorter than columns x rows, so a grid point past its end also gives
    // None.
    if (index < 0 || static_cast<size_t>(index) >= tiles.size()) {
        return Material::None;
    }
    return TilesetMaterial(tileset, tiles[static_cast<size_t>(index)], getTileOffset(p));
}
