/*
 * Keeps a check's material list and its bitmask in step, and answers point, radius and line
 * questions by handing the check itself to the map's blocks* queries, after first answering false
 * for a null map or an empty set. Body and step questions go box by box: a step into blocking
 * bodies is refused unless the body already overlaps one there and no box gains shared area. Every
 * constructed or copied check draws a new id from one counter, while assignment keeps the target's
 * id.
 */
#include "Game/MapBlockingCheck.h"

#include <algorithm>

#include "Game/Map.h"

namespace {

// Overlaps that grow by less than this (square units) are rounding of the
// positions, not a step deeper into a body.
constexpr float OverlapSlack = 0.01f;

uint32_t BitOf(BodyMaterial material)
{
    const auto bit = static_cast<unsigned>(material);
    // Only materials below 32 get a bit, so a higher one never reads as blocking even when listed:
    // material 3 gives 0b1000.
    return bit < 32 ? 1u << bit : 0u;
}

uint64_t NextCheckId()
{
    // Starts at zero and increments first, so the first id is 1 and 0 is never handed out.
    static uint64_t last = 0;
    return ++last;
}

// The area that the box shares with the body's boxes.
float OverlapArea(Box box, const Body& body)
{
    const Vector2 at = body.getPosition();
    float area = 0.0f;
    // Sums each of the body's boxes, placed at its position: a box spanning 0..10 on both axes
    // against one spanning 5..15 shares 5 × 5 = 25.
    for (const Box& other : body.boxes) {
        const float left = std::max(box.x, at.x + other.x);
        const float right = std::min(box.x + box.w, at.x + other.x + other.w);
        const float top = std::max(box.y, at.y + other.y);
        const float bottom = std::min(box.y + box.h, at.y + other.y + other.h);
        if (right > left && bottom > top) {
            area += (right - left) * (bottom - top);
        }
    }
    return area;
}

} // namespace

MapBlockingCheck::MapBlockingCheck(Map* map_) : map(map_), id(NextCheckId()) {}

MapBlockingCheck::MapBlockingCheck(const MapBlockingCheck& other)
    : map(other.map), materials(other.materials), id(NextCheckId()), materialBits(other.materialBits)
{
}

// The id is not copied: this check keeps its own.
MapBlockingCheck& MapBlockingCheck::operator=(const MapBlockingCheck& other)
{
    map = other.map;
    materials = other.materials;
    materialBits = other.materialBits;
    return *this;
}

void MapBlockingCheck::addBlockingMaterial(BodyMaterial material)
{
    // Duplicates are ignored, so each material is listed at most once and removing it can clear
    // its bit outright.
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
    // The body itself is passed as the one to ignore, so it never blocks itself; the first blocked
    // box ends the search.
    for (const Box& box : body.boxes) {
        const Vector2 corner{position.x + box.x, position.y + box.y};
        if (map->blocksTouchingBox(corner, box.w, box.h, *this, &body)) {
            return true;
        }
    }
    return false;
}

bool MapBlockingCheck::isStepBlocked(Vector2 from, Vector2 to, const Body& body) const
{
    // A free destination is always allowed; a blocked one is allowed only from an already blocked
    // spot that no box sinks deeper into.
    if (!isBodyBlocked(to, body)) {
        return false;
    }
    return !isBodyBlocked(from, body) || deepensOverlap(from, to, body);
}

// Whether some box of the body at `to` shares more area with a blocking body
// than the same box does at `from`.
bool MapBlockingCheck::deepensOverlap(Vector2 from, Vector2 to, const Body& body) const
{
    for (const Box& box : body.boxes) {
        const Box before{from.x + box.x, from.y + box.y, box.w, box.h};
        const Box after{to.x + box.x, to.y + box.y, box.w, box.h};
        // Only bodies touching the box at its new place are asked: one touched only before has
        // zero overlap after and cannot deepen.
        for (const Body* other : map->getTouchingBox({after.x, after.y}, after.w, after.h)) {
            if (other == &body || !isMaterialBlocking(other->material)) {
                continue;
            }
            // With 20 shared before, 20.005 after is rounding and 20.5 is a step deeper.
            if (OverlapArea(after, *other) > OverlapArea(before, *other) + OverlapSlack) {
                return true;
            }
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
    // The map's bodies at the point, filtered by material, keeping their order.
    for (Body* body : map->getAt(p)) {
        if (isMaterialBlocking(body->material)) {
            result.push_back(body);
        }
    }
    return result;
}
