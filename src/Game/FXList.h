// The effect list: short-lived visual effects as plain records. Actors add
// them, every fixed step prunes the expired ones, and the renderer draws
// each from its kind and age.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/BulletType.h"

enum class FXKind : int8_t {
    BulletHole = 0,
    BulletSpray = 1,
    BulletDebris = 2,
    Explosion = 3,
    Smoke = 4,
    ExplosionSmoke = 5,
    SmokeWhite = 6,
    WaterSplash = 7,
    Step = 8,
    BloodSpray = 9,
    BloodSplatter = 10,
    // 11 is not used.
    Bubbles = 12,
    Flash = 13,
};

// The picture of an explosion record.
enum class ExplosionSprite : uint8_t {
    Boom = 0,
    Crash = 1,
    Bang = 2,
    Destroy = 3,
    Splat = 4,
};

struct FX {
    FXKind kind = FXKind::BulletHole;
    double startTime = 0.0;  // game seconds; not drawn before it
    Vector2 position;
    Vector2 vector;          // blood direction; zero for other kinds
    Material material = Material::None;
    BloodColor bloodColor = BloodColor::None;
    ExplosionSprite sprite = ExplosionSprite::Boom;
};

class FXList {
public:
    // In insertion order, except where pruning moved the last record into a
    // freed place.
    std::vector<FX> records;

    // Seconds a record of the kind lives.
    static double lifetime(FXKind kind);

    void step(double time, Vector2 p, Material m);
    // The picture and a ring of ten smoke puffs 0.1 apart in y.
    void explosion(double time, Vector2 p, ExplosionSprite sprite);
    void smoke(double time, Vector2 p);
    void smokeWhite(double time, Vector2 p);
    void flash(double time);
    void grenadeWaterSplash(double time, Vector2 p);
    // Three to five bubble rings around p, starting over up to 0.6 s.
    void bubbles(double time, Vector2 p, float radius);
    // A spray, and a water ring on water or a hole and six chips elsewhere.
    void bulletSplash(double time, Vector2 p, BulletType type, Material m);
    // Blood from a hit creature, sheep or recruit; nothing for other hits.
    void bulletHit(double time, Vector2 p, Vector2 dir, Vector2 offset, Material m, BloodColor blood, bool big);
    // Drops every record older than its kind's lifetime.
    void prune(double now);

private:
    void add(FXKind kind, double time, Vector2 p, Material m = Material::None, Vector2 v = {},
             BloodColor blood = BloodColor::None, ExplosionSprite sprite = ExplosionSprite::Boom);
};
