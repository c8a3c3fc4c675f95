// The buildings and their wrecks, in the world's one view (Solid.h): the
// ground plan lies flat on the picture and walls rise straight up it, so a
// building shows its front wall and its roof. Each stands on the footprint
// the game's collision boxes give it, measured in picture pixels.
//
//   Shapes ............ faces, blocks, roofs, windows and doors
//   Buildings ......... one function per building
//   Wrecks ............ what is left after a building is destroyed
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"
#include "Atlas/Solid.h"

#include <initializer_list>
#include <vector>

namespace AssetGen::Atlas {

namespace {

// ---- Shapes -----------------------------------------------------------------

// A ground rectangle in picture pixels.
struct Plan {
    // x0, y0 is the back left corner and x1, y1 the front right. Picture y grows toward the
    // viewer, so front walls stand on y1 and backs on y0.
    double x0, y0, x1, y1;
    double midX() const { return (x0 + x1) / 2; }
    double midY() const { return (y0 + y1) / 2; }
};

// Picture coordinates of a point at height z above the ground point (x, y).
Point2 At(double x, double y, double z) { return {x, y - HeightRise * z}; }

// Traces the 3D polygon through At and fills it with color shaded by Lighting of the normal, so
// differently turned faces get different brightness. With outline above zero it keeps the path and
// strokes the edge in color shaded 0.4 at that width; with outline 0 it only fills. The ternary
// only chooses move_to for the first point and line_to after it.
void Face(cairo_t* cr, std::initializer_list<Vec3> points, Rgb color, Vec3 normal, double outline = 1.2) {
    bool first = true;
    for (const Vec3& p : points) {
        const Point2 q = At(p.x, p.y, p.z);
        first ? cairo_move_to(cr, q.x, q.y) : cairo_line_to(cr, q.x, q.y);
        first = false;
    }
    cairo_close_path(cr);
    SetColor(cr, Shade(color, Lighting(normal)));
    if (outline > 0) {
        cairo_fill_preserve(cr);
        SetColor(cr, Shade(color, 0.4));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// A vertical face in the plane y, facing the viewer. Its corners run bottom left, bottom right,
// top right, top left.
void FrontWall(cairo_t* cr, double x0, double x1, double y, double z0, double z1, Rgb color) {
    Face(cr, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, color, {0, 1, 0});
}

void FlatTop(cairo_t* cr, const Plan& p, double z, Rgb color) {
    Face(cr, {{p.x0, p.y0, z}, {p.x1, p.y0, z}, {p.x1, p.y1, z}, {p.x0, p.y1, z}}, color, {0, 0, 1});
}

// A box standing on the plan: its front wall and its top.
void Block(cairo_t* cr, const Plan& p, double z0, double z1, Rgb wall, Rgb top) {
    // Only the front wall and top are drawn. A side wall at constant x projects to a zero-width
    // vertical line, and the back wall lies behind the top and front wall. The top comes second,
    // so its outline sits over the wall's upper edge.
    FrontWall(cr, p.x0, p.x1, p.y1, z0, z1, wall);
    FlatTop(cr, p, z1, top);
}

// Lines across a face, e.g. shingles, planks or corrugations.
void Lines(cairo_t* cr, const std::vector<std::pair<Vec3, Vec3>>& lines, Rgb color, double width, double alpha) {
    // Every segment goes into one path, which is stroked once, so the alpha is not applied twice
    // where semi-transparent lines cross. An empty list strokes nothing.
    for (const auto& [a, b] : lines) {
        const Point2 p = At(a.x, a.y, a.z), q = At(b.x, b.y, b.z);
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, q.x, q.y);
    }
    SetColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A roof whose ridge runs left to right, at height z + rise over the middle.
void RidgeAcross(cairo_t* cr, const Plan& p, double z, double rise, double eaves, Rgb roof) {
    // The eaves widen the plan by eaves on every side. The back slope climbs from the back eave to
    // the ridge over the plan's middle, and the front slope falls to the front eave; each normal
    // is perpendicular to its slope. For the manor's wing (40, 214, 150, 280) at z 60, rise 30,
    // eaves 6, the corners run x 34 to 156 and y 208 to 286, with the ridge at y 247 and height
    // 90.
    const double x0 = p.x0 - eaves, x1 = p.x1 + eaves, y0 = p.y0 - eaves, y1 = p.y1 + eaves, ym = p.midY();
    Face(cr, {{x0, y0, z}, {x1, y0, z}, {x1, ym, z + rise}, {x0, ym, z + rise}}, roof, {0, -rise, ym - y0}, 1.4);
    Face(cr, {{x0, ym, z + rise}, {x1, ym, z + rise}, {x1, y1, z}, {x0, y1, z}}, roof, {0, rise, y1 - ym}, 1.4);
    std::vector<std::pair<Vec3, Vec3>> rows;
    // Shingle rows go on the front slope only, at steps of 0.2 from the ridge toward the front
    // eave. Each sits at the slope's height there and starts 2 px in from the ends.
    for (double t = 0.2; t < 1; t += 0.2) {
        const double y = ym + (y1 - ym) * t;
        rows.push_back({{x0 + 2, y, z + rise * (1 - t)}, {x1 - 2, y, z + rise * (1 - t)}});
    }
    Lines(cr, rows, Shade(roof, 0.6), 1, 0.7);
}

// A roof whose ridge runs front to back, showing its gable end in front.
void RidgeAlong(cairo_t* cr, const Plan& p, double z, double rise, double eaves, Rgb roof, Rgb gable) {
    // The ridge runs along y over the plan's middle x. The roof overhangs the sides and back by
    // eaves but stops at the front wall (y1 is p.y1), so the gable triangle, drawn after both
    // slopes, sits flush over their front edges. The plan needs x1 > x0, because lowZ divides by
    // xm - p.x0.
    const double x0 = p.x0 - eaves, x1 = p.x1 + eaves, xm = p.midX(), y0 = p.y0 - eaves, y1 = p.y1;
    // The slope rise / (xm - p.x0) is continued outward by eaves. For the hut (x 80 to 171, z 30,
    // rise 30, eaves 8), xm is 125.5 and lowZ is 30 - 240 / 45.5, about 24.7; with eaves 0 it
    // equals z.
    const double lowZ = z - rise * eaves / (xm - p.x0);  // the eaves sink below the wall top
    Face(cr, {{x0, y0, lowZ}, {xm, y0, z + rise}, {xm, y1, z + rise}, {x0, y1, lowZ}}, roof, {-rise, 0, xm - x0}, 1.4);
    Face(cr, {{xm, y0, z + rise}, {x1, y0, lowZ}, {x1, y1, lowZ}, {xm, y1, z + rise}}, roof, {rise, 0, x1 - xm}, 1.4);
    Face(cr, {{p.x0, y1, z}, {xm, y1, z + rise}, {p.x1, y1, z}}, gable, {0, 1, 0});
    std::vector<std::pair<Vec3, Vec3>> rows;
    // Rows run front to back on both slopes, at a quarter, a half and three quarters of the way
    // from each eave to the ridge. Each starts 2 px inside the back edge and ends 1 px short of
    // the front.
    for (double t = 0.25; t < 1; t += 0.25) {
        rows.push_back({{x0 + (xm - x0) * t, y0 + 2, lowZ + (z + rise - lowZ) * t},
                        {x0 + (xm - x0) * t, y1 - 1, lowZ + (z + rise - lowZ) * t}});
        rows.push_back({{x1 - (x1 - xm) * t, y0 + 2, lowZ + (z + rise - lowZ) * t},
                        {x1 - (x1 - xm) * t, y1 - 1, lowZ + (z + rise - lowZ) * t}});
    }
    Lines(cr, rows, Shade(roof, 0.6), 1, 0.7);
}

// A hipped roof: four slopes up to a short ridge.
void HipRoof(cairo_t* cr, const Plan& p, double z, double rise, double eaves, Rgb roof) {
    const double x0 = p.x0 - eaves, x1 = p.x1 + eaves, y0 = p.y0 - eaves, y1 = p.y1 + eaves, ym = p.midY();
    // The ridge starts half the eaved depth in from each end, so the hips climb as steeply as the
    // long slopes. This needs the eaved plan to be at least as wide as it is deep, or rx0 passes
    // rx1. For the manor's main block with eaves 8: x 142 to 380, y 184 to 280, inset 48, and the
    // ridge runs from x 190 to 332 at height 182.
    const double inset = (y1 - y0) / 2, rx0 = x0 + inset, rx1 = x1 - inset, top = z + rise;
    Face(cr, {{x0, y0, z}, {x1, y0, z}, {rx1, ym, top}, {rx0, ym, top}}, roof, {0, -rise, ym - y0}, 1.4);
    Face(cr, {{x0, y0, z}, {rx0, ym, top}, {x0, y1, z}}, roof, {-rise, 0, inset}, 1.4);
    Face(cr, {{x1, y0, z}, {rx1, ym, top}, {x1, y1, z}}, roof, {rise, 0, inset}, 1.4);
    Face(cr, {{rx0, ym, top}, {rx1, ym, top}, {x1, y1, z}, {x0, y1, z}}, roof, {0, rise, y1 - ym}, 1.4);
    std::vector<std::pair<Vec3, Vec3>> rows;
    // Rows go on the front slope only. Each shortens by inset * t, plus 3 px, so its ends stay
    // inside the hip lines.
    for (double t = 0.2; t < 1; t += 0.2)
        rows.push_back({{x0 + inset * t + 3, ym + (y1 - ym) * t, top - rise * t},
                        {x1 - inset * t - 3, ym + (y1 - ym) * t, top - rise * t}});
    Lines(cr, rows, Shade(roof, 0.6), 1, 0.7);
}

// A window on a front wall, its sill at z0.
void Window(cairo_t* cr, double cx, double y, double z0, double w, double h, Rgb frame) {
    // First a frame face 1.5 px larger on every side, then the glass rectangle between the
    // projected top-left and bottom-right corners, shaded from pale at the top left to dark at the
    // bottom right. Last comes a cross of glazing bars through its centre in the frame colour.
    FrontWall(cr, cx - w / 2 - 1.5, cx + w / 2 + 1.5, y, z0 - 1.5, z0 + h + 1.5, frame);
    const Point2 a = At(cx - w / 2, y, z0 + h), b = At(cx + w / 2, y, z0);
    cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
    cairo_pattern_t* glass = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.62, 0.78, 0.9);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.18, 0.3, 0.45);
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    // cairo_set_source holds its own reference to the pattern, so releasing this one after the
    // fill leaves the drawing intact.
    cairo_pattern_destroy(glass);
    const Point2 m = At(cx, y, z0 + h / 2);
    cairo_move_to(cr, m.x, a.y);
    cairo_line_to(cr, m.x, b.y);
    cairo_move_to(cr, a.x, m.y);
    cairo_line_to(cr, b.x, m.y);
    SetColor(cr, frame);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Windows(cairo_t* cr, double x0, double x1, double y, double z0, double h, int count, Rgb frame, double w = 12) {
    // Centres count windows in equal shares of x0 to x1. The manor's six windows on 150 to 372 get
    // 37 px shares, with centres at 168.5, 205.5 and so on up to 353.5. A count of 0 draws none.
    for (int i = 0; i < count; ++i) Window(cr, x0 + (i + 0.5) * (x1 - x0) / count, y, z0, w, h, frame);
}

void Door(cairo_t* cr, double cx, double y, double w, double h, Rgb color) {
    // A door always stands on the ground, whatever the wall's base. Its knob sits 0.3 of the width
    // right of centre, at 0.45 of the height.
    FrontWall(cr, cx - w / 2, cx + w / 2, y, 0, h, color);
    const Point2 knob = At(cx + w * 0.3, y, h * 0.45);
    Ellipse(cr, knob.x, knob.y, 1.3, 1.3);
    SetColor(cr, Hex(0xe0c060));
    cairo_fill(cr);
}

void Chimney(cairo_t* cr, double x, double y, double z0, double z1, Rgb brick) {
    // A 12 by 10 stack centred on (x, y), its top slightly lighter, with a dark flue opening
    // painted over the top.
    Block(cr, {x - 6, y - 5, x + 6, y + 5}, z0, z1, brick, Shade(brick, 1.1));
    const Point2 top = At(x, y, z1);
    Ellipse(cr, top.x, top.y, 3.5, 2.5);
    SetColor(cr, Hex(0x2a2220));
    cairo_fill(cr);
}

// A soft shadow cast toward the lower right, and a trodden patch of ground.
void GroundShadow(cairo_t* cr, const Plan& p, double height) {
    // A taller building pushes the shadow's centre right by a quarter of its height and adds a
    // tenth of it to the vertical radius; the manor's 170 moves the centre 42.5 px.
    SoftEllipse(cr, p.midX() + height * 0.25, p.y1 - (p.y1 - p.y0) * 0.2, (p.x1 - p.x0) * 0.62,
                (p.y1 - p.y0) * 0.55 + height * 0.1, Hex(0x000000), 0.38);
}

// A dome over an elliptic plan, clipped at the ground.
void Dome(cairo_t* cr, double cx, double cy, double rx, double ry, double height, Rgb color) {
    // The clip path is made of the picture strip above the base's centre line and the base
    // ellipse, which cuts away whatever the ellipsoid would draw below the ground outline. Save
    // and restore keep the clip to this dome.
    cairo_save(cr);
    cairo_rectangle(cr, cx - rx - 4, 0, 2 * rx + 8, cy);
    Ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    Solids s({cx, cy}, 1.0, 0);
    s.ellipsoid({0, 0, 0}, {rx, ry, height}, color, 1.5);
    s.render(cr);
    cairo_restore(cr);
}

// Materials shared by several buildings.
const Rgb Brick = Hex(0x8a4a3a), Timber = Hex(0x6a4526), Stone = Hex(0x8d8a80), Snow = Hex(0xf4f8fc),
          Frame = Hex(0xf0ece0), DarkFrame = Hex(0x3a2c1e);

// ---- Buildings --------------------------------------------------------------

// A two-storey manor with a hipped roof, a side wing, a portico and a
// front garden with hedges and a picket fence.
void Manor(cairo_t* cr) {
    // Drawn back to front, each part painting over what lies behind it: garden, fence and tree
    // first, then the shadow, the wing, and the main block with its roof and chimneys. The portico
    // comes last because it stands in front of the door.
    const Rgb wall = Hex(0xd8c9a8), roof = Hex(0x9c3b2a);
    const Plan main{150, 192, 372, 272}, wing{40, 214, 150, 280}, porch{206, 272, 316, 302};
    // The garden in front.
    cairo_move_to(cr, 246, 302);
    cairo_line_to(cr, 276, 302);
    cairo_line_to(cr, 300, 428);
    cairo_line_to(cr, 222, 428);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xcdbb92));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 7; ++i) {  // hedges either side of the path
            // Left hedges run every 25 px from x 40 and right ones every 11 px from x 300. The
            // break stops the right row at six, so there are 13 hedges in all.
            const double x = side < 0 ? 40 + i * 25 : 300 + i * 11;
            if (side > 0 && i > 5) break;
            Solids hedge({x, 372}, 1.0, 0);
            hedge.ellipsoid({0, 0, 8}, {13, 8, 9}, Hex(0x2f6b2a), 1);
            hedge.render(cr);
        }
        for (int i = 0; i < 10; ++i) {  // flower beds
            // The flower beds stagger over three rows (y 330, 339, 348) and alternate red and
            // yellow.
            const double x = side < 0 ? 80 + i * 13 : 300 + i * 7, y = 330 + (i % 3) * 9;
            Ellipse(cr, x, y, 3, 2.4);
            SetColor(cr, i % 2 ? Hex(0xd8404a) : Hex(0xf2d040));
            cairo_fill(cr);
        }
    }
    std::vector<std::pair<Vec3, Vec3>> pickets;
    for (double x = 6; x < 372; x += 9)
        if (x < 220 || x > 302) pickets.push_back({{x, 424, 0}, {x, 424, 10}});
    Lines(cr, pickets, Frame, 3, 1);
    Lines(cr, {{{6, 424, 7}, {218, 424, 7}}, {{304, 424, 7}, {370, 424, 7}}}, Frame, 2, 1);
    // A tree at the corner of the wing.
    Solids tree({20, 300}, 1.0, 0);
    tree.limb({0, 0, 0}, {0, 0, 40}, 3, Timber);
    tree.ellipsoid({0, 0, 58}, {18, 16, 22}, Hex(0x3f7a2a), 1.2);
    tree.render(cr);
    // The shadow spans wing to portico and is laid before any building, so all of them sit on it.
    GroundShadow(cr, {40, 192, 372, 302}, 170);
    // The side wing, then the house.
    Block(cr, wing, 0, 60, wall, wall);
    Windows(cr, wing.x0, wing.x1, wing.y1, 20, 22, 3, Frame);
    RidgeAcross(cr, wing, 60, 30, 6, roof);
    Block(cr, main, 0, 120, wall, wall);
    // A darker band at height 60 marks the floor between the two storeys, whose window rows start
    // at 18 and 76.
    Lines(cr, {{{main.x0, main.y1, 60}, {main.x1, main.y1, 60}}}, Shade(wall, 0.75), 3, 1);
    Windows(cr, main.x0, main.x1, main.y1, 18, 28, 6, Frame, 14);
    Windows(cr, main.x0, main.x1, main.y1, 76, 28, 6, Frame, 14);
    Door(cr, main.midX() + 0, main.y1, 22, 44, Hex(0x5a3a22));
    HipRoof(cr, main, 120, 62, 8, roof);
    // The chimneys come after the roof so they stand out of it. Their bases at 150 lie between the
    // roof's eaves at 120 and its ridge at 182.
    Chimney(cr, 190, 215, 150, 190, Brick);
    Chimney(cr, 336, 215, 150, 190, Brick);
    // The portico: steps, four columns and a small pediment.
    Block(cr, porch, 0, 6, Stone, Shade(Stone, 1.1));
    for (int c = 0; c < 4; ++c) {
        // The columns spread evenly from 8 px inside each end of the porch: x 214, about 245.3,
        // about 276.7 and 308.
        const double x = porch.x0 + 8 + c * (porch.x1 - porch.x0 - 16) / 3;
        Block(cr, {x - 3, porch.y1 - 8, x + 3, porch.y1 - 3}, 6, 68, Frame, Frame);
    }
    // An entablature from 68 to 74, 2 px wider than the porch on each side, then the pediment. The
    // pediment is a ridge-along roof with no eaves, so its eaves stay at its base height.
    Block(cr, {porch.x0 - 2, porch.y0, porch.x1 + 2, porch.y1 - 2}, 68, 74, Frame, Frame);
    RidgeAlong(cr, {porch.x0 - 2, porch.y0, porch.x1 + 2, porch.y1 - 2}, 74, 22, 0, roof, Frame);
}

