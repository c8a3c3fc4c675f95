// The robot's big laser ball: a ball of beads that rolls as it flies, and
// bursts into ten laser shards when it strikes a structure or reaches the
// end of its range. It hurts what else it hits like any shot.
#pragma once

#include <vector>

#include "Common/Vector2.h"
#include "Game/Actors/Projectile.h"

// Points on a sphere that can be rolled along the ground.
struct PointBall {
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    std::vector<Point> points;
    float radius = 0.0f;

    // `count` points, each from three draws (x, y, z) pushed onto the
    // sphere; a draw of exactly (0, 0, 0) is skipped.
    PointBall(int count, float radius_);

    // Rolls the ball by v on the ground: a turn about the horizontal axis
    // across v by |v| / radius. Nothing for (0, 0).
    void rotate(Vector2 v);
};

class ProjectileLaserBig : public Projectile {
public:
    static constexpr int shardCount = 10;

    PointBall ball{10, 12.0f};
    Vector2 previousStepStart;  // the position when the previous step began
    Vector2 currentStepStart;   // the position when this step began

    ProjectileLaserBig(Game& game_, Actor* owner_, Vector2 origin, Vector2 target, ProjectileProperties props);

    float think() override;
    void render() override;
    // Structures make it burst unharmed; anything else takes the hit.
    void hit(Body& target, float distance) override;
    void outOfRangeParticles(Vector2 position) override { burst(position); }
    SoundSet hitSound(BodyMaterial material) const override;
    SoundSet outOfRangeSound() const override;

    // Ten laser shards thrown out from p, entered in the map and the game.
    void burst(Vector2 p);
};
