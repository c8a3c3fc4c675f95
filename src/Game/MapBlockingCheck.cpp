#include "Game/MapBlockingCheck.h"

#include <algorithm>

#include "Game/Map.h"

namespace {

uint32_t BitOf(BodyMaterial material)
{
    const auto bit = static_cast<unsigned>(material);
    return bit < 32 ? 1u << bit : 0u;
}

uint64_t NextCheckId()
{
    static uint64_t last = 0;
    return ++last;
}

} // namespace

MapBlockingCheck::MapBlockingCheck(Map* map_) : map(map_), id(NextCheckId()) {}

MapBlockingCheck::MapBlockingCheck(const MapBlockingCheck& other)
    : map(other.map), materials(other.materials), id(NextCheckId()), materialBits(other.materialBits)
{
}

MapBlockingCheck& MapBlockingCheck::operator=(const MapBlockingCheck& other)
{
    map = other.map;
    materials = other.materials;
    materialBits = other.materialBits;
    return *this;
}

void MapBlockingCheck::addBlockingMaterial(BodyMaterial material)
{
    if (std::find(materials.begin(), materials.end(), material) == materials.end()) {
        materials.push_back(material);
        materialBits |= BitOf(material);
    }
}

void MapBlockingCheck::removeBlockingMaterial(BodyMaterial material)
{
    const auto it = std::find(materials.begin(), materials.end(), material);
    if (it != materials.end()) {
        materials.erase(it);
        materialBits &= ~BitOf(material);
    }
}

bool MapBlockingCheck::isPointBlocked(Vector2 p) const
{
    return map && !materials.empty() && map->blocksAt(p, *this);
}

bool MapBlockingCheck::isRadiusBlocked(Vector2 p, float r) const
{
    return map && !materials.empty() && map->blocksInRadius(p, r, *this);
}

bool MapBlockingCheck::isLineBlocked(Vector2 a, Vector2 b) const
{
    return map && !materials.empty() && map->blocksOnLine(a, b, *this);
}

bool MapBlockingCheck::isBodyBlocked(Vector2 position, const Body& body) const
{
    if (!map || materials.empty()) {
        return false;
    }
    for (const Box& box : body.boxes) {
        const Vector2 corner{position.x + box.x, position.y + box.y};
        if (map->blocksTouchingBox(corner, box.w, box.h, *this, &body)) {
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