// A log hut with a thatched roof and a plank veranda.
void Hut(cairo_t* cr) {
    const Rgb logs = Hex(0x9b7a4e), thatch = Hex(0xc9a45a);
    const Plan main{80, 47, 171, 100}, deck{63, 100, 177, 121};
    // The shadow spans the deck and the hut. The deck comes first, and the hut's front wall stands
    // on its back edge at y 100.
    GroundShadow(cr, {63, 47, 177, 121}, 50);
    Block(cr, deck, 0, 4, Timber, Shade(logs, 1.05));
    std::vector<std::pair<Vec3, Vec3>> planks;
    // Planks every 6 px across the deck top at height 4.
    for (double x = deck.x0 + 6; x < deck.x1; x += 6) planks.push_back({{x, deck.y0, 4}, {x, deck.y1, 4}});
    Lines(cr, planks, Shade(Timber, 0.6), 1, 0.8);
    Block(cr, main, 0, 30, logs, logs);
    std::vector<std::pair<Vec3, Vec3>> rows;
    // Log seams every 5 units on the front wall, from 4 up to 29.
    for (double z = 4; z < 30; z += 5) rows.push_back({{main.x0, main.y1, z}, {main.x1, main.y1, z}});
    Lines(cr, rows, Shade(logs, 0.55), 1.2, 0.9);
    Door(cr, main.midX(), main.y1, 16, 24, Shade(Timber, 0.8));
    Window(cr, main.x0 + 18, main.y1, 12, 10, 9, DarkFrame);
    Window(cr, main.x1 - 18, main.y1, 12, 10, 9, DarkFrame);
    RidgeAlong(cr, main, 30, 30, 8, thatch, Shade(logs, 1.1));
    // Posts stand 50 px either side of the door. The rail at height 16 breaks 10 px either side of
    // the centre, clearing the 16 px door.
    for (int side = -1; side <= 1; side += 2)  // veranda posts
        Block(cr, {main.midX() + side * 50 - 2, deck.y1 - 4, main.midX() + side * 50 + 2, deck.y1}, 4, 22, Timber,
              Timber);
    Lines(cr, {{{deck.x0 + 4, deck.y1 - 2, 16}, {main.midX() - 10, deck.y1 - 2, 16}},
               {{main.midX() + 10, deck.y1 - 2, 16}, {deck.x1 - 4, deck.y1 - 2, 16}}},
          Timber, 2.5, 1);
}

