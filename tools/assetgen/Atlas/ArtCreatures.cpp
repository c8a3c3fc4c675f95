// Recruits, aliens, robots, sheep, brains and fur balls, each frame drawn
// around the anchor its animation places it on.
#include "Atlas/Art.h"
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <array>

namespace AssetGen::Atlas {

namespace {

// Facing of a direction number, radians clockwise from up.
double FacingAngle(int direction, int directions) { return direction * 2 * Pi / directions; }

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

const Rgb Uniform = Hex(0x5b6b2e), Skin = Hex(0xe0b08a), Helmet = Hex(0x47572a), Boots = Hex(0x3a2c1e),
          Gun = Hex(0x2b2b2b);

// A soldier seen from above, facing up in local coordinates, origin at the
// body's centre.
void DrawSoldier(cairo_t* cr, const RecruitPose& pose, Rgb uniform, Rgb helmet) {
    const double s = pose.stride;
    if (!pose.wading && !pose.swimming) {
        for (int side = -1; side <= 1; side += 2) {  // legs
            const double forward = -side * s * 7;
            RoundRect(cr, side * 4.5 - 3, -2 + forward, 6, 13, 3);
            FillShaded(cr, Shade(uniform, 0.85), -6, -2, 6, 12, 1);
            Ellipse(cr, side * 4.5, 11 + forward, 3.2, 2.6);
            FillShaded(cr, Boots, 0, 0, 0, 14, 0.8);
        }
    }
    // Rifle held forward on the right.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Gun);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, 5, 2);
    cairo_line_to(cr, 5, -19);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {  // arms
        const double swing = side * s * 2;
        Ellipse(cr, side * 8.5, -4 + swing, 3.2, 5.5);
        FillShaded(cr, uniform, -10, -8, 10, 4, 1);
        Ball(cr, side == 1 ? 5 : 2, side == 1 ? -8 : -11, 2.3, 2.3, Skin, 0.6);
    }
    Ellipse(cr, 0, 0, 10.5, 7);  // shoulders and pack
    FillShaded(cr, uniform, -10, -7, 10, 7, 1.2);
    RoundRect(cr, -5, 1.5, 10, 5, 2);
    FillShaded(cr, Shade(uniform, 0.75), 0, 1, 0, 7, 0.8);
    Ball(cr, 0, -1.5, 6.2, 6.2, helmet, 1.1);  // helmet
}

Image RecruitFrame(int frame, Rgb uniform = Uniform, Rgb helmet = Helmet) {
    const RecruitPose pose = RecruitPoseOf(frame);
    if (pose.swimming) {
        Canvas canvas(36, 32);
        cairo_t* cr = canvas.cr();
        cairo_translate(cr, 18, 16);
        cairo_rotate(cr, FacingAngle(pose.direction, 8));
        SoftEllipse(cr, 0, 0, 13, 11, Hex(0xdff4ff), 0.55);
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, side * 7, -4, 2.5, 5);
            FillShaded(cr, Skin, 0, -8, 0, 0, 0.6);
        }
        Ball(cr, 0, 0, 5.5, 5.5, helmet, 1);
        return canvas.finish();
    }
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const bool shifted = frame == 15 || frame == 55;  // these two sit 2 px further left
    cairo_translate(cr, shifted ? 30 : 32, 32);
    cairo_rotate(cr, FacingAngle(pose.direction, 8));
    if (pose.wading) {
        SoftEllipse(cr, 0, 0, 15, 12, Hex(0xd8f0ff), 0.45);
        cairo_set_line_width(cr, 1);
        SetColor(cr, Hex(0xffffff), 0.6);
        Ellipse(cr, 0, 0, 13 + std::abs(pose.stride) * 2, 10);
        cairo_stroke(cr);
    }
    DrawSoldier(cr, pose, uniform, helmet);
    return canvas.finish();
}

// ---- Aliens ----------------------------------------------------------------
// Upright green creatures seen from above and in front; the anchor sits on
// the head, the feet below it.

constexpr int AlienAnchorX = 17, AlienAnchorY = 18;

