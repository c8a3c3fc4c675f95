// The scripted player against crowds: a grenade goes into a group of
// enemies bullets can hurt when it is thrown from beyond its blast and no
// recruit stands in it, so long as no armoured enemy needs them and one is
// kept. Hurt, it backs off out of each enemy's reach, a robot's longer one
// included, until it has healed.
#include "Playthrough/ScriptedPlayer.h"

#include "Game/Actors/Grenade.h"
#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Playthrough/ActorQueries.h"

using namespace ActorQueries;

namespace {

constexpr int crowdSize = 3;            // enemies a grenade is worth
constexpr int grenadesKept = 1;
constexpr float crowdRadius = 80.0f;    // of the blast's 100, for those that move on
constexpr float crowdThrowNear = 125.0f;  // beyond the blast and the unit's half width
constexpr float crowdThrowFar = 138.0f;   // a throw goes 140 at most
constexpr float squadClearance = 125.0f;  // no recruit this close to the landing point
constexpr float retreatDistance = 400.0f; // from an enemy while recovering
constexpr float robotRetreat = 620.0f;    // a robot's big laser flies 500 at most
constexpr float retreatStep = 120.0f;
constexpr float fruitlessTime = 4.0f;     // game seconds of fire that leave the target unhurt

} // namespace

bool ScriptedPlayer::grenadeCrowd(Recruit& unit)
{
    // Only while hunting: the plan's goals come first.
    if (goal < plan.goals.size() || game.grenades <= 0 || game.timer.time < lastThrow + Grenade::fuse) return false;
    int armoured = 0;
    for (const auto& actor : game.actors)
        if (Hostile(actor->actorType()) && Alive(*actor) && BulletProof(*actor, unit)) ++armoured;
    // The armoured ones take every grenade there is, and one is kept for
    // what stands behind a fence.
    if (armoured > 0 || game.grenades <= grenadesKept) return false;
    const Vector2 position = PositionOf(unit);
    Vector2 aim;
    int most = 0;
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor) || BulletProof(*actor, unit)) continue;
        const Vector2 p = PositionOf(*actor);
        const float distance = Length(p - position);
        if (distance < crowdThrowNear || distance > crowdThrowFar) continue;
        int count = 0;
        bool squadNear = false;
        for (const auto& other : game.actors) {
            const float apart = Length(PositionOf(*other) - p);
            if (Hostile(other->actorType()) && Alive(*other) && apart < crowdRadius) ++count;
            if (other->actorType() == ActorType::Recruit && Alive(*other) && apart < squadClearance) squadNear = true;
        }
        if (!squadNear && count > most) {
            most = count;
            aim = p;
        }
    }
    if (most < crowdSize) return false;
    aimAt(aim);
    key(KeyCode::SPACE, true);  // thrown on release, in the next frame
    lastThrow = game.timer.time;
    thrownAt = aim;
    return true;
}

bool ScriptedPlayer::recover(Recruit& unit)
{
    // The enemy farthest inside the distance kept from it.
    const Vector2 position = PositionOf(unit);
    Vector2 threat;
    float deepest = 0.0f;
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor)) continue;
        const float keep = actor->actorType() == ActorType::Robot ? robotRetreat : retreatDistance;
        const float inside = keep - Length(PositionOf(*actor) - position);
        if (inside > deepest) {
            deepest = inside;
            threat = PositionOf(*actor);
        }
    }
    if (deepest <= 0.0f) return false;
    const float distance = Length(position - threat);
    const Vector2 away = distance > 1.0f ? (position - threat) / distance : Vector2{0.0f, 1.0f};
    walkTo(unit, position + away * retreatStep, 4.0f);
    return true;
}

bool ScriptedPlayer::fruitless(Actor& target)
{
    const float energy = target.getEnergy()->get();
    if (&target != firedAt || energy < firedAtEnergy) {
        firedAt = &target;
        firedAtEnergy = energy;
        firedAtSince = game.timer.time;
    }
    return game.timer.time > firedAtSince + fruitlessTime;
}