// An igloo of ice blocks with an entrance tunnel.
void Igloo(cairo_t* cr) {
    const Rgb ice = Hex(0xe6eef5);
    GroundShadow(cr, {48, 96, 240, 160}, 60);
    Dome(cr, 144, 114, 94, 18, 88, ice);
    std::vector<std::pair<Vec3, Vec3>> joints;  // courses of blocks
    // Five courses at heights 14 to 70. r is the dome's horizontal scale at height z for an
    // ellipsoid 88 high, sqrt(1 - z² / 88²); at z 14 it is about 0.987. Each course joint follows
    // the front half of the base ellipse (angles 0 to π, where sin is not negative) in 0.05-radian
    // steps.
    for (int course = 1; course < 6; ++course) {
        const double z = course * 14.0, r = std::sqrt(std::max(0.0, 1 - z * z / (88.0 * 88.0)));
        // Lower courses get more, smaller blocks: the step is π/9 at course 1 and π/5 at course 5.
        const double step = Pi / (10 - course);
        for (double a = 0; a < Pi; a += 0.05) {
            const double b = a + 0.05;
            joints.push_back({{144 - 94 * r * std::cos(a), 114 + 18 * r * std::sin(a), z},
                              {144 - 94 * r * std::cos(b), 114 + 18 * r * std::sin(b), z}});
        }
        // Vertical joints rise to the next course. Odd courses start half a step in and even ones
        // a whole step in, so the joints stagger. max(0, …) keeps the square root real.
        for (double a = step * (course % 2 ? 0.5 : 1); a < Pi; a += step) {
            const double r2 = std::sqrt(std::max(0.0, 1 - (z + 14) * (z + 14) / (88.0 * 88.0)));
            joints.push_back({{144 - 94 * r * std::cos(a), 114 + 18 * r * std::sin(a), z},
                              {144 - 94 * r2 * std::cos(a), 114 + 18 * r2 * std::sin(a), z + 14}});
        }
    }
    Lines(cr, joints, Hex(0x9fb7cc), 1, 0.9);
    // The tunnel is drawn after the joints so it covers them.
    Dome(cr, 112, 150, 32, 12, 34, Shade(ice, 0.97));  // tunnel
    const Point2 door = At(112, 162, 0);
    cairo_save(cr);
    // Scaling the unit arc by 12 and 18 turns it into the doorway's upper half ellipse; angles π
    // to 2π pass over the top in cairo's downward y. The path is kept in device space, so
    // restoring the transform before the fill keeps its shape.
    cairo_translate(cr, door.x, door.y);
    cairo_scale(cr, 12, 18);
    cairo_arc(cr, 0, 0, 1, Pi, 2 * Pi);
    cairo_restore(cr);
    SetColor(cr, Hex(0x30405a));
    cairo_fill(cr);
}

