/*
 * A rocket flies from its start along a direction fixed at construction, and its speed rises over
 * time. Each think moves it and explodes it once a blocking body is within triggerRadius of its
 * new position. place should run first, because it starts the loop sound that render keeps at the
 * rocket and explode stops.
 */
#include "Game/Actors/Rocket.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Game/Actors/Aiming.h"
#include "Game/Actors/Explosion.h"
#include "Game/Actors/ExplosionSmudge.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

Rocket::Rocket(Game& game_, Vector2 start, Vector2 target)
    : game(game_), body(this, BodyMaterial::Missile), blockingCheck(&game_.map), direction(target - start),
      facing(std::atan2(direction.x, -direction.y)), startTime(game_.timer.time)
{
    body.setPosition(start);
    body.addBox(20.0f, 20.0f);
    for (const BodyMaterial material :
         {BodyMaterial::Barrel, BodyMaterial::Solid, BodyMaterial::Building, BodyMaterial::Creature,
          BodyMaterial::Robot, BodyMaterial::LaserTurret, BodyMaterial::Border, BodyMaterial::Mine,
          BodyMaterial::Saucer, BodyMaterial::Vehicle}) {
        blockingCheck.addBlockingMaterial(material);
    }
}

void Rocket::place()
{
    const Vector2 p = body.getPosition();
    PlaySound(Sounds::RocketStart(), p, 1.0f);
    loopSound = PlaySoundTracked(Sounds::RocketLoop(), p, 1.0f, true);
    game.map.add(&body);
}

void Rocket::explode()
{
    loopSound.stop();
    const Vector2 p = body.getPosition();
    Explode(game, p, ExplosionTypeGrenade());
    ExplosionSmudge::create(game, p, 1.0f, 1.0f);
    game.map.remove(&body);
    game.removeActor(this);
}

float Rocket::think()
{
    const float age = game.timer.time - startTime;
    // The speed is 520 × clamp(4 × age, 0.2, 1): 104 at launch, 260 at 0.125 s and 520 from 0.25 s
    // on.
    const float speed = fullSpeed * std::clamp(speedUp * age, launchShare, 1.0f);
    const Vector2 p = body.getPosition() + UnitOrZero(direction) * (speed * game.timer.stepLength());
    body.setPosition(p);
    // Checked after the move, so the blast is at the new position.
    if (blockingCheck.isRadiusBlocked(p, triggerRadius)) {
        explode();
        // Returns at once, because explode has removed the rocket.
        return -1.0f;
    }
    return 0.0f;
}

void Rocket::render()
{
    const Vector2 p = body.getPosition();
    MoveSound(loopSound, p, 1.0f);
    renderer.drawShadowBlob(game.view, p, renderer.blobRocket, 0.6f, 1.0f, Layer::Shadows);
    renderer.drawAnimatedSprite(game.view, p, Animations::rocket, facing, 0.0f, Layer::Objects, 1.0f);
}

Energy* Rocket::getEnergy()
{
    return &EnergyInfinite::instance();
}
