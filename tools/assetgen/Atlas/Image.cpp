/*
 * Turns Cairo drawings into straight-alpha RGBA images and edits their alpha bounds and edges. A
 * Canvas owns one ARGB32 surface and its context; art code draws through cr(), then finish()
 * flushes and copies the pixels out, undoing the premultiplication. ComputeTrim finds the visible
 * bounds, ForceTrim makes them come out as a given rectangle, and InkRim recolours the silhouette
 * edge.
 */
#include "Atlas/Image.h"

#include <algorithm>
#include <cmath>

namespace AssetGen::Atlas {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Image Canvas::finish() {
    cairo_surface_flush(surface_);
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = &image.rgba[static_cast<size_t>(y) * width_ * 4];
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];  // premultiplied ARGB in native order
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Dividing with rounding undoes the premultiplication: a = 128 and r = 64 give (16320
            // + 64) / 128 = 128; alpha 0 and 255 need no division.
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            out[x * 4 + 0] = static_cast<uint8_t>(r);
            out[x * 4 + 1] = static_cast<uint8_t>(g);
            out[x * 4 + 2] = static_cast<uint8_t>(b);
            out[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

Rect ComputeTrim(const Image& image) {
    // Min starts past the far edge and max at -1, so a lone visible pixel at (3, 5) yields {3, 5,
    // 1, 1}.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.alpha(x, y) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void ForceTrim(Image& image, const Rect& rect) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
            if (!inside) std::fill_n(&image.rgba[(static_cast<size_t>(y) * image.width + x) * 4], 4, 0);
        }
    // Corners are set only for a non-empty rect; raising their alpha to at least 1 makes
    // ComputeTrim reach each edge even where the drawing left it clear.
    if (rect.w <= 0 || rect.h <= 0) return;
    const int xs[2] = {rect.x, rect.x + rect.w - 1};
    const int ys[2] = {rect.y, rect.y + rect.h - 1};
    for (int y : ys)
        for (int x : xs) {
            uint8_t& a = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
            a = std::max<uint8_t>(a, 1);
        }
}

namespace {

bool Transparent(const Image& image, int x, int y) {
    // Pixels off the picture count as transparent, so a silhouette touching the border gets a rim
    // there too.
    return x < 0 || y < 0 || x >= image.width || y >= image.height || image.alpha(x, y) < 128;
}

// The distance from a pixel to the nearest transparent one, looked for no
// further than `reach`; beyond it, reach + 1.
double DistanceToTransparent(const Image& image, int x, int y, int reach) {
    double nearest = reach + 1;
    // A pixel below half alpha is its own nearest transparent pixel, at distance 0.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (Transparent(image, x + dx, y + dy)) nearest = std::min(nearest, std::hypot(dx, dy));
    return nearest;
}

}  // namespace

void InkRim(Image& image, double width, const uint8_t (&ink)[3]) {
    const int reach = static_cast<int>(std::ceil(width)) + 1;
    const Image source = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (source.alpha(x, y) == 0) continue;
            // Measured on the unmodified copy. With width 1.5, a pixel beside a transparent one (d
            // = 1) is fully inked, one at d = 2 blends halfway, and one at d = 2.5 or more keeps
            // its colour.
            const double d = DistanceToTransparent(source, x, y, reach);
            const double t = std::clamp(width + 1 - d, 0.0, 1.0);  // 1 inside the rim, fading over a pixel
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::lround(p[c] + (ink[c] - p[c]) * t));
        }
}

}  // namespace AssetGen::Atlas
