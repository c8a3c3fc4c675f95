// Every creature must stand out from every ground it can be on, in every
// frame. The measure is the contrast ratio (L1 + 0.05) / (L2 + 0.05) of
// relative luminances between the silhouette's edge ring (its visible pixels
// that touch a transparent one) and the mean of each 32 x 32 block of the
// ground tiles the built-in levels lay: a block is about a creature's size,
// so it stands for the ground right around one. A frame and a block pass
// when nine tenths of the ring reach 2.5 : 1. (The darkest ground, deep
// water, is about 0.11; a near-black edge reaches 2.8 : 1 against it.)
#include "Data/AtlasTexture.h"
#include "Data/LevelData.h"
#include "Data/TileWater.h"
#include "Data/Tileset.h"
#include "Generated/SliceList.h"
#include "Generated/Slices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <string>
#include <vector>

namespace {

using AtlasTexture::Rgba;
using AtlasTexture::Untrimmed;

constexpr double RequiredRatio = 2.5;  // contrast of a ring pixel against the ground
constexpr double RequiredShare = 0.9;  // share of the ring that must reach it
constexpr int BlockSize = 32;

// Where a creature can be: on land, wading in shallow water or swimming in deep water.
enum Surface { Land = 1, Shallow = 2, Deep = 4 };

double Linear(uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct GroundBlock {
    std::string where;  // tile and block, for the failure message
    Surface surface;
    double luminance;
};

bool Inside(const std::vector<Box>& boxes, Vector2 p) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
        return p.x >= b.x && p.y >= b.y && p.x < b.x + b.w && p.y < b.y + b.h;
    });
}

Surface SurfaceAt(int tile, Vector2 p) {
    const TileWater& water = GetTileWater(tile);
    if (Inside(water.deep, p)) return Deep;
    if (Inside(water.shallow, p)) return Shallow;
    return Land;
}

// Whether a built-in level lays the tile.
bool Laid(int tile) {
    for (int i = 0; i < getLevelDataCount(); ++i) {
        const std::vector<uint16_t>& tiles = getLevelData(i).tiles;
        if (std::find(tiles.begin(), tiles.end(), tile) != tiles.end()) return true;
    }
    return false;
}

// The mean luminance of every block of every tile the levels lay, with the
// surface under the block's middle.
std::vector<GroundBlock> GroundBlocks() {
    std::vector<GroundBlock> blocks;
    for (size_t tile = 0; tile < tileset1.tiles.size(); ++tile) {
        if (!Laid(static_cast<int>(tile))) continue;
        const Slice& slice = *tileset1.tiles[tile].slice;
        for (int by = 0; by < slice.height; by += BlockSize)
            for (int bx = 0; bx < slice.width; bx += BlockSize) {
                double r = 0, g = 0, b = 0;
                for (int y = by; y < by + BlockSize; ++y)
                    for (int x = bx; x < bx + BlockSize; ++x) {
                        const Rgba p = Untrimmed(slice, x, y);
                        r += Linear(p[0]);
                        g += Linear(p[1]);
                        b += Linear(p[2]);
                    }
                const double n = BlockSize * BlockSize;
                const Vector2 middle{bx + BlockSize / 2.0f, by + BlockSize / 2.0f};
                blocks.push_back({"tile " + std::to_string(tile) + " block (" + std::to_string(bx) + ", " +
                                      std::to_string(by) + ")",
                                  SurfaceAt(static_cast<int>(tile), middle), Luminance(r / n, g / n, b / n)});
            }
    }
    return blocks;
}

bool Visible(const Slice& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
    return Untrimmed(s, x, y)[3] >= 128;
}

// The luminance of each visible pixel that has a transparent neighbour.
std::vector<double> EdgeRing(const Slice& s) {
    std::vector<double> ring;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            if (!Visible(s, x, y)) continue;
            if (Visible(s, x - 1, y) && Visible(s, x + 1, y) && Visible(s, x, y - 1) && Visible(s, x, y + 1)) continue;
            const Rgba p = Untrimmed(s, x, y);
            ring.push_back(Luminance(Linear(p[0]), Linear(p[1]), Linear(p[2])));
        }
    return ring;
}

// The share of the ring that stands at the required ratio against the ground.
double StandingShare(const std::vector<double>& ring, double ground) {
    const auto stands = [&](double l) { return Ratio(l, ground) >= RequiredRatio; };
    return double(std::count_if(ring.begin(), ring.end(), stands)) / double(ring.size());
}

struct Frame {
    std::string picture;
    std::string name;
    const Slice* slice;
    int surfaces;  // where the game shows it
};

// Where a creature's frame is shown: a recruit walks on land, wades in
// shallow water (frames 40 to 79) and swims in deep water (80 and up);
// brains and fur balls cross water; aliens, robots and sheep keep to land.
int SurfacesOf(const std::string& picture, int frame) {
    if (picture == "recruit") return frame >= 80 ? Deep : frame >= 40 ? Shallow : Land;
    if (picture == "brain" || picture == "furball") return Land | Shallow | Deep;
    return Land;
}

const char* const CreaturePictures[] = {"recruit", "alien", "Robot", "sheep", "brain", "furball"};

// Every frame of the recruit, alien, robot, sheep, brain and fur ball.
std::vector<Frame> CreatureFrames() {
    std::vector<Frame> frames;
    const auto add = [&](const std::string& name, const Slice& slice) {
        for (const char* picture : CreaturePictures) {
            const std::string prefix = std::string(picture) + "_frame_";
            if (name.rfind(prefix, 0) == 0)
                frames.push_back({picture, name, &slice, SurfacesOf(picture, std::stoi(name.substr(prefix.size())))});
        }
    };
#define MORLICET_CREATURE_FRAME(group, name) add(#name, Slices::group::name);
    MORLICET_FOR_EACH_SLICE(MORLICET_CREATURE_FRAME)
#undef MORLICET_CREATURE_FRAME
    return frames;
}

// A frame on a block of ground and the share of its edge that stands out there.
struct Pair {
    std::string frame, ground;
    double share = 1;
};

TEST(CreatureContrast, EveryFrameStandsOutFromEveryGroundItCanBeOn) {
    ASSERT_EQ(AtlasTexture::Pixels().size(), AtlasTexture::Bytes);
    const std::vector<GroundBlock> ground = GroundBlocks();
    const std::vector<Frame> frames = CreatureFrames();
    ASSERT_EQ(frames.size(), 88u + 80 + 40 + 40 + 16 + 4);
    std::map<std::string, Pair> worst;  // by picture
    for (const Frame& frame : frames) {
        const std::vector<double> ring = EdgeRing(*frame.slice);
        ASSERT_FALSE(ring.empty()) << frame.name;
        for (const GroundBlock& block : ground) {
            if (!(frame.surfaces & block.surface)) continue;
            const double share = StandingShare(ring, block.luminance);
            if (!worst.count(frame.picture) || share < worst[frame.picture].share)
                worst[frame.picture] = {frame.name, block.where, share};
        }
    }
    for (const char* picture : CreaturePictures) {
        const Pair& pair = worst[picture];
        EXPECT_GE(pair.share, RequiredShare) << "the worst " << picture << " frame, " << pair.frame << ", has "
                                             << pair.share << " of its edge at " << RequiredRatio << " : 1 on "
                                             << pair.ground;
    }
}

}  // namespace
