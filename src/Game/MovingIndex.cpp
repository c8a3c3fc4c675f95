/*
 * Files each listed body under 32-unit grid cells inside a rectangle that grows on demand. Bodies
 * whose cells cannot be held go to an `everywhere` list that every query reads. add and remove
 * file and unfile listings and keep each cell's material bits in step. moved only queues a body;
 * near runs fileMoved once a query passes its cost check, and fileMoved refiles a body only when
 * its cells or material changed. Every listing carries a rising order number, so gathered results
 * can be sorted back into list order.
 */
#include "Game/MovingIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Body.h"

namespace {

// Cell numbers stay far inside int range; anything beyond is met everywhere.
constexpr float farthest = 1.0e9f;

// Queries widen their extent by this much (and a little more far from the
// origin), so that a segment test rounded into a touch is still found.
float Slack(float lo, float hi)
{
    // Example: lo -10 and hi 5000 give 1 + 0.0001 x 5000 = 1.5 units of slack.
    return 1.0f + 1.0e-4f * std::max(std::fabs(lo), std::fabs(hi));
}

uint32_t MaterialBit(BodyMaterial material)
{
    const auto bit = static_cast<unsigned>(material);
    // A material numbered 32 or higher sets every bit, so every cell holding it passes any
    // material filter in anyNear.
    return bit < 32 ? 1u << bit : ~0u;
}

} // namespace

bool MovingIndex::cellRange(float lo, float hi, int& first, int& last)
{
    // The negated test also rejects NaN, which fails every comparison. The 1e9 bound keeps
    // floor(lo / 32) near 31 million, well inside int.
    if (!(std::fabs(lo) < farthest) || !(std::fabs(hi) < farthest)) {
        return false;
    }
    // floor rounds toward minus infinity, so -1 falls in cell -1, 31 in cell 0 and 32 in cell 1.
    first = static_cast<int>(std::floor(lo / cellSize));
    last = static_cast<int>(std::floor(hi / cellSize));
    return true;
}

// The cells of the body's boxes at its position, the edges summed as the
// box, point and segment tests sum them.
MovingIndex::Cells MovingIndex::cellsOf(const Body& body, Extent& extent)
{
    Cells cells;
    // A body without boxes keeps the empty default range (x1 below x0), so file lists it under no
    // cell, though it still counts as a listing.
    if (body.boxes.empty()) {
        return cells;
    }
    const Vector2 at = body.getPosition();
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (const Box& box : body.boxes) {
        const float x = at.x + box.x;
        const float y = at.y + box.y;
        const float xs[2] = {x, x + box.w};
        const float ys[2] = {y, y + box.h};
        for (int i = 0; i < 2; ++i) {
            // A non-finite corner would spoil the min/max, so the body is met everywhere before
            // any range is taken.
            if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
                cells.everywhere = true;
                return cells;
            }
            left = std::min(left, xs[i]);
            right = std::max(right, xs[i]);
            top = std::min(top, ys[i]);
            bottom = std::max(bottom, ys[i]);
        }
    }
    extent = {left, top, right, bottom};
    cells.everywhere = !cellRange(left, right, cells.x0, cells.x1) || !cellRange(top, bottom, cells.y0, cells.y1);
    return cells;
}

