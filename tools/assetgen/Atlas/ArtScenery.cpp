// Trees, walls, fences, rocks and props (the buildings are in
// ArtBuildings.cpp). Each is drawn around its footprint: where the game
// puts its collision boxes, measured in picture pixels.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <cstring>
#include <vector>

namespace AssetGen::Atlas {

namespace {

enum class Kind { Tree, Pine, Bush, Wall, Fence, Rock, Stone, Mushroom, Sign, Snowman, Sled, Wagon,
                  Barrel, Crate, Bones, Skull, Log, Flag, Battery };

struct Prop {
    const char* picture;
    int frame;
    int w, h;          // picture size
    int fx, fy, fw, fh;  // footprint in the picture
    Kind kind;
    uint32_t color;    // main colour
    uint32_t roof;     // second colour
};

// clang-format off
const Prop Props[] = {
    {"tree01miniboro", 0, 224, 170, 63, 64, 96, 64, Kind::Pine, 0x2f6b35, 0},
    {"tree02brushwood", 0, 280, 112, 84, 32, 112, 64, Kind::Bush, 0x4d7f2e, 0},
    {"tree03alej", 0, 320, 215, 135, 104, 48, 64, Kind::Tree, 0x3f7a2a, 0},
    {"tree04boro", 0, 420, 330, 233, 211, 43, 80, Kind::Pine, 0x245c34, 0},
    {"tree05megaboro", 0, 480, 340, 200, 223, 112, 75, Kind::Pine, 0x2a6638, 0},
    {"tree06duby", 0, 480, 290, 186, 172, 120, 72, Kind::Tree, 0x4a7d27, 0},
    {"wall_horizontal_1", 0, 256, 56, 0, 1, 256, 37, Kind::Wall, 0x9a948a, 0},
    {"wall_horizontal_2", 0, 256, 56, 0, 2, 256, 37, Kind::Wall, 0x8f8a80, 0},
    {"wall_horizontal_left", 0, 96, 56, 35, 0, 54, 46, Kind::Wall, 0x9a948a, 0},
    {"wall_horizontal_right", 0, 64, 56, 0, 5, 60, 44, Kind::Wall, 0x9a948a, 0},
    {"wall_vertical_top", 0, 96, 80, 44, 14, 33, 60, Kind::Wall, 0x9a948a, 0},
    {"wall_vertical_bottom", 0, 96, 80, 39, 0, 28, 74, Kind::Wall, 0x9a948a, 0},
    {"wall_vertical", 0, 100, 250, 39, 0, 28, 248, Kind::Wall, 0x9a948a, 0},
    {"wall_corner_ul", 0, 100, 80, 41, 8, 56, 63, Kind::Wall, 0x9a948a, 0},
    {"wall_corner_ur", 0, 64, 72, 0, 5, 58, 60, Kind::Wall, 0x9a948a, 0},
    {"wall_corner_ll", 0, 100, 80, 35, 0, 60, 74, Kind::Wall, 0x9a948a, 0},
    {"wall_corner_lr", 0, 64, 80, 0, 0, 62, 73, Kind::Wall, 0x9a948a, 0},
    {"sheep_pen_horizontal", 0, 320, 48, 33, 8, 250, 28, Kind::Fence, 0x8a6038, 0},
    {"sheep_pen_vertical", 0, 112, 280, 36, 30, 40, 241, Kind::Fence, 0x8a6038, 0},
    {"sheep_pen_gate_open", 0, 100, 120, 8, 11, 85, 35, Kind::Fence, 0x8a6038, 0},
    {"sheep_pen_gate_closed", 0, 300, 80, 24, 28, 240, 42, Kind::Fence, 0x8a6038, 0},
    {"sheep_pen_gate_open_right", 0, 128, 48, 51, 10, 69, 29, Kind::Fence, 0x8a6038, 0},
    {"small_rock_01", 0, 100, 64, 18, 11, 64, 36, Kind::Rock, 0x8c8a84, 0},
    {"small_rock_02", 0, 108, 76, 20, 15, 67, 43, Kind::Rock, 0x857f74, 0},
    {"small_rock_03", 0, 176, 100, 45, 34, 79, 45, Kind::Rock, 0x8c8a84, 0},
    {"small_rock_04", 0, 116, 70, 26, 27, 64, 32, Kind::Rock, 0x7f7a70, 0},
    {"small_rock_05", 0, 84, 50, 15, 17, 57, 26, Kind::Rock, 0x8c8a84, 0},
    {"menhir", 0, 164, 90, 38, 33, 86, 48, Kind::Stone, 0x8d8a80, 0},
    {"mushroom_1", 0, 62, 44, 17, 7, 25, 24, Kind::Mushroom, 0xc8302a, 0},
    {"mushroom_2", 0, 96, 60, 28, 6, 45, 51, Kind::Mushroom, 0xb85a2a, 0},
    {"mushroom_3", 0, 64, 48, 20, 12, 23, 22, Kind::Mushroom, 0xc8302a, 0},
    {"mushroom_4", 0, 64, 44, 20, 10, 23, 22, Kind::Mushroom, 0x9a6a3a, 0},
    {"mushroom_5", 0, 64, 46, 20, 11, 23, 22, Kind::Mushroom, 0xd8a030, 0},
    {"minefield_sign", 0, 206, 100, 65, 50, 78, 41, Kind::Sign, 0xd8c040, 0},
    {"roadsign", 0, 280, 160, 97, 55, 82, 98, Kind::Sign, 0xe8e8e8, 0},
    {"snowman", 0, 172, 96, 57, 39, 61, 38, Kind::Snowman, 0xf4f8fc, 0},
    {"rosebud", 0, 192, 64, 49, 9, 89, 50, Kind::Sled, 0xa8452a, 0},
    {"rosebud_black", 0, 96, 40, 20, 11, 56, 25, Kind::Sled, 0x2a2a2a, 0},
    {"wagon", 0, 128, 100, 32, 42, 90, 54, Kind::Wagon, 0x8a5a30, 0},
    {"barrel", 0, 84, 64, 23, 14, 41, 41, Kind::Barrel, 0x3a6ea5, 0},
    {"barrel", 1, 86, 56, 24, 5, 41, 41, Kind::Barrel, 0xb8402a, 0},
    {"barrel", 2, 100, 58, 31, 7, 41, 41, Kind::Barrel, 0x5a8a3a, 0},
    {"crate", 0, 84, 56, 22, 8, 40, 40, Kind::Crate, 0xb08850, 0},
    {"airfield_crates", 0, 160, 120, 10, 10, 140, 100, Kind::Crate, 0x7a7f5a, 0},
    {"skeleton", 0, 128, 72, 42, 12, 80, 48, Kind::Bones, 0xe8e2d0, 0},
    {"skeleton", 1, 136, 72, 46, 16, 80, 48, Kind::Bones, 0xe8e2d0, 0},
    {"skeleton", 2, 130, 72, 43, 10, 80, 48, Kind::Bones, 0xe8e2d0, 0},
    {"skull", 0, 114, 66, 21, 0, 66, 66, Kind::Skull, 0xe8e2d0, 0},
    {"skull", 1, 112, 64, 20, 0, 66, 64, Kind::Skull, 0xe8e2d0, 0},
    {"skull", 2, 102, 68, 15, 1, 66, 66, Kind::Skull, 0xe8e2d0, 0},
    {"water_floating_01", 0, 120, 106, 20, 35, 80, 36, Kind::Log, 0x7a5232, 0},
    {"flagpole", 0, 60, 300, 14, 240, 32, 56, Kind::Flag, 0xc0c0c0, 0xc0302a},
    {"car_battery", 0, 72, 52, 11, 12, 56, 40, Kind::Battery, 0x2a2a2a, 0},
    {"car_battery_icon", 0, 48, 50, 8, 10, 32, 30, Kind::Battery, 0x2a2a2a, 0},
};
// clang-format on

const Prop* FindProp(const SliceEntry& entry) {
    for (const Prop& prop : Props)
        if (entry.picture == prop.picture && entry.frame == prop.frame) return &prop;
    return nullptr;
}

// ---- Trees, seen from above -------------------------------------------------
// A crown covers the footprint (where the trunk stands and nothing may walk)
// and reaches a little past it, so that it hides little of what stands
// beside it; its shadow falls to the lower right, as every shadow does.

constexpr double CrownMargin = 7;  // how far a crown reaches past the footprint

struct Crown {
    double cx, cy;  // middle of the footprint
    double rx, ry;  // half the crown's width and height
};

Crown CrownOf(const Prop& p) {
    return {p.fx + p.fw / 2.0, p.fy + p.fh / 2.0, p.fw / 2.0 + CrownMargin, p.fh / 2.0 + CrownMargin};
}

void CrownShadow(cairo_t* cr, const Crown& c) {
    SoftEllipse(cr, c.cx + 14, c.cy + 12, c.rx + 8, c.ry + 8, Hex(0x000000), 0.5);
}

// Successive draws from the hash noise, for shapes that take many of them.
struct Dice {
    uint32_t seed;
    uint32_t next = 0;

