// Ground tiles: grass with roads, water shores, sand, snow and airfield.
// Every kind shares one noise field that repeats every 256 pixels, so any
// two tiles of a kind join without a seam.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace AssetGen::Atlas {

namespace {

constexpr int TileSize = 256;

struct WaterBox {
    int x, y, w, h;
};

struct WaterShape {
    const char* tile;
    std::vector<WaterBox> deep, shallow, land;
};

// Where each shore tile has deep water, shallow water and land.
const std::vector<WaterShape>& WaterShapes() {
    static const std::vector<WaterShape> shapes = {
    {"water01", {{0, 0, 128, 96}, {0, 96, 96, 48}},
     {{128, 0, 64, 80}, {128, 80, 48, 16}, {96, 96, 64, 16}, {96, 112, 48, 32}, {0, 144, 112, 32}, {0, 176, 32, 16}, {112, 144, 16, 16}},
     {{192, 0, 64, 80}, {176, 80, 80, 16}, {160, 96, 96, 16}, {144, 112, 112, 32}, {128, 144, 128, 16}, {112, 160, 144, 16}, {32, 176, 224, 16}, {0, 192, 256, 64}}},
    {"water02", {{112, 0, 144, 80}, {144, 80, 112, 48}},
     {{64, 0, 48, 80}, {112, 80, 32, 64}, {80, 80, 32, 32}, {144, 128, 112, 32}, {192, 160, 64, 32}, {160, 160, 32, 16}, {96, 112, 16, 16}},
     {{0, 0, 64, 80}, {0, 112, 96, 32}, {0, 80, 80, 32}, {0, 144, 144, 16}, {0, 160, 160, 16}, {0, 176, 192, 16}, {0, 192, 256, 64}, {96, 128, 16, 16}}},
    {"water03", {{0, 0, 256, 128}},
     {{0, 128, 256, 64}},
     {{0, 192, 256, 64}}},
    {"water04", {},
     {},
     {}},
    {"water05", {{0, 128, 64, 128}, {64, 160, 64, 96}},
     {{0, 64, 64, 64}, {64, 80, 32, 80}, {96, 96, 32, 64}, {128, 112, 32, 144}, {160, 128, 16, 128}, {176, 208, 16, 48}},
     {{0, 0, 256, 64}, {64, 64, 192, 16}, {96, 80, 160, 16}, {128, 96, 128, 16}, {160, 112, 96, 16}, {176, 128, 80, 80}, {192, 208, 64, 48}}},
    {"water06", {{144, 128, 112, 128}, {112, 144, 32, 112}},
     {{144, 64, 112, 64}, {112, 96, 32, 48}, {48, 176, 64, 80}, {80, 128, 32, 48}, {64, 160, 16, 16}, {96, 112, 16, 16}, {128, 80, 16, 16}},
     {{0, 0, 256, 64}, {0, 64, 144, 16}, {0, 80, 128, 16}, {0, 96, 112, 16}, {0, 112, 96, 16}, {0, 128, 80, 32}, {0, 160, 64, 16}, {0, 176, 48, 80}}},
    {"water07", {{0, 112, 256, 144}},
     {{0, 64, 256, 48}},
     {{0, 0, 256, 64}}},
    {"water08", {},
     {},
     {}},
    {"water09", {{0, 0, 144, 256}},
     {{144, 0, 48, 256}},
     {{192, 0, 64, 256}}},
    {"water10", {{112, 0, 144, 256}},
     {{64, 0, 48, 256}},
     {{0, 0, 64, 256}}},
    {"water11", {{208, 112, 48, 144}, {208, 0, 48, 112}, {0, 224, 176, 32}},
     {{0, 0, 208, 32}, {128, 32, 80, 32}, {176, 64, 32, 192}, {0, 32, 128, 16}, {0, 48, 48, 176}, {48, 176, 128, 48}, {48, 144, 32, 32}},
     {{48, 48, 80, 16}, {48, 64, 128, 80}, {80, 144, 96, 32}}},
    {"water12", {{0, 0, 256, 256}},
     {},
     {}},
    {"water13", {{0, -16, 128, 272}, {128, 128, 128, 128}, {128, 80, 48, 48}},
     {{128, 0, 64, 80}, {176, 80, 80, 48}, {192, 48, 16, 32}, {208, 64, 48, 16}},
     {{192, 0, 64, 48}, {208, 48, 48, 16}}},
    {"water14", {{128, 0, 128, 256}, {0, 128, 128, 128}, {96, 96, 32, 32}},
     {{64, 0, 64, 96}, {0, 64, 64, 64}, {64, 96, 32, 32}, {48, 48, 16, 16}},
     {{0, 0, 64, 48}, {0, 48, 48, 16}}},
    {"water15", {{0, 0, 144, 256}, {144, 0, 112, 144}, {144, 144, 32, 32}},
     {{144, 176, 48, 80}, {176, 144, 80, 32}, {192, 176, 64, 16}, {192, 192, 16, 16}},
     {{208, 192, 48, 16}, {192, 208, 64, 48}}},
    {"water16", {{0, 0, 256, 112}, {128, 112, 128, 144}, {96, 112, 32, 32}},
     {{0, 112, 96, 32}, {64, 144, 64, 112}, {0, 144, 64, 48}, {48, 192, 16, 16}},
     {{0, 192, 48, 16}, {0, 208, 64, 48}}},

    };
    return shapes;
}

const WaterShape* FindWaterShape(const std::string& tile) {
    // Two corner tiles look like two others.
    const std::string lookup = tile == "water04" ? "water16" : tile == "water08" ? "water14" : tile;
    for (const WaterShape& shape : WaterShapes())
        if (lookup == shape.tile) return &shape;
    return nullptr;
}

double Smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Ground colours, each from the shared noise at the pixel.
Rgb Grass(double x, double y) {
    const double n = TileFbm(x, y, 11), fine = TileNoise(x, y, 128, 12);
    Rgb c = Mix(Hex(0x4f8a2c), Hex(0x79a83a), n);
    c = Mix(c, Hex(0x3d6e22), Smooth(0.55, 0.9, fine) * 0.5);
    return c;
}

Rgb Dirt(double x, double y) {
    const double n = TileFbm(x, y, 21), fine = TileNoise(x, y, 128, 22);
    return Shade(Mix(Hex(0x9c7a4e), Hex(0xb89563), n), 0.9 + fine * 0.2);
}

Rgb Sand(double x, double y) {
    const double n = TileFbm(x, y, 31), fine = TileNoise(x, y, 128, 32);
    const double ripple = std::sin((x + y * 0.5) * 2 * Pi / 32 + n * 6) * 0.5 + 0.5;
    return Shade(Mix(Hex(0xd9bf82), Hex(0xe9d49a), n), 0.93 + ripple * 0.06 + fine * 0.05);
}

Rgb Snow(double x, double y) {
    const double n = TileFbm(x, y, 41), fine = TileNoise(x, y, 128, 42);
    return Shade(Mix(Hex(0xdfe8f2), Hex(0xf7fbff), n), 0.96 + fine * 0.05);
}

Rgb Concrete(double x, double y) {
    const double n = TileFbm(x, y, 51), fine = TileNoise(x, y, 128, 52);
    Rgb c = Shade(Mix(Hex(0x8c8c86), Hex(0xa3a39c), n), 0.95 + fine * 0.08);
    const int gx = static_cast<int>(x) % 128, gy = static_cast<int>(y) % 128;
    if (gx < 2 || gy < 2) c = Shade(c, 0.72);
    return c;
}

Rgb WaterColor(double x, double y, double depth) {
    const double n = TileFbm(x, y, 61);
    const double wave = std::sin((x * 2 + y) * 2 * Pi / 64 + n * 8) * 0.5 + 0.5;
    const Rgb shallow = Mix(Hex(0x3f9fb0), Hex(0x57b4bf), n), deep = Mix(Hex(0x1f5c8c), Hex(0x2a6d9a), n);
    return Shade(Mix(shallow, deep, Smooth(1.0, 1.8, depth)), 0.95 + wave * 0.1);
}

// Road kinds of the grass tiles, by tile number: 0 none, 1 horizontal,
// 2 vertical, then curves joining bottom+right, bottom+left, top+right, top+left.
int RoadKind(int number) {
    static const int kinds[17] = {0, 0, 0, 3, 4, 0, 0, 5, 6, 1, 2, 1, 2, 1, 2, 1, 2};
    return kinds[number];
}

// How much of the road covers a point, 0 to 1.
double RoadCover(int kind, double x, double y) {
    constexpr double centre = 128, half = 44;
    double d = 1e9;  // distance from the road's centre line
    switch (kind) {
    case 1: d = std::abs(y - centre); break;
    case 2: d = std::abs(x - centre); break;
    case 3: d = std::abs(std::hypot(x - 256, y - 256) - 128); break;
    case 4: d = std::abs(std::hypot(x, y - 256) - 128); break;
    case 5: d = std::abs(std::hypot(x - 256, y) - 128); break;
    case 6: d = std::abs(std::hypot(x, y) - 128); break;
    default: return 0;
    }
    const double edge = half + (TileNoise(x, y, 32, 71) - 0.5) * 8;
    return 1 - Smooth(edge - 3, edge + 3, d);
}

// Wheel ruts along the road, for a little life.
double Ruts(int kind, double x, double y) {
    double d = 1e9;
    switch (kind) {
    case 1: d = std::abs(y - 128); break;
    case 2: d = std::abs(x - 128); break;
    case 3: d = std::abs(std::hypot(x - 256, y - 256) - 128); break;
    case 4: d = std::abs(std::hypot(x, y - 256) - 128); break;
    case 5: d = std::abs(std::hypot(x - 256, y) - 128); break;
    case 6: d = std::abs(std::hypot(x, y) - 128); break;
    default: return 0;
    }
    return 1 - Smooth(1, 4, std::abs(d - 18));
}

// Small things strewn over a tile, kept away from its edges.
void Decorate(Canvas& canvas, const std::string& name, Rgb base, int count, int style) {
    cairo_t* cr = canvas.cr();
    const uint32_t seed = HashString(name);
    for (int i = 0; i < count; ++i) {
        const double x = 24 + Rand01(seed, i * 4) * 208, y = 24 + Rand01(seed, i * 4 + 1) * 208;
        const double s = 2 + Rand01(seed, i * 4 + 2) * 4;
        if (style == 0) {  // tufts and flowers
            SetColor(cr, Shade(base, 0.7));
            cairo_set_line_width(cr, 1.2);
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, x + k * 1.5, y);
                cairo_line_to(cr, x + k * 2.5, y - s - (k == 0 ? 2 : 0));
            }
            cairo_stroke(cr);
            if (Rand01(seed, i * 4 + 3) < 0.3) {
                SetColor(cr, Rand01(seed, i) < 0.5 ? Hex(0xf4e04d) : Hex(0xf2f2f2));
                Ellipse(cr, x, y - s - 1, 1.6, 1.6);
                cairo_fill(cr);
            }
        } else {  // pebbles
            Ball(cr, x, y, s * 0.8, s * 0.6, Shade(base, 0.8 + Rand01(seed, i * 4 + 3) * 0.3), 0.6);
        }
    }
}

