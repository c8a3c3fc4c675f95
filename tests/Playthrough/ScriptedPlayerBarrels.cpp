// ScriptedPlayer's use of barrels: with no grenade to throw, a target that
// bullets cannot hurt is brought down by shooting a barrel whose blast
// reaches it, from beyond that blast.
#include <algorithm>
#include <cmath>

#include "Game/Actors/Barrel.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/PlayerSight.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float barrelBlast = 95.0f;     // a barrel's blast reaches 100 units
constexpr float barrelShotNear = 115.0f;  // shot from beyond it, with the recruit's width
constexpr float barrelEdge = 16.0f;       // from its centre to its side
constexpr float standDistance = 130.0f;
constexpr int standDirections = 24;

// A living barrel whose blast reaches a living armoured hostile.
bool BesideArmour(Actor& barrel, Recruit& unit)
{
    const std::vector<Body*> reached = game.map.getInRadius(barrel.getBody()->getPosition(), barrelBlast);
    return std::any_of(reached.begin(), reached.end(), [&](const Body* body) {
        const auto* energy = body->owner != nullptr ? dynamic_cast<const EnergyNormal*>(body->owner->getEnergy()) : nullptr;
        const ActorType type = body->owner != nullptr ? body->owner->actorType() : ActorType::None;
        return energy != nullptr && energy->get() > 0.0f && energy->damageThreshold >= unit.gun.getDamage() &&
               (type == ActorType::Saucer || type == ActorType::Robot || type == ActorType::LaserTurret);
    });
}

} // namespace

bool ScriptedPlayer::shootBarrelAtArmour(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    Actor* barrel = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        if (dynamic_cast<Barrel*>(actor.get()) == nullptr || !Alive(*actor)) continue;
        const float distance = Length(actor->getBody()->getPosition() - position);
        if ((barrel == nullptr || distance < best) && BesideArmour(*actor, unit)) {
            best = distance;
            barrel = actor.get();
        }
    }
    if (barrel == nullptr) return false;
    const Vector2 at = barrel->getBody()->getPosition();
    // The line ends short of the barrel, which blocks it itself.
    auto clearShot = [&](Vector2 from) {
        const float length = Length(at - from);
        return length > 1.0f && !unit.blockingCheck.isLineBlocked(from, at - (at - from) / length * barrelEdge);
    };
    if (best >= barrelShotNear && best <= unit.gun.getRange() * 0.85f && clearShot(position)) {
        stopWalking();
        aimAt(at);
        button(MouseButtons::Left, true);
        return true;
    }
    // Somewhere around it, beyond its blast and in reach, with a clear shot.
    Vector2 stand = at;
    float nearest = 1e30f;
    for (int i = 0; i < standDirections; ++i) {
        const float angle = 6.2831853f * float(i) / float(standDirections);
        const Vector2 p = at + Vector2{std::cos(angle), std::sin(angle)} * standDistance;
        const float distance = Length(p - position);
        if (distance >= nearest || unit.blockingCheck.isRadiusBlocked(p, 12.0f) || !clearShot(p)) continue;
        nearest = distance;
        stand = p;
    }
    if (nearest == 1e30f) return false;
    if (!walkTo(unit, stand, 6.0f)) stopWalking();
    return true;
}