    double in(double low, double high) { return low + (high - low) * Rand01(seed, next++); }
};

struct Point {
    double x, y;
};

// One bough of a conifer seen from above: a tuft of needles reaching out
// from the trunk, its outline ragged with the needles along its sides.
struct Bough {
    std::vector<Point> outline;
    Point base, tip;
    double width;  // across its widest part
    double lit;  // -1 facing away from the light (lower right) to 1 facing it
};

// A bough from near (cx, cy) toward `angle`, `length` long and at most
// `width` wide a third of the way out, narrowing to a point and bent a
// little to one side; its needles stand out along both edges.
Bough MakeBough(double cx, double cy, double angle, double length, double width, Dice& dice) {
    const double ux = std::cos(angle), uy = std::sin(angle), bend = dice.in(-0.1, 0.1) * length;
    const auto at = [&](double t, double side) {  // t along the bough, side across it
        const double off = side + bend * t * t;
        return Point{cx + ux * length * t - uy * off, cy + uy * length * t + ux * off};
    };
    const auto profile = [](double t) { return t < 0.35 ? 0.3 + 0.7 * t / 0.35 : std::pow((1 - t) / 0.65, 0.8); };
    Bough bough{{}, at(0.05, 0), at(1, 0), width, -(ux + uy) / std::sqrt(2.0)};
    const int needles = std::max(6, static_cast<int>(length / 1.8)) | 1;  // odd, so each side ends on a needle
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < needles; ++k) {
            const int i = side < 0 ? k : needles - 1 - k;  // out along one side, back along the other
            const double t = 0.05 + 0.9 * i / needles;
            // Every other point is a needle's end, standing out and slanted toward the tip.
            const bool needle = i % 2;
            const double reach = needle ? dice.in(1.05, 1.35) : dice.in(0.72, 0.85);
            const double along = std::min(t + (needle ? dice.in(0.02, 0.06) : 0), 0.97);
            bough.outline.push_back(at(along, side * width * profile(t) * reach));
        }
    bough.outline.insert(bough.outline.begin() + needles, at(1, 0));
    return bough;
}

void TraceBough(cairo_t* cr, const Bough& bough, double dx = 0, double dy = 0) {
    for (size_t i = 0; i < bough.outline.size(); ++i) {
        const Point& p = bough.outline[i];
        i == 0 ? cairo_move_to(cr, p.x + dx, p.y + dy) : cairo_line_to(cr, p.x + dx, p.y + dy);
    }
    cairo_close_path(cr);
}

// Dark where it leaves the shade of the boughs above, lighter toward the tip,
// the more so facing the light.
void FillBough(cairo_t* cr, const Bough& bough, Rgb leaf, int tier) {
    const Rgb dark = Shade(leaf, 0.32 + 0.12 * tier), middle = Shade(leaf, 0.66 + 0.12 * tier + 0.08 * bough.lit);
    const Rgb light = Shade(leaf, 0.9 + 0.1 * tier + 0.2 * bough.lit);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(bough.base.x, bough.base.y, bough.tip.x, bough.tip.y);
    cairo_pattern_add_color_stop_rgb(gradient, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.5, middle.r, middle.g, middle.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, light.r, light.g, light.b);
    TraceBough(cr, bough);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// The bough's needles inside its outline: a dark stem down the middle and
// light needles slanting from it toward the tip, on either side in turn.
void Needles(cairo_t* cr, const Bough& bough, Rgb leaf, Dice& dice) {
    const double dx = bough.tip.x - bough.base.x, dy = bough.tip.y - bough.base.y;
    const double length = std::hypot(dx, dy), ux = dx / length, uy = dy / length;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, bough.base.x, bough.base.y);
    cairo_line_to(cr, bough.base.x + dx * 0.85, bough.base.y + dy * 0.85);
    SetColor(cr, Shade(leaf, 0.45), 0.5);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.7);
    int side = 1;
    for (double t = dice.in(0.25, 0.35); t < 0.9; t += dice.in(1.6, 2.6) / length, side = -side) {
        const double x = bough.base.x + dx * t, y = bough.base.y + dy * t, n = bough.width * dice.in(0.6, 0.9);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + (ux * 0.8 - uy * side) * n, y + (uy * 0.8 + ux * side) * n);
        SetColor(cr, Shade(leaf, 1.0 + 0.2 * bough.lit + 0.3 * t), 0.45);
        cairo_stroke(cr);
    }
}

