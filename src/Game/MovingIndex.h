// The map's index of its moving bodies: every listing of the moving list
// filed under the 32-unit cells its bounding box touches, so that a small
// query reads a few cells instead of the whole list. A body that touches at
// most two cells each way is filed under its first cell alone, and a query
// reads one column and one row more before its own to meet it. A listed
// body tells the index when it moves or its boxes change; the index files it
// anew at the next query. Candidates come back in list order, a body listed twice twice.
// The index never reads a body outside add, remove and a query, so bodies
// may die unlisted between queries as they may in the list itself.
// The listings are also kept by the kind of the body's owner, so that a
// query for a few kinds of owner reads only their bodies.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Vector2.h"

class Body;

class MovingIndex {
public:
    static constexpr float cellSize = 32.0f;  // a power of two: dividing by it is exact
    static constexpr int kinds = 64;          // kinds of owner, numbered from 0

    MovingIndex() = default;
    MovingIndex(const MovingIndex&) = delete;
    MovingIndex& operator=(const MovingIndex&) = delete;

    // One more listing of the body, at the end of the list. The kind of its
    // owner, below `kinds`, or -1 for none; a body keeps its kind while listed.
    void add(Body* body, int kind);
    // Every listing of the body goes.
    void remove(Body* body);
    // Forgets every listing without reading any body.
    void clear();
    // A listed body moved or changed its boxes (Body::changed calls it once
    // until the body is filed again).
    void moved(Body* body);

    // The listed bodies near the closed extent that pass the test, in list
    // order (a body listed twice twice), appended to `out`. False, with
    // nothing added, when the extent covers so many cells that reading the
    // whole list costs less. The test must not query the map.
    template <typename Test>
    bool collectNear(float left, float top, float right, float bottom, Test test, std::vector<Body*>& out)
    {
        return collectNear(left, top, right, bottom, listings, test, out);
    }

    // As above, but false already when reading the cells costs more than
    // reading `worth` bodies.
    template <typename Test>
    bool collectNear(float left, float top, float right, float bottom, size_t worth, Test test, std::vector<Body*>& out)
    {
        CellSpan span;
        if (!near(left, top, right, bottom, std::min(worth, listings), span)) {
            return false;
        }
        gathered.clear();
        for (const Listing& listing : everywhere) {
            if (test(*listing.body)) {
                gathered.push_back({listing.order, listing.body});
            }
        }
        for (int y = span.y0; y <= span.y1; ++y) {
            for (int x = span.x0; x <= span.x1; ++x) {
                for (const Listing& listing : cells[cellIndex(x, y)]) {
                    if (firstMet(listing, span, x, y) && mayMeet(listing, span) && test(*listing.body)) {
                        gathered.push_back({listing.order, listing.body});
                    }
                }
            }
        }
        appendInListOrder(out);
        return true;
    }

