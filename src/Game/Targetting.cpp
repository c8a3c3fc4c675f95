/*
 * Finds the nearest actor a filter accepts around a point. The map returns bodies in the radius
 * already narrowed by the filter's kinds and couldAccept. Their owners are collected once each,
 * and the nearest owner that passes acceptTarget wins. The recruit filter combines a kind mask,
 * the energy check and a sight test.
 */
#include "Game/Targetting.h"

#include "Game/Game.h"
#include "Game/GameGeometry.h"
#include "Game/Map.h"
#include "Game/PointerSet.h"

namespace Targetting {

bool isDead(Actor& actor)
{
    const Energy* energy = actor.getEnergy();
    // No energy, or energy of exactly 0, does not count as dead.
    return energy && energy->get() < 0.0f;
}

bool canSee(const Body& from, const Body& to, const MapBlockingCheck& check)
{
    return !check.isLineBlocked(from.getPosition(), to.getPosition());
}

Actor* findNearestTarget(Game& game, Vector2 centre, float radius, const TargetFilter& filter)
{
    // Actors the filter refuses whatever their place never win: their bodies
    // are passed over before the geometry.
    const auto candidate = [&](const Body& body) { return body.owner && filter.couldAccept(*body.owner); };
    std::vector<Actor*> owners;
    PointerSet seen;
    for (const Body* body : game.map.getInRadius(centre, radius, filter.kinds(), candidate)) {
        // An owner with several bodies in the radius is kept only when seen.insert reports it new.
        if (body->owner && seen.insert(body->owner)) {
            owners.push_back(body->owner);
        }
    }
    Actor* best = nullptr;
    float bestDistance = 0.0f;
    for (Actor* owner : owners) {
        const Body* body = owner->getBody();
        if (!body) {
            continue;
        }
        // Distance is taken to the owner's own body, which may not be the body the map found.
        // acceptTarget, a sight test for the visible filters, runs only for an owner nearer than
        // the best so far.
        const float d = GameGeometry::DistanceSquared(centre, body->getPosition());
        if ((!best || d < bestDistance) && filter.acceptTarget(*owner)) {
            best = owner;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace Targetting

ActorKinds TargetFilterRecruit::kinds() const
{
    return KindBit(ActorType::Alien) | KindBit(ActorType::Brain) | KindBit(ActorType::FurBall) |
           KindBit(ActorType::Robot);
}

bool TargetFilterRecruit::couldAccept(Actor& actor) const
{
    return (KindBit(actor.actorType()) & kinds()) != 0 && !Targetting::isDead(actor);
}

bool TargetFilterRecruit::acceptTarget(Actor& actor) const
{
    if (!couldAccept(actor)) {
        return false;
    }
    const Body* target = actor.getBody();
    return target && body && check && Targetting::canSee(*body, *target, *check);
}
