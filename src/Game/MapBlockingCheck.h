// Blocking checks: one mover's rule of what stops it, as a set of body
// materials bound to a map, turning the map's queries into yes-or-no answers.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Vector2.h"
#include "Game/Body.h"

class Map;

class MapBlockingCheck {
public:
    Map* map = nullptr;                  // not owned
    std::vector<BodyMaterial> materials; // in the order added, no duplicates
    // Identifies this check for the waypoint caches. Unlike an address it is
    // never reused by a later check, so a cached answer never outlives it.
    uint64_t id = 0;
    // One bit per material of the set, for the test every query makes of
    // every body it meets; kept by the two functions below.
    uint32_t materialBits = 0;

    explicit MapBlockingCheck(Map* map_);
    // A copy is a different check with a fresh id.
    MapBlockingCheck(const MapBlockingCheck& other);
    MapBlockingCheck& operator=(const MapBlockingCheck& other);

    void addBlockingMaterial(BodyMaterial material);
    void removeBlockingMaterial(BodyMaterial material);
    bool isMaterialBlocking(BodyMaterial material) const
    {
        const auto bit = static_cast<unsigned>(material);
        return bit < 32 && ((materialBits >> bit) & 1u) != 0;
    }

    bool isPointBlocked(Vector2 p) const;
    bool isRadiusBlocked(Vector2 p, float r) const;
    bool isLineBlocked(Vector2 a, Vector2 b) const;
    // Whether the body, standing at the position, would overlap a blocking
    // body other than itself. A body without boxes is never blocked.
    bool isBodyBlocked(Vector2 position, const Body& body) const;
    // Whether the body may not step from `from` to `to`. A body that stands
    // clear is blocked wherever isBodyBlocked says so; one already caught in
    // a blocking body (a follower walks straight and may cut a corner) is
    // blocked only by a step that deepens its overlap with some blocking
    // body, so it can always back out or slide along.
    bool isStepBlocked(Vector2 from, Vector2 to, const Body& body) const;
    // The blocking bodies at p, in the order the map gives them.
    std::vector<Body*> getBlockingObjects(Vector2 p) const;

private:
    bool deepensOverlap(Vector2 from, Vector2 to, const Body& body) const;
};