Image AlienFrame(int frame) {
    const int direction = (frame % 16 + 8) % 16;
    static const double strides[5] = {0, 0.5, 1, -0.5, -1};
    const double s = strides[frame / 16];
    const double a = FacingAngle(direction, 16);
    const double side = std::sin(a), toward = -std::cos(a);  // toward > 0: facing the viewer
    Canvas canvas(34, 68);
    cairo_t* cr = canvas.cr();
    const Rgb body = Hex(0x6cc24a), dark = Hex(0x3f7f2a);
    const double cx = AlienAnchorX - 1;
    for (int leg = -1; leg <= 1; leg += 2) {  // legs, the forward one moving
        const double lift = leg * s * 4;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, dark);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, cx + leg * 4, 40);
        cairo_line_to(cr, cx + leg * 5 + side * lift, 58 - std::abs(lift) * 0.5);
        cairo_stroke(cr);
        Ellipse(cr, cx + leg * 5 + side * (lift + 2), 60 - std::abs(lift) * 0.5, 4, 2.5);
        FillShaded(cr, dark, 0, 55, 0, 63, 0.8);
    }
    Ellipse(cr, cx, 34, 9, 11);  // body
    FillShaded(cr, body, cx - 9, 23, cx + 9, 45, 1.2);
    for (int arm = -1; arm <= 1; arm += 2) {
        const double swing = -arm * s * 4;
        SetColor(cr, dark);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx + arm * 8, 28);
        cairo_line_to(cr, cx + arm * 12 + side * swing, 42 + swing * 0.3);
        cairo_stroke(cr);
    }
    Ball(cr, cx, AlienAnchorY, 12, 13, body, 1.2);  // big head
    if (toward > -0.3) {  // eyes when the face shows
        for (int eye = -1; eye <= 1; eye += 2) {
            const double ex = cx + side * 7 + eye * 4.5 * (0.4 + 0.6 * std::abs(toward));
            Ellipse(cr, ex, AlienAnchorY + 1, 2.8, 4);
            SetColor(cr, Hex(0x101010));
            cairo_fill(cr);
            Ellipse(cr, ex - 0.8, AlienAnchorY - 0.5, 0.9, 1.2);
            SetColor(cr, Hex(0xffffff));
            cairo_fill(cr);
        }
    } else {
        Ellipse(cr, cx, AlienAnchorY - 4, 5, 3);
        SetColor(cr, Shade(body, 1.2), 0.6);
        cairo_fill(cr);
    }
    // Antenna.
    SetColor(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, cx - side * 3, AlienAnchorY - 11);
    cairo_line_to(cr, cx - side * 5, 4);
    cairo_stroke(cr);
    Ball(cr, cx - side * 5, 5, 2.2, 2.2, Hex(0xf2e14b), 0.6);
    return canvas.finish();
}

// ---- Robots and sheep: 8 facings of five frames each --------------------

struct EightPose {
    int direction = 0;
    double stride = 0;
};

EightPose EightPoseOf(int frame) {
    static const double strides[5] = {0, 0.5, 1, -0.5, -1};
    return {(frame / 5 + 4) % 8, strides[frame % 5]};
}

Image RobotFrame(int frame) {
    const EightPose pose = EightPoseOf(frame);
    const double a = FacingAngle(pose.direction, 8);
    const double side = std::sin(a), toward = -std::cos(a);
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    const Rgb metal = Hex(0x8e9aa6), dark = Hex(0x4a525c);
    for (int leg = -1; leg <= 1; leg += 2) {
        const double lift = leg * pose.stride * 5;
        RoundRect(cr, 32 + leg * 8 - 4 + side * lift, 40 - std::abs(lift) * 0.4, 8, 16, 2);
        FillShaded(cr, dark, 0, 40, 0, 56, 1);
    }
    RoundRect(cr, 18, 20, 28, 24, 5);  // body
    FillShaded(cr, metal, 18, 20, 46, 44, 1.4);
    for (int arm = -1; arm <= 1; arm += 2) {
        RoundRect(cr, 32 + arm * 17 - 3, 24 - arm * pose.stride * 3, 6, 16, 3);
        FillShaded(cr, dark, 0, 22, 0, 40, 1);
    }
    RoundRect(cr, 22, 6, 20, 16, 4);  // head
    FillShaded(cr, metal, 22, 6, 42, 22, 1.2);
    if (toward > -0.3) {
        RoundRect(cr, 32 + side * 4 - 7, 11, 14, 5, 2);
        SetColor(cr, Hex(0xff4030));
        cairo_fill(cr);
    }
    Ball(cr, 32 - side * 3, 4, 2.5, 2.5, Hex(0xff4030), 0.6);
    return canvas.finish();
}

