/*
 * Indexes the bodies of a 2D map so that point, box, radius and line queries need not test every
 * body. Static bodies are filed in square sectors keyed by truncated coordinates, and bodySectors
 * remembers each body's sectors so refiling or removal can take it out of them again. Moving
 * bodies live in a flat list and in movingIndex; each query scans the relevant sectors first, then
 * the moving bodies, falling back to the whole list when the index cannot answer. The blocking
 * queries mirror the collecting ones but stop at the first body whose material the given
 * MapBlockingCheck marks blocking.
 */
#include "Game/Map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "Game/Body.h"
#include "Game/GameGeometry.h"
#include "Game/MapBlockingCheck.h"
#include "Game/PointerSet.h"

namespace {

// Truncation toward zero that stays defined for values beyond int range.
int Truncate(float v)
{
    // NaN fails every comparison, so it lands in this branch and maps to 0; finite values at or
    // below the bound clamp to int min, keeping the cast below within int range.
    if (!(v > -2147483520.0f)) {
        return v != v ? 0 : std::numeric_limits<int>::min();
    }
    if (v >= 2147483520.0f) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

// Same clamping as Truncate for doubles, e.g. 1e10 gives int max and -3.7 gives -3.
int TruncateWide(double v)
{
    if (!(v > -2147483648.0)) {
        return v != v ? 0 : std::numeric_limits<int>::min();
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

// A run of sectors along one axis, first <= last.
struct SectorSpan {
    int first = 0;
    int last = 0;
};

// True when q has no fraction and TruncateWide returns it unchanged, e.g. 2.0 but not 2.5; NaN
// fails the equality and is never whole.
bool WholeNumber(double q)
{
    return q == std::floor(q) && std::fabs(q) < 2147483647.0;
}

// The sectors along one axis whose closed extent meets [lo, hi]. Sector
// numbers truncate toward zero, so sector 0 reaches from -256 to 256, and a
// value on any other sector line lies in the sectors on both sides of it.
SectorSpan SectorsHolding(double lo, double hi)
{
    const double qlo = lo / Map::sectorSize;
    const double qhi = hi / Map::sectorSize;
    SectorSpan span{TruncateWide(qlo), TruncateWide(qhi)};
    if (qlo > 0.0 && WholeNumber(qlo)) {
        --span.first;
    }
    if (qhi < 0.0 && WholeNumber(qhi)) {
        ++span.last;
    }
    return span;
}

// The closed extent of sector s along one axis.
double SectorLow(int s)
{
    // Sector 2 spans 2 to 3 sector widths, sector -2 spans -3 to -2, and sector 0 spans -1 to 1
    // because it holds both sides of zero.
    return (s > 0 ? double(s) : double(s) - 1.0) * Map::sectorSize;
}

double SectorHigh(int s)
{
    return (s < 0 ? double(s) : double(s) + 1.0) * Map::sectorSize;
}

// A linear scan, used to keep sector lists and point results free of repeats.
template <typename T>
bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Box offsets are relative to the body's position; the body is on the segment as soon as one world
// rectangle is crossed.
bool BodyOnLine(const Body& body, Vector2 a, Vector2 b)
{
    const Vector2 at = body.getPosition();
    for (const Box& box : body.boxes) {
        const float left = at.x + box.x;
        const float top = at.y + box.y;
        if (GameGeometry::LineIntersectingRectangle(a.x, a.y, b.x, b.y, left, top, left + box.w, top + box.h)) {
            return true;
        }
    }
    return false;
}

} // namespace

// x fills the high 32 bits and y the low ones, and the xor mixes x into the low half too: (1, 2)
// hashes to (1 << 32) | 3. Where size_t is 32 bits only that low half remains.
size_t Map::SectorKey::operator()(IVector2 sector) const
{
    const uint64_t sx = static_cast<uint32_t>(sector.x);
    const uint64_t sy = static_cast<uint32_t>(sector.y);
    return static_cast<size_t>(((sx << 32) | sy) ^ sx);
}

Map::Map()
{
    // Buckets grow so the average bucket holds at most one entry.
    staticSectors.max_load_factor(1.0f);
    bodySectors.max_load_factor(1.0f);
    // defaultCheck must exist before buildSearchNodes, which dereferences it.
    createMapBlockingCheck();
}

Map::~Map() = default;

void Map::createMapBlockingCheck()
{
    // The check is given this map, and the loop marks exactly five materials as blocking.
    defaultCheck = std::make_unique<MapBlockingCheck>(this);
    for (BodyMaterial material : {BodyMaterial::Solid, BodyMaterial::Saucer, BodyMaterial::Building,
                                  BodyMaterial::LaserTurret, BodyMaterial::Barrel}) {
        defaultCheck->addBlockingMaterial(material);
    }
}

// Truncation toward zero gives sector 0 to points within one sector width of zero on either side.
IVector2 Map::classifyPoint(Vector2 p) const
{
    return {Truncate(p.x / sectorSize), Truncate(p.y / sectorSize)};
}

void Map::classifyBox(Box box, std::vector<IVector2>& out) const
{
    classifyExtent(box.x, box.y, box.x + box.w, box.y + box.h, out);
}

// The sectors that hold a point of the half-open extent [left, right) x
// [top, bottom): a box that ends exactly on a sector line does not reach into
// the next sector, one that ends a fraction beyond it does. An empty extent
// still has the sector of its corner.
template <typename Visit>
bool Map::forEachSector(float left, float top, float right, float bottom, Visit visit) const
{
    // An end exactly on a positive sector line belongs to the sector before it, e.g. q = 2 gives
    // last 1. The max keeps last from falling below first, since the loops below stop only on
    // equality and would otherwise run on.
    const auto lastBefore = [](float end, int first) {
        const double q = double(end) / sectorSize;
        const int last = q > 0.0 && WholeNumber(q) ? TruncateWide(q) - 1 : TruncateWide(q);
        return std::max(last, first);
    };
    const IVector2 first = classifyPoint({left, top});
    const int lastColumn = lastBefore(right, first.x);
    const int lastRow = lastBefore(bottom, first.y);
    for (int x = first.x;; ++x) {
        for (int y = first.y;; ++y) {
            // A visitor returning true ends the walk at once, which the blocking tests use for
            // early exit.
            if (visit(IVector2{x, y})) {
                return true;
            }
            if (y == lastRow) {
                break;
            }
        }
        if (x == lastColumn) {
            break;
        }
    }
    return false;
}

void Map::classifyExtent(float left, float top, float right, float bottom, std::vector<IVector2>& out) const
{
    // Appends without clearing out, so callers may collect several extents into one vector.
    forEachSector(left, top, right, bottom, [&](IVector2 sector) {
        out.push_back(sector);
        return false;
    });
}

void Map::add(Body* body)
{
    if (body) {
        dynamicBodies.push_back(body);
        // The owner's actor type is the kind index; bodies without an owner are indexed under -1.
        // Moving bodies are not filed in sectors.
        movingIndex.add(body, body->owner ? static_cast<int>(body->owner->actorType()) : -1);
    }
}

void Map::addStatic(Body* body)
{
    if (!body || body->boxes.empty()) {
        return;
    }
    // Filing a body again (it was moved) first takes it out of its old
    // sectors, so that no sector keeps a pointer the body entry forgot.
    unfileStatic(body);
    // The bounding box of the boxes' world edges, summed as the point and box
    // tests sum them, so a body is filed in every sector where it can be hit.
    const Vector2 at = body->getPosition();
    // Starting at infinities lets the first box set all four edges.
    float left = std::numeric_limits<float>::infinity();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (const Box& box : body->boxes) {
        const float x = at.x + box.x;
        const float y = at.y + box.y;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + box.w);
        bottom = std::max(bottom, y + box.h);
    }
    std::vector<IVector2> sectors;
    classifyExtent(left, top, right, bottom, sectors);
    for (IVector2 sector : sectors) {
        // The non-const overload creates the sector's list if it does not exist yet.
        std::vector<Body*>& list = getSectorContents(sector, true);
        if (!Contains(list, body)) {
            list.push_back(body);
        }
    }
    // Kept so unfileStatic can later visit exactly these sectors.
    bodySectors[body] = std::move(sectors);
}

// Removes one occurrence per sector, which suffices because addStatic never lists a body twice in
// one sector. Emptied lists stay in staticSectors.
void Map::unfileStatic(Body* body)
{
    const auto entry = bodySectors.find(body);
    if (entry == bodySectors.end()) {
        return;
    }
    for (IVector2 sector : entry->second) {
        const auto list = staticSectors.find(sector);
        if (list != staticSectors.end()) {
            const auto at = std::find(list->second.begin(), list->second.end(), body);
            if (at != list->second.end()) {
                list->second.erase(at);
            }
        }
    }
    bodySectors.erase(entry);
}

void Map::remove(Body* body)
{
    if (!body) {
        return;
    }
    // Every registration goes, so the map never keeps a pointer to a body
    // its owner is about to free.
    dynamicBodies.erase(std::remove(dynamicBodies.begin(), dynamicBodies.end(), body), dynamicBodies.end());
    movingIndex.remove(body);
    unfileStatic(body);
}

// Returns nullptr for a sector never filed, so lookups never add entries.
const std::vector<Body*>* Map::getSectorContents(IVector2 sector) const
{
    const auto it = staticSectors.find(sector);
    return it == staticSectors.end() ? nullptr : &it->second;
}

// The bool only selects this overload; operator[] inserts an empty list on first use.
std::vector<Body*>& Map::getSectorContents(IVector2 sector, bool)
{
    return staticSectors[sector];
}

std::vector<Body*> Map::getAt(Vector2 p) const
{
    std::vector<Body*> result;
    // One sector suffices, because addStatic files a body in every sector its bounds meet.
    if (const std::vector<Body*>* list = getSectorContents(classifyPoint(p))) {
        for (Body* body : *list) {
            if (BodyUtil::pointInBody(*body, p) && !Contains(result, body)) {
                result.push_back(body);
            }
        }
    }
    appendMovingNear(p, p, [&](const Body& body) { return BodyUtil::pointInBody(body, p); }, result);
    return result;
}

std::vector<Body*> Map::getTouchingBox(Vector2 corner, float w, float h) const
{
    std::vector<Body*> result;
    result.reserve(16);
    const auto any = [](const Body&) { return true; };
    // anyKind makes the moving bodies be searched by position only; both filters accept
    // everything.
    appendTouchingBox(corner, w, h, anyKind, any, any, result);
    return result;
}

std::vector<Body*> Map::getInRadius(Vector2 centre, float r) const
{
    return inRadius(centre, r, anyKind, [](const Body&) { return true; });
}

std::vector<Body*> Map::getInRadius(Vector2 centre, float r, const std::function<bool(const Body&)>& keep) const
{
    return inRadius(centre, r, anyKind, keep);
}

std::vector<Body*> Map::getInRadius(Vector2 centre, float r, ActorKinds kinds,
                                    const std::function<bool(const Body&)>& keep) const
{
    const auto ofKindsKept = [&](const Body& body) {
        // Unlike the other overloads, this one drops bodies with no owner.
        return body.owner && (KindBit(body.owner->actorType()) & kinds) != 0 && keep(body);
    };
    return inRadius(centre, r, kinds, ofKindsKept);
}

template <typename Keep, typename Also>
size_t Map::appendTouchingBox(Vector2 corner, float w, float h, ActorKinds kinds, const Keep& keep, const Also& also,
                            std::vector<Body*>& out) const
{
    const auto passes = [&](const Body& body) {
        // keep runs before the overlap test, and also only on bodies that overlap.
        return keep(body) && BodyUtil::bodyBoxOverlapping(body, corner, w, h) && also(body);
    };
    const size_t before = out.size();
    PointerSet seen;  // a static body filed in several sectors is taken once
    forEachSector(corner.x, corner.y, corner.x + w, corner.y + h, [&](IVector2 sector) {
        if (const std::vector<Body*>* list = getSectorContents(sector)) {
            for (Body* body : *list) {
                if (passes(*body) && seen.insert(body)) {
                    out.push_back(body);
                }
            }
        }
        return false;
    });
    // The count of static bodies added is returned so inRadius can skip removing repeats when
    // there are none.
    const size_t statics = out.size() - before;
    if (kinds == anyKind) {
        appendMovingNear(corner, corner + Vector2{w, h}, passes, out);
    } else {
        appendMovingOfKinds(corner, corner + Vector2{w, h}, kinds, passes, out);
    }
    return statics;
}

template <typename Keep>
std::vector<Body*> Map::inRadius(Vector2 centre, float r, ActorKinds kinds, const Keep& keep) const
{
    const auto inCircle = [&](const Body& body) {
        const Vector2 at = body.getPosition();
        return std::any_of(body.boxes.begin(), body.boxes.end(), [&](const Box& box) {
            return GameGeometry::CircleIntersectingBox(centre.x, centre.y, r, {at.x + box.x, at.y + box.y, box.w, box.h});
        });
    };
    std::vector<Body*> result;
    result.reserve(32);
    // The square of side 2r around the centre bounds the circle; inCircle then keeps only bodies
    // with a box the circle meets.
    const size_t statics = appendTouchingBox(centre - Vector2{r, r}, 2.0f * r, 2.0f * r, kinds, keep, inCircle, result);
    // A body listed twice, or moving and static, is taken once.
    if (statics == 0 && !movingIndex.listsABodyTwice()) {
        return result;
    }
    PointerSet seen;
    // Keeps the first occurrence of each body and the order of the rest.
    result.erase(std::remove_if(result.begin(), result.end(), [&](const Body* body) { return !seen.insert(body); }),
                 result.end());
    return result;
}

// The sectors of a segment, walked column by column from a towards b: each
// column's stretch of the segment gives the rows it passes, so every sector
// the segment enters or touches is recorded once, both neighbours included
// where it passes exactly through a corner or runs along a sector line.
void Map::classifyLine(Vector2 a, Vector2 b, std::vector<IVector2>& out) const
{
    // Non-finite endpoints yield no sectors, so line queries then see only moving bodies.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        return;
    }
    // swapSectorAxes flips every recorded pair, so the same walk serves both axis orders.
    const auto record = [&](int x, int y) { out.push_back(swapSectorAxes ? IVector2{y, x} : IVector2{x, y}); };
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    // The steps set the recording order to run from a towards b.
    const int stepX = bx < ax ? -1 : 1;
    const int stepY = by < ay ? -1 : 1;
    const SectorSpan columns = SectorsHolding(std::min(ax, bx), std::max(ax, bx));
    const int firstColumn = stepX > 0 ? columns.first : columns.last;
    const int lastColumn = stepX > 0 ? columns.last : columns.first;
    for (int column = firstColumn;; column += stepX) {
        // The part of the segment inside this column, as a range of y.
        double y0 = std::min(ay, by);
        double y1 = std::max(ay, by);
        // A vertical segment keeps its full y range in its only column.
        if (ax != bx) {
            const double slope = (by - ay) / (bx - ax);
            // The column's extent is clamped to the segment, and ya and yb are the segment's y at
            // the clamped ends.
            const double x0 = std::max(std::min(ax, bx), SectorLow(column));
            const double x1 = std::min(std::max(ax, bx), SectorHigh(column));
            const double ya = ay + (x0 - ax) * slope;
            const double yb = ay + (x1 - ax) * slope;
            y0 = std::max(y0, std::min(ya, yb));
            y1 = std::min(y1, std::max(ya, yb));
        }
        // In sector units, a = (0, 0) to b = (3, 1): column 0 gives y 0 to 1/3, row 0; column 3
        // clamps to x = 3, y = 1, which lies on a line, so rows 0 and 1. The max guards against y1
        // ending below y0 through rounding.
        const SectorSpan rows = SectorsHolding(y0, std::max(y0, y1));
        if (stepY > 0) {
            for (int row = rows.first; row <= rows.last; ++row) {
                record(column, row);
            }
        } else {
            for (int row = rows.last; row >= rows.first; --row) {
                record(column, row);
            }
        }
        if (column == lastColumn) {
            break;
        }
    }
}

std::vector<Body*> Map::getOnLine(Vector2 a, Vector2 b) const
{
    std::vector<Body*> result;
    std::vector<IVector2> sectors;
    classifyLine(a, b, sectors);
    PointerSet seen;
    for (IVector2 sector : sectors) {
        const std::vector<Body*>* list = getSectorContents(sector);
        if (!list) {
            continue;
        }
        for (Body* body : *list) {
            // Checking seen first means a static body filed in several sectors is tested once.
            if (!seen.contains(body) && BodyOnLine(*body, a, b)) {
                seen.insert(body);
                result.push_back(body);
            }
        }
    }
    std::vector<Body*> movers;
    // Moving bodies are gathered apart and merged through seen, so a body that is also static
    // appears once.
    appendMovingNear(a, b, [&](const Body& body) { return BodyOnLine(body, a, b); }, movers);
    for (Body* body : movers) {
        if (seen.insert(body)) {
            result.push_back(body);
        }
    }
    return result;
}

bool Map::bodyLineIntersecting(const Body& body, Vector2 a, Vector2 b) const
{
    return BodyOnLine(body, a, b);
}

void Map::buildSearchNodes()
{
    // Truncation drops a partial cell at the right and bottom edges.
    const int columns = Truncate(size.x / searchCellSize);
    const int rows = Truncate(size.y / searchCellSize);
    searchNodes.clear();
    searchGrid = MapSearch::createNodes(columns, rows, searchCellSize, *defaultCheck);
    // searchGrid keeps the full grid, searchNodes only its non-null nodes.
    searchNodes = MapSearch::filterNonNullNodes(searchGrid);
}

template <typename Test>
void Map::appendMovingNear(Vector2 a, Vector2 b, const Test& test, std::vector<Body*>& out) const
{
    // A NaN meets everything or nothing by the tests' comparisons: the whole list decides.
    if (!std::isnan(a.x) && !std::isnan(a.y) && !std::isnan(b.x) && !std::isnan(b.y) &&
        movingIndex.collectNear(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), test,
                                out)) {
        return;
    }
    for (Body* body : dynamicBodies) {
        if (test(*body)) {
            out.push_back(body);
        }
    }
}

