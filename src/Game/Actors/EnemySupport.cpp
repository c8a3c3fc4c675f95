/*
 * Helpers that enemy actors share for following routes, blocking sight and choosing targets. The
 * lookups check the type and cast, giving null or false for the wrong kind of actor.
 */
#include "Game/Actors/EnemySupport.h"

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Vehicle.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Targetting.h"

Mark* NextMark(const Mark* mark)
{
    const auto* linked = dynamic_cast<const LinkedMark*>(mark);
    return linked ? linked->next : nullptr;
}

Mark* AsRouteMark(Actor* actor)
{
    // The type tag is checked before the cast, so only actors that report ActorType::Mark come
    // back.
    if (!actor || actor->actorType() != ActorType::Mark) {
        return nullptr;
    }
    return dynamic_cast<Mark*>(actor);
}

Mark* FindRouteMark(const std::unordered_map<int, Actor*>& ids, int id)
{
    return AsRouteMark(Linked(ids, id));
}

void AddEnemySightBlockers(MapBlockingCheck& sightCheck)
{
    // These five materials are the whole list of sight blockers added.
    for (const BodyMaterial material : {BodyMaterial::Building, BodyMaterial::Solid, BodyMaterial::Barrel,
                                        BodyMaterial::Saucer, BodyMaterial::LaserTurret}) {
        sightCheck.addBlockingMaterial(material);
    }
}

bool IsSwimmingRecruit(Actor* actor)
{
    const auto* recruit = dynamic_cast<const Recruit*>(actor);
    return recruit && recruit->waterState.deep;
}

std::unique_ptr<TargetFilter> MakeEnemyTargetFilter(const Body* body, const MapBlockingCheck* sightCheck)
{
    return std::make_unique<TargetFilterEnemyVisible>(body, sightCheck);
}
