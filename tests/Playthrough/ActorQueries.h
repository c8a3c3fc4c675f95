// What the scripted player asks of any actor it sees.
#pragma once

#include "Game/Actor.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Energy.h"

namespace ActorQueries {

inline bool Alive(Actor& actor)
{
    const Energy* energy = actor.getEnergy();
    return energy != nullptr && energy->get() > 0.0f;
}

inline Vector2 PositionOf(Actor& actor)
{
    const Body* body = actor.getBody();
    return body != nullptr ? body->getPosition() : Vector2{};
}

inline bool Hostile(ActorType type)
{
    return type == ActorType::Alien || type == ActorType::Brain || type == ActorType::FurBall ||
           type == ActorType::Robot || type == ActorType::Saucer || type == ActorType::LaserTurret;
}

// Whether the unit's bullets can hurt the actor: single hits up to its
// threshold do nothing.
inline bool BulletProof(Actor& actor, const Recruit& unit)
{
    const auto* energy = dynamic_cast<const EnergyNormal*>(actor.getEnergy());
    return energy != nullptr && energy->damageThreshold >= unit.gun.getDamage();
}

} // namespace ActorQueries
