/*
 * A grave shows from its creation time and tries at once to file its body in the static index.
 * Until nothing of the listed kinds is in its box, think retries every half second. Destroy takes
 * the body out only when it was filed.
 */
#include "Game/Actors/Tombstone.h"

#include "Common/Random.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

namespace {

// The kinds of actor a grave must not be put on.
bool StandsInTheWay(const Actor* actor)
{
    // A body without an owner never blocks.
    if (actor == nullptr) {
        return false;
    }
    switch (actor->actorType()) {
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

Tombstone::Tombstone(Game& game_, Vector2 position)
    : game(game_), body(this, BodyMaterial::Solid)
{
    body.addBox(-16.0f, -35.0f, 32.0f, 41.0f);
    body.setPosition(position);
    creationTime = game.timer.time;
    // One bit of one draw picks between the two looks.
    look = (Random::xorshift128() & 1) != 0 ? TombstoneType::Tombstone2 : TombstoneType::Tombstone1;
    addToMap();
}

bool Tombstone::addToMap()
{
    const Box box = body.getBoundingBox();
    // The first blocker found ends the try; owners of any other type do not count.
    for (const Body* other : game.map.getTouchingBox({box.x, box.y}, box.w, box.h)) {
        if (StandsInTheWay(other->owner)) {
            return false;
        }
    }
    game.map.addStatic(&body);
    inMap = true;
    return true;
}

float Tombstone::think()
{
    if (inMap) {
        // Once the grave is filed, -1 ends the retries.
        return -1.0f;
    }
    return addToMap() ? -1.0f : retryInterval;
}

void Tombstone::render()
{
    renderer.drawTombstone(game.view, body.getPosition(), look, game.timer.time - creationTime);
}

void Tombstone::destroy()
{
    if (inMap) {
        game.map.remove(&body);
    }
}

Energy* Tombstone::getEnergy()
{
    return &EnergyInfinite::instance();
}
