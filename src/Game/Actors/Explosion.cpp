/*
 * Explosion kinds and the actor that plays one out. Each maker fills an ExplosionType with damage,
 * radius, lifetime, debris count and maker, sound and sprite. Explode builds the actor, whose
 * constructor shows the sprite, plays the sound and throws the debris; it then puts the radius box
 * in the map and hands the actor to the game. think deals the damage once after a short random
 * delay, and removes body and actor when the lifetime ends.
 */
#include "Game/Actors/Explosion.h"

#include <array>
#include <memory>

#include "Common/Random.h"
#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/WaterCheck.h"

// ============================================================== KINDS

namespace {

// Sprite picks index these arrays with LowBits, whose mask fits each size: mask 1 gives 0 or 1 for
// the two blast sprites, and mask 3 gives 0 to 3 for the four vehicle sprites. The three structure
// sprites use a modulo instead.
constexpr std::array<ExplosionSprite, 2> blastSprites = {ExplosionSprite::Boom, ExplosionSprite::Bang};
constexpr std::array<ExplosionSprite, 3> structureSprites = {ExplosionSprite::Boom, ExplosionSprite::Crash,
                                                             ExplosionSprite::Destroy};
constexpr std::array<ExplosionSprite, 4> vehicleSprites = {ExplosionSprite::Boom, ExplosionSprite::Crash,
                                                           ExplosionSprite::Bang, ExplosionSprite::Destroy};

// Water drops when water or a raft lies within 10 units, else clods of the
// map's terrain.
DebrisType GrenadeDebris(Game& game, Vector2 p)
{
    if (WaterCheck::inRadius(game.map, p, 10.0f) != WaterCheck::Result::Dry) {
        return DebrisTypeWater();
    }
    return DebrisTypeTerrain(game.map.terrainType);
}

// These adapters give each Debris maker the (Game&, Vector2) signature that debrisMaker takes;
// only the grenade maker uses the arguments.
DebrisType BuildingDebris(Game&, Vector2) { return DebrisTypeBuilding(); }
DebrisType RobotDebris(Game&, Vector2) { return DebrisTypeRobot(); }
DebrisType CarDebris(Game&, Vector2) { return DebrisTypeCar(); }
DebrisType TankDebris(Game&, Vector2) { return DebrisTypeTank(); }
DebrisType SaucerDebris(Game&, Vector2) { return DebrisTypeSaucer(false); }
DebrisType GoldenSaucerDebris(Game&, Vector2) { return DebrisTypeSaucer(true); }
DebrisType LaserTurretDebris(Game&, Vector2) { return DebrisTypeLaserTurret(); }
DebrisType FurBallDebris(Game&, Vector2) { return DebrisTypeFurBall(); }

// Masks the random value down to its low bits: mask 3 gives 0 to 3, so 10 + LowBits(3) means 10 to
// 13 pieces.
int LowBits(uint32_t mask) { return static_cast<int>(Random::xorshift128() & mask); }

} // namespace

ExplosionType ExplosionTypeGrenade()
{
    ExplosionType t;
    t.damage = 2.0f;
    t.radius = 100.0f;
    t.lifetime = 1.4f + 0.5f * Uniform();
    t.debrisCount = 10 + LowBits(3);
    t.debrisMaker = GrenadeDebris;
    t.sounds = Sounds::GrenadeExplode();
    t.sprite = blastSprites[static_cast<size_t>(LowBits(1))];
    return t;
}

ExplosionType ExplosionTypeBuilding()
{
    ExplosionType t;
    t.damage = 3.0f;
    t.radius = 130.0f;
    t.lifetime = 1.4f + 0.5f * Uniform();
    t.debrisCount = 10 + LowBits(3);
    t.debrisMaker = BuildingDebris;
    t.sounds = Sounds::StructureExplode();
    t.sprite = structureSprites[Random::xorshift128() % structureSprites.size()];
    return t;
}

ExplosionType ExplosionTypeRobot()
{
    ExplosionType t;
    t.damage = 2.2f;
    t.radius = 100.0f;
    t.lifetime = 2.0f + 2.0f * Uniform();
    t.debrisCount = 4 + LowBits(1);
    t.debrisMaker = RobotDebris;
    t.sounds = Sounds::RobotExplode();
    t.sprite = vehicleSprites[static_cast<size_t>(LowBits(3))];
    return t;
}

ExplosionType ExplosionTypeCar()
{
    ExplosionType t;
    t.damage = 3.0f;
    t.radius = 100.0f;
    t.lifetime = 2.0f + 2.0f * Uniform();
    t.debrisCount = 4 + LowBits(1);
    t.debrisMaker = CarDebris;
    t.sounds = Sounds::CarExplode();
    t.sprite = vehicleSprites[static_cast<size_t>(LowBits(3))];
    return t;
}

