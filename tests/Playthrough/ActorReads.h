// What the scripted player reads of an actor, the same wherever it looks.
#pragma once

#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"

inline float Now() { return game.timer.time; }

inline bool Alive(Actor& actor)
{
    const Energy* energy = actor.getEnergy();
    // An actor with no energy counts as dead, as does one whose energy is exactly zero.
    return energy != nullptr && energy->get() > 0.0f;
}

inline Vector2 PositionOf(Actor& actor)
{
    const Body* body = actor.getBody();
    // Without a body the zero vector is returned, the same as for an actor standing at the origin.
    return body != nullptr ? body->getPosition() : Vector2{};
}

inline bool Hostile(ActorType type)
{
    // Any type outside these six, Recruit included, counts as not hostile.
    return type == ActorType::Alien || type == ActorType::Brain || type == ActorType::FurBall ||
           type == ActorType::Robot || type == ActorType::Saucer || type == ActorType::LaserTurret;
}
