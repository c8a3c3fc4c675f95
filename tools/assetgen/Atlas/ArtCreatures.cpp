// Recruits, aliens, robots, sheep, brains and fur balls, in the world's one
// view (Solid.h): each frame is a small model turned to its facing and
// posed for its step, drawn around the anchor its animation places it on.
// The anchor lies on the upper body; the feet stand lower, on the
// shadow the game draws under it.
#include "Atlas/Art.h"
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"
#include "Atlas/Solid.h"

#include <algorithm>
#include <cmath>

namespace AssetGen::Atlas {

namespace {

// Facing of a direction number, radians clockwise from up.
double FacingAngle(int direction, int directions) { return direction * 2 * Pi / directions; }

// The walking poses a five-frame set holds: standing, half and full step
// with one foot forward, half and full step with the other.
constexpr double Strides[5] = {0, 0.5, 1, -0.5, -1};

// How high a walking foot is lifted: the foot swinging forward is off the
// ground between the half and the full step.
double FootLift(double stride, int side) { return std::max(0.0, side * stride) * (1 - std::abs(stride)) * 4; }

// ---- Recruits ---------------------------------------------------------------

struct RecruitPose {
    int direction = 0;   // 0 up, clockwise, 8 facings
    double stride = 0;   // -1 .. 1, which leg is forward and how far
    bool wading = false;
    bool swimming = false;
};

RecruitPose RecruitPoseOf(int frame) {
    // Walking cycles per facing: stand, half step, full step, ..., other half, other full.
    static const int cycles[8][8] = {
        {14, 13, 12, 13, 14, 10, 11, 10}, {36, 38, 35, 38, 36, 39, 37, 39}, {18, 17, 19, 17, 18, 15, 16, 15},
        {22, 20, 23, 20, 22, 21, 24, 21}, {31, 32, 33, 32, 31, 34, 30, 34}, {27, 29, 25, 29, 27, 28, 26, 28},
        {0, 1, 2, 1, 0, 3, 4, 3},         {9, 7, 8, 7, 9, 5, 6, 5}};
    static const int swim[8] = {82, 87, 83, 84, 86, 85, 80, 81};
    RecruitPose pose;
    for (int k = 0; k < 8; ++k)
        if (swim[k] == frame) {
            pose.direction = k;
            pose.swimming = true;
            return pose;
        }
    const int walk = frame >= 40 ? frame - 40 : frame;
    pose.wading = frame >= 40;
    for (int k = 0; k < 8; ++k) {
        const int* c = cycles[k];
        const double strides[8] = {0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5};
        for (int p = 0; p < 8; ++p)
            if (c[p] == walk) {
                pose.direction = k;
                pose.stride = strides[p];
            }
    }
    return pose;
}

const Rgb Uniform = Hex(0x7d7440), Skin = Hex(0xe0b08a), Helmet = Hex(0x4f5e2c), Boots = Hex(0x3a2c1e),
          Gun = Hex(0x2b2b2b);
const Rgb WaterFoam = Hex(0xe4f4ff);

// A ring of disturbed water around a unit, on the surface at height z.
void WaterRing(Solids& s, double z, double radius, double alpha) {
    const Point2 c = s.project({0, 0, z});
    const double r = radius * s.scale();
    const auto ring = [=](cairo_t* cr) {
        cairo_save(cr);
        Ellipse(cr, c.x, c.y, r, r * 0.75);
        SetColor(cr, Hex(0x9fd4f0), alpha * 0.45);
        cairo_fill_preserve(cr);
        SetColor(cr, WaterFoam, alpha);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    s.ground(ring);
}

// A soldier standing on the origin, facing forward (+y in its own frame).
void Soldier(Solids& s, const RecruitPose& pose, Rgb uniform, Rgb helmet) {
    const double st = pose.stride, bob = -std::abs(st) * 1.2;
    if (!pose.wading) {
        for (int side = -1; side <= 1; side += 2) {
            const double reach = side * st * 8, lift = FootLift(st, side);
            s.limb({side * 4.0, 0, 20 + bob}, {side * 4.5, reach, 5 + lift}, 3.3, Shade(uniform, 0.85));
            s.ellipsoid({side * 4.5, reach + 1.5, 2.6 + lift}, {3.2, 4.6, 2.6}, Boots, 0.8);
        }
    }
    // The upper body sways over the foot it stands on and its shoulders
    // turn against the stride.
    const double twist = st * 0.3, sway = -st * 1.6;
    const auto upper = [&](Vec3 p) {
        return Vec3{p.x * std::cos(twist) - p.y * std::sin(twist) + sway, p.x * std::sin(twist) + p.y * std::cos(twist),
                    p.z + bob};
    };
    s.ellipsoid(upper({0, 0, 28}), {9, 6, 9.5}, uniform, 1.1);                   // body
    s.box(upper({0, -6.5, 30}), {6.5, 2.8, 6}, Shade(uniform, 0.7), twist, 0.8);  // pack
    s.ellipsoid(upper({0, 0, 21}), {8, 5.6, 2}, Hex(0x3b3020), 0.6);            // belt
    // The rifle held forward, both hands on it.
    s.limb(upper({3.5, -3, 26}), upper({2, 18, 28}), 1.3, Gun);
    s.limb(upper({9, 0, 33}), upper({4.5, 6, 25}), 2.6, uniform);
    s.limb(upper({-9, 0, 33}), upper({0.5, 12, 27}), 2.6, uniform);
    s.ellipsoid(upper({4.5, 6.5, 25}), {2.2, 2.2, 2.2}, Skin, 0.5);
    s.ellipsoid(upper({0.5, 12.5, 27}), {2.2, 2.2, 2.2}, Skin, 0.5);
    s.ellipsoid(upper({0, 1.8, 37.5}), {5, 5, 5.5}, Skin, 0.8);                 // head
    s.ellipsoid(upper({0, -0.4, 41.5}), {6.6, 6.9, 4.2}, helmet, 1.1);          // helmet
}

Image RecruitFrame(int frame, Rgb uniform = Uniform, Rgb helmet = Helmet) {
    const RecruitPose pose = RecruitPoseOf(frame);
    const double facing = FacingAngle(pose.direction, 8);
    if (pose.swimming) {
        // Head and shoulders above the surface, arms reaching out in a stroke.
        Canvas canvas(36, 32);
        Solids s({18, 17}, 1.0, facing);
        WaterRing(s, 0, 11, 0.8);
        s.ellipsoid({0, -1, 1}, {8, 5, 3}, uniform, 0.8);
        s.limb({7, 0, 1}, {8.5, 6, 0.5}, 2.2, uniform);
        s.limb({-7, 0, 1}, {-5, -5, 0.5}, 2.2, uniform);
        s.ellipsoid({0, 1.5, 6}, {4.6, 4.6, 5}, Skin, 0.7);
        s.ellipsoid({0, 0.3, 8}, {6.2, 6.6, 4}, helmet, 1);
        s.render(canvas.cr());
        return canvas.finish();
    }
    Canvas canvas(64, 64);
    const bool shifted = frame == 15 || frame == 55;  // these two sit 2 px further left
    const double ax = shifted ? 30 : 32;
    if (pose.wading) {
        // The legs are under water: nothing of the body shows below the
        // surface, which rings the waist and is pushed ahead in a wave.
        const double wave = std::abs(pose.stride);
        cairo_t* cr = canvas.cr();
        Solids water({ax, 46}, 1.0, facing);
        WaterRing(water, 15, 12 + wave * 2.5, 0.85);
        water.render(cr);
        Solids s({ax, 46}, 1.0, facing);
        const Point2 surface = s.project({0, 0, 15});
        const Point2 bow = s.project({pose.stride * 4, 12 + wave * 3, 15});
        const auto bowWave = [&] {
            Ellipse(cr, bow.x, bow.y, 2.5 + wave * 3, 1.5 + wave);
            SetColor(cr, WaterFoam, 0.8);
            cairo_fill(cr);
        };
        const bool bowBehind = bow.y < surface.y;  // walking away: the body hides it
        if (wave > 0 && bowBehind) bowWave();
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 64, surface.y);
        cairo_clip(cr);
        Soldier(s, pose, uniform, helmet);
        s.render(cr);
        cairo_restore(cr);
        // The near half of the ring in front of the body, and the bow wave
        // when it is ahead of the body.
        const double r = 12 + wave * 2.5;
        cairo_save(cr);
        cairo_translate(cr, surface.x, surface.y);
        cairo_scale(cr, r, r * 0.75);
        cairo_arc(cr, 0, 0, 1, 0.1, Pi - 0.1);
        cairo_restore(cr);
        SetColor(cr, WaterFoam, 0.9);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        if (wave > 0 && !bowBehind) bowWave();
        return canvas.finish();
    }
    Solids s({ax, 48}, 1.0, facing);
    Soldier(s, pose, uniform, helmet);
    s.render(canvas.cr());
    return canvas.finish();
}

// ---- Aliens ----------------------------------------------------------------
// Gangly green soldiers a head taller than a recruit, with a big head,
// goggle eyes, two feelers and a ray gun. Frame f faces direction
// (f mod 16 + 8) mod 16 in pose f / 16.

constexpr int AlienAnchorY = 18, AlienGroundBelow = 40;

int AlienAnchorX(int frame) { return frame == 8 ? 17 : 24; }

Image AlienFrame(int frame) {
    const int direction = (frame % 16 + 8) % 16;
    const double st = Strides[frame / 16];
    // Frame 8 keeps the size the game's tables fix; the others have room
    // for a long stride toward the viewer.
    Canvas canvas(frame == 8 ? 34 : 48, frame == 8 ? 68 : 76);
    const Rgb body = Hex(0x6cc24a), dark = Hex(0x3f7f2a), eye = Hex(0x141414);
    Solids s({double(AlienAnchorX(frame)), double(AlienAnchorY + AlienGroundBelow)}, 1.0,
             FacingAngle(direction, 16));
    const double bob = -std::abs(st) * 1.5;
    for (int side = -1; side <= 1; side += 2) {  // long thin legs
        const double reach = side * st * 9, lift = FootLift(st, side);
        s.limb({side * 3.5, 0, 24 + bob}, {side * 4.5, reach * 0.5, 12 + lift * 0.5}, 2.0, dark);
        s.limb({side * 4.5, reach * 0.5, 12 + lift * 0.5}, {side * 4.5, reach, 2 + lift}, 1.8, dark);
        s.ellipsoid({side * 4.5, reach + 2, 1.5 + lift}, {2.8, 4.2, 1.6}, dark, 0.7);
    }
    s.tiltedEllipsoid({0, 0, 32 + bob}, {6.5, 5, 10}, 0.1, body, 1.1);  // body
    // Arms swing against the legs; the right hand holds the ray gun.
    const double swing = -st * 6;
    s.limb({7, 0, 38 + bob}, {9, 4 + swing * 0.3, 28 + bob}, 1.7, dark);
    s.limb({9, 4 + swing * 0.3, 28 + bob}, {6, 12, 30 + bob}, 1.6, dark);
    s.box({6, 14, 30.5 + bob}, {1.6, 4, 1.8}, Hex(0x8a8fa0), 0, 0.7);
    s.ellipsoid({6, 18.5, 30.5 + bob}, {1.6, 1.2, 1.6}, Hex(0xff5af0), 0.4);
    s.limb({-7, 0, 38 + bob}, {-9, swing, 27 + bob}, 1.7, dark);
    s.limb({-9, swing, 27 + bob}, {-9.5, swing * 1.4, 19 + bob}, 1.6, dark);
    s.limb({0, 0, 41 + bob}, {0, 0.5, 45 + bob}, 2.2, dark);  // neck
    s.ellipsoid({0, 1, 51 + bob}, {9, 8.5, 8}, body, 1.2);   // head
    for (int side = -1; side <= 1; side += 2) {
        s.tiltedEllipsoid({side * 4.0, 7.6, 51.5 + bob}, {2.8, 1.4, 3.6}, 0.3, eye, 0);  // goggle eyes
        s.ellipsoid({side * 3.6, 8.6, 52.8 + bob}, {0.8, 0.4, 0.9}, Hex(0xffffff), 0);
        const Vec3 tip{side * 6.5, -2.5, 66 + bob};
        s.limb({side * 2.5, 0, 57 + bob}, tip, 0.8, dark);  // feelers
        s.ellipsoid(tip, {1.8, 1.8, 1.8}, Hex(0xf2e14b), 0.6);
    }
    s.render(canvas.cr());
    return canvas.finish();
}

// ---- Robots and sheep: 8 facings of five frames each --------------------

struct EightPose {
    int direction = 0;
    double stride = 0;
};

EightPose EightPoseOf(int frame) { return {(frame / 5 + 4) % 8, Strides[frame % 5]}; }

// A two-legged walker about twice a recruit's height; its feet stand on
// the large shadow the game draws well below its anchor.
constexpr int RobotAnchorX = 36, RobotAnchorY = 34, RobotGroundBelow = 38;
constexpr double RobotScale = 0.9;

Image RobotFrame(int frame) {
    const EightPose pose = EightPoseOf(frame);
    Canvas canvas(72, 100);
    Solids s({double(RobotAnchorX), double(RobotAnchorY + RobotGroundBelow)}, RobotScale,
             FacingAngle(pose.direction, 8));
    const Rgb metal = Hex(0x8e9aa6), dark = Hex(0x4a525c), red = Hex(0xff4030);
    const double st = pose.stride, bob = -std::abs(st) * 2;
    for (int side = -1; side <= 1; side += 2) {  // stomping legs with knees bent forward
        const double reach = side * st * 11, lift = FootLift(st, side) * 1.5;
        const Vec3 hip{side * 10.0, 0, 44 + bob}, knee{side * 12.0, reach * 0.5 + 5, 24 + lift},
            foot{side * 12.0, reach, 4 + lift};
        s.limb(hip, knee, 4, dark);
        s.limb(knee, foot, 3.5, dark);
        s.ellipsoid(knee, {4.5, 4.5, 4.5}, metal, 1);
        s.box({side * 12.0, reach + 2, 2.5 + lift}, {6, 9, 2.5}, dark, 0, 1);
    }
    s.box({0, 0, 60 + bob}, {17, 12, 14}, metal, 0, 1.3);  // hull
    s.box({0, 12.5, 63 + bob}, {9, 1, 6}, Shade(metal, 0.8), 0, 0.8);  // chest plate
    for (int side = -1; side <= 1; side += 2) {  // laser arms, swinging a little
        const double swing = -side * st * 4;
        s.ellipsoid({side * 19.0, 0, 68 + bob}, {4.5, 5, 4.5}, metal, 1);
        s.box({side * 21.0, 6 + swing, 60 + bob}, {3.5, 10, 3.5}, dark, 0, 1);
        s.ellipsoid({side * 21.0, 17 + swing, 60 + bob}, {2.2, 1.2, 2.2}, red, 0.5);
    }
    s.box({0, 1, 80 + bob}, {9, 8, 6}, metal, 0, 1.2);  // head
    s.box({0, 9.2, 81 + bob}, {6.5, 0.4, 1.8}, red, 0, 0);  // visor
    s.limb({-2, -1, 86 + bob}, {-2, -1, 92 + bob}, 0.8, dark);  // antenna
    s.ellipsoid({-2, -1, 92 + bob}, {2, 2, 2}, red, 0.6);
    s.render(canvas.cr());
    return canvas.finish();
}

Image SheepFrame(int frame) {
    const EightPose pose = EightPoseOf(frame);
    Canvas canvas(64, 64);
    Solids s({32, 44}, 1.0, FacingAngle(pose.direction, 8));
    const Rgb wool = Hex(0xf2efe6), face = Hex(0x2e2a28);
    const double st = pose.stride;
    for (int leg = 0; leg < 4; ++leg) {  // diagonal pairs step together
        const int side = leg % 2 ? 1 : -1, end = leg < 2 ? 1 : -1;
        const double step = (leg == 0 || leg == 3 ? 1 : -1) * st * 7;
        const double lift = std::max(0.0, step) * 0.5;
        s.limb({side * 6.0, end * 10.0, 11}, {side * 6.5, end * 10.0 + step, 1.5 + lift}, 2.0, face);
    }
    const double bob = -std::abs(st) * 1.5;
    s.ellipsoid({0, -1, 16 + bob}, {11, 16, 9.5}, wool, 1.0);  // fleece
    for (int puff = 0; puff < 9; ++puff) {                // curls
        const double a = puff * 2 * Pi / 9;
        s.ellipsoid({std::cos(a) * 7, -1 + std::sin(a) * 11, 22.0 + puff % 3 + bob}, {4.5, 4.5, 3.5}, Shade(wool, 1.04),
                    0.6);
    }
    const double nod = std::abs(st) * 2.5 - bob;
    s.tiltedEllipsoid({0, 17, 17 - nod}, {4.5, 6.5, 4.5}, 0.4, face, 0.8);  // head
    for (int ear = -1; ear <= 1; ear += 2)
        s.ellipsoid({ear * 5.5, 14.5, 19 - nod}, {3, 1.4, 1.2}, face, 0.5);
    s.ellipsoid({0, 12, 22 - nod}, {4, 3, 2.5}, wool, 0.6);  // topknot
    s.render(canvas.cr());
    return canvas.finish();
}

// ---- Brains and fur balls -------------------------------------------------

// A floating brain, drawn large: the game shows it at 0.3. It looks ahead
// with two small eyes and trails its spinal cord behind.
Image BrainFrame(int frame) {
    const int direction = (frame + 8) % 16;
    Canvas canvas(128, 128);
    Solids s({64, 56}, 3.0, FacingAngle(direction, 16));
    const Rgb pink = Hex(0xe98aa4), cord = Hex(0xc9667f);
    Vec3 prev{0, -9, -3};
    for (int i = 1; i <= 3; ++i) {  // spinal cord, drooping behind
        const Vec3 next{std::sin(i * 1.3) * 1.5, -9 - i * 2.7, -3 - i * 1.6};
        s.limb(prev, next, 1.6 - i * 0.18, cord);
        prev = next;
    }
    for (int side = -1; side <= 1; side += 2) {
        s.ellipsoid({side * 5.2, 0, 2}, {6, 10.5, 7.5}, pink, 1.2);  // hemispheres
        for (int fold = 0; fold < 4; ++fold) {                       // folds
            const Point2 a = s.project({side * 2.5, -7.0 + fold * 4.5, 7.5 + (fold % 2)});
            const Point2 b = s.project({side * 8.5, -5.5 + fold * 4.5, 5});
            const Point2 m = s.project({side * 5.5, -8.5 + fold * 4.5, 9});
            s.custom({side * 5.2, 0.01 * fold, 2.1}, [=](cairo_t* cr) {
                cairo_move_to(cr, a.x, a.y);
                cairo_curve_to(cr, m.x, m.y, m.x, m.y + 6, b.x, b.y);
                SetColor(cr, Shade(pink, 0.6), 0.9);
                cairo_set_line_width(cr, 2.2);
                cairo_stroke(cr);
            });
        }
        s.ellipsoid({side * 3.2, 9.5, 0}, {1.6, 1.2, 1.8}, Hex(0xfff8e0), 0.6);  // eyes
        s.ellipsoid({side * 3.2, 10.6, 0.2}, {0.8, 0.4, 0.9}, Hex(0x101010), 0);
    }
    s.render(canvas.cr());
    return canvas.finish();
}

// One of the tufts a fur ball is made of; frames 0 to 3 go from the far
// side of the ball (dark and small) to the near side (light and full).
Image FurballFrame(int frame) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    const uint32_t seed = 900 + frame;
    const double near = frame / 3.0;
    const Rgb fur = Mix(Hex(0x7a4c24), Hex(0xc68a4c), near);
    const double reach = 9 + 4 * near;
    Ball(cr, 24, 24, reach * 0.7, reach * 0.7, fur, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        const double a = Rand01(seed, i) * 2 * Pi, r0 = Rand01(seed, i + 200) * reach * 0.6;
        const double len = 4 + Rand01(seed, i + 400) * (4 + 3 * near);
        SetColor(cr, Shade(fur, 0.75 + Rand01(seed, i + 600) * 0.55));
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, 24 + std::sin(a) * r0, 24 - std::cos(a) * r0);
        cairo_line_to(cr, 24 + std::sin(a) * (r0 + len), 24 - std::cos(a) * (r0 + len) - 0.5);
        cairo_stroke(cr);
    }
    return canvas.finish();
}

