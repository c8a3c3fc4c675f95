// The water and shore tiles as the levels lay them out: wherever two tiles
// meet in a level and one of them holds water, the pictures must run on
// across the common side, and each picture must show water where its tile's
// water boxes put it.
#include "Data/AtlasTexture.h"
#include "Data/LevelData.h"
#include "Data/Slice.h"
#include "Data/TileWater.h"
#include "Data/Tileset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using AtlasTexture::Rgba;
using AtlasTexture::Untrimmed;

constexpr int TileSize = 256;

bool HoldsWater(int tile) {
    switch (tileset1.tiles[tile].shape) {
    case TileShape::Grass:
    case TileShape::Sand:
    case TileShape::Snow:
    case TileShape::Airfield:
    case TileShape::RoadVertical:
    case TileShape::RoadHorizontal:
    case TileShape::RoadCurveTopLeft:
    case TileShape::RoadCurveTopRight:
    case TileShape::RoadCurveBottomRight:
    case TileShape::RoadCurveBottomLeft: return false;
    default: return true;
    }
}

// Two tiles side by side (first left of second) or stacked (first above).
struct Meeting {
    bool stacked = false;
    int first = 0;
    int second = 0;

    auto operator<=>(const Meeting&) const = default;
};

// Every meeting of two tiles, one of them holding water, in any built-in
// level or the test level, with the first level that has it.
std::map<Meeting, std::string> WaterMeetings() {
    std::map<Meeting, std::string> out;
    const auto scan = [&](const LevelData& level) {
        const auto at = [&](int x, int y) { return static_cast<int>(level.tiles[y * level.size.x + x]); };
        for (int y = 0; y < level.size.y; ++y)
            for (int x = 0; x < level.size.x; ++x) {
                const int here = at(x, y);
                if (x + 1 < level.size.x && (HoldsWater(here) || HoldsWater(at(x + 1, y))))
                    out.emplace(Meeting{false, here, at(x + 1, y)}, level.fileName);
                if (y + 1 < level.size.y && (HoldsWater(here) || HoldsWater(at(x, y + 1))))
                    out.emplace(Meeting{true, here, at(x, y + 1)}, level.fileName);
            }
    };
    for (int i = 0; i < getLevelDataCount(); ++i) scan(getLevelData(i));
    scan(getTestLevelData());
    return out;
}

int ColourDistance(const Rgba& a, const Rgba& b) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

// Two pixels facing each other across the common side should differ no more
// than the grain of the ground does from one pixel to the next (inside a
// shore tile, 99 in 100 neighbours differ by 22 or less). A beach or a
// shelf that jumps where two tiles meet shows 60 and more: sand against
// water, shallow against deep.
constexpr int SeamTolerance = 20;

TEST(AtlasTiles, WaterTilesJoinWithoutAStepWhereverTheyMeet) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const std::map<Meeting, std::string> meetings = WaterMeetings();
    const bool someWaterPairs = std::any_of(meetings.begin(), meetings.end(), [](const auto& m) {
        return HoldsWater(m.first.first) && HoldsWater(m.first.second) && m.first.first != m.first.second;
    });
    ASSERT_TRUE(someWaterPairs) << "the levels lay no two different water tiles side by side";
    for (const auto& [meeting, level] : meetings) {
        const Slice& a = *tileset1.tiles[meeting.first].slice;
        const Slice& b = *tileset1.tiles[meeting.second].slice;
        ASSERT_EQ(a.width, TileSize);
        ASSERT_EQ(b.width, TileSize);
        int worst = 0, at = 0;
        for (int i = 0; i < TileSize; ++i) {
            const Rgba last = meeting.stacked ? Untrimmed(a, i, TileSize - 1) : Untrimmed(a, TileSize - 1, i);
            const Rgba first = meeting.stacked ? Untrimmed(b, i, 0) : Untrimmed(b, 0, i);
            EXPECT_EQ(last[3], 255);
            EXPECT_EQ(first[3], 255);
            if (ColourDistance(last, first) > worst) worst = ColourDistance(last, first), at = i;
        }
        EXPECT_LE(worst, SeamTolerance) << "tile " << meeting.first << (meeting.stacked ? " above " : " left of ")
                                        << meeting.second << " (as in " << level << "): colours jump by " << worst
                                        << " at pixel " << at << " along the common side";
    }
}

// --- The pictures against the water boxes ---

enum class Ground { Land, Shallow, Deep, Unknown };

constexpr int Cell = 16;  // the boxes are laid out on a 16-pixel grid
constexpr int Cells = TileSize / Cell;

Ground Classify(const Rgba& p) {
    const int r = p[0], g = p[1], b = p[2];
    if (b > g && b > r + 40) return g < 128 ? Ground::Deep : Ground::Shallow;
    if (g > b || r > b) return Ground::Land;
    return Ground::Unknown;
}

std::vector<Ground> CellGrounds(const TileWater& water) {
    std::vector<Ground> cells(Cells * Cells, Ground::Unknown);
    const auto paint = [&](const std::vector<Box>& boxes, Ground ground) {
        for (const Box& box : boxes)
            for (int y = std::max(0, int(box.y) / Cell); y < std::min(Cells, int(box.y + box.h) / Cell); ++y)
                for (int x = std::max(0, int(box.x) / Cell); x < std::min(Cells, int(box.x + box.w) / Cell); ++x)
                    cells[y * Cells + x] = ground;
    };
    paint(water.land, Ground::Land);
    paint(water.shallow, Ground::Shallow);
    paint(water.deep, Ground::Deep);
    return cells;
}

// Every cell that lies amid cells of its own kind shows that kind at its
// centre: water or land everywhere, and deep or shallow water too away from
// the last 48 pixels before a side, where a tile may shade its water to
// meet the open deep water of its neighbours.
TEST(AtlasTiles, WaterTilesShowWaterWhereTheirBoxesPutIt) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    int checked = 0;
    for (int tile = 0; tile < static_cast<int>(tileset1.tiles.size()); ++tile) {
        const TileWater& water = GetTileWater(tile);
        if (!HoldsWater(tile) || (water.deep.empty() && water.shallow.empty())) continue;
        const std::vector<Ground> cells = CellGrounds(water);
        const Slice& slice = *tileset1.tiles[tile].slice;
        for (int cy = 0; cy < Cells; ++cy)
            for (int cx = 0; cx < Cells; ++cx) {
                const Ground want = cells[cy * Cells + cx];
                bool amidItsKind = want != Ground::Unknown;
                for (int ny = std::max(0, cy - 1); ny <= std::min(Cells - 1, cy + 1); ++ny)
                    for (int nx = std::max(0, cx - 1); nx <= std::min(Cells - 1, cx + 1); ++nx)
                        amidItsKind = amidItsKind && cells[ny * Cells + nx] == want;
                if (!amidItsKind) continue;
                const Ground seen = Classify(Untrimmed(slice, cx * Cell + Cell / 2, cy * Cell + Cell / 2));
                const bool inner = cx >= 3 && cx < Cells - 3 && cy >= 3 && cy < Cells - 3;
                const bool wantWater = want != Ground::Land, seenWater = seen == Ground::Deep || seen == Ground::Shallow;
                EXPECT_TRUE(seen != Ground::Unknown && wantWater == seenWater && (!inner || seen == want))
                    << "tile " << tile << ", cell " << cx << "," << cy << ": boxes say " << int(want) << ", picture shows "
                    << int(seen);
                ++checked;
            }
    }
    EXPECT_GT(checked, 1000);
}

}  // namespace