// A red polar station: a long cabin with a rounded roof under snow, and
// steps up to its door.
void PolarStation(cairo_t* cr) {
    const Rgb red = Hex(0xb03a30);
    const Plan main{52, 92, 236, 128}, porch{64, 128, 192, 144}, steps{80, 144, 128, 160};
    GroundShadow(cr, {48, 92, 240, 160}, 60);
    // Six stilts 32 px apart under the cabin's front, which is raised onto them from height 10.
    for (int leg = 0; leg < 6; ++leg)  // stilts
        Block(cr, {main.x0 + 8 + leg * 32.0, main.y1 - 5, main.x0 + 12 + leg * 32.0, main.y1 - 1}, 0, 10,
              Hex(0x505860), Hex(0x505860));
    Block(cr, main, 10, 52, red, red);
    // The rounded roof, strip by strip from the back to the front.
    const int strips = 10;
    for (int i = 0; i < strips; ++i) {
        const double a0 = Pi * i / strips, a1 = Pi * (i + 1) / strips;
        const double ya = main.midY() - std::cos(a0) * 20, yb = main.midY() - std::cos(a1) * 20;
        const double za = 52 + std::sin(a0) * 16, zb = 52 + std::sin(a1) * 16;
        const double mid = (a0 + a1) / 2;
        Face(cr, {{main.x0, ya, za}, {main.x1, ya, za}, {main.x1, yb, zb}, {main.x0, yb, zb}},
             i < strips / 2 + 2 ? Snow : red, {0, -std::cos(mid), std::sin(mid)}, 0.8);
    }
    Lines(cr, {{{main.x0, main.y1, 30}, {main.x1, main.y1, 30}}}, Frame, 2, 1);
    // Five portholes 34 px apart from x 78, each a frame disc under a smaller glass disc.
    for (int i = 0; i < 5; ++i) {  // round windows
        const Point2 c = At(main.x0 + 26 + i * 34, main.y1, 40);
        Ellipse(cr, c.x, c.y, 5.5, 5.5);
        SetColor(cr, Frame);
        cairo_fill(cr);
        Ellipse(cr, c.x, c.y, 4, 4);
        SetColor(cr, Hex(0x3b5f80));
        cairo_fill(cr);
    }
    Block(cr, porch, 0, 10, Hex(0x6a7078), Hex(0x8a9098));
    Block(cr, steps, 0, 5, Hex(0x6a7078), Hex(0x8a9098));
    Door(cr, 104, main.y1, 16, 28, Frame);
    Lines(cr, {{{200, main.y0 + 4, 68}, {200, main.y0 + 4, 98}}}, Hex(0x505860), 1.5, 1);  // aerial
    // The flag is a plain picture-pixel rectangle, 14 by 9, hanging right and down from the
    // aerial's top.
    const Point2 flag = At(200, main.y0 + 4, 98);
    cairo_rectangle(cr, flag.x, flag.y, 14, 9);
    SetColor(cr, Hex(0xf2d040));
    cairo_fill(cr);
}