// ---- Tombstones and grenades ------------------------------------------

// Frames 0-9 and 10-18 rise out of the ground; 19 is a spare stone.
Image TombstoneFrame(int frame) {
    Canvas canvas(52, 64);
    cairo_t* cr = canvas.cr();
    const bool second = frame >= 10;
    const int step = second ? frame - 10 : frame;
    const int steps = second ? 8 : 9;
    const double rise = frame == 19 ? 1.0 : std::min(1.0, step / double(steps));
    // The anchor (26, 54) is the foot of the stone.
    Ellipse(cr, 26, 54, 16, 5);
    SetColor(cr, Hex(0x6b4f32), 0.8);
    cairo_fill(cr);
    const double h = 40 * rise;
    if (h > 1) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 52, 55);
        cairo_clip(cr);
        const Rgb stone = second ? Hex(0x8d8f96) : Hex(0xa9a59a);
        if (second) {
            cairo_rectangle(cr, 23, 54 - h, 6, h);
            cairo_rectangle(cr, 14, 54 - h + 8, 24, 6);
        } else {
            RoundRect(cr, 14, 54 - h, 24, h + 8, 10);
        }
        FillShaded(cr, stone, 14, 54 - h, 38, 54, 1.2);
        cairo_restore(cr);
    }
    return canvas.finish();
}

