// ScriptedPlayer on guard: for a while it fights whatever comes near a
// point, the nearest to the point first, and never steps farther from the
// point than its radius, as where a level forbids leaving an area or asks
// for what stands there to be defended.
#include <algorithm>

#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Playthrough/ActorQueries.h"
#include "Playthrough/ScriptedPlayer.h"

using namespace ActorQueries;

bool ScriptedPlayer::guard(Recruit& unit, const Goal& goal)
{
    const Vector2 position = PositionOf(unit);
    const float range = unit.gun.getRange() * 0.75f;
    Actor* nearest = nullptr;
    float best = goal.radius + range;
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor) || BulletProof(*actor, unit)) continue;
        const float distance = Length(PositionOf(*actor) - goal.at);
        if (distance < best) {
            best = distance;
            nearest = actor.get();
        }
    }
    if (nearest == nullptr) {
        if (!walkTo(unit, goal.at, 24.0f)) stopWalking();
        return true;
    }
    const Vector2 target = PositionOf(*nearest);
    if (Length(target - position) < range && !unit.blockingCheck.isLineBlocked(position, target)) {
        stopWalking();
        return true;
    }
    // Toward it, but no farther out than the radius.
    const Vector2 out = target - goal.at;
    const float length = Length(out);
    const Vector2 toward = length > goal.radius ? goal.at + out * (goal.radius / length) : target;
    if (!walkTo(unit, toward, 12.0f)) stopWalking();
    return true;
}