    // Calls visit on the listed bodies whose bounding box may meet the closed
    // extent, in no particular order and a body listed twice maybe twice,
    // until one returns true; cells holding no body of the materials (one
    // bit each, as a blocking check's) are passed over. Nothing when reading
    // the whole list costs less.
    template <typename Visit>
    std::optional<bool> anyNear(float left, float top, float right, float bottom, uint32_t materials, Visit visit)
    {
        CellSpan span;
        if (!near(left, top, right, bottom, listings, span)) {
            return std::nullopt;
        }
        for (const Listing& listing : everywhere) {
            if (visit(listing.body)) {
                return true;
            }
        }
        for (int y = span.y0; y <= span.y1; ++y) {
            for (int x = span.x0; x <= span.x1; ++x) {
                const size_t at = cellIndex(x, y);
                if ((cellMaterials[at] & materials) == 0) {
                    continue;
                }
                for (const Listing& listing : cells[at]) {
                    if (firstMet(listing, span, x, y) && mayMeet(listing, span) && visit(listing.body)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Whether some body has more than one listing.
    bool listsABodyTwice() const { return listings > filings.size(); }

    // The number of listings whose owners are of the kinds (one bit each).
    size_t countOfKinds(uint64_t kindBits) const
    {
        size_t count = 0;
        for (int kind = 0; kind < kinds; ++kind) {
            if ((kindBits >> kind) & 1u) {
                count += byKind[static_cast<size_t>(kind)].size();
            }
        }
        return count;
    }

    // The listed bodies whose owners are of the kinds (one bit each) that
    // pass the test, in list order (a body listed twice twice), appended to
    // `out`. The test must not query the map.
    template <typename Test>
    void collectOfKinds(uint64_t kindBits, Test test, std::vector<Body*>& out)
    {
        gathered.clear();
        for (int kind = 0; kind < kinds; ++kind) {
            if (((kindBits >> kind) & 1u) == 0) {
                continue;
            }
            for (const Listing& listing : byKind[static_cast<size_t>(kind)]) {
                if (test(*listing.body)) {
                    gathered.push_back({listing.order, listing.body});
                }
            }
        }
        appendInListOrder(out);
    }

private:
    struct Cells {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; empty for a body without boxes
        bool everywhere = false;                // a non-finite or far-flung box: met by every query
        bool operator==(const Cells&) const = default;
    };
    // The bounding box of a body's box edges where it was last filed.
    struct Extent {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };
    struct Filing {
        Extent extent;  // kept up to date by every filing, in cells or not
        uint32_t materialBit = 0;      // the body's material as filed
        int kind = -1;                 // its owner's, -1 for none
        std::vector<uint64_t> orders;  // one per listing
        Cells cells;
    };
    struct Listing {
        Body* body = nullptr;
        const Filing* filing = nullptr;  // the body's; map nodes stay put
        uint64_t order = 0;              // rises along the list
        int x0 = 0, y0 = 0;              // the first cell the listing is filed under
    };
    struct CellSpan {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;                      // inclusive
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;  // the query's extent, widened
    };

    std::unordered_map<const Body*, Filing> filings;
    // The cells, row by row, of a rectangle grown to hold every filed body;
    // a body that would make it too large is met everywhere instead.
    std::vector<std::vector<Listing>> cells;
    std::vector<uint32_t> cellMaterials;  // per cell, the material bits of its listings
    int originX = 0;
    int originY = 0;
    int columns = 0;
    int rows = 0;
    std::vector<Listing> everywhere;
    std::array<std::vector<Listing>, kinds> byKind;  // every listing, in list order, by kind
    std::vector<Body*> movedBodies;
    // A query's listings (order and body), kept to spare allocations.
    std::vector<std::pair<uint64_t, Body*>> gathered;
    uint64_t nextOrder = 0;
    size_t listings = 0;

    // The cells of the body and the extent they were found from.
    static Cells cellsOf(const Body& body, Extent& extent);
    // The cells the listings of a body in the cells go under.
    static Cells filedUnder(const Cells& cells)
    {
        const bool small = cells.x0 <= cells.x1 && cells.x1 - cells.x0 <= 1 && cells.y1 - cells.y0 <= 1;
        return small ? Cells{cells.x0, cells.y0, cells.x0, cells.y0, cells.everywhere} : cells;
    }
    // A listing filed under several cells a query reads is taken from the
    // first of them only, so the query meets it once.
    static bool firstMet(const Listing& listing, const CellSpan& span, int x, int y)
    {
        return x == std::max(listing.x0, span.x0) && y == std::max(listing.y0, span.y0);
    }
    // A body filed in cells whose extent misses the query's widened extent
    // fails every test a query makes, so it is passed over unread.
    static bool mayMeet(const Listing& listing, const CellSpan& span)
    {
        const Extent& e = listing.filing->extent;
        return !(e.right < span.left || e.left > span.right || e.bottom < span.top || e.top > span.bottom);
    }
    size_t cellIndex(int x, int y) const
    {
        return static_cast<size_t>(y - originY) * static_cast<size_t>(columns) + static_cast<size_t>(x - originX);
    }
    // Grows the rectangle to hold the span; false when it would grow too large.
    bool cover(const Cells& span);
    static bool cellRange(float lo, float hi, int& first, int& last);
    // Files the listings under the cells, which become met everywhere when
    // the rectangle cannot hold them.
    void file(Body* body, Filing& filing, const std::vector<uint64_t>& orders);
    void unfile(const Body* body, const Cells& where);
    void fileMoved();
    // The cells a query of the extent reads, within the rectangle, the moved
    // bodies filed anew; false when reading them costs more than reading
    // `worth` bodies.
    bool near(float left, float top, float right, float bottom, size_t worth, CellSpan& span);
    // The gathered listings' bodies in list order, each listing once.
    void appendInListOrder(std::vector<Body*>& out);
};