template <typename Test>
void Map::appendMovingOfKinds(Vector2 a, Vector2 b, ActorKinds kinds, const Test& test, std::vector<Body*>& out) const
{
    const size_t ofKinds = movingIndex.countOfKinds(kinds);
    // When the kinds cover as many bodies as are moving, filtering by kind saves nothing, so the
    // plain position search is used.
    if (ofKinds >= dynamicBodies.size()) {
        appendMovingNear(a, b, test, out);
        return;
    }
    // The cells, where they cost less than the bodies of the kinds.
    if (!std::isnan(a.x) && !std::isnan(a.y) && !std::isnan(b.x) && !std::isnan(b.y) &&
        movingIndex.collectNear(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), ofKinds,
                                test, out)) {
        return;
    }
    // With neither the cells nor a position search usable, only the bodies of the kinds are
    // tested.
    movingIndex.collectOfKinds(kinds, test, out);
}

// ============================================================== BLOCKING ANSWERS

template <typename Test>
bool Map::anyInSector(IVector2 sector, Test test) const
{
    const std::vector<Body*>* list = getSectorContents(sector);
    // A sector with no list holds nothing that blocks.
    return list && std::any_of(list->begin(), list->end(), [&](const Body* body) { return test(*body); });
}

template <typename Test>
bool Map::anyMovingNear(Vector2 a, Vector2 b, uint32_t materials, Test test) const
{
    const auto visit = [&](const Body* body) { return test(*body); };
    if (!std::isnan(a.x) && !std::isnan(a.y) && !std::isnan(b.x) && !std::isnan(b.y)) {
        // A value means the index answered, passing materials along; without one, or with a NaN
        // coordinate, every moving body is tested.
        const std::optional<bool> found = movingIndex.anyNear(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                              std::max(a.y, b.y), materials, visit);
        if (found) {
            return *found;
        }
    }
    return std::any_of(dynamicBodies.begin(), dynamicBodies.end(), visit);
}

