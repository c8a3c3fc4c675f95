// Sections: BASE | HIT | BULLET | LASER | ACID
#include "Game/Actors/Projectile.h"

#include <algorithm>
#include <memory>

#include "Common/Random.h"
#include "Game/Actors/Aiming.h"
#include "Game/Actors/BloodStain.h"
#include "Game/Actors/BulletHole.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"
#include "Game/WaterCheck.h"

// ============================================================== BASE

Projectile::Projectile(Game& game_, Actor* owner_, Vector2 origin, Vector2 target, ProjectileProperties props)
    : game(game_), body(this, BodyMaterial::None), blockingCheck(&game_.map), owner(owner_),
      ownerType(owner_ ? owner_->actorType() : ActorType::None), properties(props), direction(target - origin),
      startTime(game_.timer.time)
{
    body.addBox(1.0f, 1.0f);
    body.setPosition(origin);
    // Only bodies of these ten materials can stop the shot; land and borders are not among them.
    for (const BodyMaterial material :
         {BodyMaterial::Building, BodyMaterial::LaserTurret, BodyMaterial::Recruit, BodyMaterial::Creature,
          BodyMaterial::Robot, BodyMaterial::Vehicle, BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Mine,
          BodyMaterial::Saucer}) {
        blockingCheck.addBlockingMaterial(material);
    }
    float flightTime = 0.0f;
    // A zero speed leaves the flight time at 0, so the first think finds the range used up and
    // ends the shot where it started.
    if (properties.speed > 0.0f) {
        // Example: a target 100 units away, range 230 and speed 400 give min(100, 230) = 100 and a
        // flight of 0.25 s. With fullRange set, the shot flies all 230 units in 0.575 s.
        const float distance = properties.fullRange ? properties.range : std::min(Length(direction), properties.range);
        flightTime = distance / properties.speed;
    }
    // The flight ends at a fixed game time; think compares the timer against it instead of adding
    // up the distance travelled.
    endTime = startTime + flightTime;
}

void Projectile::place()
{
    game.map.add(&body);
}

void Projectile::leave()
{
    game.map.remove(&body);
    game.removeActor(this);
}

float Projectile::think()
{
    // A shot that is already finished only leaves; it neither moves nor tests again.
    if (done) {
        leave();
        return 0.0f;
    }
    const float remaining = endTime - game.timer.time;
    if (remaining > 0.0f) {
        const float dt = game.timer.stepLength();
        // Moving by min(dt, remaining) makes the last step stop exactly at the end of the range
        // instead of overshooting by part of a step. UnitOrZero keeps an aim equal to the origin
        // from moving the shot.
        const Vector2 position =
            body.getPosition() + std::min(dt, remaining) * properties.speed * UnitOrZero(direction);
        body.setPosition(position);
        for (Body* other : blockingCheck.getBlockingObjects(position)) {
            // Bodies without an actor and the shooter's own bodies are passed over, so a shot
            // never strikes the unit that fired it.
            if (!other->owner || other->owner == owner) {
                continue;
            }
            // The first body that passes the side rule takes the hit and ends the loop, so a shot
            // damages at most one thing.
            if (shouldHit(*other->owner)) {
                hit(*other, Length(other->getPosition() - position));
                done = true;
                break;
            }
        }
    } else {
        // The range is used up with nothing hit, so the kind's end sound and effects play at the
        // final point.
        const Vector2 position = body.getPosition();
        PlaySound(outOfRangeSound(), position, 1.0f);
        outOfRangeParticles(position);
        done = true;
    }
    // Covers both endings, so the shot leaves the map and the game in the same think that finished
    // it.
    if (done) {
        leave();
    }
    return 0.0f;
}

Energy* Projectile::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Projectile::actorRemoved(Actor* actor)
{
    // Only the pointer is dropped; ownerType stays, so shouldHit keeps its side rule after the
    // shooter is gone.
    if (actor == owner) {
        owner = nullptr;
    }
}

bool Projectile::shouldHit(const Actor& target) const
{
    // A shot made without a shooter hits any body it meets.
    if (ownerType == ActorType::None) {
        return true;
    }
    const ActorType type = target.actorType();
    const auto alienSide = [](ActorType t) { return t == ActorType::Alien || t == ActorType::Brain; };
    if (type == ActorType::Robot && ownerType == ActorType::Robot) {
        return false;
    }
    if (type == ActorType::Recruit && ownerType == ActorType::Recruit) {
        return false;
    }
    // Aliens and brains count as one side, so an alien's shot passes a brain and the reverse. A
    // recruit's shot still hits a robot.
    return !(alienSide(type) && alienSide(ownerType));
}

// ============================================================== HIT

namespace {

// What the hit effects take the struck thing for: creatures by their kind,
// anything else by the ground under the shot.
Material HitMaterial(const Game& game, ActorType type, Vector2 position)
{
    // Recruits, robots, sheep and creatures pick their own effect material; anything else is read
    // from the tilemap at the point of impact.
    switch (type) {
    case ActorType::Recruit: return Material::Recruit;
    case ActorType::Robot: return Material::Robot;
    case ActorType::Sheep: return Material::Sheep;
    case ActorType::Alien:
    case ActorType::Brain:
    case ActorType::FurBall: return Material::Creature;
    default: return game.tilemap.getMaterial(position);
    }
}

bool Dry(const Game& game, Vector2 p, float radius)
{
    return WaterCheck::inRadius(game.map, p, radius) == WaterCheck::Result::Dry;
}

} // namespace