Image GroundTile(const std::string& name) {
    const int number = std::atoi(name.c_str() + name.find_first_of("0123456789"));
    if (name.rfind("green", 0) == 0) {
        const int road = RoadKind(number);
        Canvas canvas(TileSize, TileSize);
        PaintPixels(cairo_get_target(canvas.cr()), [&](int px, int py, double& r, double& g, double& b, double& a) {
            const double x = px + 0.5, y = py + 0.5;
            Rgb c = Grass(x, y);
            if (road) {
                const double cover = RoadCover(road, x, y);
                const Rgb dirt = Shade(Dirt(x, y), 1 - Ruts(road, x, y) * 0.12);
                c = Mix(c, dirt, cover);
            }
            r = c.r, g = c.g, b = c.b, a = 1;
        });
        if (!road) Decorate(canvas, name, Hex(0x5d9433), 10 + number * 2, 0);
        return canvas.finish();
    }
    if (name.rfind("sand", 0) == 0) {
        Canvas canvas(TileSize, TileSize);
        PaintPixels(cairo_get_target(canvas.cr()), [&](int px, int py, double& r, double& g, double& b, double& a) {
            const Rgb c = Sand(px + 0.5, py + 0.5);
            r = c.r, g = c.g, b = c.b, a = 1;
        });
        Decorate(canvas, name, Hex(0xb49a6a), number % 4 * 4, 1);
        return canvas.finish();
    }
    if (name.rfind("snow", 0) == 0) {
        Canvas canvas(TileSize, TileSize);
        PaintPixels(cairo_get_target(canvas.cr()), [&](int px, int py, double& r, double& g, double& b, double& a) {
            const Rgb c = Snow(px + 0.5, py + 0.5);
            r = c.r, g = c.g, b = c.b, a = 1;
        });
        Decorate(canvas, name, Hex(0xc3cfdc), number % 3 * 3, 1);
        return canvas.finish();
    }
    if (name.rfind("airfield", 0) == 0) {
        Canvas canvas(TileSize, TileSize);
        PaintPixels(cairo_get_target(canvas.cr()), [&](int px, int py, double& r, double& g, double& b, double& a) {
            Rgb c = Concrete(px + 0.5, py + 0.5);
            if (number == 2 && std::abs(px - 127.5) < 6 && (py / 32) % 2 == 0) c = Hex(0xe8e0b0);
            r = c.r, g = c.g, b = c.b, a = 1;
        });
        return canvas.finish();
    }
    return {};
}

