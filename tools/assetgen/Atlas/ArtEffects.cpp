// Explosions, smoke, blood, debris, shadows and the other small effects.
// Pictures with a hotspot are sized so the hotspot is their centre; the
// flagpole's shadow, laid by its top-left corner, is sized to its level.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace AssetGen::Atlas {

namespace {

// Each kind selects one branch of the switch in DrawEffectPicture. Many table rows share a kind
// and differ only in colour and size.
enum class Fx { Explosion, Smoke, Splat, Chunks, Shadow, Flash, Ring, Glow, Spray, Hole, Drop, Flake, Pad, Mud,
                Cloud, Rainbow, Trace, Bubble, Cross, PoleShadow };

// One row of the effect table: the picture name to match, the drawing kind, a 0xRRGGBB colour that
// is passed through Hex, and the canvas size for each frame.
struct EffectArt {
    const char* picture;
    Fx kind;
    uint32_t color;
    std::vector<std::pair<int, int>> sizes;  // per frame; one entry serves every frame
};

// Doubles a hotspot offset into a picture size. Twice(7, 6) gives a 14 by 12 picture whose centre
// falls on (7, 6).
std::pair<int, int> Twice(int hx, int hy) { return {2 * hx, 2 * hy}; }

// The table is a function-local static. It is built on the first call and lives until the program
// ends, so FindEffect can return pointers into it.
const std::vector<EffectArt>& Effects() {
    static const std::vector<EffectArt> effects = {
        // The effect group.
        {"blood_splatter_big_", Fx::Splat, 0x9a1010, {{72, 72}}},
        {"bullet_debris_", Fx::Chunks, 0x8a7a60, {{14, 14}}},
        {"bullet_hole_1", Fx::Hole, 0x202020, {{12, 12}}},
        {"bullet_spray_", Fx::Spray, 0xc8b890, {{48, 48}}},
        {"bullettrace1", Fx::Trace, 0xfff0a0, {{64, 6}}},
        {"explosion_01_boom", Fx::Explosion, 0xff9a20, {{575, 368}}},
        {"explosion_02_crash", Fx::Explosion, 0xff7a10, {{256, 256}}},
        {"explosion_03_bang", Fx::Explosion, 0xffb030, {{224, 224}}},
        {"explosion_04_destroy", Fx::Explosion, 0xff6010, {{320, 288}}},
        {"explosion_05_splat", Fx::Splat, 0x50c030, {{192, 192}}},
        {"plasmaball1", Fx::Glow, 0x60ff60, {{32, 32}}},
        {"smoke04", Fx::Smoke, 0x707070, {{96, 96}}},
        {"smoke04white", Fx::Smoke, 0xf0f0f0, {{96, 96}}},
        {"water_circle_1", Fx::Ring, 0xe0f4ff, {{64, 64}}},
        // Little pictures of the shots and the grenade.
        {"bullet_blob", Fx::Shadow, 0x000000, {{8, 6}}},
        {"grenade_target", Fx::Cross, 0xff3020, {{32, 32}}},
        // Legacy effects.
        {"acid_spit", Fx::Splat, 0x8adf20, {Twice(7, 6), Twice(8, 6), Twice(10, 9), Twice(5, 8), Twice(8, 7), Twice(7, 6)}},
        {"acid_spit_projectile", Fx::Glow, 0x9aef30, {{18, 18}}},
        {"alien_gibs", Fx::Chunks, 0x5ab03a, {Twice(10, 9), Twice(5, 9), Twice(6, 10), Twice(9, 9), Twice(8, 10), Twice(8, 10), Twice(7, 11), Twice(5, 9), Twice(8, 9), Twice(7, 8)}},
        {"brain_gibs", Fx::Chunks, 0xe98aa4, {Twice(24, 24), Twice(16, 32), Twice(35, 13), Twice(17, 17), Twice(19, 17), Twice(15, 22), Twice(15, 18), Twice(14, 16), Twice(25, 22)}},
        {"sheep_gibs", Fx::Chunks, 0xf0ece0, {Twice(6, 6), Twice(6, 5), Twice(7, 7), Twice(6, 6), Twice(5, 4), Twice(4, 5), Twice(7, 6), Twice(5, 5)}},
        {"furball_debris", Fx::Chunks, 0xb0743c, {Twice(18, 38), Twice(14, 10), Twice(20, 22), Twice(49, 25), Twice(23, 27)}},
        {"building_debris", Fx::Chunks, 0x9a8a78, {Twice(9, 28), Twice(16, 16), Twice(12, 16), Twice(36, 14), Twice(11, 13), Twice(11, 21), Twice(17, 15), Twice(13, 20), Twice(13, 22), Twice(13, 28), Twice(16, 29)}},
        {"car_debris", Fx::Chunks, 0xb06020, {Twice(12, 12), Twice(13, 12), Twice(13, 13), Twice(12, 20)}},
        {"tank_debris", Fx::Chunks, 0x5f6b36, {Twice(9, 9), Twice(8, 8), Twice(9, 7), Twice(11, 9), Twice(8, 7), Twice(7, 5), Twice(9, 9), Twice(7, 10), Twice(9, 8), Twice(9, 10), Twice(6, 12)}},
        {"robot_debris", Fx::Chunks, 0x8e9aa6, {Twice(11, 16), Twice(9, 16), Twice(7, 9), Twice(8, 9), Twice(10, 12), Twice(12, 14)}},
        {"saucer_debris", Fx::Chunks, 0x9aa4ae, {Twice(32, 48), Twice(28, 39), Twice(32, 32), Twice(16, 28), Twice(26, 32), Twice(28, 23), Twice(40, 20), Twice(32, 26)}},
        {"saucer_gold_debris", Fx::Chunks, 0xd9b13b, {Twice(26, 51), Twice(30, 36), Twice(32, 32), Twice(20, 27), Twice(28, 36), Twice(40, 19), Twice(31, 27)}},
        {"laser_turret_debris", Fx::Chunks, 0x7a8088, {Twice(12, 12), Twice(9, 23), Twice(9, 18), Twice(9, 12), Twice(6, 13), Twice(10, 11), Twice(12, 19), Twice(5, 6)}},
        {"terrain_debris_grass", Fx::Chunks, 0x5d8a33, {Twice(31, 18), Twice(24, 22), Twice(18, 24), Twice(23, 24)}},
        {"terrain_debris_sand", Fx::Chunks, 0xd0b478, {Twice(16, 16), Twice(32, 16), Twice(23, 21), Twice(16, 18)}},
        {"terrain_debris_snow", Fx::Chunks, 0xe8eef6, {Twice(18, 18), Twice(18, 18), Twice(27, 18), Twice(28, 25)}},
        {"blood_red", Fx::Splat, 0x9a1010, {Twice(8, 9), Twice(5, 5), Twice(14, 15), Twice(40, 44)}},
        {"blood_green", Fx::Splat, 0x4aa020, {Twice(8, 8), Twice(5, 5), Twice(15, 14), Twice(40, 44)}},
        {"blood_pink", Fx::Splat, 0xd86a9a, {Twice(8, 8), Twice(5, 5), Twice(13, 12), Twice(40, 34)}},
        {"blob_alien", Fx::Shadow, 0, {{30, 16}}},
        {"blob_brain", Fx::Shadow, 0, {{30, 16}}},
        {"blob_character", Fx::Shadow, 0, {{32, 16}}},
        {"blob_debris", Fx::Shadow, 0, {{60, 40}}},
        {"blob_grenade", Fx::Shadow, 0, {{38, 14}}},
        {"blob_laser", Fx::Shadow, 0, {{54, 24}}},
        {"blob_plane", Fx::Shadow, 0, {{120, 76}}},
        {"blob_recruit", Fx::Shadow, 0, {{36, 18}}},
        {"blob_robot", Fx::Shadow, 0, {{30, 14}}},
        {"blob_rocket", Fx::Shadow, 0, {{30, 10}}},
        {"blob_saucer", Fx::Shadow, 0, {{64, 38}}},
        {"blob_sheep", Fx::Shadow, 0, {{36, 18}}},
        {"blob_tank", Fx::Shadow, 0, {{64, 32}}},
        {"blob_tombstone", Fx::Shadow, 0, {{36, 16}}},
        {"blob_vehicle", Fx::Shadow, 0, {{68, 36}}},
        {"dust", Fx::Smoke, 0xc8b898, {{32, 32}}},
        {"explosion_particle1", Fx::Glow, 0xffa030, {{24, 24}}},
        {"explosion_smudge", Fx::Mud, 0x1a1612, {Twice(79, 78), Twice(80, 78), Twice(62, 61)}},
        {"flash_blood", Fx::Flash, 0xc01818, {{48, 48}}},
        {"flash_explosion", Fx::Flash, 0xffd040, {{64, 64}}},
        {"flash_sonic", Fx::Flash, 0xd0f0ff, {{64, 64}}},
        {"laser_hole", Fx::Hole, 0x301010, {{18, 18}}},
        {"laser_shot", Fx::Glow, 0xff3030, {{20, 20}}},
        {"laser_splash", Fx::Spray, 0xff5040, {{32, 32}}},
        {"muzzle_flash", Fx::Flash, 0xfff090, {{32, 40}}},
        {"mud_holes", Fx::Mud, 0x4a3520, {Twice(32, 16), Twice(48, 17), Twice(28, 16), Twice(32, 30), Twice(27, 18), Twice(41, 21)}},
        {"raindrop", Fx::Drop, 0xa0c8ff, {{4, 16}}},
        {"snowflake", Fx::Flake, 0xffffff, {{12, 12}}},
        {"sonic_boom", Fx::Ring, 0xffffff, {{162, 162}}},
        {"teleport", Fx::Pad, 0x40c0ff, {{96, 104}, {96, 104}, {96, 104}, {96, 104}, {96, 104}, {96, 102}, {96, 102}, {96, 102}, {96, 102}, {96, 102}, {96, 98}, {96, 98}, {96, 98}}},
        {"teleport_smoke", Fx::Smoke, 0xf4f8ff, {Twice(20, 19), Twice(21, 21), Twice(22, 23)}},
        {"water_bubble", Fx::Bubble, 0xe0f4ff, {{12, 12}}},
        {"water_splash_recruit", Fx::Ring, 0xe8f8ff, {{50, 38}, {48, 38}}},
        {"cloud", Fx::Cloud, 0xffffff, {{180, 160}, {180, 160}, {172, 90}, {172, 90}}},
        {"rainbow", Fx::Rainbow, 0, {{192, 100}}},
        {"pathmark", Fx::Pad, 0xf0d040, {{32, 32}}},
        // The headquarters lay its top-left corner 220 units west of their
        // flagpole and draw it at 1.5 times its size: its right edge is the
        // pole's foot.
        {"flagpole_shadow", Fx::PoleShadow, 0x000000, {{150, 110}}},
        {"bullet", Fx::Glow, 0xffe080, {{10, 10}}},
    };
    return effects;
}

// Rows are tried in table order, and the first match wins. A name that ends in an underscore
// matches any picture that starts with it, so "bullet_spray_" also serves "bullet_spray_3". Every
// other name must equal the whole picture.
const EffectArt* FindEffect(const SliceEntry& entry) {
    for (const EffectArt& effect : Effects()) {
        const size_t n = std::strlen(effect.picture);
        const bool prefix = effect.picture[n - 1] == '_';
        if (prefix ? entry.picture.compare(0, n, effect.picture) == 0 : entry.picture == effect.picture)
            return &effect;
    }
    // Null here makes DrawEffect return false and leave its output alone.
    return nullptr;
}

// Paints back to front: a ring of dark smoke, then the fire balls, then a pale core on top, so the
// core is never covered. Each property reads Rand01 at its own index offset (0, 40, 80, 120, 160,
// 200). The loop counts stay below the gaps between these offsets, so no two properties share an
// index.
void Explosion(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, uint32_t seed) {
    for (int i = 0; i < 16; ++i) {  // dark smoke behind
        // For Rand01 values between 0 and 1, d runs from 0.55 to 0.85. The extra 0.7 factor below
        // then places each puff between about 0.39 and 0.6 of the radius from the centre.
        const double a = Rand01(seed, i) * 2 * Pi, d = 0.55 + Rand01(seed, i + 40) * 0.3;
        SoftEllipse(cr, cx + std::cos(a) * rx * d * 0.7, cy + std::sin(a) * ry * d * 0.7, rx * 0.35, ry * 0.35,
                    Hex(0x3a3430), 0.8);
    }
    for (int i = 0; i < 22; ++i) {  // fire balls
        // Fire balls sit within half the radius and measure 0.2 to 0.4 of it. Each one's colour is
        // pulled toward deep red by up to 0.6.
        const double a = Rand01(seed, i + 80) * 2 * Pi, d = Rand01(seed, i + 120) * 0.5;
        const double r = 0.2 + Rand01(seed, i + 160) * 0.2;
        SoftEllipse(cr, cx + std::cos(a) * rx * d, cy + std::sin(a) * ry * d, rx * r, ry * r,
                    Mix(c, Hex(0xc02000), Rand01(seed, i + 200) * 0.6), 0.95);
    }
    SoftEllipse(cr, cx, cy, rx * 0.35, ry * 0.35, Hex(0xfff6c0), 1);
}

// Draws a six-cornered irregular polygon around the canvas centre and fills it with shading.
void Chunk(cairo_t* cr, double w, double h, Rgb c, uint32_t seed) {
    const double cx = w / 2, cy = h / 2;
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        // The corners are spaced 60 degrees apart, and the jitter adds at most 0.5 rad, which is
        // less than the step. The corners therefore stay in angular order, and the outline never
        // crosses itself.
        const double a = i * 2 * Pi / n + Rand01(seed, i) * 0.5;
        const double r = 0.55 + Rand01(seed, i + 10) * 0.4;
        // The half-size is reduced by one unit and r stays below 1, so every corner lies at least
        // a unit inside the canvas.
        const double x = cx + std::cos(a) * (w / 2 - 1) * r, y = cy + std::sin(a) * (h / 2 - 1) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // A piece whose short side is 12 or less gets 0.5 here. A 14 by 12 piece gets 0.5, and a 14 by
    // 14 piece gets 1.0.
    FillShaded(cr, c, 0, 0, w, h, std::min(w, h) > 12 ? 1.0 : 0.5);
}

// A central blob 0.28 of the size wide, then ten droplets around it. Each droplet is filled on its
// own so it can take its own shade.
void Splat(cairo_t* cr, double w, double h, Rgb c, uint32_t seed) {
    const double cx = w / 2, cy = h / 2;
    Ellipse(cr, cx, cy, w * 0.28, h * 0.28);
    SetColor(cr, c, 0.9);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        // For Rand01 between 0 and 1, droplets sit 0.2 to 0.45 of the size from the centre, with
        // radii of 0.05 to 0.15 of it.
        const double a = Rand01(seed, i) * 2 * Pi, d = 0.2 + Rand01(seed, i + 20) * 0.25;
        const double r = 0.05 + Rand01(seed, i + 40) * 0.1;
        Ellipse(cr, cx + std::cos(a) * w * d, cy + std::sin(a) * h * d, w * r, h * r);
        // Each droplet's shade lies between 0.8 and 1.1 of the base colour, so the drops read as
        // separate.
        SetColor(cr, Shade(c, 0.8 + Rand01(seed, i + 60) * 0.3), 0.9);
        cairo_fill(cr);
    }
}

