/*
 * Draws the story-picture motifs straight onto a caller's cairo context by building paths and
 * filling or stroking each one at once, so each piece covers whatever was drawn before it. Filled
 * shapes go through Ellipse, Ball, FillShaded and SetColor from Draw.h. Only Sheep brackets its
 * work in save and restore. Cloud composites inside a group. The other functions leave their
 * source, line width, cap or join set on the context for whatever the caller draws next.
 */
#include "Atlas/ArtMotifs.h"

namespace AssetGen::Atlas {

void SkyGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // The gradient runs along y only, from y to y + h in user space, so every column of the
    // rectangle gets the same ramp.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source keeps its own reference, so dropping ours here leaves the pattern alive as
    // the context's source.
    cairo_pattern_destroy(g);
}

void Hills(cairo_t* cr, double x0, double x1, double base, double height, double floor, Rgb c, uint32_t seed) {
    // Three phases from the seed shift the three sine waves, so different seeds give differently
    // placed ridges.
    const double p1 = Rand01(seed, 1) * 2 * Pi, p2 = Rand01(seed, 2) * 2 * Pi, p3 = Rand01(seed, 3) * 2 * Pi;
    const double span = x1 - x0;
    cairo_move_to(cr, x0, floor);
    for (int i = 0; i <= 64; ++i) {
        const double t = i / 64.0;
        // The weights 0.5, 0.3 and 0.2 sum to 1, so ridge stays in [-1, 1]. The point's height is
        // then base - height*(0.5 + 0.5*ridge): ridge -1 lands on base, ridge 1 on base - height.
        const double ridge = 0.5 * std::sin(t * 2 * Pi * 1.1 + p1) + 0.3 * std::sin(t * 2 * Pi * 2.3 + p2) +
                             0.2 * std::sin(t * 2 * Pi * 4.7 + p3);
        cairo_line_to(cr, x0 + t * span, base - height * (0.5 + 0.5 * ridge));
    }
    cairo_line_to(cr, x1, floor);
    cairo_close_path(cr);
    // The ramp starts at the highest point the ridge can reach, base - height, and ends at floor,
    // so peaks get the lighter shade.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, base - height, 0, floor);
    const Rgb light = Shade(c, 1.12), dark = Shade(c, 0.75);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Cloud(cairo_t* cr, double x, double y, double size, Rgb c, double alpha) {
    const double puffs[][3] = {{-0.55, 0.1, 0.32}, {-0.2, -0.12, 0.42}, {0.2, -0.05, 0.38}, {0.55, 0.12, 0.28},
                               {0, 0.15, 0.4}};
    // Drawing the puffs into a group and painting it once with alpha makes the whole cloud equally
    // translucent; painted one by one, overlapping puffs would show darker seams.
    cairo_push_group(cr);
    for (const auto& p : puffs) {
        Ellipse(cr, x + p[0] * size, y + p[1] * size, p[2] * size, p[2] * size * 0.8);
        SetColor(cr, c);
        cairo_fill(cr);
    }
    for (const auto& p : puffs) {  // shaded undersides
        // Each underside sits 0.35 of its puff's radius lower, 0.8 as wide and 0.4 as tall. For
        // size 100, the first puff at (x-55, y+10), radius 32, gets a 25.6 by 12.8 shadow centred
        // at y+21.2.
        Ellipse(cr, x + p[0] * size, y + p[1] * size + p[2] * size * 0.35, p[2] * size * 0.8, p[2] * size * 0.4);
        SetColor(cr, Shade(c, 0.85), 0.5);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void Stars(cairo_t* cr, double w, double h, int count, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // Each star takes three values at i*3, i*3+1 and i*3+2 for x, y and radius. The radius
        // spans 0.6 to 1.8 px and the alpha 0.4 to 1.
        const double r = 0.6 + Rand01(seed, i * 3 + 2) * 1.2;
        Ellipse(cr, Rand01(seed, i * 3) * w, Rand01(seed, i * 3 + 1) * h, r, r);
        SetColor(cr, Hex(0xfff8e0), 0.4 + 0.6 * Rand01(seed, i * 3 + 5));
        cairo_fill(cr);
    }
}

void Saucer(cairo_t* cr, double x, double y, double r, double beamTo) {
    // Screen y grows downward, so a beam is drawn only when beamTo lies below the saucer. With the
    // default of 0 and any y of 0 or more there is no beam.
    if (beamTo > y) {
        // A trapezoid 0.5r wide just under the hull, widening to 1.4r at beamTo, fading from alpha
        // 0.65 to 0.12. It is drawn first so the hull covers its top edge.
        cairo_move_to(cr, x - r * 0.25, y + r * 0.12);
        cairo_line_to(cr, x + r * 0.25, y + r * 0.12);
        cairo_line_to(cr, x + r * 0.7, beamTo);
        cairo_line_to(cr, x - r * 0.7, beamTo);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, beamTo);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 1.0, 0.7, 0.65);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 1.0, 0.7, 0.12);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The dome goes before the hull so the hull's rim hides its lower half.
    Ball(cr, x, y - r * 0.2, r * 0.42, r * 0.36, Hex(0x9fd8e8), r * 0.02);  // the dome
    Ellipse(cr, x, y, r, r * 0.26);
    FillShaded(cr, Hex(0x9aa4ae), x, y - r * 0.26, x, y + r * 0.26, r * 0.025);
    Ellipse(cr, x, y + r * 0.08, r * 0.62, r * 0.12);
    SetColor(cr, Hex(0x4a525a), 0.8);
    cairo_fill(cr);
    for (int i = -3; i <= 3; ++i) {
        const double lx = x + i * r * 0.26;
        // Seven lights spaced 0.26r apart span ±0.78r. The middle one drops 0.02r and the ends sit
        // on y, following the rim's curve.
        Ellipse(cr, lx, y + r * 0.02 * (1 - std::abs(i) / 3.0), r * 0.05, r * 0.035);
        // Odd i, negatives included since -1 % 2 is -1, gives yellow; 0 and ±2 give red.
        SetColor(cr, i % 2 ? Hex(0xffe070) : Hex(0xff7050));
        cairo_fill(cr);
    }
}