// --- Water depth ---
//
// Each shore tile's boxes say where its land, shallow and deep water lie.
// Tiles that meet in a level do not always agree to the pixel where a shore
// crosses their common side (one says the beach starts at 48, its neighbour
// at 64), so every side is drawn to a shared profile: all sides that show
// the same grounds in the same order cross over at the same places, and a
// tile bends from its own shore to that profile over the last few pixels
// before the side. Sides without land are open deep water.

enum Ground : uint8_t { Land = 0, Shallow = 1, Deep = 2 };

using GroundMap = std::vector<uint8_t>;  // TileSize x TileSize, rows from the top

GroundMap GroundsOf(const WaterShape* shape, bool allDeep) {
    GroundMap map(TileSize * TileSize, allDeep ? Deep : Land);
    if (!shape) return map;
    const auto paint = [&](const std::vector<WaterBox>& boxes, Ground ground) {
        for (const WaterBox& box : boxes)
            for (int y = std::max(0, box.y); y < std::min(TileSize, box.y + box.h); ++y)
                for (int x = std::max(0, box.x); x < std::min(TileSize, box.x + box.w); ++x)
                    map[y * TileSize + x] = ground;
    };
    paint(shape->land, Land);
    paint(shape->shallow, Shallow);
    paint(shape->deep, Deep);
    return map;
}

