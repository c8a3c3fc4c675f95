/*
 * Builds the robot's big laser ball: a cloud of bead points on a sphere, rolled each think by the
 * shot's own motion and drawn as beads around the body position. Flight and hit tests come from
 * Projectile::think. Hits on structures are turned into a burst without damage, and the end of the
 * range bursts too. Each burst throws ten ProjectileLaser shards that keep the ball's shooter.
 */
#include "Game/Actors/ProjectileLaserBig.h"

#include <cmath>
#include <memory>

#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

// ============================================================== BALL

PointBall::PointBall(int count, float radius_) : radius(radius_)
{
    for (int i = 0; i < count; ++i) {
        // Each coordinate is a draw minus 0.5; the vector is then scaled to length radius, so
        // every point kept lies on the sphere.
        const float x = Uniform() - 0.5f;
        const float y = Uniform() - 0.5f;
        const float z = Uniform() - 0.5f;
        const float length = std::sqrt(x * x + y * y + z * z);
        if (length == 0.0f) {
            continue;
        }
        points.push_back({x * radius / length, y * radius / length, z * radius / length});
    }
}

void PointBall::rotate(Vector2 v)
{
    const float length = Length(v);
    if (length == 0.0f || radius == 0.0f) {
        return;
    }
    // Rodrigues' rotation about k = (-v.y, v.x, 0) / |v|.
    const float kx = -v.y / length;
    const float ky = v.x / length;
    // A roll without slipping: a move of |v| turns the ball by |v| / radius radians. For example,
    // 12 units on the 12-unit ball is 1 radian.
    const float angle = length / radius;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (Point& p : points) {
        const float kDotP = kx * p.x + ky * p.y;
        const Point cross{ky * p.z, -kx * p.z, kx * p.y - ky * p.x};
        // k has no z component, so the k.z terms of the formula drop out.
        p = {p.x * c + cross.x * s + kx * kDotP * (1.0f - c), p.y * c + cross.y * s + ky * kDotP * (1.0f - c),
             p.z * c + cross.z * s};
    }
}

// ============================================================== PROJECTILE

ProjectileLaserBig::ProjectileLaserBig(Game& game_, Actor* owner_, Vector2 origin, Vector2 target,
                                       ProjectileProperties props)
    : Projectile(game_, owner_, origin, target, props), previousStepStart(origin), currentStepStart(origin)
{
}

float ProjectileLaserBig::think()
{
    // Recorded before the base think moves the body, so it holds the point where this step begins.
    currentStepStart = body.getPosition();
    const float result = Projectile::think();
    // d runs from the start of the previous step to the position after this one, and a quarter of
    // its perpendicular is the roll. For example, |d| = 48 gives |v| = 12 and a turn of 12 / 12 =
    // 1 radian.
    const Vector2 d = body.getPosition() - previousStepStart;
    ball.rotate(0.25f * Vector2{-d.y, d.x});
    previousStepStart = currentStepStart;
    return result;
}

void ProjectileLaserBig::render()
{
    if (done) {
        return;
    }
    const Vector2 position = body.getPosition();
    const float now = game.timer.time;
    for (const PointBall::Point& p : ball.points) {
        // Only x and y place a bead, so z just decides where a point shows after rolling; every
        // bead is shifted by -12 on both axes.
        renderer.drawLaserBead(game.view, position + Vector2{p.x - 12.0f, p.y - 12.0f}, now);
    }
    renderer.drawShadowBlob(game.view, position, renderer.blobLaser, 155.0f / 255.0f, 1.0f, Layer::Shadows);
}

void ProjectileLaserBig::hit(Body& target, float distance)
{
    switch (target.material) {
    case BodyMaterial::Building:
    case BodyMaterial::LaserTurret:
    case BodyMaterial::Saucer:
    // Hard targets take no damage: the ball plays its sound and bursts at its own position, and
    // the base think then marks it done.
    case BodyMaterial::Solid: {
        const Vector2 position = body.getPosition();
        PlaySound(hitSound(target.material), position, 1.0f);
        burst(position);
        break;
    }
    default:
        Projectile::hit(target, distance);
        break;
    }
}

SoundSet ProjectileLaserBig::hitSound(BodyMaterial material) const
{
    const auto m = static_cast<int>(material);
    // Counts every material whose enum value lies from Building to Vehicle inclusive, so the
    // result rests on the enum's order.
    const bool structure = m >= static_cast<int>(BodyMaterial::Building) && m <= static_cast<int>(BodyMaterial::Vehicle);
    if (material == BodyMaterial::Recruit || material == BodyMaterial::Creature || structure) {
        return Sounds::LaserBigHit();
    }
    return {};
}

SoundSet ProjectileLaserBig::outOfRangeSound() const
{
    return Sounds::LaserBigHit();
}

void ProjectileLaserBig::burst(Vector2 p)
{
    // Each shard deals 0.1 damage, has a range of 230 and a speed of 400, and stops at its aim
    // point when that is nearer.
    const ProjectileProperties shard{0.1f, 230.0f, 400.0f, false};
    for (int i = 0; i < shardCount; ++i) {
        const float dx = Uniform();
        const float dy = Uniform();
        const float l = Uniform();
        const float ox = Uniform();
        const float oy = Uniform();
        // Shard origins scatter over a 35 x 35 square centred on the burst point.
        const Vector2 origin = p + 35.0f * Vector2{ox - 0.5f, oy - 0.5f};
        // Reach runs from 160 to 200, and the aim is reach times an offset with components near
        // [-0.5, 0.5]. With draws of 1, the aim lies (100, 100) off p, about 141 units away. That
        // is inside the 230 range, so the shard stops there after about 0.35 s.
        const float reach = 200.0f * (0.8f + 0.2f * l);
        const Vector2 target = p + reach * Vector2{dx - 0.5f, dy - 0.5f};
        // Shards keep the ball's owner, so the same side rule decides what they hit; each is
        // placed in the map before the game takes it.
        auto laser = std::make_unique<ProjectileLaser>(game, owner, origin, target, shard);
        laser->holeType = BulletHoleType::Laser;
        laser->place();
        game.addActor(std::move(laser));
    }
}
