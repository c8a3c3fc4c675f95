/*
 * Runs a laser post that links, through up to four slots, to other posts and keeps a fence of
 * sliding beads along each active link. Each step the fence burns living recruits, vehicles and
 * sheep on the line. link must run before think, since it switches links on. When the post's
 * energy reaches 0, it explodes once, turns into a blocking ruin with a smoke generator, and drops
 * all its links. Posts linked to it turn theirs off on their own next update.
 */
#include "Game/Actors/LaserTurret.h"

#include <cmath>
#include <memory>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

namespace {

constexpr Box postBox{-26.0f, 0.0f, 50.0f, 50.0f};

bool BurnsOnFence(ActorType type)
{
    return type == ActorType::Recruit || type == ActorType::Vehicle || type == ActorType::Sheep;
}

} // namespace

// ============================================================ BEADS AND FENCES

void LaserTurret::Point::reset(Vector2 from, Vector2 to)
{
    origin = from;
    const Vector2 d = to - from;
    length = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero-length link keeps a zero direction, so every bead sits at the origin.
    direction = length != 0.0f ? d * (1.0f / length) : d;
    phase = Uniform();
    position = from;
}

void LaserTurret::Point::update(float t)
{
    // The bead moves between 0 and the full length along the line. Example: sin = -1 puts it at
    // the origin, 0 at the midpoint and 1 at the far post; the phase offsets each bead.
    position = origin + direction * (length * 0.5f * (1.0f + std::sin(t + 100.0f * phase)));
}

void LaserTurret::Connection::reset(Vector2 from_, Vector2 to_, int count)
{
    from = from_;
    to = to_;
    lastHitTime = 0.0f;
    // Each link gets fresh beads, each with its own random phase.
    points.assign(static_cast<size_t>(count), Point{});
    for (Point& point : points) {
        point.reset(from, to);
    }
}

void LaserTurret::Connection::update(Game& game)
{
    const float now = game.timer.time;
    float t = now;
    // A lastHitTime of 0 means never hit. Within the jitter time after a burn, the beads take a
    // random time from 0 to 140 each step, so they jump about instead of sliding.
    if (lastHitTime != 0.0f && now < lastHitTime + jitterTime) {
        t = 140.0f * Uniform();
    }
    for (Point& point : points) {
        point.update(t);
    }
    bool burnt = false;
    for (Body* other : game.map.getOnLine(from, to)) {
        Actor* owner = other->owner;
        if (owner == nullptr || !BurnsOnFence(owner->actorType())) {
            continue;
        }
        Energy* e = owner->getEnergy();
        // Only owners with energy above 0 are damaged, and only they count as a burn for the
        // jitter.
        if (e != nullptr && e->get() > 0.0f) {
            e->damage(damagePerStep);
            burnt = true;
        }
    }
    if (burnt) {
        lastHitTime = now;
    }
}

void LaserTurret::Connection::render(Game& game) const
{
    for (const Point& point : points) {
        renderer.drawShadowBlob(game.view, point.position, renderer.blobLaser, 1.0f, 1.0f, Layer::Shadows);
        renderer.drawStaticSprite(game.view, point.position, renderer.laserShot, Layer::LaserLinks, 1.0f, 1.0f, {});
    }
}

// ============================================================ POST

LaserTurret::LaserTurret(Game& game_, const LevelData::Object& object)
    : game(game_), body(this, BodyMaterial::LaserTurret)
{
    body.setPosition(object.position);
    body.addBox(postBox);
    // The post's energy comes from the Energy property, which defaults to 0 when absent.
    energy.set(object.f(PropertyName::Energy, 0.0f));
    energy.damageThreshold = damageThreshold;
    const PropertyName names[slots] = {PropertyName::LinkConnection0, PropertyName::LinkConnection1,
                                       PropertyName::LinkConnection2, PropertyName::LinkConnection3};
    for (int k = 0; k < slots; ++k) {
        // An id of 0 marks an empty slot.
        connectionIds[static_cast<size_t>(k)] = object.i(names[k], 0);
    }
}

void LaserTurret::place()
{
    game.map.addStatic(&body);
}

void LaserTurret::link(const std::unordered_map<int, Actor*>& ids)
{
    // Every slot is reset first. A slot goes active only when its id names a laser turret; the
    // link runs from this post to the other.
    for (size_t k = 0; k < slots; ++k) {
        connected[k] = nullptr;
        active[k] = false;
        if (connectionIds[k] == 0) {
            continue;
        }
        const auto found = ids.find(connectionIds[k]);
        if (found == ids.end() || found->second == nullptr || found->second->actorType() != ActorType::LaserTurret) {
            continue;
        }
        connected[k] = static_cast<LaserTurret*>(found->second);
        active[k] = true;
        connections[k].reset(position(), connected[k]->position(), beads);
    }
}

bool LaserTurret::anyActive() const
{
    for (const bool a : active) {
        if (a) {
            return true;
        }
    }
    return false;
}

void LaserTurret::updateConnections()
{
    for (size_t k = 0; k < slots; ++k) {
        if (!active[k]) {
            continue;
        }
        // A link whose far post has died or left turns off and stays off until link runs again.
        if (connected[k] == nullptr || connected[k]->energy.get() <= 0.0f) {
            active[k] = false;
            continue;
        }
        connections[k].update(game);
    }
}

void LaserTurret::destroyConnections()
{
    active.fill(false);
}

float LaserTurret::think()
{
    if (energy.get() <= 0.0f) {
        // The flag keeps later thinks of the ruin from exploding it again.
        if (!exploded) {
            explode();
        }
    } else {
        updateConnections();
        if (anyActive()) {
            if (!hum.playing()) {
                hum = PlaySoundTracked(Sounds::LaserTurretHum(), position(), 1.0f, true);
            }
        } else {
            hum.stop();
        }
    }
    MoveSound(hum, position(), 1.0f);
    return 0.0f;
}

void LaserTurret::explode()
{
    exploded = true;
    hum.stop();
    Explode(game, position(), ExplosionTypeLaserTurret());
    body.material = BodyMaterial::Solid;  // the ruin still blocks
    game.addActor(std::make_unique<SmokeGenerator>(game, position(), turretSmokeGaps));
    // Only this post's slots go off. Posts linked to it see its energy at 0 in updateConnections
    // and turn theirs off.
    destroyConnections();
}

void LaserTurret::render()
{
    // Picture 0 is the live post and picture 1 the ruin.
    const Slice* post = renderer.laserTurrets[energy.get() > 0.0f ? 0 : 1];
    renderer.drawStaticSprite(game.view, position(), post, Layer::Objects, 1.0f, 1.0f, {});
    for (size_t k = 0; k < slots; ++k) {
        if (active[k]) {
            connections[k].render(game);
        }
    }
}

void LaserTurret::actorRemoved(Actor* actor)
{
    for (size_t k = 0; k < slots; ++k) {
        // Clears a slot whose far post leaves the game, so the link is neither updated nor drawn.
        if (actor != nullptr && connected[k] == actor) {
            connected[k] = nullptr;
            active[k] = false;
        }
    }
}