bool MovingIndex::cover(const Cells& span)
{
    // columns > 0 means a rectangle exists, and one that already holds the span needs no change.
    if (columns > 0 && span.x0 >= originX && span.y0 >= originY && span.x1 < originX + columns &&
        span.y1 < originY + rows) {
        return true;
    }
    // Grown with a margin, so that bodies walking off its edge rarely grow it again.
    constexpr int margin = 16;
    // 65536 cells at most. The computation runs in int64, so products of far-apart cell numbers
    // cannot overflow before this check.
    constexpr int64_t largest = int64_t(1) << 16;  // cells: 1.5 MB of empty lists at most
    const int64_t x0 = std::min<int64_t>(columns > 0 ? originX : span.x0, span.x0) - margin;
    const int64_t y0 = std::min<int64_t>(columns > 0 ? originY : span.y0, span.y0) - margin;
    const int64_t x1 = std::max<int64_t>(columns > 0 ? originX + columns - 1 : span.x1, span.x1) + margin;
    const int64_t y1 = std::max<int64_t>(columns > 0 ? originY + rows - 1 : span.y1, span.y1) + margin;
    // Example: an empty index filing cell (0,0) builds cells -16..16 each way, which is 33 x 33 =
    // 1089 cells.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > largest) {
        return false;
    }
    std::vector<std::vector<Listing>> grown(static_cast<size_t>((x1 - x0 + 1) * (y1 - y0 + 1)));
    std::vector<uint32_t> grownMaterials(grown.size(), 0u);
    const int newColumns = static_cast<int>(x1 - x0 + 1);
    // The old lists are moved into their new slots using the old origin and size, which are
    // replaced only afterwards.
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const auto at = static_cast<size_t>((originY + y - y0) * newColumns + (originX + x - x0));
            grown[at] = std::move(cells[static_cast<size_t>(y) * columns + x]);
            grownMaterials[at] = cellMaterials[static_cast<size_t>(y) * columns + x];
        }
    }
    cells = std::move(grown);
    cellMaterials = std::move(grownMaterials);
    originX = static_cast<int>(x0);
    originY = static_cast<int>(y0);
    columns = newColumns;
    rows = static_cast<int>(y1 - y0 + 1);
    return true;
}

void MovingIndex::file(Body* body, Filing& filing, const std::vector<uint64_t>& orders)
{
    Cells& where = filing.cells;
    const auto put = [&](std::vector<Listing>& list) {
        for (uint64_t order : orders) {
            list.push_back({body, &filing, order, where.x0, where.y0});
        }
    };
    // `where` refers to filing.cells, so switching to everywhere here persists and unfile later
    // looks in the same list.
    if (!where.everywhere && where.x0 <= where.x1 && !cover(where)) {
        where.everywhere = true;
    }
    if (where.everywhere) {
        put(everywhere);
        return;
    }
    // Example: a body in cells 3..4 by 7..8 is filed under (3,7) alone. A query that starts at
    // cell 4 begins reading at column 3 and still meets it.
    const Cells under = filedUnder(where);
    for (int y = under.y0; y <= under.y1; ++y) {
        for (int x = under.x0; x <= under.x1; ++x) {
            put(cells[cellIndex(x, y)]);
            cellMaterials[cellIndex(x, y)] |= filing.materialBit;
        }
    }
}

void MovingIndex::unfile(const Body* body, const Cells& where)
{
    const auto take = [&](std::vector<Listing>& list) {
        // Every listing of the body in the list goes at once, all orders together; fileMoved
        // refiles them all.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Listing& l) { return l.body == body; }), list.end());
    };
    if (where.everywhere) {
        take(everywhere);
        return;
    }
    const Cells under = filedUnder(where);
    for (int y = under.y0; y <= under.y1; ++y) {
        for (int x = under.x0; x <= under.x1; ++x) {
            std::vector<Listing>& list = cells[cellIndex(x, y)];
            take(list);
            // The bits are rebuilt from the listings that remain, because other bodies in the cell
            // may share the removed body's bit.
            uint32_t materials = 0;
            for (const Listing& listing : list) {
                materials |= listing.filing->materialBit;
            }
            cellMaterials[cellIndex(x, y)] = materials;
        }
    }
}

void MovingIndex::add(Body* body, int kind)
{
    // The counter never restarts, not even in clear, so a later listing always sorts after an
    // earlier one.
    const uint64_t order = nextOrder++;
    ++listings;
    const auto [entry, fresh] = filings.try_emplace(body);
    Filing& filing = entry->second;
    if (fresh) {
        // A body forgotten by clear may still count itself as moved.
        movedBodies.erase(std::remove(movedBodies.begin(), movedBodies.end(), body), movedBodies.end());
        body->movingIndex = this;
        body->movedSinceFiled = false;
        filing.cells = cellsOf(*body, filing.extent);
        filing.materialBit = MaterialBit(body->material);
        // A kind out of range is kept as -1, which leaves the body out of every byKind list.
        filing.kind = kind >= 0 && kind < kinds ? kind : -1;
    }
    // A second listing joins the first in its cells; a move since then
    // refiles both at the next query.
    filing.orders.push_back(order);
    // Only the new order is filed; earlier listings of the body are already in its cells.
    file(body, filing, {order});
    if (filing.kind >= 0) {
        // The cell fields stay 0 because byKind listings are never checked with firstMet.
        byKind[static_cast<size_t>(filing.kind)].push_back({body, &filing, order, 0, 0});
    }
}