ExplosionType ExplosionTypeTank()
{
    ExplosionType t;
    t.damage = 3.0f;
    t.radius = 100.0f;
    t.lifetime = 2.0f + 2.0f * Uniform();
    t.debrisCount = 5 + LowBits(1);
    t.debrisMaker = TankDebris;
    t.sounds = Sounds::CarExplode();
    t.sprite = vehicleSprites[static_cast<size_t>(LowBits(3))];
    return t;
}

ExplosionType ExplosionTypeSaucer(bool golden)
{
    ExplosionType t;
    // A golden saucer deals no damage and always throws 20 pieces. The conditional binds as golden
    // ? 20 : (10 + LowBits(3)), so a golden saucer skips that random draw.
    t.damage = golden ? 0.0f : 3.0f;
    t.radius = 150.0f;
    t.lifetime = 2.0f + 2.0f * Uniform();
    t.debrisCount = golden ? 20 : 10 + LowBits(3);
    t.debrisMaker = golden ? GoldenSaucerDebris : SaucerDebris;
    t.sounds = Sounds::SaucerExplode();
    t.sprite = blastSprites[static_cast<size_t>(LowBits(1))];
    return t;
}

ExplosionType ExplosionTypeLaserTurret()
{
    ExplosionType t;
    t.damage = 2.0f;
    t.radius = 90.0f;
    t.lifetime = 1.4f + Uniform() / 3.0f;
    t.debrisCount = 6 + LowBits(1);
    t.debrisMaker = LaserTurretDebris;
    t.sounds = Sounds::StructureExplode();
    t.sprite = structureSprites[Random::xorshift128() % structureSprites.size()];
    return t;
}

ExplosionType ExplosionTypeFurBall()
{
    ExplosionType t;
    t.damage = 0.0f;
    t.radius = 10.0f;
    t.lifetime = 1.4f + 0.5f * Uniform();
    t.debrisCount = 10 + LowBits(3);
    t.debrisMaker = FurBallDebris;
    t.sounds = Sounds::FurBallPop();
    t.sprite = ExplosionSprite::Splat;
    return t;
}

// ============================================================== EXPLOSION

Explosion::Explosion(Game& game_, Vector2 p, const ExplosionType& type_)
    : game(game_), body(this, BodyMaterial::None), type(type_), startTime(game_.timer.time)
{
    body.setPosition(p);
    // The box is a square twice the radius on each side.
    body.addBox(2.0f * type.radius, 2.0f * type.radius);
    // Damage lands 0.2 to 0.325 s after the blast, well before the shortest lifetime of 1.4 s
    // ends.
    damageDelay = 0.2f + 0.125f * Uniform();

    game.fx.explosion(startTime, p, type.sprite);
    PlaySound(type.sounds, p, 1.0f);
    // The debris pieces join the game now, each with its own maker result. A type with no maker,
    // or a count of 0 or less, throws none.
    if (type.debrisMaker && type.debrisCount > 0) {
        for (int i = 0; i < type.debrisCount; ++i) {
            const DebrisType piece = type.debrisMaker(game, p);
            game.addActor(std::make_unique<Debris>(game, p, piece));
        }
    }
}

void Explosion::place()
{
    // The body enters the map only here, so Explode calls place before handing the actor to the
    // game.
    game.map.add(&body);
}

void Explosion::inflictDamage()
{
    // Every body in the radius whose owner has an energy takes the type's damage once; bodies with
    // no owner are passed over.
    for (Body* hit : game.map.getInRadius(body.getPosition(), type.radius)) {
        Energy* energy = hit->owner ? hit->owner->getEnergy() : nullptr;
        if (energy) {
            energy->damage(type.damage);
        }
    }
}

float Explosion::think()
{
    const float age = game.timer.time - startTime;
    // damaged makes the damage happen only once, on the first think after the delay.
    if (!damaged && age > damageDelay) {
        inflictDamage();
        damaged = true;
    }
    if (age > type.lifetime) {
        // The body is taken out of the map before the actor leaves, undoing place.
        game.map.remove(&body);
        game.removeActor(this);
    }
    // Returning 0 keeps the explosion thought every step until it is removed.
    return 0.0f;
}

Energy* Explosion::getEnergy()
{
    return &EnergyInfinite::instance();
}

void Explode(Game& game, Vector2 p, const ExplosionType& type)
{
    auto explosion = std::make_unique<Explosion>(game, p, type);
    explosion->place();
    game.addActor(std::move(explosion));
}
