#include "Game/MapBlockingCheck.h"

#include <algorithm>

#include "Game/Map.h"

namespace {

uint64_t NextCheckId()
{
    static uint64_t last = 0;
    return ++last;
}

} // namespace

MapBlockingCheck::MapBlockingCheck(Map* map_) : map(map_), id(NextCheckId()) {}

MapBlockingCheck::MapBlockingCheck(const MapBlockingCheck& other)
    : map(other.map), materials(other.materials), id(NextCheckId())
{
}

MapBlockingCheck& MapBlockingCheck::operator=(const MapBlockingCheck& other)
{
    map = other.map;
    materials = other.materials;
    return *this;
}

void MapBlockingCheck::addBlockingMaterial(BodyMaterial material)
{
    if (!isMaterialBlocking(material)) {
        materials.push_back(material);
    }
}

void MapBlockingCheck::removeBlockingMaterial(BodyMaterial material)
{
    const auto it = std::find(materials.begin(), materials.end(), material);
    if (it != materials.end()) {
        materials.erase(it);
    }
}

bool MapBlockingCheck::isMaterialBlocking(BodyMaterial material) const
{
    return std::find(materials.begin(), materials.end(), material) != materials.end();
}

bool MapBlockingCheck::anyBlocking(const std::vector<Body*>& bodies, const Body* ignored) const
{
    if (materials.empty()) {
        return false;
    }
    for (const Body* body : bodies) {
        if (body != ignored && isMaterialBlocking(body->material)) {
            return true;
        }
    }
    return false;
}

bool MapBlockingCheck::isPointBlocked(Vector2 p) const
{
    return map && anyBlocking(map->getAt(p));
}

bool MapBlockingCheck::isRadiusBlocked(Vector2 p, float r) const
{
    return map && anyBlocking(map->getInRadius(p, r));
}

bool MapBlockingCheck::isLineBlocked(Vector2 a, Vector2 b) const
{
    return map && anyBlocking(map->getOnLine(a, b));
}

bool MapBlockingCheck::isBodyBlocked(Vector2 position, const Body& body) const
{
    if (!map || materials.empty()) {
        return false;
    }
    for (const Box& box : body.boxes) {
        const Vector2 corner{position.x + box.x, position.y + box.y};
        if (anyBlocking(map->getTouchingBox(corner, box.w, box.h), &body)) {
            return true;
        }
    }
    return false;
}

std::vector<Body*> MapBlockingCheck::getBlockingObjects(Vector2 p) const
{
    std::vector<Body*> result;
    if (!map) {
        return result;
    }
    for (Body* body : map->getAt(p)) {
        if (isMaterialBlocking(body->material)) {
            result.push_back(body);
        }
    }
    return result;
}
