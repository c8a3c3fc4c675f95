// The comic frames: the nine pieces of the speech bubble plus its tail, and
// the nine pieces of the caption box. The game stretches the borders and the
// inside to fit the text, so every piece is drawn from one description of
// the frame (a white body inside a black rim) and neighbouring pieces meet
// without a seam.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace AssetGen::Atlas {

namespace {

struct FrameStyle {
    double band;    // thickness of a border piece, from the inside edge out
    double edge;    // where the frame ends, measured from the inside edge
    double radius;  // rounding of the outer corners
    double rim;     // thickness of the black rim
};

// The bubble has a wide, fully rounded border; the caption a narrow one.
constexpr FrameStyle BubbleStyle{24, 21, 21, 3};
constexpr FrameStyle CaptionStyle{8, 8, 3, 2};

struct Piece {
    std::string_view part;  // the name after "bubble_" or "caption_"
    int w, h;               // the size the game's layout assumes
};

constexpr Piece BubblePieces[] = {
    {"out", 51, 52},         {"inside", 24, 24},    {"bottom", 8, 24},    {"left_bottom", 24, 24},
    {"left", 24, 16},        {"left_top", 24, 24},  {"top", 24, 24},      {"right_top", 24, 24},
    {"right", 24, 16},       {"right_bottom", 24, 24},
};

constexpr Piece CaptionPieces[] = {
    {"inside", 8, 8},   {"bottom", 8, 8}, {"left_bottom", 8, 8}, {"left", 8, 4},         {"left_top", 8, 8},
    {"top", 8, 8},      {"right_top", 8, 8}, {"right", 8, 4},    {"right_bottom", 8, 8},
};

// Depth inside the frame's outer edge at a point `across` beyond the inside
// edge of a straight border (negative outside the frame).
double StraightDepth(const FrameStyle& s, double across) { return s.edge - across; }

// The same for a corner, u and v being the distances beyond the two inside
// edges that meet there: a square corner rounded by the style's radius.
double CornerDepth(const FrameStyle& s, double u, double v) {
    const double qx = u - (s.edge - s.radius), qy = v - (s.edge - s.radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0);
    return s.radius - outside;
}

// Depth inside a convex polygon given counter-clockwise on screen (y down).
double PolygonDepth(const double (*points)[2], int count, double x, double y) {
    double depth = 1e9;
    for (int i = 0; i < count; ++i) {
        const double* a = points[i];
        const double* b = points[(i + 1) % count];
        const double ex = b[0] - a[0], ey = b[1] - a[1];
        const double side = ((x - a[0]) * ey - (y - a[1]) * ex) / std::hypot(ex, ey);
        depth = std::min(depth, side);
    }
    return depth;
}

// The tail hangs from the bottom border toward the speaker, below and left
// of the bubble's text: a wedge from the rim down to a point near the
// piece's lower left corner.
double TailDepth(const FrameStyle& s, double x, double y) {
    constexpr double Tip[2] = {5, 50.5};
    constexpr double BaseLeft = 15, BaseRight = 42;
    const double top = 0;
    // Extend both sides of the wedge up to the top of the piece.
    const double leftTop = BaseLeft + (BaseLeft - Tip[0]) * (s.edge - top) / (Tip[1] - s.edge);
    const double rightTop = BaseRight + (BaseRight - Tip[0]) * (s.edge - top) / (Tip[1] - s.edge);
    const double wedge[3][2] = {{leftTop, top}, {Tip[0], Tip[1]}, {rightTop, top}};
    return PolygonDepth(wedge, 3, x, y);
}

// Depth of one piece's point; the inside piece lies wholly within the body.
double PieceDepth(const FrameStyle& s, std::string_view part, int w, int h, double x, double y) {
    if (part == "top") return StraightDepth(s, h - y);
    if (part == "bottom") return StraightDepth(s, y);
    if (part == "left") return StraightDepth(s, w - x);
    if (part == "right") return StraightDepth(s, x);
    if (part == "left_top") return CornerDepth(s, w - x, h - y);
    if (part == "right_top") return CornerDepth(s, x, h - y);
    if (part == "left_bottom") return CornerDepth(s, w - x, y);
    if (part == "right_bottom") return CornerDepth(s, x, y);
    if (part == "out") return std::max(StraightDepth(s, y), TailDepth(s, x, y));
    return 1e9;  // inside
}

Image DrawPiece(const FrameStyle& style, const Piece& piece) {
    Canvas canvas(piece.w, piece.h);
    constexpr int Samples = 4;  // per axis, for smooth edges
    PaintPixels(cairo_get_target(canvas.cr()), [&](int x, int y, double& r, double& g, double& b, double& a) {
        int covered = 0, white = 0;
        for (int sy = 0; sy < Samples; ++sy)
            for (int sx = 0; sx < Samples; ++sx) {
                const double depth = PieceDepth(style, piece.part, piece.w, piece.h, x + (sx + 0.5) / Samples,
                                                y + (sy + 0.5) / Samples);
                if (depth <= 0) continue;
                ++covered;
                if (depth >= style.rim) ++white;
            }
        a = covered / double(Samples * Samples);
        r = g = b = covered ? white / double(covered) : 0;
    });
    return canvas.finish();
}

const Piece* FindPiece(const SliceEntry& entry, std::string_view prefix, const Piece* begin, const Piece* end) {
    const std::string_view picture = entry.picture;
    if (picture.substr(0, prefix.size()) != prefix) return nullptr;
    const std::string_view part = picture.substr(prefix.size());
    const Piece* found = std::find_if(begin, end, [&](const Piece& p) { return p.part == part; });
    return found == end ? nullptr : found;
}

}  // namespace

bool DrawComic(const SliceEntry& entry, Image& out) {
    if (entry.group != Group::legacy) return false;
    if (const Piece* piece = FindPiece(entry, "bubble_", std::begin(BubblePieces), std::end(BubblePieces))) {
        out = DrawPiece(BubbleStyle, *piece);
        return true;
    }
    if (const Piece* piece = FindPiece(entry, "caption_", std::begin(CaptionPieces), std::end(CaptionPieces))) {
        out = DrawPiece(CaptionStyle, *piece);
        return true;
    }
    return false;
}

}  // namespace AssetGen::Atlas