enum class Side { Left, Right, Top, Bottom };
constexpr Side Sides[] = {Side::Left, Side::Right, Side::Top, Side::Bottom};

bool Upright(Side side) { return side == Side::Left || side == Side::Right; }

// The pixel at position t along a side: top to bottom on the left and right
// sides, left to right on the top and bottom ones.
int AlongSide(Side side, int t) {
    switch (side) {
    case Side::Left: return t * TileSize;
    case Side::Right: return t * TileSize + TileSize - 1;
    case Side::Top: return t;
    case Side::Bottom: return (TileSize - 1) * TileSize + t;
    }
    return 0;
}

// The grounds met going along a side, each with the position it ends at.
struct SideRuns {
    std::vector<uint8_t> grounds;
    std::vector<int> ends;

    bool hasLand() const { return std::find(grounds.begin(), grounds.end(), Land) != grounds.end(); }
};

SideRuns RunsAlong(const GroundMap& map, Side side) {
    SideRuns runs;
    for (int t = 0; t < TileSize; ++t) {
        const uint8_t ground = map[AlongSide(side, t)];
        if (runs.grounds.empty() || runs.grounds.back() != ground) {
            if (!runs.grounds.empty()) runs.ends.push_back(t);
            runs.grounds.push_back(ground);
        }
    }
    runs.ends.push_back(TileSize);
    return runs;
}

// Every shore tile's ground map, in the order of the shape table.
const std::vector<GroundMap>& AllShoreGrounds() {
    static const std::vector<GroundMap> maps = [] {
        std::vector<GroundMap> out;
        for (const WaterShape& shape : WaterShapes()) out.push_back(GroundsOf(&shape, false));
        return out;
    }();
    return maps;
}

// The profile a side is drawn to. Sides without land are deep water. Sides
// that run through the same grounds in the same order, upright or lying,
// share one set of crossing points: halfway between the earliest and the
// latest any tile puts there, so no tile bends by more than half the spread.
SideRuns SharedRuns(const SideRuns& own, Side side) {
    if (!own.hasLand()) return {{Deep}, {TileSize}};
    SideRuns shared = own;
    for (size_t i = 0; i + 1 < own.ends.size(); ++i) {
        int low = own.ends[i], high = own.ends[i];
        for (const GroundMap& map : AllShoreGrounds())
            for (Side other : Sides) {
                if (Upright(other) != Upright(side)) continue;
                const SideRuns runs = RunsAlong(map, other);
                if (runs.grounds != own.grounds) continue;
                low = std::min(low, runs.ends[i]);
                high = std::max(high, runs.ends[i]);
            }
        shared.ends[i] = (low + high) / 2;
    }
    return shared;
}