// A flagpole's shadow on the ground, from the pole's foot at the top-right
// corner down to the lower left, about as long as the pole is tall; near
// its end lies the shadow of the flag, blown east like the flag.
void PoleShadow(cairo_t* cr, double w, double h, Rgb c) {
    // The strip runs from near the top-right corner to near the bottom-left. For the 150 by 110
    // canvas, the root is (147, 4), the tip is (5, 104), dx is -142, dy is 100, and the length is
    // about 173.7.
    const double rootX = w - 3, rootY = 4, tipX = 5, tipY = h - 6;
    const double dx = tipX - rootX, dy = tipY - rootY, length = std::hypot(dx, dy);
    // A unit vector at right angles to the strip. For the numbers above it is about (-0.576,
    // -0.818).
    const double nx = -dy / length, ny = dx / length;  // across the shadow
    // Both passes fill at 0.2 opacity. Where the narrower 0.55 pass overlaps the full one, the two
    // layers stack into a darker core.
    for (const double core : {1.0, 0.55}) {  // a soft rim around a darker core
        // The half-width is 4 at the root and 2 at the tip, so the strip tapers from 8 units wide
        // to 4.
        cairo_move_to(cr, rootX + nx * 4 * core, rootY + ny * 4 * core);
        cairo_line_to(cr, tipX + nx * 2 * core, tipY + ny * 2 * core);
        cairo_line_to(cr, tipX - nx * 2 * core, tipY - ny * 2 * core);
        cairo_line_to(cr, rootX - nx * 4 * core, rootY - ny * 4 * core);
        cairo_close_path(cr);
        SetColor(cr, c, 0.2);
        cairo_fill(cr);
    }
    SoftEllipse(cr, rootX, rootY, 6, 4, c, 0.3);
    // For 150 by 110 these points are (24.88, 90) and (7.84, 102), 86% and 98% of the way along
    // the strip.
    const double fromX = rootX + dx * 0.86, fromY = rootY + dy * 0.86;  // the flag's lower and upper corners
    const double toX = rootX + dx * 0.98, toY = rootY + dy * 0.98;
    cairo_move_to(cr, fromX, fromY);
    // Each edge of the flag's shadow reaches 24 units east and waves 3 units up and down. The far
    // corner reaches about x = 48.9, well inside the canvas.
    cairo_curve_to(cr, fromX + 8, fromY - 3, fromX + 14, fromY + 3, fromX + 24, fromY);
    cairo_line_to(cr, toX + 24, toY);
    cairo_curve_to(cr, toX + 14, toY + 3, toX + 8, toY - 3, toX, toY);
    cairo_close_path(cr);
    SetColor(cr, c, 0.3);
    cairo_fill(cr);
}