void Projectile::hit(Body& target, float /*distance*/)
{
    Actor* actor = target.owner;
    if (!actor) {
        return;
    }
    const Vector2 position = body.getPosition();
    PlaySound(hitSound(target.material), position, 1.0f);
    // Damage only goes to an actor that returns an energy.
    if (Energy* energy = actor->getEnergy()) {
        energy->damage(properties.damage);
    }

    const Vector2 dir = UnitOrZero(direction);
    // The hit effect is shifted 6 units along the flight direction.
    const Vector2 offset = 6.0f * dir;
    const Material material = HitMaterial(game, actor->actorType(), position);
    // The spray effect is told whether the ground within 60 units of the impact is dry.
    game.fx.bulletHit(game.timer.time, position, dir, offset, material, actor->bloodColor(), Dry(game, position, 60.0f));

    // Only recruit and creature bodies bleed; every other material stops after the spray.
    if (target.material != BodyMaterial::Recruit && target.material != BodyMaterial::Creature) {
        return;
    }
    const Variant stain = BloodVariant(actor->bloodColor(), false);
    // There is no stain for a blood colour without a variant, and a draw below 0.25 skips it even
    // when there is one.
    if (stain == Variant::None || Uniform() < 0.25f) {
        return;
    }
    // The stain lands 0 to 39 units past the impact along the flight line, and only where the
    // ground within 20 units is dry.
    const Vector2 at = position + dir * static_cast<float>(Random::xorshift128() % 40u);
    if (Dry(game, at, 20.0f)) {
        game.addActor(std::make_unique<BloodStain>(game, at, stain));
    }
}

void LeaveHoleUnlessWet(Game& game, BulletHoleType type, Vector2 p)
{
    // Needs 10 units of dryness around the point; a hole over water is never made.
    if (Dry(game, p, 10.0f)) {
        game.addActor(std::make_unique<BulletHole>(game, type, p));
    }
}

// ============================================================== BULLET

void ProjectileBullet::render()
{
    // A finished shot is not drawn, even in the frame before its removal.
    if (!done) {
        renderer.drawBullet(game.view, body.getPosition(), BulletType::Bullet, game.timer.time);
    }
}

void ProjectileBullet::outOfRangeParticles(Vector2 position)
{
    game.fx.bulletSplash(game.timer.time, position, BulletType::Bullet, game.tilemap.getMaterial(position));
}

SoundSet ProjectileBullet::hitSound(BodyMaterial material) const
{
    switch (material) {
    case BodyMaterial::Recruit:
    case BodyMaterial::Creature: return Sounds::BulletHitCharacter();
    case BodyMaterial::Building:
    case BodyMaterial::LaserTurret: return Sounds::Ricochet();
    // A saucer hit picks the ricochet or the plain metal sound at even odds.
    case BodyMaterial::Saucer: return Uniform() >= 0.5f ? Sounds::MetalHitRic() : Sounds::MetalHit();
    case BodyMaterial::Robot:
    case BodyMaterial::Vehicle: return Sounds::MetalHit();
    // Unlisted materials get the empty sound set.
    default: return {};
    }
}

// ============================================================== LASER

void ProjectileLaser::render()
{
    if (!done) {
        renderer.drawBullet(game.view, body.getPosition(), BulletType::Laser, game.timer.time);
    }
}

void ProjectileLaser::outOfRangeParticles(Vector2 position)
{
    // The hole type comes from the field, so the creator of the shot can choose it.
    LeaveHoleUnlessWet(game, holeType, position);
}

SoundSet ProjectileLaser::hitSound(BodyMaterial material) const
{
    switch (material) {
    case BodyMaterial::Recruit:
    case BodyMaterial::Creature:
    case BodyMaterial::Building:
    case BodyMaterial::Vehicle: return Sounds::LaserHit();
    default: return {};
    }
}

SoundSet ProjectileLaser::outOfRangeSound() const
{
    return Sounds::LaserOutOfRange();
}

// ============================================================== ACID

void ProjectileAcid::render()
{
    if (!done) {
        renderer.drawAcidSpit(game.view, body.getPosition());
    }
}

void ProjectileAcid::outOfRangeParticles(Vector2 position)
{
    LeaveHoleUnlessWet(game, BulletHoleType::Acid, position);
}

SoundSet ProjectileAcid::hitSound(BodyMaterial material) const
{
    switch (material) {
    case BodyMaterial::Building:
    case BodyMaterial::LaserTurret:
    case BodyMaterial::Saucer:
    case BodyMaterial::Vehicle: return Sounds::AcidSpit();
    case BodyMaterial::Recruit:
    case BodyMaterial::Creature:
    case BodyMaterial::Robot: return Sounds::AcidHitCharacter();
    default: return {};
    }
}

SoundSet ProjectileAcid::outOfRangeSound() const
{
    return Sounds::AcidSpit();
}
