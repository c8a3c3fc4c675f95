// Projectiles: every shot in the game (bullets, lasers, acid, the robot's
// rolling laser ball and its shards) flies straight at a constant speed,
// damages the first body it meets that it may hit, and leaves sounds and
// effects on a hit or at the end of its range. Shooters build one, place
// its body in the map and add it to the game.
//
// Sections: BASE | BULLET | LASER | ACID
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/BulletHoleType.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"

struct Game;

struct ProjectileProperties {
    float damage = 0.0f;     // energy taken from what is hit
    float range = 0.0f;      // units
    float speed = 0.0f;      // units per second
    bool fullRange = false;  // fly the whole range even when the aim is nearer
};

// ============================================================== BASE

class Projectile : public Actor {
public:
    Game& game;
    Body body;  // a 1 x 1 box of no material; holds the position
    MapBlockingCheck blockingCheck;  // what the shot can meet
    Actor* owner = nullptr;          // the shooter; null once removed
    ActorType ownerType = ActorType::None;  // kept after the shooter is gone
    ProjectileProperties properties;
    Vector2 direction;  // aimed point minus origin
    float startTime = 0.0f;
    float endTime = 0.0f;
    bool done = false;  // it hit or used up its range

    Projectile(Game& game_, Actor* owner_, Vector2 origin, Vector2 target, ProjectileProperties props);

    // Enters the body in the map's moving bodies.
    void place();

    // Moves one step and tests the point it reaches; on a hit or at the end
    // of the range it leaves the map and the game in the same think.
    float think() override;
    ActorType actorType() const override { return ActorType::Projectile; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &blockingCheck; }
    void actorRemoved(Actor* actor) override;

    // The side rule: shots pass their own side.
    virtual bool shouldHit(const Actor& target) const;
    // Sound, damage, blood effects and a blood stain for a body that was hit.
    virtual void hit(Body& target, float distance);
    virtual void outOfRangeParticles(Vector2 /*position*/) {}
    virtual SoundSet hitSound(BodyMaterial /*material*/) const { return {}; }
    virtual SoundSet outOfRangeSound() const { return {}; }

protected:
    // Off the map and queued for removal.
    void leave();
};

// ============================================================== BULLET

// The machine gun's bullet: a spray, and a hole and chips or a water ring,
// where it ends on the ground.
class ProjectileBullet : public Projectile {
public:
    using Projectile::Projectile;

    void render() override;
    void outOfRangeParticles(Vector2 position) override;
    SoundSet hitSound(BodyMaterial material) const override;
};

// ============================================================== LASER

// The aliens' laser and the shards of the robot's ball: a scorch where it
// ends on dry ground.
class ProjectileLaser : public Projectile {
public:
    BulletHoleType holeType = BulletHoleType::Laser;

    using Projectile::Projectile;

    void render() override;
    void outOfRangeParticles(Vector2 position) override;
    SoundSet hitSound(BodyMaterial material) const override;
    SoundSet outOfRangeSound() const override;
};

// ============================================================== ACID

// The brains' acid spit: a splash where it ends on dry ground.
class ProjectileAcid : public Projectile {
public:
    using Projectile::Projectile;

    void render() override;
    void outOfRangeParticles(Vector2 position) override;
    SoundSet hitSound(BodyMaterial material) const override;
    SoundSet outOfRangeSound() const override;
};

// A hole of the type at p unless water or a raft lies within 10 units.
void LeaveHoleUnlessWet(Game& game, BulletHoleType type, Vector2 p);
