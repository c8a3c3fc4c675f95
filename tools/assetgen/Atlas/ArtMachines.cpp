// Cars, tanks, turrets, rockets and saucers. The vehicles have 16 facings;
// frame f faces direction (f + 8) mod 16 and sits on that sequence's anchor.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <algorithm>

namespace AssetGen::Atlas {

namespace {

struct Anchor {
    int x, y;
};

// Offsets by sequence (facing), negated: the anchor inside the picture.
constexpr Anchor CarAnchors[16] = {{26, 23}, {34, 22}, {39, 24}, {45, 22}, {43, 18}, {44, 19}, {41, 26}, {36, 31},
                                   {27, 32}, {32, 32}, {32, 30}, {34, 25}, {31, 20}, {31, 19}, {32, 20}, {33, 21}};
constexpr Anchor TankAnchors[16] = {{29, 17}, {44, 20}, {52, 21}, {56, 21}, {52, 19}, {56, 23}, {51, 26}, {40, 31},
                                    {28, 24}, {35, 26}, {39, 23}, {35, 23}, {32, 14}, {38, 16}, {42, 17}, {32, 20}};
constexpr Anchor TurretAnchors[16] = {{16, 38}, {18, 34}, {20, 30}, {23, 23}, {24, 18}, {24, 18}, {21, 17}, {19, 19},
                                      {17, 19}, {21, 20}, {33, 19}, {42, 19}, {44, 19}, {41, 24}, {31, 32}, {21, 36}};
constexpr Anchor RocketAnchors[16] = {{6, 11},  {10, 11}, {11, 9},  {12, 9},  {13, 8},  {13, 11}, {11, 12}, {12, 13},
                                      {8, 15},  {8, 16},  {12, 16}, {14, 15}, {15, 13}, {14, 9},  {14, 8},  {8, 10}};

// Where to put the centre of a body of half size (hw, hl) turned by `angle`
// so that it lies on the anchor as far as the picture allows.
void PlaceBody(cairo_t* cr, Anchor anchor, double hw, double hl, double angle, int width, int height) {
    const double ex = std::abs(std::cos(angle)) * hw + std::abs(std::sin(angle)) * hl;
    const double ey = std::abs(std::sin(angle)) * hw + std::abs(std::cos(angle)) * hl;
    const double cx = std::clamp<double>(anchor.x, ex + 2, width - ex - 2);
    const double cy = std::clamp<double>(anchor.y, ey + 2, height - ey - 2);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
}

double DirectionAngle(int frame) { return ((frame + 8) % 16) * Pi / 8; }

Image Car(int frame, Rgb paint) {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    const int sequence = (frame + 8) % 16;
    PlaceBody(cr, CarAnchors[sequence], 14, 26, DirectionAngle(frame), 96, 96);
    for (int w = 0; w < 4; ++w) {  // wheels
        RoundRect(cr, (w % 2 ? 11 : -15), (w < 2 ? -19 : 9), 4, 10, 1.5);
        SetColor(cr, Hex(0x1c1c1c));
        cairo_fill(cr);
    }
    RoundRect(cr, -13, -26, 26, 52, 7);
    FillShaded(cr, paint, -13, -26, 13, 26, 1.4);
    RoundRect(cr, -10, -12, 20, 12, 3);  // windscreen
    FillShaded(cr, Hex(0x86b7d6), 0, -12, 0, 0, 0.8);
    RoundRect(cr, -10, 0, 20, 13, 3);  // roof
    FillShaded(cr, Shade(paint, 1.1), -10, 0, 10, 13, 0.8);
    for (int side = -1; side <= 1; side += 2) {  // headlights
        Ellipse(cr, side * 8, -24, 2.5, 1.5);
        SetColor(cr, Hex(0xfff4b0));
        cairo_fill(cr);
    }
    return canvas.finish();
}

Image Tank(int frame) {
    Canvas canvas(112, 112);
    cairo_t* cr = canvas.cr();
    const int sequence = (frame + 8) % 16;
    PlaceBody(cr, TankAnchors[sequence], 20, 30, DirectionAngle(frame), 112, 112);
    const Rgb olive = Hex(0x5f6b36);
    for (int side = -1; side <= 1; side += 2) {
        RoundRect(cr, side * 14 - 6, -30, 12, 60, 3);
        FillShaded(cr, Hex(0x2e2e28), 0, -30, 0, 30, 1);
        SetColor(cr, Hex(0x55554a));
        cairo_set_line_width(cr, 1);
        for (int t = -27; t < 30; t += 5) {
            cairo_move_to(cr, side * 14 - 5, t);
            cairo_line_to(cr, side * 14 + 5, t);
        }
        cairo_stroke(cr);
    }
    RoundRect(cr, -11, -27, 22, 54, 4);
    FillShaded(cr, olive, -11, -27, 11, 27, 1.3);
    return canvas.finish();
}

Image Turret(int frame) {
    Canvas canvas(72, 72);
    cairo_t* cr = canvas.cr();
    const Anchor pivot = TurretAnchors[(frame + 8) % 16];
    cairo_translate(cr, pivot.x, pivot.y);
    cairo_rotate(cr, DirectionAngle(frame));
    const Rgb olive = Hex(0x6b7840);
    RoundRect(cr, -2.5, -34, 5, 30, 1.5);  // barrel
    FillShaded(cr, Hex(0x3b4022), -3, 0, 3, 0, 1);
    Ball(cr, 0, 0, 11, 12, olive, 1.3);
    Ellipse(cr, 3, 3, 3, 3);
    SetColor(cr, Shade(olive, 0.6));
    cairo_fill(cr);
    return canvas.finish();
}

Image Rocket(int frame) {
    Canvas canvas(30, 32);
    cairo_t* cr = canvas.cr();
    PlaceBody(cr, RocketAnchors[(frame + 8) % 16], 3, 10, DirectionAngle(frame), 30, 32);
    cairo_move_to(cr, 0, -11);
    cairo_line_to(cr, 3, -6);
    cairo_line_to(cr, 3, 8);
    cairo_line_to(cr, -3, 8);
    cairo_line_to(cr, -3, -6);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xd8d8d0), -3, 0, 3, 0, 0.8);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 3, 4);
        cairo_line_to(cr, side * 6, 10);
        cairo_line_to(cr, side * 3, 8);
        SetColor(cr, Hex(0xc03020));
        cairo_fill(cr);
    }
    return canvas.finish();
}

