// Cars, tanks, turrets, rockets and saucers, in the world's one view
// (Solid.h). The vehicles have 16 facings; frame f faces direction
// (f + 8) mod 16 and sits on that sequence's anchor.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"
#include "Atlas/Solid.h"

#include <cmath>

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

double DirectionAngle(int frame) { return ((frame + 8) % 16) * Pi / 8; }

// The vehicles stand on the ground this far below their anchor, at this
// many pixels per unit: as large as lets every facing fit in the picture
// corner its anchor leaves above and to the left of it. The tank's turret
// turns on the same ground point, so it sits on the hull whichever way
// each of them faces.
constexpr double CarGroundBelow = 22, CarScale = 0.86;
constexpr double TankGroundBelow = 24, TankScale = 0.72;
constexpr double TankRingAhead = 5;  // the turret ring sits ahead of the hull's middle
constexpr double CarPivotAhead = 6;  // the car turns about a point ahead of its middle

Image Car(int frame, Rgb paint) {
    Canvas canvas(96, 96);
    const Anchor anchor = CarAnchors[(frame + 8) % 16];
    Solids s({double(anchor.x), anchor.y + CarGroundBelow}, CarScale, DirectionAngle(frame));
    const double m = -CarPivotAhead;  // the car's middle, behind the pivot
    const Rgb tyre = Hex(0x1c1c1c), glass = Hex(0x86b7d6), chrome = Hex(0x9a9a9a);
    for (int w = 0; w < 4; ++w)
        s.box({w % 2 ? 16.5 : -16.5, m + (w < 2 ? 21 : -21), 6}, {3, 6.5, 6}, tyre, 0, 0.8);
    s.box({0, m, 9}, {18, 34, 6}, paint, 0, 1.3);              // body
    s.box({0, m + 34.5, 6}, {16, 1, 2.5}, chrome, 0, 0.6);     // bumpers
    s.box({0, m - 34.5, 6}, {16, 1, 2.5}, chrome, 0, 0.6);
    s.box({0, m - 4, 19.5}, {15, 15, 4.5}, glass, 0, 1.0);     // windows
    s.box({0, m - 5, 24.8}, {13.5, 12, 0.9}, Shade(paint, 1.08), 0, 0.9);  // roof
    s.box({0, m + 22, 15.4}, {15, 11, 0.4}, Shade(paint, 0.95), 0, 0.6);   // bonnet
    for (int side = -1; side <= 1; side += 2) {
        s.ellipsoid({side * 12.0, m + 34.3, 11}, {3.2, 0.8, 2}, Hex(0xfff4b0), 0.5);  // headlights
        s.ellipsoid({side * 13.0, m - 34.3, 11}, {2.6, 0.8, 1.6}, Hex(0xd02a20), 0.5);  // tail lights
    }
    s.render(canvas.cr());
    return canvas.finish();
}

Image Tank(int frame) {
    Canvas canvas(112, 112);
    const Anchor anchor = TankAnchors[(frame + 8) % 16];
    Solids s({double(anchor.x), anchor.y + TankGroundBelow}, TankScale, DirectionAngle(frame));
    const Rgb olive = Hex(0x5f6b36), track = Hex(0x2e2e28);
    const double m = -TankRingAhead;  // the hull's middle, behind the turret ring
    for (int side = -1; side <= 1; side += 2) {
        s.box({side * 20.0, m, 6.5}, {7, 38, 6.5}, track, 0, 1);
        for (int link = -6; link <= 6; ++link) {  // tread links on the track's top
            const Point2 a = s.project({side * 20.0 - 6.5, m + link * 5.8, 13.1});
            const Point2 b = s.project({side * 20.0 + 6.5, m + link * 5.8, 13.1});
            s.custom({side * 20.0, m + 0.001 * link, 6.6}, [=](cairo_t* cr) {
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                SetColor(cr, Hex(0x5a5a50));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            });
        }
    }
    s.box({0, m, 10}, {14, 35, 6}, olive, 0, 1.3);                          // hull
    s.box({0, m + 29, 8}, {13, 6, 3}, Shade(olive, 1.2), 0, 1.0);           // glacis
    s.box({0, m + 4, 17}, {13, 16, 1.5}, Shade(olive, 1.08), 0, 1.0);       // deck
    s.box({0, m - 21, 19}, {13, 12, 3}, Hex(0x3f4424), 0, 1.0);             // engine deck
    for (int slat = -2; slat <= 2; ++slat)                                   // its grille
        s.box({slat * 4.5, m - 21, 22.2}, {1.2, 9, 0.3}, Hex(0x1e2014), 0, 0);
    for (int side = -1; side <= 1; side += 2) {
        s.ellipsoid({side * 9.0, m - 37.5, 17}, {3.5, 2.5, 4}, Hex(0x8a5a2a), 0.8);  // fuel drums
        s.ellipsoid({side * 10.0, m + 35.5, 13}, {2.2, 0.8, 1.6}, Hex(0xfff4b0), 0.5);  // headlights
    }
    s.ellipsoid({0, 0, 18.6}, {11.5, 11.5, 0.8}, Shade(olive, 0.7), 0.8);  // turret ring
    s.render(canvas.cr());
    return canvas.finish();
}

Image Turret(int frame) {
    Canvas canvas(96, 96);
    const Anchor anchor = TurretAnchors[(frame + 8) % 16];
    Solids s({double(anchor.x), anchor.y + TankGroundBelow}, TankScale, DirectionAngle(frame));
    const Rgb olive = Hex(0x6b7840);
    s.ellipsoid({0, -1, 22}, {12, 13, 5}, olive, 1.3);                     // dome
    s.limb({0, 9, 23}, {0, 36, 23.5}, 2.0, Hex(0x4a5228));                  // barrel
    s.box({0, 37.5, 23.5}, {2.6, 2, 2.4}, Hex(0x3b4022), 0, 0.8);          // muzzle
    s.ellipsoid({-4.5, -4, 26.5}, {3.8, 3.8, 1.6}, Shade(olive, 0.8), 0.8);  // hatch
    s.box({6, -8, 26.5}, {0.4, 0.4, 5}, Hex(0x2a2a2a), 0, 0.5);            // aerial
    s.render(canvas.cr());
    return canvas.finish();
}

// The rocket flies: it is drawn around its own middle.
Image Rocket(int frame) {
    Canvas canvas(30, 32);
    const Anchor anchor = RocketAnchors[(frame + 8) % 16];
    Solids s({double(anchor.x), double(anchor.y)}, 0.85, DirectionAngle(frame));
    s.limb({0, -6, 0}, {0, 5, 0}, 2.2, Hex(0xd8d8d0));
    s.tiltedEllipsoid({0, 6.5, 0}, {2.2, 3, 2.2}, 0, Hex(0xc03020), 0.6);  // nose
    for (int side = -1; side <= 1; side += 2)
        s.box({side * 3.2, -6, 0}, {1.4, 2, 0.5}, Hex(0xc03020), 0, 0.5);    // fins
    s.ellipsoid({0, -8.5, 0}, {1.6, 1.2, 1.6}, Hex(0xffd040), 0);          // exhaust
    s.render(canvas.cr());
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
