// Pictures drawn with Cairo and turned into straight-alpha RGBA.
#pragma once

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace AssetGen::Atlas {

// Straight-alpha RGBA, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// A Cairo surface of the picture's untrimmed size; finish() converts it.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Image finish();

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// The smallest rectangle holding every pixel with nonzero alpha; 0 x 0 at
// (0, 0) for an empty picture.
Rect ComputeTrim(const Image& image);

// Makes the picture's trim come out exactly as `rect`: clears everything
// outside it and gives its four corners the faintest visible alpha.
void ForceTrim(Image& image, const Rect& rect);

// Inks the silhouette's rim: every pixel within `width` of a transparent one
// (alpha below half, or outside the picture) takes the colour `ink`, and
// the next pixel inward blends into it. Alpha and size do not change, so
// trims and anchors stay where they were.
void InkRim(Image& image, double width, const uint8_t (&ink)[3]);

}  // namespace AssetGen::Atlas