// A corrugated half-round hut with a boxy generator shed beside it.
void MetalHut(cairo_t* cr) {
    const Rgb metal = Hex(0x9aa3a8);
    const Plan main{32, 48, 128, 105}, shed{128, 56, 186, 84};
    GroundShadow(cr, {32, 48, 186, 105}, 40);
    // The body is a half cylinder whose axis runs front to back. r is half the plan's width (48)
    // and the height is 0.8 r, so the section is a flattened half ellipse. The strip normals
    // {-cos, 0, sin} turn from facing left, through up, to facing right.
    const double cx = main.midX(), r = (main.x1 - main.x0) / 2;
    const int strips = 16;
    for (int i = 0; i < strips; ++i) {  // the curved body, ribs running front to back
        const double a0 = Pi * i / strips, a1 = Pi * (i + 1) / strips, mid = (a0 + a1) / 2;
        const double xa = cx - r * std::cos(a0), xb = cx - r * std::cos(a1);
        const double za = r * 0.8 * std::sin(a0), zb = r * 0.8 * std::sin(a1);
        Face(cr, {{xa, main.y0, za}, {xb, main.y0, zb}, {xb, main.y1, zb}, {xa, main.y1, za}}, metal,
             {-std::cos(mid), 0, std::sin(mid)}, 0.8);
    }
    // The front end repeats that profile at y1 as a 33-point half disc, lit as a wall facing the
    // viewer.
    cairo_new_path(cr);  // the front end: a half disc
    for (int i = 0; i <= 32; ++i) {
        const double a = Pi * i / 32;
        const Point2 q = At(cx - r * std::cos(a), main.y1, r * 0.8 * std::sin(a));
        i == 0 ? cairo_move_to(cr, q.x, q.y) : cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    SetColor(cr, Shade(metal, Lighting({0, 1, 0})));
    cairo_fill_preserve(cr);
    SetColor(cr, Shade(metal, 0.4));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Door(cr, cx, main.y1, 18, 26, Hex(0x5a646c));
    Window(cr, cx - 28, main.y1, 12, 10, 8, Hex(0x5a646c));
    Window(cr, cx + 28, main.y1, 12, 10, 8, Hex(0x5a646c));
    Block(cr, shed, 0, 26, Hex(0x7f8a70), Hex(0x6f7a60));
    // Four louvre slats at heights 6, 10, 14 and 18.
    for (int v = 0; v < 4; ++v)  // louvres
        Lines(cr, {{{shed.x0 + 10, shed.y1, 6 + v * 4.0}, {shed.x1 - 10, shed.y1, 6 + v * 4.0}}}, Hex(0x3a4030), 1.5,
              1);
    Chimney(cr, shed.x1 - 12, shed.midY(), 26, 40, Hex(0x505050));
}

// A big barn with a gambrel roof, a sliding door and a hay loft, and a
// lean-to on its right.
void MetalBarn(cairo_t* cr) {
    const Rgb wall = Hex(0xa7adb0), roof = Hex(0x55707e);
    const Plan main{96, 128, 300, 226}, leanTo{300, 134, 336, 192};
    GroundShadow(cr, {96, 128, 336, 240}, 110);
    Block(cr, leanTo, 0, 40, wall, wall);
    // The lean-to roof slopes from 62 against the barn down to 44 at its outer side, and runs 4 px
    // past the lean-to's front.
    Face(cr, {{leanTo.x0, leanTo.y0, 62}, {leanTo.x1, leanTo.y0, 44}, {leanTo.x1, leanTo.y1 + 4, 44},
              {leanTo.x0, leanTo.y1 + 4, 62}},
         roof, {1, 0, 2}, 1.2);
    // The gambrel profile across the barn, left to right: (x, z).
    const double profile[][2] = {{main.x0 - 6, 56}, {main.x0 + 30, 100}, {main.midX(), 118}, {main.x1 - 30, 100},
                                 {main.x1 + 6, 56}};
    // The profile runs from the left eave, 6 px outside the wall at height 56, up the steep lower
    // pitch to 100, over the ridge at 118 and down again. The gable pentagon starts at the wall
    // top.
    const double wallTop = 64;
    FrontWall(cr, main.x0, main.x1, main.y1, 0, wallTop, wall);
    // There is one roof face per pair of neighbouring profile points. {-(dz), 0, dx} is
    // perpendicular to that segment and points up; for the first segment it is {-44, 0, 36}.
    for (int i = 0; i < 4; ++i) {
        const double* a = profile[i];
        const double* b = profile[i + 1];
        Face(cr, {{a[0], main.y0, a[1]}, {b[0], main.y0, b[1]}, {b[0], main.y1, b[1]}, {a[0], main.y1, a[1]}}, roof,
             {-(b[1] - a[1]), 0, b[0] - a[0]}, 1.4);
    }
    // The pentagon uses the wall's x, not the eaves' x, so the roof's overhang shows beside the
    // gable.
    Face(cr, {{main.x0, main.y1, wallTop}, {main.x0 + 30, main.y1, 100}, {main.midX(), main.y1, 118},
              {main.x1 - 30, main.y1, 100}, {main.x1, main.y1, wallTop}},
         wall, {0, 1, 0});
    std::vector<std::pair<Vec3, Vec3>> ribs;
    // Corrugation ribs every 8 px, kept 2 units clear of the ground and the wall top.
    for (double x = main.x0 + 6; x < main.x1; x += 8) ribs.push_back({{x, main.y1, 2}, {x, main.y1, wallTop - 2}});
    Lines(cr, ribs, Shade(wall, 0.7), 1, 0.8);
    const Rgb door = Hex(0x8a2f24);
    FrontWall(cr, main.midX() - 34, main.midX() + 34, main.y1, 0, 54, door);
    // The door's cross bracing: both diagonals and a centre line.
    Lines(cr, {{{main.midX() - 34, main.y1, 0}, {main.midX() + 34, main.y1, 54}},
               {{main.midX() + 34, main.y1, 0}, {main.midX() - 34, main.y1, 54}},
               {{main.midX(), main.y1, 0}, {main.midX(), main.y1, 54}}},
          Frame, 2.5, 1);
    FrontWall(cr, main.midX() - 14, main.midX() + 14, main.y1, 76, 100, door);  // hay loft
    Window(cr, main.x0 + 24, main.y1, 26, 14, 14, Frame);
    Window(cr, main.x1 - 24, main.y1, 26, 14, 14, Frame);
}

// A mountain chalet: stone ground floor, timber upper floor, a steep
// snow-edged roof and a balcony across the front.
void Chalet(cairo_t* cr) {
    const Rgb wood = Hex(0xa0703f), roof = Hex(0x5c3b22);
    const Plan main{64, 128, 244, 200}, balcony{80, 200, 228, 222};
    GroundShadow(cr, {58, 128, 250, 224}, 140);
    // A stone ground floor up to 34, coursed every 8, then timber up to 76 with vertical boards
    // every 6.
    Block(cr, main, 0, 34, Stone, Stone);
    std::vector<std::pair<Vec3, Vec3>> courses;
    for (double z = 8; z < 34; z += 8) courses.push_back({{main.x0, main.y1, z}, {main.x1, main.y1, z}});
    Lines(cr, courses, Shade(Stone, 0.6), 1, 0.8);
    Block(cr, main, 34, 76, wood, wood);
    std::vector<std::pair<Vec3, Vec3>> boards;
    for (double x = main.x0 + 6; x < main.x1; x += 6) boards.push_back({{x, main.y1, 35}, {x, main.y1, 75}});
    Lines(cr, boards, Shade(wood, 0.7), 1, 0.7);
    // Four windows on the stone floor at height 10.
    Windows(cr, main.x0 + 10, main.x1 - 10, main.y1, 10, 14, 4, Frame);
    Door(cr, main.midX(), main.y1, 18, 28, Timber);
    // A steep roof: the ridge sits at 76 + 70 = 146, with eaves 14 past the side walls and the
    // back. The gable windows at 86 sit in the gable above both floors.
    RidgeAlong(cr, main, 76, 70, 14, roof, wood);
    Windows(cr, main.midX() - 30, main.midX() + 30, main.y1, 86, 18, 2, Frame);
    // The snow runs along the ridge height from the back eave to the front wall.
    Lines(cr, {{{main.midX(), main.y0 - 14, 146}, {main.midX(), main.y1, 146}}}, Snow, 4, 1);  // snow on the ridge
    // The balcony on posts, at the upper floor.
    for (int post = 0; post < 4; ++post) {
        // Four posts from the ground to 36, spread from 4 px inside each end of the balcony, carry
        // the deck at 34 to 38 on the upper floor.
        const double x = balcony.x0 + 4 + post * (balcony.x1 - balcony.x0 - 8) / 3;
        Block(cr, {x - 2.5, balcony.y1 - 5, x + 2.5, balcony.y1}, 0, 36, Timber, Timber);
    }
    Block(cr, balcony, 34, 38, Timber, Shade(wood, 1.05));
    std::vector<std::pair<Vec3, Vec3>> rail;
    // Balusters every 5 px up to 50, then a top rail across them.
    for (double x = balcony.x0; x <= balcony.x1; x += 5) rail.push_back({{x, balcony.y1, 38}, {x, balcony.y1, 50}});
    rail.push_back({{balcony.x0, balcony.y1, 50}, {balcony.x1, balcony.y1, 50}});
    Lines(cr, rail, Timber, 1.8, 1);
}

// A factory: a hall under a saw-tooth roof with glazed teeth, a raised
// block behind, an office in front and a tall chimney stack.
void Factory(cairo_t* cr) {
    const Rgb wall = Hex(0xb9b3a6), roof = Hex(0x6b6f73), glass = Hex(0x7fa8c8);
    const Plan hall{134, 58, 295, 124}, annex{295, 77, 333, 143}, back{162, 39, 228, 58}, office{162, 124, 314, 171};
    GroundShadow(cr, {124, 39, 333, 171}, 120);
    // The back block goes first, as everything else lies in front of it.
    Block(cr, back, 0, 52, wall, roof);
    Block(cr, hall, 0, 36, wall, roof);
    const int teeth = 4;
    // Each tooth covers a quarter of the hall's depth (16.5 px). Its roof rises from 36 at the
    // back to 50 at the front, with normal {0, -14, depth} facing back and up. Vertical glazing
    // closes its front edge. Each later tooth lies further forward and is drawn over the one
    // before.
    for (int i = 0; i < teeth; ++i) {  // each tooth: a sloping roof and glazing facing front
        const double y0 = hall.y0 + i * (hall.y1 - hall.y0) / teeth, y1 = y0 + (hall.y1 - hall.y0) / teeth;
        Face(cr, {{hall.x0, y0, 36}, {hall.x1, y0, 36}, {hall.x1, y1, 50}, {hall.x0, y1, 50}}, roof, {0, -14, y1 - y0},
             1.2);
        Face(cr, {{hall.x0, y1, 36}, {hall.x1, y1, 36}, {hall.x1, y1, 50}, {hall.x0, y1, 50}}, glass, {0, 1, 0}, 1);
    }
    Block(cr, annex, 0, 30, Shade(wall, 0.95), roof);
    FrontWall(cr, annex.x0 + 6, annex.x1 - 6, annex.y1, 0, 24, Hex(0x5a5f66));  // loading door
    Block(cr, office, 0, 30, wall, Shade(roof, 1.1));
    Windows(cr, office.x0, office.x1, office.y1, 12, 12, 7, Hex(0x5a5f66), 12);
    Door(cr, office.x0 + 14, office.y1, 14, 22, Hex(0x3a4048));
    Lines(cr, {{{office.x0, office.y1, 27}, {office.x1, office.y1, 27}}}, Hex(0xc8a030), 3, 1);
    // The chimney stack, a round brick column.
    Solids stack({129, 100}, 1.0, 0);
    stack.limb({0, 0, 4}, {0, 0, 126}, 7, Brick);
    stack.render(cr);
    // Darker rings every 21 up the stack, at 23 to 107, and a sooty opening at 128 just above the
    // column's end at 126.
    for (int band = 1; band < 6; ++band) {
        const Point2 c = At(129, 100, band * 21.0 + 2);
        Ellipse(cr, c.x, c.y, 7, 2);
        SetColor(cr, Shade(Brick, 0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    const Point2 top = At(129, 100, 128);
    Ellipse(cr, top.x, top.y, 6, 2.5);
    SetColor(cr, Hex(0x202020));
    cairo_fill(cr);
}

// A low warehouse with a flat roof full of vents and skylights, roller
// doors and a loading dock at its front left.
void Warehouse(cairo_t* cr) {
    const Rgb wall = Hex(0xc4b69b), roof = Hex(0x5d5a55);
    const Plan main{89, 21, 328, 168}, dock{89, 168, 233, 184}, steps{89, 184, 185, 200};
    GroundShadow(cr, {89, 21, 328, 200}, 40);
    Block(cr, main, 0, 26, wall, roof);
    Lines(cr, {{{main.x0 + 2, main.y0 + 2, 26}, {main.x1 - 2, main.y0 + 2, 26}},
               {{main.x0 + 2, main.y0 + 2, 26}, {main.x0 + 2, main.y1 - 2, 26}},
               {{main.x1 - 2, main.y0 + 2, 26}, {main.x1 - 2, main.y1 - 2, 26}}},
          Shade(roof, 1.3), 2, 1);
    // Four glazed ridges 46 px apart, each 14 wide and rising 6 above the roof. They run from 14
    // px inside the back to 18 px short of the front, and a triangle closes each front end.
    for (int strip = 0; strip < 4; ++strip) {  // ridge skylights running front to back
        const double x = main.x0 + 34 + strip * 46, y0 = main.y0 + 14, y1 = main.y1 - 18;
        Face(cr, {{x, y0, 26}, {x + 7, y0, 32}, {x + 7, y1, 32}, {x, y1, 26}}, Hex(0x8fb8d8), {-6, 0, 7}, 1);
        Face(cr, {{x + 7, y0, 32}, {x + 14, y0, 26}, {x + 14, y1, 26}, {x + 7, y1, 32}}, Hex(0x8fb8d8), {6, 0, 7}, 1);
        Face(cr, {{x, y1, 26}, {x + 7, y1, 32}, {x + 14, y1, 26}}, Shade(roof, 1.2), {0, 1, 0}, 1);
    }
    for (int v = 0; v < 3; ++v) {  // vents
        Solids vent({main.x1 - 30.0, main.y0 + 40 + v * 40.0}, 1.0, 0);
        vent.box({0, 0, 30}, {5, 5, 4}, Hex(0x9a9a9a), 0, 0.8);
        vent.render(cr);
    }
    for (int d = 0; d < 2; ++d) {  // roller doors
        // Two roller doors 58 px apart from x 269, with slats every 3 units.
        const double x = main.x0 + 180 + d * 58;
        FrontWall(cr, x - 22, x + 22, main.y1, 0, 22, Hex(0x8a9096));
        std::vector<std::pair<Vec3, Vec3>> slats;
        for (double z = 3; z < 22; z += 3) slats.push_back({{x - 22, main.y1, z}, {x + 22, main.y1, z}});
        Lines(cr, slats, Hex(0x5a6066), 1, 0.9);
    }
    // Five windows along the front's left 140 px, beside the dock.
    Windows(cr, main.x0 + 10, main.x0 + 150, main.y1, 12, 8, 5, Hex(0x5a5f66), 14);
    Block(cr, dock, 0, 8, Hex(0x8a8a84), Hex(0xa8a8a0));
    Block(cr, steps, 0, 4, Hex(0x8a8a84), Hex(0xa8a8a0));
    Solids crates({120, 176}, 1.0, 0);
    crates.box({0, 0, 14}, {7, 5, 6}, Hex(0xb08850), 0, 1);
    crates.box({16, 1, 14}, {7, 5, 6}, Hex(0xb08850), 0.3, 1);
    crates.render(cr);
}

// ---- Wrecks -----------------------------------------------------------------

struct Wrecked {
    // wall colours the wall stumps and rubble, and roof colours the fallen sheets.
    Rgb wall, roof;
    std::vector<Plan> plan;  // the building's plan, placed in the wreck's picture
};

// Scorched ground, stumps of the front walls, fallen roof sheets, charred
// beams and rubble, in the building's own materials.
void Wreck(cairo_t* cr, const Wrecked& w, uint32_t seed) {
    // Every plan's scorch is laid first, so no stump or debris of any plan ends up under a scorch.
    for (const Plan& p : w.plan)
        SoftEllipse(cr, p.midX(), p.midY(), (p.x1 - p.x0) * 0.62, (p.y1 - p.y0) * 0.7 + 8, Hex(0x1e1a16), 0.55);
    // n walks through the random indices in one fixed order across all plans, so the same seed
    // always gives the same wreck.
    int n = 0;
    for (const Plan& p : w.plan) {
        const double width = p.x1 - p.x0, depth = p.y1 - p.y0;
        // Jagged stumps of the front and back walls.
        for (int side = 0; side < 2; ++side) {
            // Side 0 is the back wall, 2 px inside the plan, darker and up to 13 high. Side 1 is
            // the front wall, up to 19 high. Points every 7 px between the two ground corners make
            // the jagged top.
            const double y = side ? p.y1 : p.y0 + 2;
            std::vector<Vec3> points{{p.x0, y, 0}};
            for (double x = p.x0; x <= p.x1; x += 7)
                points.push_back({x, y, 3 + Rand01(seed, n++) * (side ? 16 : 10)});
            points.push_back({p.x1, y, 0});
            // After new_path, the first line_to acts as a move_to, starting the outline at the
            // left ground corner.
            cairo_new_path(cr);
            for (const Vec3& q : points) {
                const Point2 s = At(q.x, q.y, q.z);
                cairo_line_to(cr, s.x, s.y);
            }
            cairo_close_path(cr);
            SetColor(cr, Shade(w.wall, side ? 0.8 : 0.6));
            cairo_fill_preserve(cr);
            SetColor(cr, Shade(w.wall, 0.35));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        // Debris grows with area: 6 pieces plus one per 900 square pixels. The manor's main plan,
        // moved to its wreck as 86, 8, 308, 85, is 222 by 77, giving 6 + 18 = 24 pieces.
        const int pieces = 6 + static_cast<int>(width * depth / 900);
        for (int i = 0; i < pieces; ++i, n += 5) {  // roof sheets and rubble
            const double x = p.x0 + 6 + Rand01(seed, n) * (width - 12);
            const double y = p.y0 + 6 + Rand01(seed, n + 1) * (depth - 8);
            // Piece size is capped by a quarter of the plan's depth, so shallow plans get small
            // pieces.
            const double r = 3 + Rand01(seed, n + 2) * std::min(14.0, depth * 0.25);
            const double a = Rand01(seed, n + 3) * Pi;
            const bool sheet = Rand01(seed, n + 4) < 0.45;
            // The outline is built in a translated and rotated frame. Cairo keeps the path in
            // device space, so after the restore it stays rotated while FillShaded gets the
            // unrotated square x ± r, y ± r.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            if (sheet) {
                cairo_move_to(cr, -r * 1.4, -r * 0.5);
                cairo_line_to(cr, r * 1.2, -r * 0.7);
                cairo_line_to(cr, r * 1.5, r * 0.4);
                cairo_line_to(cr, -r, r * 0.6);
            } else {
                cairo_move_to(cr, -r, 0);
                cairo_line_to(cr, -r * 0.3, -r * 0.7);
                cairo_line_to(cr, r * 0.8, -r * 0.3);
                cairo_line_to(cr, r * 0.5, r * 0.5);
            }
            cairo_close_path(cr);
            cairo_restore(cr);
            // A roof sheet takes the roof colour and rubble the wall colour, each darkened by a
            // random shade factor.
            FillShaded(cr, Shade(sheet ? w.roof : w.wall, 0.55 + Rand01(seed, n + 5) * 0.4), x - r, y - r, x + r, y + r,
                       1);
        }
        // Three beams per plan. The sine term is halved, so a beam lying along the ground looks
        // flattened toward the viewer.
        for (int beam = 0; beam < 3; ++beam, n += 4) {  // charred beams
            const double x = p.x0 + Rand01(seed, n) * width, y = p.y0 + Rand01(seed, n + 1) * depth;
            const double a = Rand01(seed, n + 2) * Pi, len = 10 + Rand01(seed, n + 3) * width * 0.2;
            cairo_move_to(cr, x - std::cos(a) * len, y - std::sin(a) * len * 0.5);
            cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len * 0.5);
            SetColor(cr, Hex(0x2a1e16));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
}

// One row per building: the standing picture's size and drawer, the wreck picture's size, the
// shift between the two, and the footprint the wreck is laid over. That footprint need not match
// the shapes the drawer uses. wall and roof are packed colours passed to Hex.
struct BuildingArt {
    const char* picture;
    int w, h;                  // picture
    void (*draw)(cairo_t*);    // the standing building
    int wreckW, wreckH;        // its wreck's picture
    double shiftX, shiftY;     // the building's picture to the wreck's: its hotspot minus the wreck's
    std::vector<Plan> plan;    // in the building's picture
    uint32_t wall, roof;
};

const std::vector<BuildingArt>& Buildings() {
    // The table is built on the first call. C++ initialises a function-local static once even when
    // threads race, so concurrent drawing shares one table.
    static const std::vector<BuildingArt> buildings = {
        {"manor", 381, 431, Manor, 384, 120, -64, -187, {{150, 192, 372, 272}, {176, 272, 320, 304}}, 0xd8c9a8,
         0x9c3b2a},
        {"hut", 256, 160, Hut, 196, 64, -30, -64, {{80, 47, 171, 96}, {63, 96, 177, 121}}, 0x9b7a4e, 0xc9a45a},
        {"ice_hut", 288, 192, Igloo, 226, 140, -31, -58, {{48, 96, 240, 128}, {64, 128, 208, 144}, {80, 144, 144, 160}},
         0xe6eef5, 0x9fb7cc},
        {"ice_hut_red", 272, 192, PolarStation, 198, 140, -29, -53,
         {{48, 96, 240, 128}, {64, 128, 192, 144}, {80, 144, 128, 160}}, 0xb03a30, 0xf4f8fc},
        {"metal_hut", 200, 128, MetalHut, 198, 80, 3, -41, {{32, 48, 128, 105}, {128, 48, 186, 80}}, 0x9aa3a8,
         0x7f8a70},
        {"metal_barn", 416, 256, MetalBarn, 424, 150, 4, -104,
         {{96, 128, 336, 192}, {96, 192, 304, 208}, {96, 208, 288, 224}, {112, 224, 272, 240}}, 0xa7adb0, 0x55707e},
        {"mountain_chalet", 288, 240, Chalet, 228, 120, -30, -100, {{58, 144, 250, 192}, {80, 192, 208, 224}}, 0xa0703f,
         0x5c3b22},
        {"hall_01", 440, 200, Factory, 460, 180, 11, -23, {{124, 39, 333, 143}, {162, 143, 314, 171}}, 0xb9b3a6,
         0x6b6f73},
        {"small_hall", 416, 220, Warehouse, 422, 170, 3, -77, {{89, 21, 328, 168}, {89, 168, 233, 200}}, 0xc4b69b,
         0x7a6a5a},
    };
    return buildings;
}

// The building's plan moved into its wreck's picture and cut to it.
std::vector<Plan> WreckPlan(const BuildingArt& b) {
    std::vector<Plan> out;
    for (const Plan& p : b.plan) {
        // Each footprint is moved by the shift, then clamped to 4 px inside the wreck's left and
        // right edges and 8 px inside its top and bottom. Pieces left 8 px or less in either
        // direction are dropped. The manor's {176, 272, 320, 304} becomes {112, 85, 256, 112}, its
        // bottom cut from 117 to 112.
        const Plan q{std::max(4.0, p.x0 + b.shiftX), std::max(8.0, p.y0 + b.shiftY),
                     std::min(b.wreckW - 4.0, p.x1 + b.shiftX), std::min(b.wreckH - 8.0, p.y1 + b.shiftY)};
        if (q.x1 - q.x0 > 8 && q.y1 - q.y0 > 8) out.push_back(q);
    }
    return out;
}

}  // namespace

bool DrawBuilding(const SliceEntry& entry, Image& out) {
    // Only legacy slices with frame 0 (the standing building) or frame 1 (its wreck) are handled.
    // Any other entry returns false with out untouched, and DrawPicture tries the next drawer.
    if (entry.group != Group::legacy || entry.frame > 1) return false;
    for (const BuildingArt& b : Buildings()) {
        // The first row whose picture matches wins.
        if (entry.picture != b.picture) continue;
        if (entry.frame == 0) {
            Canvas canvas(b.w, b.h);
            b.draw(canvas.cr());
            out = canvas.finish();
        } else {
            Canvas canvas(b.wreckW, b.wreckH);
            // The wreck's seed comes from the slice name, not the picture, so the rubble layout
            // follows the name.
            Wreck(canvas.cr(), {Hex(b.wall), Hex(b.roof), WreckPlan(b)}, HashString(entry.name));
            out = canvas.finish();
        }
        return true;
    }
    return false;
}

}  // namespace AssetGen::Atlas
