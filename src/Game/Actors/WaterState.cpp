/*
 * Clears every flag, then scans the bodies at the position to set them again. Each since-time is
 * kept while its condition holds and reset to -1 when the condition ends, so the first entry time
 * survives across steps.
 */
#include "Game/Actors/WaterState.h"

#include "Game/Body.h"
#include "Game/Map.h"

void WaterState::update(const Map& map, Vector2 position, float now)
{
    onRaft = false;
    raft = nullptr;
    deep = false;
    shallow = false;

    for (const Body* body : map.getAt(position)) {
        switch (body->material) {
        case BodyMaterial::ShallowWater:
            shallow = true;
            shallowSince = shallowSince == -1.0f ? now : shallowSince;
            break;
        case BodyMaterial::DeepWater:
            deep = true;
            deepSince = deepSince == -1.0f ? now : deepSince;
            break;
        case BodyMaterial::Raft:
            onRaft = true;
            raft = body->owner;
            raftSince = raftSince == -1.0f ? now : raftSince;
            break;
        default:
            break;
        }
    }

    // A raft overrides the water under it: no water flags and no deep time while standing on one.
    if (onRaft) {
        deep = false;
        shallow = false;
        deepSince = -1.0f;
    } else {
        raftSince = -1.0f;
        if (!deep) {
            deepSince = -1.0f;
        }
    }

    if (shallow) {
        inWater = true;
    } else {
        shallowSince = -1.0f;
        inWater = deep;
    }

    if (!inWater) {
        waterSince = -1.0f;
    } else if (waterSince == -1.0f) {
        // waterSince takes the earlier of the two entries, so shallow at 5 and deep at 7 gives 5.
        // It then stays fixed until the unit leaves the water.
        if (deepSince != -1.0f && (shallowSince == -1.0f || deepSince < shallowSince)) {
            waterSince = deepSince;
        } else {
            waterSince = shallowSince;
        }
    }
}
