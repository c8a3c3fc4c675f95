/*
 * Runs the land mine in two states. While armed, each think checks for lost energy or a qualifying
 * unit within the radius and stamps the time. Once set off, it waits out its fuse, then explodes
 * and removes itself. Radius and fuse are drawn for each mine at construction.
 */
#include "Game/Actors/Mine.h"

#include <memory>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"

namespace {

bool SetsOffMines(ActorType type)
{
    switch (type) {
    case ActorType::Recruit:
    case ActorType::Vehicle:
    case ActorType::Alien:
    case ActorType::Brain:
    case ActorType::FurBall:
    case ActorType::Robot:
    case ActorType::Sheep:
        return true;
    default:
        return false;
    }
}

} // namespace

Mine::Mine(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::Mine)
{
    triggerRadius = 30.0f - 6.0f * Uniform();
    fuseDelay = 0.1f + 0.125f * Uniform();
    body.setPosition(object.position);
    body.addBox(size, size);
}

void Mine::place()
{
    game.map.add(&body);
}

bool Mine::unitNear() const
{
    for (Body* other : game.map.getInRadius(position(), triggerRadius)) {
        // Bodies without an owner, and owners of other types such as other mines, are ignored.
        if (other->owner != nullptr && SetsOffMines(other->owner->actorType())) {
            return true;
        }
    }
    return false;
}

float Mine::think()
{
    const float now = game.timer.time;
    if (armed()) {
        if (energy.get() <= 0.0f || unitNear()) {
            // Stamping the time is the only change here; the explosion waits for a later think
            // that finds now past triggerTime plus fuseDelay.
            triggerTime = now;
        }
        return 0.0f;
    }
    if (now > triggerTime + fuseDelay) {
        explode();
    }
    return 0.0f;
}

void Mine::explode()
{
    Explode(game, position(), ExplosionTypeGrenade());
    ExplosionSmudge::create(game, position(), smudgeScale, smudgeOpacity);
    // The body leaves the map before the actor is removed, so no later radius search finds a mine
    // that is gone.
    game.map.remove(&body);
    game.removeActor(this);
}