// A flying saucer seen from above and a little in front.
Image Saucer(bool gold) {
    Canvas canvas(576, 420);
    cairo_t* cr = canvas.cr();
    const Rgb hull = gold ? Hex(0xd9b13b) : Hex(0x9aa4ae);
    const double cx = 288, cy = 205;
    Ellipse(cr, cx, cy + 18, 200, 120);
    FillShaded(cr, Shade(hull, 0.7), cx, cy - 100, cx, cy + 140, 2);
    Ellipse(cr, cx, cy, 200, 118);
    FillShaded(cr, hull, cx - 200, cy - 118, cx + 200, cy + 118, 2);
    for (int i = 0; i < 12; ++i) {  // lights round the rim
        const double a = i * 2 * Pi / 12;
        Ball(cr, cx + std::cos(a) * 178, cy + std::sin(a) * 104, 9, 7, gold ? Hex(0xfff0a0) : Hex(0x8ff0ff), 0.8);
    }
    Ellipse(cr, cx, cy - 10, 120, 72);
    SetColor(cr, Shade(hull, 0.8), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Ball(cr, cx, cy - 30, 78, 56, Hex(0x7fc4e8), 2);  // dome
    Ellipse(cr, cx - 25, cy - 55, 26, 12);
    SetColor(cr, Hex(0xffffff), 0.45);
    cairo_fill(cr);
    return canvas.finish();
}

Image SaucerWreck(bool gold) {
    const int w = gold ? 414 : 464, h = 170;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    const Rgb hull = gold ? Hex(0xa88a32) : Hex(0x70777f);
    const uint32_t seed = gold ? 77 : 78;
    SoftEllipse(cr, w / 2.0, h * 0.55, w * 0.48, h * 0.42, Hex(0x202020), 0.55);
    for (int i = 0; i < 14; ++i) {  // torn plates
        const double x = w * (0.15 + Rand01(seed, i) * 0.7), y = h * (0.3 + Rand01(seed, i + 50) * 0.5);
        const double r = 14 + Rand01(seed, i + 100) * 30;
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x - r * 0.2, y - r * 0.6);
        cairo_line_to(cr, x + r, y - r * 0.2);
        cairo_line_to(cr, x + r * 0.4, y + r * 0.5);
        cairo_close_path(cr);
        FillShaded(cr, Shade(hull, 0.7 + Rand01(seed, i + 150) * 0.5), x - r, y - r, x + r, y + r, 1.5);
    }
    Ball(cr, w * 0.45, h * 0.5, 50, 30, Hex(0x4f7f9a), 1.5);  // broken dome
    return canvas.finish();
}

}  // namespace

bool DrawMachine(const SliceEntry& entry, Image& out) {
    if (entry.group != Group::legacy) return false;
    const std::string& p = entry.picture;
    if (p == "car01") out = Car(entry.frame, Hex(0xe07a1f));
    else if (p == "car02") out = Car(entry.frame, Hex(0xecebe6));
    else if (p == "tank") out = Tank(entry.frame);
    else if (p == "tank_turret") out = Turret(entry.frame);
    else if (p == "rocket") out = Rocket(entry.frame);
    else if (p == "saucer") out = Saucer(false);
    else if (p == "saucer_gold") out = Saucer(true);
    else if (p == "saucer_wreck") out = SaucerWreck(false);
    else if (p == "saucer_gold_wreck") out = SaucerWreck(true);
    else return false;
    return true;
}

}  // namespace AssetGen::Atlas