// One conifer from above: tiers of boughs around the trunk, the lowest the
// widest and darkest, each tier above shorter, lighter and turned to lie
// over the gaps of the one below, on which it casts its shadow.
void PineTop(cairo_t* cr, double cx, double cy, double r, Rgb leaf, uint32_t seed) {
    Dice dice{seed};
    constexpr int Tiers = 4;
    const double reach[Tiers] = {1.0, 0.76, 0.54, 0.32};
    const int count[Tiers] = {13, 11, 8, 6};
    double turn = dice.in(0, 2 * Pi);
    for (int tier = 0; tier < Tiers; ++tier) {
        const int n = count[tier] + static_cast<int>(r / 30);
        const double step = 2 * Pi / n;
        std::vector<Bough> boughs;
        for (int i = 0; i < n; ++i) {
            const double length = r * reach[tier] * dice.in(0.66, 1.0);
            const double width = r * reach[tier] * step * dice.in(0.3, 0.4);
            boughs.push_back(MakeBough(cx, cy, turn + (i + dice.in(-0.35, 0.35)) * step, length, width, dice));
        }
        turn += step * dice.in(0.4, 0.6);
        cairo_save(cr);
        if (tier == 0) {  // an outline round the whole lowest tier, hidden inside by the fills
            for (const Bough& b : boughs) TraceBough(cr, b);
            SetColor(cr, Shade(leaf, 0.3), 0.9);
            cairo_set_line_width(cr, 1.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {  // the tier's shadow on the boughs below it, not on the ground
            cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
            for (const Bough& b : boughs) TraceBough(cr, b, r * 0.06, r * 0.08);
            SetColor(cr, Hex(0x000000), 0.45);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        for (const Bough& b : boughs) FillBough(cr, b, leaf, tier);
        for (const Bough& b : boughs) Needles(cr, b, leaf, dice);
    }
    SoftEllipse(cr, cx, cy, r * 0.09, r * 0.09, Shade(leaf, 0.3), 0.5);  // the deep shade round the trunk
}

// A stand of conifers filling the crown: one, or a few side by side along
// its longer axis, each darkening the one it leans over.
void Pines(cairo_t* cr, const Crown& c, Rgb leaf, uint32_t seed) {
    const bool wide = c.rx >= c.ry;
    const double r = std::min(c.rx, c.ry), along = std::max(c.rx, c.ry) - r;
    const int count = along < r * 0.25 ? 1 : 2;
    for (int i = 0; i < count; ++i) {
        const double t = count == 1 ? 0 : (i == 0 ? -along : along);
        const double shrink = count == 1 ? 1 : 0.85 + Rand01(seed, 40 + i) * 0.15;
        const double x = c.cx + (wide ? t : 0), y = c.cy + (wide ? 0 : t);
        if (i > 0) {
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
            SoftEllipse(cr, x + r * 0.1, y + r * 0.1, r * shrink * 1.2, r * shrink * 1.2, Hex(0x000000), 0.45);
            cairo_restore(cr);
        }
        PineTop(cr, x, y, r * shrink, Shade(leaf, 0.95 + Rand01(seed, 50 + i) * 0.1), seed + 7 * i);
    }
}

// A leafy crown: a dark mass of the crown's outline, then clumps of leaves
// lit from the upper left, the lightest on top.
void LeafyTop(cairo_t* cr, const Crown& c, Rgb leaf, uint32_t seed, int clumps) {
    for (int i = 0; i < clumps; ++i) {  // the outer clumps make the outline
        const double a = i * 2 * Pi / clumps + Rand01(seed, i) * 0.3;
        const double r = std::min(c.rx, c.ry) * (0.3 + Rand01(seed, i + 20) * 0.08);
        Ball(cr, c.cx + std::cos(a) * (c.rx - r), c.cy + std::sin(a) * (c.ry - r), r, r, Shade(leaf, 0.75), 1.2);
    }
    Ball(cr, c.cx, c.cy, c.rx * 0.78, c.ry * 0.78, Shade(leaf, 0.8), 0);
    for (int i = 0; i < clumps + 4; ++i) {  // inner clumps, lighter toward the light
        const double a = Rand01(seed, i + 40) * 2 * Pi, d = 0.15 + Rand01(seed, i + 60) * 0.5;
        const double r = std::min(c.rx, c.ry) * (0.22 + Rand01(seed, i + 80) * 0.1);
        const double x = c.cx + std::cos(a) * c.rx * d, y = c.cy + std::sin(a) * c.ry * d;
        const double lit = 0.9 + 0.25 * (1 - (x - c.cx + y - c.cy) / (c.rx + c.ry));
        Ball(cr, x, y, r, r * 0.95, Shade(leaf, lit), 0.6);
    }
}

// Brushwood: low bushes spread over the footprint, each with its own shadow.
void Bushes(cairo_t* cr, const Crown& c, Rgb leaf, uint32_t seed) {
    struct Spot {
        double x, y, r;
    };
    std::vector<Spot> spots;
    for (int i = 0; i < 9; ++i) {
        const double r = std::min(c.rx, c.ry) * (0.35 + Rand01(seed, i + 60) * 0.15);
        spots.push_back({c.cx + (Rand01(seed, i) * 2 - 1) * (c.rx - r), c.cy + (Rand01(seed, i + 30) * 2 - 1) * (c.ry - r), r});
    }
    for (const Spot& s : spots) SoftEllipse(cr, s.x + 6, s.y + 5, s.r + 4, s.r + 3, Hex(0x000000), 0.35);
    for (size_t i = 0; i < spots.size(); ++i)
        Ball(cr, spots[i].x, spots[i].y, spots[i].r, spots[i].r * 0.95, Shade(leaf, 0.85 + Rand01(seed, i + 90) * 0.3),
             1.2);
}

void TreeTop(cairo_t* cr, const Prop& p, uint32_t seed) {
    const Crown crown = CrownOf(p);
    const Rgb leaf = Hex(p.color);
    if (p.kind == Kind::Bush) {
        Bushes(cr, crown, leaf, seed);
        return;
    }
    CrownShadow(cr, crown);
    if (p.kind == Kind::Pine) Pines(cr, crown, leaf, seed);
    else LeafyTop(cr, crown, leaf, seed, 11);
}

void Wall(cairo_t* cr, const Prop& p) {
    const Rgb stone = Hex(p.color);
    const double top = p.fh > p.fw ? 0.0 : p.fh * 0.45;  // visible front face of horizontal walls
    cairo_rectangle(cr, p.fx, p.fy, p.fw, p.fh);
    FillShaded(cr, Shade(stone, 1.15), p.fx, p.fy, p.fx + p.fw, p.fy + p.fh, 1.2);
    if (top > 0) {
        cairo_rectangle(cr, p.fx, p.fy + p.fh - top, p.fw, top);
        FillShaded(cr, Shade(stone, 0.75), 0, p.fy + p.fh - top, 0, p.fy + p.fh, 1.2);
    }
    SetColor(cr, Shade(stone, 0.55), 0.8);  // masonry joints
    cairo_set_line_width(cr, 1);
    for (double y = p.fy + 8; y < p.fy + p.fh; y += 10) {
        cairo_move_to(cr, p.fx + 1, y);
        cairo_line_to(cr, p.fx + p.fw - 1, y);
        for (double x = p.fx + (static_cast<int>(y) / 10 % 2 ? 6 : 14); x < p.fx + p.fw; x += 18) {
            cairo_move_to(cr, x, y - 10);
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

void Fence(cairo_t* cr, const Prop& p) {
    const Rgb wood = Hex(p.color);
    const bool vertical = p.fh > p.fw * 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (vertical) {
        const double x = p.fx + p.fw / 2.0;
        for (double y = p.fy; y <= p.fy + p.fh; y += 30) {
            RoundRect(cr, x - 4, y - 14, 8, 18, 2);
            FillShaded(cr, wood, x - 4, 0, x + 4, 0, 1);
        }
        for (int rail = -1; rail <= 1; rail += 2) {
            cairo_rectangle(cr, x + rail * 6 - 2, p.fy - 10, 4, p.fh + 10);
            FillShaded(cr, Shade(wood, 1.1), 0, 0, 4, 0, 0.8);
        }
        return;
    }
    const double y = p.fy + p.fh * 0.6;
    for (int rail = 0; rail < 2; ++rail) {
        cairo_rectangle(cr, p.fx, y - 10 + rail * 8, p.fw, 4);
        FillShaded(cr, Shade(wood, 1.1), 0, y - 10, 0, y + 4, 0.8);
    }
    for (double x = p.fx + 3; x <= p.fx + p.fw - 3; x += 28) {
        RoundRect(cr, x - 3, y - 18, 7, 24, 2);
        FillShaded(cr, wood, x - 3, 0, x + 4, 0, 1);
    }
}

void Rock(cairo_t* cr, const Prop& p, uint32_t seed) {
    const double cx = p.fx + p.fw / 2.0, cy = p.fy + p.fh / 2.0;
    SoftEllipse(cr, cx + 4, cy + p.fh * 0.3, p.fw * 0.55, p.fh * 0.35, Hex(0), 0.35);
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * Pi / n, r = 0.8 + Rand01(seed, i) * 0.25;
        const double x = cx + std::cos(a) * p.fw * 0.5 * r, y = cy + std::sin(a) * p.fh * 0.5 * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    FillShaded(cr, Hex(p.color), cx - p.fw / 2.0, cy - p.fh / 2.0, cx + p.fw / 2.0, cy + p.fh / 2.0, 1.5);
}

void Mushroom(cairo_t* cr, const Prop& p) {
    const double cx = p.fx + p.fw / 2.0, base = p.fy + p.fh;
    cairo_rectangle(cr, cx - p.fw * 0.15, base - p.fh * 0.6, p.fw * 0.3, p.fh * 0.6);
    FillShaded(cr, Hex(0xf0e8d8), cx - 5, 0, cx + 5, 0, 1);
    Ball(cr, cx, base - p.fh * 0.6, p.fw * 0.7, p.fh * 0.45, Hex(p.color), 1.2);
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, cx - p.fw * 0.35 + i * p.fw * 0.23, base - p.fh * (0.7 + 0.1 * (i % 2)), 2.5, 2);
        SetColor(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
}

void Sign(cairo_t* cr, const Prop& p) {
    const double cx = p.fx + p.fw / 2.0, base = p.fy + p.fh * 0.8;
    cairo_rectangle(cr, cx - 3, base - 50, 6, 50);
    FillShaded(cr, Hex(0x6a4a2a), cx - 3, 0, cx + 3, 0, 1);
    if (p.color == 0xd8c040) {  // warning board
        cairo_move_to(cr, cx, base - 90);
        cairo_line_to(cr, cx + 34, base - 40);
        cairo_line_to(cr, cx - 34, base - 40);
        cairo_close_path(cr);
        FillShaded(cr, Hex(p.color), cx, base - 90, cx, base - 40, 2);
        Ball(cr, cx, base - 56, 8, 7, Hex(0x2a2a2a), 0.8);
    } else {
        Ellipse(cr, cx, base - 70, 28, 28);
        FillShaded(cr, Hex(0xffffff), cx, base - 98, cx, base - 42, 1.5);
        Ellipse(cr, cx, base - 70, 24, 24);
        SetColor(cr, Hex(0xc8302a));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void Snowman(cairo_t* cr, const Prop& p) {
    const double cx = p.fx + p.fw / 2.0, base = p.fy + p.fh;
    SoftEllipse(cr, cx + 6, base - 6, 34, 10, Hex(0x506080), 0.3);
    Ball(cr, cx, base - 20, 24, 20, Hex(p.color), 1.2);
    Ball(cr, cx, base - 50, 17, 15, Hex(p.color), 1.2);
    Ball(cr, cx, base - 72, 12, 11, Hex(p.color), 1.2);
    cairo_move_to(cr, cx, base - 72);
    cairo_line_to(cr, cx + 12, base - 69);
    cairo_line_to(cr, cx, base - 68);
    SetColor(cr, Hex(0xe87a20));
    cairo_fill(cr);
    RoundRect(cr, cx - 10, base - 92, 20, 12, 2);
    SetColor(cr, Hex(0x202020));
    cairo_fill(cr);
}

void Simple(cairo_t* cr, const Prop& p, uint32_t seed) {
    const Rgb c = Hex(p.color);
    const double x0 = p.fx, y0 = p.fy, w = p.fw, h = p.fh;
    switch (p.kind) {
    case Kind::Sled:
        for (int r = 0; r < 2; ++r) {
            RoundRect(cr, x0, y0 + r * (h - 5), w, 4, 2);
            SetColor(cr, Hex(0x505050));
            cairo_fill(cr);
        }
        RoundRect(cr, x0 + 4, y0 + 4, w - 8, h - 8, 4);
        FillShaded(cr, c, x0, y0, x0 + w, y0 + h, 1.2);
        break;
    case Kind::Wagon:
        for (int wheel = 0; wheel < 2; ++wheel) Ball(cr, x0 + 12 + wheel * (w - 24), y0 + h - 8, 10, 10, Hex(0x3a2a1a), 1);
        RoundRect(cr, x0, y0, w, h - 12, 4);
        FillShaded(cr, c, x0, y0, x0 + w, y0 + h, 1.5);
        break;
    case Kind::Barrel:
        RoundRect(cr, x0 + 2, y0, w - 4, h, 8);
        FillShaded(cr, c, x0, 0, x0 + w, 0, 1.2);
        Ellipse(cr, x0 + w / 2.0, y0 + 6, w / 2.0 - 3, 6);
        FillShaded(cr, Shade(c, 1.2), 0, y0, 0, y0 + 12, 1);
        break;
    case Kind::Crate:
        for (int i = 0; i < (w > 100 ? 3 : 1); ++i) {
            const double cx = x0 + (w > 100 ? i * w / 3.0 : 0), cw = w > 100 ? w / 3.0 - 4 : w;
            cairo_rectangle(cr, cx, y0 + (i % 2) * 10, cw, h - 10);
            FillShaded(cr, c, cx, y0, cx + cw, y0 + h, 1.5);
            cairo_move_to(cr, cx, y0 + (i % 2) * 10);
            cairo_line_to(cr, cx + cw, y0 + h - 10 + (i % 2) * 10);
            SetColor(cr, Shade(c, 0.6));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        break;
    case Kind::Bones:
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, c);
        cairo_set_line_width(cr, 4);
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, x0 + 20 + Rand01(seed, i) * (w - 40), y0 + Rand01(seed, i + 9) * h);
            cairo_rel_line_to(cr, Rand01(seed, i + 20) * 30 - 15, Rand01(seed, i + 30) * 20 - 10);
        }
        cairo_stroke(cr);
        Ball(cr, x0 + 12, y0 + h / 2.0, 11, 10, c, 1);
        break;
    case Kind::Log:
        SoftEllipse(cr, x0 + w / 2.0, y0 + h / 2.0, w * 0.6, h * 0.8, Hex(0xffffff), 0.3);
        RoundRect(cr, x0, y0, w, h, h / 2.0);
        FillShaded(cr, c, 0, y0, 0, y0 + h, 1.5);
        Ellipse(cr, x0 + w - h / 3.0, y0 + h / 2.0, h / 3.0, h / 2.2);
        FillShaded(cr, Hex(0xc8a070), 0, y0, 0, y0 + h, 1);
        break;
    case Kind::Flag:
        SoftEllipse(cr, x0 + w / 2.0, y0 + h / 2.0, w * 0.5, h * 0.3, Hex(0), 0.3);
        cairo_rectangle(cr, x0 + w / 2.0 - 3, 6, 6, y0 + h / 2.0 - 6);
        FillShaded(cr, c, x0 + w / 2.0 - 3, 0, x0 + w / 2.0 + 3, 0, 1);
        cairo_move_to(cr, x0 + w / 2.0 + 3, 8);
        cairo_curve_to(cr, x0 + w / 2.0 + 20, 2, x0 + w / 2.0 + 28, 22, x0 + w / 2.0 + 40, 14);
        cairo_line_to(cr, x0 + w / 2.0 + 40, 40);
        cairo_curve_to(cr, x0 + w / 2.0 + 28, 48, x0 + w / 2.0 + 20, 28, x0 + w / 2.0 + 3, 34);
        cairo_close_path(cr);
        FillShaded(cr, Hex(p.roof), 0, 0, 0, 40, 1);
        break;
    case Kind::Battery:
        RoundRect(cr, x0, y0 + 4, w, h - 4, 4);
        FillShaded(cr, c, x0, y0, x0 + w, y0 + h, 1.2);
        for (int t = 0; t < 2; ++t) {
            RoundRect(cr, x0 + 6 + t * (w - 18), y0, 6, 6, 1);
            SetColor(cr, t ? Hex(0xc8302a) : Hex(0xd0d0d0));
            cairo_fill(cr);
        }
        Text(cr, "+ -", x0 + w / 2.0, y0 + h / 2.0 + 2, h * 0.35, Hex(0xf0d040));
        break;
    case Kind::Stone:
        SoftEllipse(cr, x0 + w / 2.0 + 8, y0 + h - 8, w * 0.55, h * 0.3, Hex(0), 0.35);
        RoundRect(cr, x0 + w * 0.3, 4, w * 0.4, y0 + h - 8, 14);
        FillShaded(cr, c, x0 + w * 0.3, 0, x0 + w * 0.7, 0, 1.5);
        break;
    default: break;
    }
}

// A skull lying on the ground, looking at the viewer (frame 0), turned to
// the left (frame 1) or rolled on its side to the right (frame 2).
void Skull(cairo_t* cr, const Prop& p, int frame) {
    const double cx = p.fx + p.fw / 2.0, cy = p.fy + p.fh / 2.0, s = p.fh;
    const double turn = frame == 1 ? -0.45 : frame == 2 ? 0.35 : 0.0, roll = frame == 2 ? 0.35 : frame == 1 ? -0.08 : 0.0;
    const Rgb bone = Hex(p.color), hollow = Hex(0x2a2018);
    SoftEllipse(cr, cx + 5, cy + s * 0.36, s * 0.5, s * 0.13, Hex(0), 0.4);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, roll);
    const double face = turn * s * 0.22;  // the face slides toward the side it turns to
    Ellipse(cr, -face * 0.3, -s * 0.1, s * 0.4, s * 0.34);  // the cranium
    FillShaded(cr, bone, -s * 0.4, -s * 0.45, s * 0.4, s * 0.25, 1.4);
    cairo_move_to(cr, face - s * 0.28, -s * 0.02);  // cheeks and upper jaw
    cairo_curve_to(cr, face - s * 0.3, s * 0.2, face - s * 0.18, s * 0.33, face, s * 0.34);
    cairo_curve_to(cr, face + s * 0.18, s * 0.33, face + s * 0.3, s * 0.2, face + s * 0.28, -s * 0.02);
    cairo_close_path(cr);
    FillShaded(cr, bone, face - s * 0.3, 0, face + s * 0.3, s * 0.34, 0);
    cairo_move_to(cr, face - s * 0.29, s * 0.1);  // outline only where the jaw stands out below the dome
    cairo_curve_to(cr, face - s * 0.27, s * 0.22, face - s * 0.18, s * 0.33, face, s * 0.34);
    cairo_curve_to(cr, face + s * 0.18, s * 0.33, face + s * 0.27, s * 0.22, face + s * 0.29, s * 0.1);
    SetColor(cr, Shade(bone, 0.4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Ellipse(cr, -face * 0.3, -s * 0.12, s * 0.37, s * 0.3);  // light on the dome
    SetColor(cr, Shade(bone, 1.15), 0.35);
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The eye on the side turned away is seen at a slant.
        const double squeeze = 1 - std::max(0.0, -side * turn) * 0.9;
        Ellipse(cr, face + side * s * 0.15 * (0.6 + 0.4 * squeeze), s * 0.03, s * 0.11 * squeeze, s * 0.12);
        SetColor(cr, hollow);
        cairo_fill(cr);
    }
    cairo_move_to(cr, face, s * 0.12);  // the nose
    cairo_line_to(cr, face - s * 0.05, s * 0.2);
    cairo_line_to(cr, face + s * 0.05, s * 0.2);
    cairo_close_path(cr);
    SetColor(cr, hollow);
    cairo_fill(cr);
    cairo_rectangle(cr, face - s * 0.15, s * 0.24, s * 0.3, s * 0.07);  // the teeth
    SetColor(cr, Shade(bone, 1.1));
    cairo_fill_preserve(cr);
    SetColor(cr, Shade(bone, 0.45));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int tooth = 1; tooth < 6; ++tooth) {
        cairo_move_to(cr, face - s * 0.15 + tooth * s * 0.05, s * 0.24);
        cairo_line_to(cr, face - s * 0.15 + tooth * s * 0.05, s * 0.31);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.05 - face * 0.3, -s * 0.42);  // a crack across the dome
    cairo_line_to(cr, s * 0.1 - face * 0.3, -s * 0.32);
    cairo_line_to(cr, s * 0.06 - face * 0.3, -s * 0.26);
    cairo_line_to(cr, s * 0.13 - face * 0.3, -s * 0.18);
    SetColor(cr, Shade(bone, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Image DrawProp(const Prop& p, const SliceEntry& entry) {
    Canvas canvas(p.w, p.h);
    cairo_t* cr = canvas.cr();
    const uint32_t seed = HashString(entry.name);
    switch (p.kind) {
    case Kind::Tree:
    case Kind::Pine:
    case Kind::Bush: TreeTop(cr, p, seed); break;
    case Kind::Wall: Wall(cr, p); break;
    case Kind::Fence: Fence(cr, p); break;
    case Kind::Rock: Rock(cr, p, seed); break;
    case Kind::Mushroom: Mushroom(cr, p); break;
    case Kind::Sign: Sign(cr, p); break;
    case Kind::Snowman: Snowman(cr, p); break;
    case Kind::Skull: Skull(cr, p, entry.frame); break;
    default: Simple(cr, p, seed); break;
    }
    return canvas.finish();
}

}  // namespace

bool DrawScenery(const SliceEntry& entry, Image& out) {
    if (entry.group != Group::legacy) return false;
    const Prop* prop = FindProp(entry);
    if (!prop) return false;
    out = DrawProp(*prop, entry);
    return true;
}

}  // namespace AssetGen::Atlas