void Sheep(cairo_t* cr, double x, double y, double s, bool left) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Mirroring after the translate flips the sheep about its own x. Every offset below is written
    // for a right-facing sheep, with the head at +0.44s.
    if (left) cairo_scale(cr, -1, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.08);
    SetColor(cr, Hex(0x2a2420));
    for (double lx : {-0.3, -0.12, 0.18, 0.32}) {
        // All four legs join one path and share a single stroke, from the ground up to -0.3s.
        cairo_move_to(cr, lx * s, 0);
        cairo_line_to(cr, lx * s, -s * 0.3);
    }
    cairo_stroke(cr);
    const double puffs[][3] = {{-0.3, -0.42, 0.2}, {-0.05, -0.5, 0.22}, {0.2, -0.44, 0.2}, {-0.15, -0.3, 0.22},
                               {0.12, -0.3, 0.2}, {-0.38, -0.3, 0.14}};
    for (const auto& p : puffs) Ball(cr, p[0] * s, p[1] * s, p[2] * s, p[2] * s * 0.9, Hex(0xf4f2ea), s * 0.015);
    Ellipse(cr, s * 0.44, -s * 0.5, s * 0.14, s * 0.1);  // the head
    FillShaded(cr, Hex(0x2e2824), s * 0.3, -s * 0.6, s * 0.58, -s * 0.4, 0);
    Ellipse(cr, s * 0.36, -s * 0.58, s * 0.07, s * 0.035);  // an ear
    SetColor(cr, Hex(0x2e2824));
    cairo_fill(cr);
    Ellipse(cr, s * 0.48, -s * 0.53, s * 0.025, s * 0.025);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    // Restoring undoes the translate, mirror, line cap, width and colour set above.
    cairo_restore(cr);
}

void AlienBust(cairo_t* cr, double x, double y, double s) {
    const Rgb skin = Hex(0x6cc04a);
    cairo_move_to(cr, x - s * 0.75, y);  // shoulders
    cairo_curve_to(cr, x - s * 0.7, y - s * 0.45, x - s * 0.3, y - s * 0.55, x, y - s * 0.55);
    cairo_curve_to(cr, x + s * 0.3, y - s * 0.55, x + s * 0.7, y - s * 0.45, x + s * 0.75, y);
    cairo_close_path(cr);
    FillShaded(cr, skin, x, y - s * 0.6, x, y, s * 0.03);
    cairo_move_to(cr, x, y - s * 0.45);  // head: wide at the top, narrow chin
    // The outline runs from the chin at y - 0.45s out to ±0.5s and over a crown whose control
    // points reach y - 1.55s.
    cairo_curve_to(cr, x - s * 0.3, y - s * 0.5, x - s * 0.55, y - s * 0.9, x - s * 0.5, y - s * 1.2);
    cairo_curve_to(cr, x - s * 0.45, y - s * 1.55, x + s * 0.45, y - s * 1.55, x + s * 0.5, y - s * 1.2);
    cairo_curve_to(cr, x + s * 0.55, y - s * 0.9, x + s * 0.3, y - s * 0.5, x, y - s * 0.45);
    cairo_close_path(cr);
    FillShaded(cr, skin, x - s * 0.5, y - s * 1.5, x + s * 0.5, y - s * 0.5, s * 0.03);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, x + side * s * 0.22, y - s * 1.0);
        // Each eye is rotated by side*0.5 rad about its own centre, so the two tilt in opposite
        // directions. The highlight offset below is taken in that rotated frame.
        cairo_rotate(cr, side * 0.5);
        Ellipse(cr, 0, 0, s * 0.17, s * 0.1);
        SetColor(cr, Hex(0x101410));
        cairo_fill(cr);
        Ellipse(cr, -s * 0.05, -s * 0.03, s * 0.04, s * 0.025);
        SetColor(cr, Hex(0xffffff), 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_move_to(cr, x + side * s * 0.15, y - s * 1.42);  // antennae
        cairo_line_to(cr, x + side * s * 0.3, y - s * 1.72);
        SetColor(cr, Shade(skin, 0.6));
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
        Ball(cr, x + side * s * 0.3, y - s * 1.72, s * 0.06, s * 0.06, Hex(0xd8f060), 0);
    }
    cairo_move_to(cr, x - s * 0.1, y - s * 0.7);
    cairo_curve_to(cr, x - s * 0.03, y - s * 0.65, x + s * 0.03, y - s * 0.65, x + s * 0.1, y - s * 0.7);
    SetColor(cr, Shade(skin, 0.45));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

