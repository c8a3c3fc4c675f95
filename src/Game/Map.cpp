#include "Game/Map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Game/Body.h"
#include "Game/GameGeometry.h"
#include "Game/MapBlockingCheck.h"

namespace {

// Truncation toward zero that stays defined for values beyond int range.
int Truncate(float v)
{
    if (!(v > -2147483520.0f)) {
        return v != v ? 0 : std::numeric_limits<int>::min();
    }
    if (v >= 2147483520.0f) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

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

size_t Map::SectorKey::operator()(IVector2 sector) const
{
    const uint64_t sx = static_cast<uint32_t>(sector.x);
    const uint64_t sy = static_cast<uint32_t>(sector.y);
    return static_cast<size_t>(((sx << 32) | sy) ^ sx);
}

Map::Map()
{
    staticSectors.max_load_factor(1.0f);
    bodySectors.max_load_factor(1.0f);
    createMapBlockingCheck();
}

Map::~Map() = default;

void Map::createMapBlockingCheck()
{
    defaultCheck = std::make_unique<MapBlockingCheck>(this);
    for (BodyMaterial material : {BodyMaterial::Solid, BodyMaterial::Saucer, BodyMaterial::Building,
                                  BodyMaterial::LaserTurret, BodyMaterial::Barrel}) {
        defaultCheck->addBlockingMaterial(material);
    }
}

IVector2 Map::classifyPoint(Vector2 p) const
{
    return {Truncate(p.x / sectorSize), Truncate(p.y / sectorSize)};
}

void Map::classifyBox(Box box, std::vector<IVector2>& out) const
{
    const int x0 = Truncate(box.x / sectorSize);
    const int y0 = Truncate(box.y / sectorSize);
    const int x1 = Truncate(box.x + box.w + sectorSize - 1.0f) / 256;
    const int y1 = Truncate(box.y + box.h + sectorSize - 1.0f) / 256;
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            out.push_back({x, y});
        }
    }
}

void Map::add(Body* body)
{
    if (body) {
        dynamicBodies.push_back(body);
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
    std::vector<IVector2> sectors;
    classifyBox(body->getBoundingBox(), sectors);
    for (IVector2 sector : sectors) {
        std::vector<Body*>& list = getSectorContents(sector, true);
        if (!Contains(list, body)) {
            list.push_back(body);
        }
    }
    bodySectors[body] = std::move(sectors);
}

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
    unfileStatic(body);
}

const std::vector<Body*>* Map::getSectorContents(IVector2 sector) const
{
    const auto it = staticSectors.find(sector);
    return it == staticSectors.end() ? nullptr : &it->second;
}

std::vector<Body*>& Map::getSectorContents(IVector2 sector, bool)
{
    return staticSectors[sector];
}

std::vector<Body*> Map::getAt(Vector2 p) const
{
    std::vector<Body*> result;
    if (const std::vector<Body*>* list = getSectorContents(classifyPoint(p))) {
        for (Body* body : *list) {
            if (BodyUtil::pointInBody(*body, p) && !Contains(result, body)) {
                result.push_back(body);
            }
        }
    }
    for (Body* body : dynamicBodies) {
        if (BodyUtil::pointInBody(*body, p)) {
            result.push_back(body);
        }
    }
    return result;
}

std::vector<Body*> Map::getTouchingBox(Vector2 corner, float w, float h) const
{
    std::vector<Body*> result;
    std::vector<IVector2> sectors;
    classifyBox({corner.x, corner.y, w, h}, sectors);
    for (IVector2 sector : sectors) {
        const std::vector<Body*>* list = getSectorContents(sector);
        if (!list) {
            continue;
        }
        for (Body* body : *list) {
            if (BodyUtil::bodyBoxOverlapping(*body, corner, w, h) && !Contains(result, body)) {
                result.push_back(body);
            }
        }
    }
    for (Body* body : dynamicBodies) {
        if (BodyUtil::bodyBoxOverlapping(*body, corner, w, h)) {
            result.push_back(body);
        }
    }
    return result;
}

std::vector<Body*> Map::getInRadius(Vector2 centre, float r) const
{
    std::vector<Body*> result;
    for (Body* body : getTouchingBox(centre - Vector2{r, r}, 2.0f * r, 2.0f * r)) {
        const Vector2 at = body->getPosition();
        for (const Box& box : body->boxes) {
            const Box placed{at.x + box.x, at.y + box.y, box.w, box.h};
            if (GameGeometry::CircleIntersectingBox(centre.x, centre.y, r, placed)) {
                if (!Contains(result, body)) {
                    result.push_back(body);
                }
                break;
            }
        }
    }
    return result;
}

// The supercover walk of the segment's sectors: every sector it passes
// through, both neighbours where it passes exactly through a corner.
void Map::walkSectors(Vector2 a, Vector2 b, std::vector<IVector2>& out) const
{
    const IVector2 c0 = classifyPoint(a);
    const IVector2 c1 = classifyPoint(b);
    const auto record = [&](int x, int y) { out.push_back(swapSectorAxes ? IVector2{y, x} : IVector2{x, y}); };
    const int64_t dx = std::llabs(int64_t{c1.x} - c0.x);
    const int64_t dy = std::llabs(int64_t{c1.y} - c0.y);
    const int sx = c1.x < c0.x ? -1 : 1;
    const int sy = c1.y < c0.y ? -1 : 1;
    int x = c0.x;
    int y = c0.y;
    record(x, y);
    if (2 * dx >= 2 * dy) {
        int64_t e = dx;
        int64_t p = dx;
        for (int64_t i = 0; i < dx; ++i) {
            x += sx;
            e += 2 * dy;
            if (e > 2 * dx) {
                y += sy;
                e -= 2 * dx;
                if (e + p < 2 * dx) {
                    record(x, y - sy);
                } else if (e + p > 2 * dx) {
                    record(x - sx, y);
                } else {
                    record(x, y - sy);
                    record(x - sx, y);
                }
            }
            record(x, y);
            p = e;
        }
    } else {
        int64_t e = dy;
        int64_t p = dy;
        for (int64_t i = 0; i < dy; ++i) {
            y += sy;
            e += 2 * dx;
            if (e > 2 * dy) {
                x += sx;
                e -= 2 * dy;
                if (e + p < 2 * dy) {
                    record(x - sx, y);
                } else if (e + p > 2 * dy) {
                    record(x, y - sy);
                } else {
                    record(x - sx, y);
                    record(x, y - sy);
                }
            }
            record(x, y);
            p = e;
        }
    }
}

std::vector<Body*> Map::getOnLine(Vector2 a, Vector2 b) const
{
    std::vector<Body*> result;
    std::vector<IVector2> sectors;
    walkSectors(a, b, sectors);
    for (IVector2 sector : sectors) {
        const std::vector<Body*>* list = getSectorContents(sector);
        if (!list) {
            continue;
        }
        for (Body* body : *list) {
            if (!Contains(result, body) && BodyOnLine(*body, a, b)) {
                result.push_back(body);
            }
        }
    }
    for (Body* body : dynamicBodies) {
        if (!Contains(result, body) && BodyOnLine(*body, a, b)) {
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
    const int columns = Truncate(size.x / searchCellSize);
    const int rows = Truncate(size.y / searchCellSize);
    searchNodes.clear();
    searchGrid = MapSearch::createNodes(columns, rows, searchCellSize, *defaultCheck);
    searchNodes = MapSearch::filterNonNullNodes(searchGrid);
}

void Map::clear()
{
    dynamicBodies.clear();
    staticSectors.clear();
    bodySectors.clear();
}
