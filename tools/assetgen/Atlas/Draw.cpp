/*
 * Deterministic hashing, wrapping value noise and Cairo shape and shading helpers that the art
 * files draw with. Hash mixes one integer; HashString and Rand01 build on it, and TileNoise and
 * TileFbm build on Rand01, so one seed always yields one texture. Ellipse and RoundRect only add
 * sub-paths; FillShaded fills the current path, while Ball and SoftEllipse build and fill their
 * own, and each releases the gradient it creates.
 */
#include "Atlas/Draw.h"

namespace AssetGen::Atlas {

uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Folds each byte in by xor then multiply, with unsigned wrap-around, and finishes with Hash.
uint32_t HashString(const std::string& text) {
    uint32_t h = 2166136261U;
    for (unsigned char c : text) h = (h ^ c) * 16777619U;
    return Hash(h);
}

// Dividing a 32-bit hash by 2^32 gives a value in [0, 1) that never reaches 1; the index is hashed
// before the seed is mixed in.
double Rand01(uint32_t seed, uint32_t i) { return Hash(seed * 0x9e3779b9U + Hash(i)) / 4294967296.0; }

double TileNoise(double x, double y, int period, uint32_t seed) {
    // A cell is 256 / period pixels: period 4 gives 64-pixel cells, so x = 96 lands at fx = 1.5,
    // ix = 1, tx = 0.5.
    const double cell = 256.0 / period;
    const double fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const double tx = fx - ix, ty = fy - iy;
    const auto at = [&](int cx, int cy) {
        // The double modulo also wraps negative cells (cell -1 with period 4 becomes 3), so x and
        // x + 256 read the same corners.
        cx = ((cx % period) + period) % period;
        cy = ((cy % period) + period) % period;
        return Rand01(seed, static_cast<uint32_t>(cy * 4096 + cx));
    };
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

double TileFbm(double x, double y, uint32_t seed) {
    // The weights add to 1 and each octave lies in [0, 1], so the sum does too.
    return (TileNoise(x, y, 4, seed) * 0.4 + TileNoise(x, y, 8, seed + 1) * 0.3 + TileNoise(x, y, 16, seed + 2) * 0.2 +
            TileNoise(x, y, 64, seed + 3) * 0.1);
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaled inside save/restore so only the path is stretched and a later stroke keeps its line
    // width; radii below 0.01 are raised so the scale is never zero.
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
    cairo_arc(cr, x + r, y + r, r, Pi, 3 * Pi / 2);
    cairo_close_path(cr);
}

void FillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb light = Shade(base, 1.25), dark = Shade(base, 0.7);
    cairo_pattern_add_color_stop_rgb(gradient, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, gradient);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        SetColor(cr, Shade(base, 0.4));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(gradient);
}

void SoftEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 0.6, c.r, c.g, c.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(gradient, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void Ball(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, double outline) {
    Ellipse(cr, cx, cy, rx, ry);
    // Built after Ellipse restored the matrix, so the gradient is circular, its focus up and left
    // of centre and its radius reaching past the whole ellipse.
    cairo_pattern_t* gradient =
        cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, 0, cx, cy, std::max(rx, ry) * 1.05);
    const Rgb light = Shade(base, 1.35), dark = Shade(base, 0.6);
    cairo_pattern_add_color_stop_rgb(gradient, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(gradient, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, gradient);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        SetColor(cr, Shade(base, 0.35));
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(gradient);
}

void MoveToCentredText(cairo_t* cr, const char* text, double cx, double cy, double size) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // The bearings centre the ink rather than the pen: width 20, x_bearing 1 and cx 50 put the pen
    // at 39 and the ink at 40 to 60.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy - extents.height / 2 - extents.y_bearing);
}

void Text(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb c, double alpha) {
    cairo_save(cr);
    MoveToCentredText(cr, text, cx, cy, size);
    SetColor(cr, c, alpha);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

}  // namespace AssetGen::Atlas
