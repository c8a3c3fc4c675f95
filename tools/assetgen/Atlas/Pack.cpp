/*
 * Places trimmed pictures into the atlas layers with a maximal-rectangles packer. Each layer's
 * FreeSpace holds overlapping free rectangles; find chooses a spot and occupy carves the used cell
 * out of every rectangle it meets. Pack reserves fixed cells first, then places the rest largest
 * first, charging each placement to its layer's quota.
 */
#include "Atlas/Pack.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace AssetGen::Atlas {

namespace {

bool Intersects(const Rect& a, const Rect& b) {
    // Half-open edges: rectangles that only touch do not intersect.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Free space of one layer as maximal rectangles.
class FreeSpace {
public:
    FreeSpace() { free_.push_back({0, 0, LayerSize, LayerSize}); }

    // Best short side fit; ties broken by long side, then top-left first.
    bool find(int w, int h, Rect& out) const {
        long bestShort = -1, bestLong = 0;
        for (const Rect& f : free_) {
            if (f.w < w || f.h < h) continue;
            // The leftover on each side of f scores the fit: a 32 x 22 cell scores 0 in a 32 x 40
            // space but 8 in a 40 x 40 one.
            const long shortSide = std::min(f.w - w, f.h - h);
            const long longSide = std::max(f.w - w, f.h - h);
            const Rect candidate{f.x, f.y, w, h};
            const bool better = bestShort < 0 || shortSide < bestShort ||
                                (shortSide == bestShort && longSide < bestLong) ||
                                (shortSide == bestShort && longSide == bestLong &&
                                 (candidate.y < out.y || (candidate.y == out.y && candidate.x < out.x)));
            if (better) {
                bestShort = shortSide;
                bestLong = longSide;
                out = candidate;
            }
        }
        return bestShort >= 0;
    }

    void occupy(const Rect& used) {
        std::vector<Rect> next;
        next.reserve(free_.size() + 8);
        for (const Rect& f : free_) {
            if (!Intersects(f, used)) {
                next.push_back(f);
                continue;
            }
            // Up to four strips, each the full height or width of f, so they overlap: a 10 x 10
            // cell at (0, 0) of an empty layer leaves {10, 0, 2038, 2048} and {0, 10, 2048, 2038}.
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop rectangles that another one contains (keep the first of equals).
        std::vector<Rect> pruned;
        pruned.reserve(next.size());
        for (size_t i = 0; i < next.size(); ++i) {
            bool contained = false;
            for (size_t j = 0; j < next.size() && !contained; ++j) {
                if (i == j || !Contains(next[j], next[i])) continue;
                const bool equal = Contains(next[i], next[j]);
                // Of equal rectangles only the lowest index survives, so duplicates shrink to one
                // rather than all being dropped.
                contained = !equal || j < i;
            }
            if (!contained) pruned.push_back(next[i]);
        }
        free_ = std::move(pruned);
    }

private:
    std::vector<Rect> free_;
};

// The cell an item occupies: its rectangle and the gutter around it,
// clipped to the layer.
Rect Cell(int x, int y, int w, int h) {
    // Clipping lets a fixed rectangle sit at the layer edge, where its gutter would fall outside.
    const int x0 = std::max(0, x - Gutter), y0 = std::max(0, y - Gutter);
    const int x1 = std::min(LayerSize, x + w + Gutter), y1 = std::min(LayerSize, y + h + Gutter);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool Pack(const std::vector<PackItem>& items, std::vector<Placement>& placements) {
    placements.assign(items.size(), {});
    FreeSpace space[LayerCount];
    int left[LayerCount];
    std::copy(std::begin(LayerQuota), std::end(LayerQuota), left);

    for (size_t i = 0; i < items.size(); ++i) {
        const PackItem& item = items[i];
        if (item.fixedLayer < 0) continue;
        // Fixed cells are taken before any free item is placed; they use up quota even when empty.
        placements[i] = {item.fixedLayer, item.fixedX, item.fixedY};
        --left[item.fixedLayer];
        if (item.w > 0 && item.h > 0) space[item.fixedLayer].occupy(Cell(item.fixedX, item.fixedY, item.w, item.h));
    }

    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Largest gutter-padded area first; the stable sort keeps equal areas in input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const long areaA = long(items[a].w + 2 * Gutter) * (items[a].h + 2 * Gutter);
        const long areaB = long(items[b].w + 2 * Gutter) * (items[b].h + 2 * Gutter);
        return areaA > areaB;
    });

    for (size_t i : order) {
        const PackItem& item = items[i];
        if (item.fixedLayer >= 0) continue;
        bool placed = false;
        for (int layer = LayerCount - 1; layer >= 0 && !placed; --layer) {
            if (left[layer] == 0) continue;
            if (item.w == 0 || item.h == 0) {  // an empty picture takes no room
                placements[i] = {layer, 0, 0};
                placed = true;
            } else {
                Rect cell;
                // Asks for a gutter on every side, then steps in by one: a 30 x 20 picture needs a
                // 32 x 22 cell, and a cell at (100, 0) puts it at (101, 1).
                if (!space[layer].find(item.w + 2 * Gutter, item.h + 2 * Gutter, cell)) continue;
                space[layer].occupy(cell);
                placements[i] = {layer, cell.x + Gutter, cell.y + Gutter};
                placed = true;
            }
            if (placed) --left[layer];
        }
        if (!placed) {
            // Placements made so far are left in place; the caller sees only false.
            std::fprintf(stderr, "assetgen: a %d x %d picture does not fit into the atlas\n", item.w, item.h);
            return false;
        }
    }
    return true;
}

}  // namespace AssetGen::Atlas
