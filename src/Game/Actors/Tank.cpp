/*
 * Think runs the vehicle's step first. While the tank still has energy, it fires when the trigger
 * is held and the interval has passed. Render works out the turret angle from the aim point every
 * frame and draws the turret over the hull with the vehicle's opacity.
 */
#include "Game/Actors/Tank.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "Common/Random.h"
#include "Game/Actors/Aiming.h"
#include "Game/Actors/Rocket.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

Tank::Tank(Game& game_, const LevelData::Object& object)
    : Vehicle(game_, object, TankParameters(), &Animations::tank, ExplosionTypeTank(), true),
      aimPoint(object.position), turretAngle(std::numbers::pi_v<float>)
{
    engineStartSet = Sounds::TankEngineStart();
    engineLoopSet = Sounds::TankEngineLoop();
    engineStopSet = Sounds::TankEngineStop();
}

float Tank::think()
{
    if (Vehicle::think() < 0.0f) {
        return -1.0f;  // sunk or blown up
    }
    const float now = game.timer.time;
    // The test is strictly after: a rocket at 10.0 s lets the next one go at the first step past
    // 12.0 s.
    if (energy.get() > 0.0f && shooting && now > lastRocketTime + rocketInterval) {
        shoot();
        lastRocketTime = now;
    }
    return 0.0f;
}

void Tank::shoot()
{
    const Vector2 p = body.getPosition();
    if (aimPoint == p) {
        return;
    }
    const Vector2 origin = SafeFiringOrigin::getFireOrigin(p, aimPoint, muzzleDistance);
    const Vector2 target = AccuracyAim(aimPoint, inaccuracy);
    auto rocket = std::make_unique<Rocket>(game, origin, target);
    rocket->place();
    game.addActor(std::move(rocket));

    // One to three puffs, since the draw modulo 3 is 0, 1 or 2.
    const int puffs = 1 + static_cast<int>(Random::xorshift128() % 3);
    const Vector2 smoke = origin + UnitOrZero(target - origin) * smokeDistance;
    for (int i = 0; i < puffs; ++i) {
        game.fx.smoke(game.timer.time, smoke);
    }
}

void Tank::render()
{
    Vehicle::render();
    const Vector2 p = body.getPosition();
    if (!(aimPoint == p)) {
        const Vector2 d = aimPoint - p;
        // Up the screen gives 0, right gives pi/2 and down gives pi. The old angle stays when the
        // aim point equals the position.
        turretAngle = std::atan2(d.x, -d.y);
    }
    renderer.drawAnimatedSprite(game.view, p, Animations::tankTurret, turretAngle, 0.0f, Layer::Turrets, getOpacity());
}
