// Small drawing helpers shared by the art files.
#pragma once

#include "Atlas/Image.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <string>

namespace AssetGen::Atlas {

constexpr double Pi = 3.14159265358979323846;

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Shade(Rgb c, double f) {  // f > 1 lightens toward white, < 1 darkens
    return f >= 1 ? Mix(c, {1, 1, 1}, f - 1) : Rgb{c.r * f, c.g * f, c.b * f};
}

// Deterministic hashing and noise.
uint32_t Hash(uint32_t x);
uint32_t HashString(const std::string& text);
double Rand01(uint32_t seed, uint32_t i);  // [0, 1)
// Value noise that repeats every `period` lattice cells over 256 pixels, so
// tiles that share it join without seams. Result in [0, 1].
double TileNoise(double x, double y, int period, uint32_t seed);
double TileFbm(double x, double y, uint32_t seed);  // 4 octaves, [0, 1]

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path with a top-left lit gradient of `base` and strokes
// a darker outline of the given width (0: none).
void FillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, double outline = 1.5);
// A soft ellipse of shadow (or any colour) fading to nothing at its rim.
void SoftEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha);
// A shaded ball lit from the upper left.
void Ball(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, double outline = 1.0);
// Centred text in a bold sans face.
// Bold sans text of the given size, its pen placed so that the text's ink
// box is centred on (cx, cy).
void MoveToCentredText(cairo_t* cr, const char* text, double cx, double cy, double size);
void Text(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb c, double alpha = 1.0);
// Fills the whole canvas per pixel from a function of (x, y) giving RGBA in [0, 1].
template <typename F>
void PaintPixels(cairo_surface_t* surface, F&& colorAt);

}  // namespace AssetGen::Atlas

#include "Atlas/DrawPixels.inl"