Image DrawEffectPicture(const EffectArt& e, const SliceEntry& entry) {
    // The frame index is clamped to the last size. Teleport lists 13 sizes, so frame 20 uses the
    // last one, 96 by 98. A single entry serves every frame.
    const auto size = e.sizes[std::min<size_t>(entry.frame, e.sizes.size() - 1)];
    // Each side is at least 2 units.
    const int w = std::max(size.first, 2), h = std::max(size.second, 2);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const Rgb c = Hex(e.color);
    // All the scattered placements depend only on entry.name.
    const uint32_t seed = HashString(entry.name);
    const double cx = w / 2.0, cy = h / 2.0;
    // The frame number as a double, used by the animated kinds (Flash and Pad).
    const double t = e.sizes.size() > 1 || entry.frame > 0 ? entry.frame : 0;  // frame number for animations
    switch (e.kind) {
    case Fx::Explosion:
        // The blast is centred at (326, 226), not at the canvas centre (287.5, 184), with radii of
        // 240 by 136.
        if (entry.name == "explosion_01_boom")  // a wide blast; its trim is fixed
            Explosion(cr, 77 + 249, 85 + 141, 240, 136, c, seed);
        else
            Explosion(cr, cx, cy, w * 0.46, h * 0.46, c, seed);
        break;
    case Fx::Smoke: SoftEllipse(cr, cx, cy, w * 0.48, h * 0.48, c, 0.85); break;
    case Fx::Splat: Splat(cr, w, h, c, seed); break;
    case Fx::Chunks: Chunk(cr, w, h, c, seed); break;
    // Ignores the row's colour and always paints black at 0.55.
    case Fx::Shadow: SoftEllipse(cr, cx, cy, w * 0.5, h * 0.5, Hex(0), 0.55); break;
    case Fx::Flash: {
        SoftEllipse(cr, cx, cy, w * 0.48, h * 0.48, c, 0.9);
        // Only the core's width grows, by 10% of its base each frame. Frame 3 gives 0.26 of the
        // width.
        SoftEllipse(cr, cx, cy, w * 0.2 * (1 + t * 0.1), h * 0.2, Hex(0xffffff), 1);
        break;
    }
    case Fx::Ring:
        Ellipse(cr, cx, cy, w * 0.42, h * 0.42);
        SetColor(cr, c, 0.8);
        // The ring is at least 2 units thick. It is 3.2 for a 64-wide ring and 8.1 for sonic_boom
        // at 162.
        cairo_set_line_width(cr, std::max(2.0, w * 0.05));
        cairo_stroke(cr);
        break;
    case Fx::Glow:
        SoftEllipse(cr, cx, cy, w * 0.5, h * 0.5, c, 0.9);
        SoftEllipse(cr, cx, cy, w * 0.22, h * 0.22, Hex(0xffffff), 1);
        break;
    case Fx::Spray:
        // Fourteen dots, each 0.08 of the size, scattered within 0.45 of the size from the centre.
        for (int i = 0; i < 14; ++i) {
            const double a = Rand01(seed, i) * 2 * Pi, d = Rand01(seed, i + 20) * 0.45;
            SoftEllipse(cr, cx + std::cos(a) * w * d, cy + std::sin(a) * h * d, w * 0.08, h * 0.08, c, 0.9);
        }
        break;
    case Fx::Hole:
        Ball(cr, cx, cy, w * 0.35, h * 0.35, c, 0);
        break;
    case Fx::Drop:
        // A vertical line one unit in from the top and bottom edges. It is not scaled by the
        // width.
        cairo_move_to(cr, cx, 1);
        cairo_line_to(cr, cx, h - 1);
        SetColor(cr, c, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    case Fx::Flake:
        SetColor(cr, c, 0.95);
        cairo_set_line_width(cr, 1.5);
        // Three strokes at 0, 60 and 120 degrees, each 10 units long through the centre, make six
        // arms. They are fixed in size, not scaled to the canvas.
        for (int i = 0; i < 3; ++i) {
            const double a = i * Pi / 3;
            cairo_move_to(cr, cx - std::cos(a) * 5, cy - std::sin(a) * 5);
            cairo_line_to(cr, cx + std::cos(a) * 5, cy + std::sin(a) * 5);
        }
        cairo_stroke(cr);
        break;
    case Fx::Pad: {
        // The glow's opacity runs between 0.2 and 1.0. Frame 0 gives 0.6, and frame 2 gives about
        // 0.97.
        const double pulse = 0.6 + 0.4 * std::sin(t * 0.6);
        Ellipse(cr, cx, cy, w * 0.45, h * 0.3);
        // A shaded grey base ellipse is drawn first. The coloured glow painted over it is slightly
        // smaller, so a grey rim shows.
        FillShaded(cr, Hex(0x606870), 0, 0, w, h, 1.5);
        SoftEllipse(cr, cx, cy, w * 0.38, h * 0.24, c, pulse);
        break;
    }
    case Fx::Mud:
        SoftEllipse(cr, cx, cy, w * 0.5, h * 0.5, c, 0.85);
        break;
    case Fx::Cloud:
        // Odd frames draw the seven puffs in black at 0.3 opacity, and even frames in the row's
        // colour at 0.85.
        for (int i = 0; i < 7; ++i)
            SoftEllipse(cr, w * (0.25 + Rand01(seed, i) * 0.5), h * (0.3 + Rand01(seed, i + 9) * 0.4), w * 0.28, h * 0.3,
                        entry.frame % 2 ? Hex(0) : c, entry.frame % 2 ? 0.3 : 0.85);
        break;
    case Fx::Rainbow: {
        const Rgb bands[6] = {Hex(0xff4040), Hex(0xffa040), Hex(0xffff40), Hex(0x40ff40), Hex(0x4080ff), Hex(0xa040ff)};
        for (int i = 0; i < 6; ++i) {
            // Six bands are drawn as upper half circles centred on the bottom edge, each stepping
            // 5 units inward. For a width of 192, the outer band has radius 92.16 and the
            // innermost 67.16.
            cairo_arc(cr, cx, h, w * 0.48 - i * 5, Pi, 2 * Pi);
            SetColor(cr, bands[i], 0.5);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
        break;
    }
    case Fx::Trace:
        SoftEllipse(cr, cx, cy, w * 0.5, h * 0.5, c, 0.8);
        break;
    case Fx::PoleShadow: PoleShadow(cr, w, h, c); break;
    case Fx::Bubble:
        Ellipse(cr, cx, cy, w * 0.4, h * 0.4);
        SetColor(cr, c, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
    case Fx::Cross:
        // The ring and both cross lines use the same colour and a width of 2. The lines span the
        // full canvas, one unit in from each edge.
        Ellipse(cr, cx, cy, w * 0.38, h * 0.38);
        SetColor(cr, c, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, 1);
        cairo_line_to(cr, cx, h - 1);
        cairo_move_to(cr, 1, cy);
        cairo_line_to(cr, w - 1, cy);
        cairo_stroke(cr);
        break;
    }
    return canvas.finish();
}

}  // namespace

// Tileset and UI entries are refused before any name lookup. On false, out is left untouched.
bool DrawEffect(const SliceEntry& entry, Image& out) {
    if (entry.group == Group::tileset || entry.group == Group::ui) return false;
    const EffectArt* effect = FindEffect(entry);
    if (!effect) return false;
    out = DrawEffectPicture(*effect, entry);
    return true;
}

}  // namespace AssetGen::Atlas
