// Per-pixel painting into a Cairo image surface (premultiplied ARGB).
#pragma once

#include <algorithm>

namespace AssetGen::Atlas {

template <typename F>
void PaintPixels(cairo_surface_t* surface, F&& colorAt) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, a = 1;
            colorAt(x, y, r, g, b, a);
            a = std::clamp(a, 0.0, 1.0);
            const auto channel = [a](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255.0));
            };
            row[x] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | (channel(r) << 16) | (channel(g) << 8) |
                     channel(b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace AssetGen::Atlas
