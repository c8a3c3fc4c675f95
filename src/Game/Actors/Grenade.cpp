/*
 * Flies a grenade in a straight line from throw to landing, then leaves it on the ground until the
 * fuse or a touch sets it off. The fuse runs from the throw, not from the landing. Landing is
 * handled once: it plays the ground or water sound, and deep or shallow water sinks the grenade
 * with a splash. Only the drawn height follows an arc; the body's position stays on the ground
 * track.
 */
#include "Game/Actors/Grenade.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Sounds.h"
#include "Game/Renderer.h"
#include "Game/WaterCheck.h"

Grenade::Grenade(Game& game_, Vector2 from, Vector2 to)
    : game(game_), body(this, BodyMaterial::Missile), blockingCheck(&game_.map), direction(to - from),
      startTime(game_.timer.time)
{
    body.setPosition(from);
    body.addBox(4.0f, 4.0f);
    // Example: a point 180 away is clipped to 140, so the grenade lands after 140 / 90 ≈ 1.56 s
    // and lies for about 1 s before the fuse runs out. A point 45 away lands after 0.5 s.
    landingTime = startTime + std::min(Length(direction), longestThrow) / speed;
    fuseTime = startTime + fuse;
}

void Grenade::place()
{
    game.map.add(&body);
}

void Grenade::explode()
{
    const Vector2 p = body.getPosition();
    Explode(game, p, ExplosionTypeGrenade());
    ExplosionSmudge::create(game, p, 1.0f, 1.0f);
    game.map.remove(&body);
    game.removeActor(this);
}

void Grenade::sink()
{
    sunk = true;
    game.fx.grenadeWaterSplash(game.timer.time, body.getPosition());
    game.map.remove(&body);
    game.removeActor(this);
}

bool Grenade::touchedByEnemyOrSheep() const
{
    for (const Body* other : game.map.getAt(body.getPosition())) {
        if (!other->owner) {
            continue;
        }
        switch (other->owner->actorType()) {
        case ActorType::Alien:
        case ActorType::Brain:
        case ActorType::FurBall:
        case ActorType::Robot:
        case ActorType::Sheep:
            return true;
        default:
            break;
        }
    }
    return false;
}

float Grenade::think()
{
    const float now = game.timer.time;
    const float remaining = landingTime - now;
    if (remaining > 0.0f) {
        const float length = Length(direction);
        if (length > 0.0f) {
            const Vector2 unit = direction / length;
            // The last step is cut to the time remaining, so the grenade stops at the clipped
            // distance. A zero direction leaves it where it was thrown.
            body.setPosition(body.getPosition() + std::min(game.timer.stepLength(), remaining) * speed * unit);
        }
        return 0.0f;
    }

    if (!landed) {
        landed = true;
        const Vector2 p = body.getPosition();
        const WaterCheck::Result water = WaterCheck::inRadius(game.map, p, 5.0f);
        // Any result other than Dry picts the water sound, but only Deep and Shallow sink the
        // grenade.
        PlaySound(water != WaterCheck::Result::Dry ? Sounds::GrenadeHitWater() : Sounds::GrenadeHitGround(), p, 1.0f);
        if (water == WaterCheck::Result::Deep || water == WaterCheck::Result::Shallow) {
            sink();
            return -1.0f;
        }
    }

    // From landing on, each step checks the fuse first, then whether an enemy or a sheep stands on
    // it.
    if (now > fuseTime || touchedByEnemyOrSheep()) {
        explode();
        return -1.0f;
    }
    return 0.0f;
}

void Grenade::render()
{
    if (sunk) {
        return;
    }
    const float now = game.timer.time;
    const float flight = landingTime - startTime;
    const float height =
        flight > 0.0f ? std::sin(std::numbers::pi_v<float> * (std::min(now, landingTime) - startTime) / flight) : 0.0f;
    renderer.drawGrenade(game.view, body.getPosition(), height, 45.0f * flight, now - startTime);
}

Energy* Grenade::getEnergy()
{
    return &EnergyInfinite::instance();
}