void MovingIndex::remove(Body* body)
{
    movedBodies.erase(std::remove(movedBodies.begin(), movedBodies.end(), body), movedBodies.end());
    // The body's link is reset only when it points at this index, so a link to another index
    // stays.
    if (body->movingIndex == this) {
        body->movingIndex = nullptr;
        body->movedSinceFiled = false;
    }
    const auto entry = filings.find(body);
    if (entry == filings.end()) {
        return;
    }
    unfile(body, entry->second.cells);
    if (entry->second.kind >= 0) {
        std::vector<Listing>& list = byKind[static_cast<size_t>(entry->second.kind)];
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Listing& l) { return l.body == body; }), list.end());
    }
    // Each order was one listing, so the count drops by the body's listings.
    listings -= entry->second.orders.size();
    filings.erase(entry);
}

// No body is read here, so bodies keep their movingIndex and movedSinceFiled; add resets both when
// it lists one again. With columns at 0, the next cover builds a fresh rectangle around its span.
void MovingIndex::clear()
{
    filings.clear();
    cells.clear();
    cellMaterials.clear();
    columns = 0;
    rows = 0;
    everywhere.clear();
    for (std::vector<Listing>& list : byKind) {
        list.clear();
    }
    movedBodies.clear();
    listings = 0;
}

void MovingIndex::moved(Body* body)
{
    movedBodies.push_back(body);
}

// Bodies that moved are filed again; a body this index no longer lists is
// left unread.
void MovingIndex::fileMoved()
{
    for (Body* body : movedBodies) {
        const auto entry = filings.find(body);
        if (entry == filings.end()) {
            continue;
        }
        // Reset so the body's next change queues it again.
        body->movedSinceFiled = false;
        Filing& filing = entry->second;
        const Cells now = cellsOf(*body, filing.extent);
        const uint32_t materialBit = MaterialBit(body->material);
        // cellsOf has already written the new extent into the filing, so mayMeet sees it even when
        // no refiling follows.
        if (now == filing.cells && materialBit == filing.materialBit) {
            continue;
        }
        unfile(body, filing.cells);
        filing.cells = now;
        filing.materialBit = materialBit;
        file(body, filing, filing.orders);
    }
    movedBodies.clear();
}

bool MovingIndex::near(float left, float top, float right, float bottom, size_t worth, CellSpan& span)
{
    const float slackX = Slack(left, right);
    const float slackY = Slack(top, bottom);
    span.left = left - slackX;
    span.top = top - slackY;
    span.right = right + slackX;
    span.bottom = bottom + slackY;
    if (!cellRange(span.left, span.right, span.x0, span.x1) || !cellRange(span.top, span.bottom, span.y0, span.y1)) {
        return false;
    }
    // Small bodies filed a column or a row before reach into it.
    --span.x0;
    --span.y0;
    // A cell costs about as much as testing two bodies.
    const uint64_t count = uint64_t(span.x1 - span.x0 + 1) * uint64_t(span.y1 - span.y0 + 1);
    // Example: the extent 0..64 by 0..64 gets 1.0064 of slack, reads cells -2..2 each way, which
    // is 25 cells, and goes ahead only when worth is at least 50.
    if (count * 2 > worth) {
        return false;
    }
    // Moved bodies are refiled only for a query that goes ahead; a rejected query leaves them
    // queued.
    fileMoved();
    // Cells outside the rectangle hold nothing.
    span.x0 = std::max(span.x0, originX);
    // With no rectangle yet (columns 0), x1 falls to originX - 1, below x0, so the loops read no
    // cell.
    span.y0 = std::max(span.y0, originY);
    span.x1 = std::min(span.x1, originX + columns - 1);
    span.y1 = std::min(span.y1, originY + rows - 1);
    return true;
}

void MovingIndex::appendInListOrder(std::vector<Body*>& out)
{
    // Orders are unique per listing, so the sort gives one result. firstMet has already kept a
    // listing filed under several cells from being gathered twice.
    std::sort(gathered.begin(), gathered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, body] : gathered) {
        out.push_back(body);
    }
}
