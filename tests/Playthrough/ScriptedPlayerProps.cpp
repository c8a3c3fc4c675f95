// The scripted player against things in its way that bullets destroy, such
// as a barrel closing a passage: it fires at them from beyond the blast.
#include "Playthrough/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "Game/Actors/Barrel.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ActorQueries.h"

using namespace ActorQueries;

namespace {

constexpr float propSearch = 64.0f;     // the thing is looked for this close to the point
constexpr float blastClearance = 120.0f;  // a barrel's blast reaches 100
constexpr float propReach = 0.9f;       // of the gun's range
constexpr float propEdge = 2.0f;        // the line is tested up to this short of its box
constexpr float trapSearch = 260.0f;    // barrels this close to an armoured enemy are used
constexpr float trapRadius = 80.0f;     // the enemy this close to the barrel: fire
constexpr float keepBarrel = 0.5f;      // the barrel already chosen counts this much nearer
constexpr float avoidDistance = 190.0f; // from the enemy: its stomp reaches 150, its own blast 100
constexpr float barrelBlast = 95.0f;    // what the barrel's blast surely reaches

// Whether the barrel's blast would reach the actor's body, however big.
bool BlastReaches(Vector2 barrel, Actor& actor)
{
    const std::vector<Body*> reached = game.map.getInRadius(barrel, barrelBlast);
    return std::find(reached.begin(), reached.end(), actor.getBody()) != reached.end();
}

} // namespace

bool ScriptedPlayer::shootDown(Recruit& unit, Vector2 at)
{
    Actor* target = nullptr;
    float best = propSearch;
    for (const auto& actor : game.actors) {
        // Only what damage can destroy.
        const auto* energy = dynamic_cast<const EnergyNormal*>(actor->getEnergy());
        if (actor->getBody() == nullptr || energy == nullptr || energy->get() < 0.0f || actor.get() == &unit) continue;
        const float distance = Length(actor->getBody()->getPosition() - at);
        if (distance < best) {
            best = distance;
            target = actor.get();
        }
    }
    if (target == nullptr) return false;
    const Vector2 aim = target->getBody()->getPosition();
    Vector2 spot;
    if (!standOff(unit, aim, *target->getBody(), blastClearance, unit.gun.getRange() * propReach, spot)) {
        // Nowhere to fire from yet: closer, where more may be seen.
        walkTo(unit, aim, blastClearance);
        return true;
    }
    if (walkTo(unit, spot, 6.0f)) return true;
    stopWalking();
    aimAt(aim);
    button(MouseButtons::Left, true);
    goalFiring = true;
    return true;
}

bool ScriptedPlayer::standOff(Recruit& unit, Vector2 point, const Body& target, float nearest, float farthest, Vector2& found,
                              Actor* avoid)
{
    const Vector2 avoided = avoid != nullptr ? PositionOf(*avoid) : Vector2{};
    const Box box = target.getBoundingBox();
    const auto candidates = spotsAround(unit, point, int(farthest / grid.cell) + 1, [&](Vector2 centre, float cost) {
        const float distance = Length(centre - point);
        if (distance < nearest || distance > farthest) return -1.0f;
        if (avoid != nullptr && Length(centre - avoided) < avoidDistance) return -1.0f;
        return cost;
    });
    for (const auto& [distance, centre] : candidates) {
        // Up to the side of its box that faces the spot.
        const Vector2 towards = (centre - point) / std::max(Length(centre - point), 1.0f);
        const Vector2 edge = {std::clamp(centre.x, box.x, box.x + box.w), std::clamp(centre.y, box.y, box.y + box.h)};
        if (unit.blockingCheck.isLineBlocked(centre, edge + towards * propEdge)) continue;
        found = centre;
        return true;
    }
    return false;
}

bool ScriptedPlayer::barrelTrap(Recruit& unit)
{
    // The armoured enemy with a barrel nearest to it.
    Actor* enemy = nullptr;
    Actor* barrel = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || actor->getBody() == nullptr || !BulletProof(*actor, unit)) continue;
        if (actor->getEnergy()->get() <= 0.0f) continue;
        for (const auto& other : game.actors) {
            const auto* candidate = dynamic_cast<const Barrel*>(other.get());
            if (candidate == nullptr || candidate->exploded || candidate->energy.get() < 0.0f) continue;
            const float distance = Length(candidate->position() - actor->getBody()->getPosition());
            const float score = other.get() == trapBarrel ? distance * keepBarrel : distance;
            if (distance > trapSearch || (barrel != nullptr && score >= best)) continue;
            best = score;
            enemy = actor.get();
            barrel = other.get();
        }
    }
    trapBarrel = barrel;
    if (barrel == nullptr) return false;
    const Vector2 aim = barrel->getBody()->getPosition();
    Vector2 spot;
    if (!standOff(unit, aim, *barrel->getBody(), blastClearance, unit.gun.getRange() * propReach, spot, enemy)) {
        walkTo(unit, aim, blastClearance);
        return true;
    }
    if (walkTo(unit, spot, 6.0f)) return true;
    // In place: the barrel goes off as the enemy passes it, or at once
    // when its blast reaches one that stands, such as a saucer.
    stopWalking();
    aimAt(aim);
    if (Length(enemy->getBody()->getPosition() - aim) < trapRadius || BlastReaches(aim, *enemy)) {
        button(MouseButtons::Left, true);
        goalFiring = true;
    }
    return true;
}