bool Map::blocksAt(Vector2 p, const MapBlockingCheck& check) const
{
    const auto blocks = [&](const Body& body) {
        return check.isMaterialBlocking(body.material) && BodyUtil::pointInBody(body, p);
    };
    // Static bodies are tried first, and the moving ones only if no static body blocks.
    return anyInSector(classifyPoint(p), blocks) || anyMovingNear(p, p, check.materialBits, blocks);
}

bool Map::blocksTouchingBox(Vector2 corner, float w, float h, const MapBlockingCheck& check, const Body* ignored) const
{
    const auto blocks = [&](const Body& body) {
        // ignored lets a body test space without blocking itself.
        return &body != ignored && check.isMaterialBlocking(body.material) &&
               BodyUtil::bodyBoxOverlapping(body, corner, w, h);
    };
    const auto inSector = [&](IVector2 sector) { return anyInSector(sector, blocks); };
    return forEachSector(corner.x, corner.y, corner.x + w, corner.y + h, inSector) ||
           anyMovingNear(corner, corner + Vector2{w, h}, check.materialBits, blocks);
}

bool Map::blocksInRadius(Vector2 centre, float r, const MapBlockingCheck& check) const
{
    const Vector2 corner = centre - Vector2{r, r};
    const float size = 2.0f * r;
    const auto blocks = [&](const Body& body) {
        // The cheap bounding-box overlap runs before the per-box circle tests.
        if (!check.isMaterialBlocking(body.material) || !BodyUtil::bodyBoxOverlapping(body, corner, size, size)) {
            return false;
        }
        const Vector2 at = body.getPosition();
        return std::any_of(body.boxes.begin(), body.boxes.end(), [&](const Box& box) {
            return GameGeometry::CircleIntersectingBox(centre.x, centre.y, r, {at.x + box.x, at.y + box.y, box.w, box.h});
        });
    };
    const auto inSector = [&](IVector2 sector) { return anyInSector(sector, blocks); };
    return forEachSector(corner.x, corner.y, corner.x + size, corner.y + size, inSector) ||
           anyMovingNear(corner, corner + Vector2{size, size}, check.materialBits, blocks);
}

bool Map::blocksOnLine(Vector2 a, Vector2 b, const MapBlockingCheck& check) const
{
    const auto blocks = [&](const Body& body) {
        return check.isMaterialBlocking(body.material) && BodyOnLine(body, a, b);
    };
    std::vector<IVector2> sectors;
    classifyLine(a, b, sectors);
    // Sectors are checked in walk order, and the moving bodies only when no static one blocks.
    return std::any_of(sectors.begin(), sectors.end(), [&](IVector2 sector) { return anyInSector(sector, blocks); }) ||
           anyMovingNear(a, b, check.materialBits, blocks);
}

void Map::clear()
{
    // defaultCheck and the search grid are left as they are.
    dynamicBodies.clear();
    movingIndex.clear();
    staticSectors.clear();
    bodySectors.clear();
}
