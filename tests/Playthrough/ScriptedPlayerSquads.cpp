// The scripted player's squads and laser fences: taking command of another
// recruit by clicking it, clearing a place of what bullets can kill, going
// through a teleport, and keeping the routes off live laser fences.
#include <algorithm>

#include "Game/Actors/LaserTurret.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Playthrough/PlayGeometry.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float laserBerth = 16.0f;    // a fence burns what touches its line
constexpr float teleportJump = 100.0f; // farther in one frame than any walk

Vector2 BodyAt(Actor& actor)
{
    const Body* body = actor.getBody();
    return body != nullptr ? body->getPosition() : Vector2{};
}

} // namespace

bool ScriptedPlayer::command(Recruit& unit, Vector2 at)
{
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        const Energy* energy = actor->getEnergy();
        if (actor->actorType() != ActorType::Recruit || energy == nullptr || energy->get() <= 0.0f) continue;
        const float distance = Length(BodyAt(*actor) - at);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = actor.get();
        }
    }
    if (nearest == nullptr || nearest == &unit) return false;
    // A click on it: the pointer over it, the button let go, pressed, let go.
    stopWalking();
    aimAt(BodyAt(*nearest));
    button(MouseButtons::Left, clickPhase == 1);
    goalFiring = clickPhase == 1;
    clickPhase = (clickPhase + 1) % 3;
    return true;
}

bool ScriptedPlayer::clearAround(Recruit& unit, Vector2 at, float radius)
{
    const Vector2 position = BodyAt(unit);
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        const ActorType type = actor->actorType();
        const auto* energy = dynamic_cast<const EnergyNormal*>(actor->getEnergy());
        if ((type != ActorType::Alien && type != ActorType::Brain) || energy == nullptr || energy->get() <= 0.0f)
            continue;
        if (Length(BodyAt(*actor) - at) > radius) continue;
        const float distance = Length(BodyAt(*actor) - position);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = actor.get();
        }
    }
    if (nearest == nullptr) return false;
    // In reach and in sight the shooting does the rest.
    const Vector2 target = BodyAt(*nearest);
    if (best < unit.gun.getRange() * 0.75f && !unit.blockingCheck.isLineBlocked(position, target)) {
        stopWalking();
        return true;
    }
    walkTo(unit, target, 20.0f);
    return true;
}

bool ScriptedPlayer::teleport(Recruit& unit, Vector2 pad)
{
    // Sent on: it stands far from where it stood a frame ago.
    const auto last = lastPositions.find(&unit);
    if (last != lastPositions.end() && Length(BodyAt(unit) - last->second) > teleportJump) return false;
    if (!walkTo(unit, pad, 0.0f)) stopWalking();
    return true;
}

void ScriptedPlayer::noteLasers()
{
    lasers.clear();
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::LaserTurret) continue;
        const auto* turret = static_cast<const LaserTurret*>(actor.get());
        for (size_t k = 0; k < turret->connections.size(); ++k)
            if (turret->active[k]) lasers.push_back({turret->connections[k].from, turret->connections[k].to});
    }
}

bool ScriptedPlayer::nearLaser(Vector2 p, float clearance) const
{
    return std::any_of(lasers.begin(), lasers.end(), [&](const auto& fence) {
        return DistanceToSegment(p, fence.first, fence.second) < clearance + laserBerth;
    });
}