void Soldier(cairo_t* cr, double x, double y, double h, Rgb c, bool armUp) {
    // Every measure is in tenths of h: feet at y, hips at y-4u, body from y-7.4u to y-3.6u, head
    // centred at y-8.1u. For h = 50, u = 5 and the head centre sits 40.5 px up.
    const double u = h / 10;
    SetColor(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, u * 1.1);
    cairo_move_to(cr, x - u * 0.9, y);  // legs
    cairo_line_to(cr, x - u * 0.5, y - u * 4);
    cairo_line_to(cr, x + u * 0.5, y - u * 4);
    cairo_line_to(cr, x + u * 0.9, y);
    cairo_stroke(cr);
    RoundRect(cr, x - u * 1.1, y - u * 7.4, u * 2.2, u * 3.8, u * 0.6);  // body
    cairo_fill(cr);
    Ellipse(cr, x, y - u * 8.1, u * 0.8, u * 0.85);  // head
    cairo_fill(cr);
    cairo_move_to(cr, x - u * 1.25, y - u * 8.2);  // helmet
    cairo_curve_to(cr, x - u * 1.2, y - u * 9.7, x + u * 1.2, y - u * 9.7, x + u * 1.25, y - u * 8.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, u * 0.8);
    if (armUp) {
        cairo_move_to(cr, x + u * 0.9, y - u * 6.8);
        cairo_line_to(cr, x + u * 2.0, y - u * 8.6);
        cairo_line_to(cr, x + u * 2.3, y - u * 9.8);
        cairo_stroke(cr);
    }
    // The first stroke is the forearm from shoulder to grip. The thinner one after it is the rifle
    // itself, running from below the left hip up past the right shoulder.
    cairo_move_to(cr, x - u * 0.9, y - u * 6.6);  // the rifle held across
    cairo_line_to(cr, x + u * 0.4, y - u * 5.2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, u * 0.45);
    cairo_move_to(cr, x - u * 1.6, y - u * 4.4);
    cairo_line_to(cr, x + u * 2.6, y - u * 7.6);
    cairo_stroke(cr);
}

void Fir(cairo_t* cr, double x, double y, double h, Rgb c) {
    SetColor(cr, c);
    cairo_rectangle(cr, x - h * 0.04, y - h * 0.15, h * 0.08, h * 0.15);
    cairo_fill(cr);
    for (int tier = 0; tier < 3; ++tier) {
        // Tier tops step down 0.22h and bottoms step down 0.16h. Tier 0 spans y-h to y-0.44h, tier
        // 1 y-0.78h to y-0.28h, tier 2 y-0.56h to y-0.12h. Half widths grow 0.18h, 0.24h, 0.30h,
        // so the tiers overlap into one tree.
        const double top = y - h + tier * h * 0.22, bottom = y - h * 0.12 - (2 - tier) * h * 0.16;
        const double half = h * (0.18 + tier * 0.06);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + half, bottom);
        cairo_line_to(cr, x - half, bottom);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void FlagOnPole(cairo_t* cr, double x, double y, double h, Rgb flag) {
    cairo_rectangle(cr, x - h * 0.012, y - h, h * 0.024, h);
    SetColor(cr, Hex(0x3a3430));
    cairo_fill(cr);
    // The flag is 0.42h wide and 0.26h tall, hung 0.03h below the pole's top. The two Bézier edges
    // bow in opposite senses to make the wave.
    const double fw = h * 0.42, fh = h * 0.26, top = y - h * 0.97;
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x + fw * 0.35, top - fh * 0.2, x + fw * 0.65, top + fh * 0.2, x + fw, top);
    cairo_line_to(cr, x + fw, top + fh);
    cairo_curve_to(cr, x + fw * 0.65, top + fh * 1.2, x + fw * 0.35, top + fh * 0.8, x, top + fh);
    cairo_close_path(cr);
    FillShaded(cr, flag, x, top, x + fw, top + fh, h * 0.006);
    Ellipse(cr, x + fw * 0.5, top + fh * 0.5, fh * 0.22, fh * 0.22);  // the badge on it
    SetColor(cr, Hex(0xf0d040));
    cairo_fill(cr);
}

}  // namespace AssetGen::Atlas