Image GrenadeFrame(int frame) {
    Canvas canvas(24, 24);
    cairo_t* cr = canvas.cr();
    // The grenade spins as it flies.
    cairo_translate(cr, 12, 12);
    cairo_rotate(cr, frame * 2 * Pi / 12);
    Ball(cr, 0, 1, 5, 6, Hex(0x4d5a2a), 0.9);
    RoundRect(cr, -2, -8, 4, 4, 1);
    SetColor(cr, Hex(0x777777));
    cairo_fill(cr);
    return canvas.finish();
}

// Every creature wears the same near-black rim, about one and a half screen
// pixels at the scale the game draws it, so that it stands out from grass,
// sand, snow, concrete and water alike.
Image Inked(Image image, double drawScale) {
    static const uint8_t ink[3] = {0x14, 0x16, 0x12};
    InkRim(image, 1.5 / drawScale, ink);
    return image;
}

}  // namespace

bool DrawCreature(const SliceEntry& entry, Image& out) {
    if (entry.group != Group::legacy) return false;
    const std::string& p = entry.picture;
    const int f = entry.frame;
    if (p == "recruit") out = Inked(RecruitFrame(f), 0.75);
    else if (p == "recruit_blue") {
        // Drawn with its own hotspot (-17, -31) at 0.85, facing down; sized
        // so that it matches the recruits the animations draw at 0.75.
        Canvas canvas(40, 48);
        Solids s({17, 45}, 0.75 / 0.85, Pi);
        Soldier(s, {4, 0, false, false}, Hex(0x2f5da8), Hex(0x244a8a));
        s.render(canvas.cr());
        out = canvas.finish();
    } else if (p == "alien") out = Inked(AlienFrame(f), 0.75);
    else if (p == "Robot") out = Inked(RobotFrame(f), 1.0);
    else if (p == "sheep") out = Inked(SheepFrame(f), 1.0);
    else if (p == "brain") out = Inked(BrainFrame(f), 0.3);
    else if (p == "furball") out = Inked(FurballFrame(f), 1.0);
    else if (p == "tombstone") out = TombstoneFrame(f);
    else if (p == "grenade") out = GrenadeFrame(f);
    else return false;
    return true;
}

ArtOffsets FrameOffsetsOfArt() {
    ArtOffsets offsets;
    for (int f = 0; f < 80; ++f) offsets.alien.push_back({-AlienAnchorX(f), -AlienAnchorY});
    offsets.robot.assign(40, {-RobotAnchorX, -RobotAnchorY});
    offsets.sheep.assign(40, {-32, -32});
    return offsets;
}

}  // namespace AssetGen::Atlas