// Two passes of a box filter over a line of values, holding the end values
// beyond the ends. The beach is drawn from a field blurred a little, so
// shores curve but stay where the boxes put them; the shelf between shallow
// and deep water from one blurred more, so the water darkens gradually.
constexpr int ShoreBlur = 12;
constexpr int ShelfBlur = 22;

void BlurLine(std::vector<double>& line, std::vector<double>& scratch, int radius) {
    const int n = static_cast<int>(line.size());
    scratch.resize(line.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(i + k, 0, n - 1)];
            scratch[i] = sum / (2 * radius + 1);
        }
        line.swap(scratch);
    }
}

std::vector<double> SideProfile(const SideRuns& runs, int blur) {
    std::vector<double> line(TileSize), scratch;
    size_t run = 0;
    for (int t = 0; t < TileSize; ++t) {
        while (t >= runs.ends[run]) ++run;
        line[t] = runs.grounds[run];
    }
    BlurLine(line, scratch, blur);
    return line;
}

// Over how many pixels a tile bends from its own shore to a side's profile.
constexpr int SideBand = 48;

// Depth 0 (land) to 2 (deep) at each pixel.
std::vector<double> DepthField(const GroundMap& grounds, int blur) {
    std::vector<double> depth(grounds.begin(), grounds.end()), line(TileSize), scratch;
    for (int y = 0; y < TileSize; ++y) {
        std::copy_n(depth.begin() + y * TileSize, TileSize, line.begin());
        BlurLine(line, scratch, blur);
        std::copy_n(line.begin(), TileSize, depth.begin() + y * TileSize);
    }
    for (int x = 0; x < TileSize; ++x) {
        for (int y = 0; y < TileSize; ++y) line[y] = depth[y * TileSize + x];
        BlurLine(line, scratch, blur);
        for (int y = 0; y < TileSize; ++y) depth[y * TileSize + x] = line[y];
    }
    // Bend toward each side's shared profile; at the outermost pixel the
    // profile alone decides, so neighbours meet on the same values. Where
    // two bands cross near a corner both profiles end in the corner's own
    // ground, so the order of the sides does not show.
    for (Side side : Sides) {
        const std::vector<double> profile = SideProfile(SharedRuns(RunsAlong(grounds, side), side), blur);
        for (int y = 0; y < TileSize; ++y)
            for (int x = 0; x < TileSize; ++x) {
                const int inward = side == Side::Left ? x : side == Side::Right ? TileSize - 1 - x
                                   : side == Side::Top ? y : TileSize - 1 - y;
                if (inward >= SideBand) continue;
                const double pull = 1 - Smooth(0, SideBand, inward);
                double& d = depth[y * TileSize + x];
                d += (profile[Upright(side) ? y : x] - d) * pull;
            }
    }
    return depth;
}

Image WaterTile(const std::string& name) {
    const GroundMap grounds = GroundsOf(FindWaterShape(name), name == "water12");
    const std::vector<double> shore = DepthField(grounds, ShoreBlur), shelf = DepthField(grounds, ShelfBlur);
    Canvas canvas(TileSize, TileSize);
    PaintPixels(cairo_get_target(canvas.cr()), [&](int px, int py, double& r, double& g, double& b, double& a) {
        const double x = px + 0.5, y = py + 0.5;
        const double wobble = (TileNoise(x, y, 16, 81) - 0.5) * 0.25;
        const double d = shore[py * TileSize + px] + wobble;
        const Rgb land = Mix(Grass(x, y), Sand(x, y), Smooth(0.15, 0.35, d));
        const Rgb water = WaterColor(x, y, shelf[py * TileSize + px] + wobble);
        Rgb c = Mix(land, water, Smooth(0.5, 0.62, d));
        // A bright line of foam where the water meets the beach.
        c = Mix(c, Hex(0xe9f6f5), (1 - Smooth(0.0, 0.06, std::abs(d - 0.58))) * 0.6);
        r = c.r, g = c.g, b = c.b, a = 1;
    });
    return canvas.finish();
}

}  // namespace

bool DrawTile(const SliceEntry& entry, Image& out) {
    if (entry.group != Group::tileset) return false;
    out = entry.picture.rfind("water", 0) == 0 ? WaterTile(entry.picture) : GroundTile(entry.picture);
    return true;
}

}  // namespace AssetGen::Atlas