Image SheepFrame(int frame) {
    const EightPose pose = EightPoseOf(frame);
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, FacingAngle(pose.direction, 8));
    const Rgb wool = Hex(0xf2efe6), face = Hex(0x2e2a28);
    for (int leg = 0; leg < 4; ++leg) {  // legs peek out under the wool
        const double sx = leg % 2 ? 8 : -8, sy = leg < 2 ? -8 : 9;
        const double step = (leg == 0 || leg == 3 ? 1 : -1) * pose.stride * 3;
        Ellipse(cr, sx * 1.15, sy + step, 2.5, 3.5);
        SetColor(cr, face);
        cairo_fill(cr);
    }
    for (int puff = 0; puff < 7; ++puff) {  // fleece
        const double px = std::sin(puff * 2.1) * 6, py = std::cos(puff * 1.7) * 8 + 2;
        Ball(cr, px, py, 7, 7, wool, 0);
    }
    Ellipse(cr, 0, 2, 11, 14);
    SetColor(cr, Shade(wool, 0.55));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Ball(cr, 0, -14, 5, 6.5, face, 0.8);  // head
    for (int ear = -1; ear <= 1; ear += 2) {
        Ellipse(cr, ear * 6, -15, 3, 1.6);
        SetColor(cr, face);
        cairo_fill(cr);
    }
    return canvas.finish();
}

// ---- Brains and fur balls -------------------------------------------------

Image BrainFrame(int frame) {
    const int direction = (frame + 8) % 16;
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, FacingAngle(direction, 16));
    const Rgb pink = Hex(0xe98aa4);
    for (int t = 0; t < 4; ++t) {  // dangling nerves trail behind
        SetColor(cr, Shade(pink, 0.7));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, -6 + t * 4, 10);
        cairo_curve_to(cr, -10 + t * 6, 18, -4 + t * 3, 22, -6 + t * 4, 28);
        cairo_stroke(cr);
    }
    Ball(cr, 0, 0, 17, 19, pink, 1.3);
    SetColor(cr, Shade(pink, 0.6));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 0, -18);
    cairo_line_to(cr, 0, 18);
    cairo_stroke(cr);
    for (int fold = 0; fold < 6; ++fold) {
        const double y = -13 + fold * 5;
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, side * 3, y);
            cairo_curve_to(cr, side * 8, y - 4, side * 10, y + 4, side * 14, y);
        }
    }
    cairo_stroke(cr);
    return canvas.finish();
}

Image FurballFrame(int frame) {
    Canvas canvas(48, 48);
    cairo_t* cr = canvas.cr();
    const uint32_t seed = 900 + frame;
    const Rgb fur = Hex(0xb0743c);
    Ball(cr, 24, 24, 15, 15, fur, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 90; ++i) {
        const double a = Rand01(seed, i) * 2 * Pi, r0 = Rand01(seed, i + 200) * 12, len = 5 + Rand01(seed, i + 400) * 6;
        SetColor(cr, Shade(fur, 0.7 + Rand01(seed, i + 600) * 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 24 + std::sin(a) * r0, 24 - std::cos(a) * r0);
        cairo_line_to(cr, 24 + std::sin(a) * (r0 + len), 24 - std::cos(a) * (r0 + len));
        cairo_stroke(cr);
    }
    for (int eye = -1; eye <= 1; eye += 2) {
        Ball(cr, 24 + eye * 5, 21, 3.5, 4, Hex(0xffffff), 0.6);
        Ellipse(cr, 24 + eye * 5 + (frame % 2 ? 1 : -1), 22, 1.6, 2);
        SetColor(cr, Hex(0x000000));
        cairo_fill(cr);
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

}  // namespace

bool DrawCreature(const SliceEntry& entry, Image& out) {
    if (entry.group != Group::legacy) return false;
    const std::string& p = entry.picture;
    const int f = entry.frame;
    if (p == "recruit") out = RecruitFrame(f);
    else if (p == "recruit_blue") {
        // Drawn with its own hotspot (-17, -31), facing down.
        Canvas canvas(40, 48);
        cairo_t* cr = canvas.cr();
        cairo_translate(cr, 17, 31);
        DrawSoldier(cr, {4, 0, false, false}, Hex(0x2f5da8), Hex(0x244a8a));
        out = canvas.finish();
    } else if (p == "alien") out = AlienFrame(f);
    else if (p == "Robot") out = RobotFrame(f);
    else if (p == "sheep") out = SheepFrame(f);
    else if (p == "brain") out = BrainFrame(f);
    else if (p == "furball") out = FurballFrame(f);
    else if (p == "tombstone") out = TombstoneFrame(f);
    else if (p == "grenade") out = GrenadeFrame(f);
    else return false;
    return true;
}

ArtOffsets FrameOffsetsOfArt() {
    ArtOffsets offsets;
    offsets.alien.assign(80, {-AlienAnchorX, -AlienAnchorY});
    offsets.robot.assign(40, {-32, -32});
    offsets.sheep.assign(40, {-32, -32});
    return offsets;
}

}  // namespace AssetGen::Atlas
