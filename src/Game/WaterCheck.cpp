/*
 * Classifies a point or circle by the materials of the bodies the map finds there. Any raft body
 * ends the scan at once. Otherwise shallow beats deep, and no water at all is Dry.
 */
#include "Game/WaterCheck.h"

#include <vector>

#include "Game/Body.h"
#include "Game/Map.h"

namespace WaterCheck {

namespace {

Result Classify(const std::vector<Body*>& bodies)
{
    bool shallow = false;
    bool deep = false;
    for (const Body* body : bodies) {
        switch (body->material) {
        case BodyMaterial::Raft: return Result::Raft;
        case BodyMaterial::ShallowWater: shallow = true; break;
        case BodyMaterial::DeepWater: deep = true; break;
        default: break;
        }
    }
    return shallow ? Result::Shallow : deep ? Result::Deep : Result::Dry;
}

} // namespace

Result at(const Map& map, Vector2 p)
{
    return Classify(map.getAt(p));
}

Result inRadius(const Map& map, Vector2 p, float r)
{
    return Classify(map.getInRadius(p, r));
}

} // namespace WaterCheck
