// ScriptedPlayer as a shepherd. A grazing sheep minds no recruit, but a shot
// passing close sends it running; a running sheep runs from a recruit close
// behind it, so the unit keeps behind it, on the side away from its pen,
// until the sheep is near enough to see its pen and runs in by itself. Shots
// are held while a sheep stands in the line of fire.
#include <cmath>

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Sheep.h"
#include "Game/Game.h"
#include "Common/Geometry.h"
#include "Playthrough/ActorQueries.h"
#include "Playthrough/ScriptedPlayer.h"

using namespace ActorQueries;

namespace {

constexpr float sheepClearance = 30.0f;  // a sheep's half width, the spread and a little
constexpr float pushDistance = 38.0f;    // behind the sheep, well within its fear of recruits
constexpr float circleDistance = 95.0f;  // around it, beyond that fear
constexpr float scareDistance = 110.0f;  // the warning shot is fired from here
constexpr float scareOffset = 50.0f;     // and passes the sheep this far to its side
constexpr float sheepRouteRefresh = 1.0f; // game seconds a sheep's way is kept
constexpr float sheepLookAhead = 40.0f;   // how far along its way the sheep is driven to

Vector2 Unit(Vector2 v)
{
    const float length = Length(v);
    return length > 1e-3f ? v / length : Vector2{0.0f, 1.0f};
}

bool Herdable(Sheep& sheep)
{
    return sheep.pen != nullptr && Alive(sheep) && sheep.state != SheepState::InPen &&
           sheep.state != SheepState::ToPen && sheep.state != SheepState::Dead;
}

} // namespace

bool ScriptedPlayer::sheepInFire(Vector2 from, Vector2 to, float reach)
{
    const Vector2 end = from + Unit(to - from) * reach;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Sheep || !Alive(*actor)) continue;
        const Vector2 p = PositionOf(*actor);
        const Vector2 closest = ClosestPointOnLine(p, Line{from, end});
        if (Length(p - closest) < sheepClearance) return true;
    }
    return false;
}

Sheep* ScriptedPlayer::sheepToHerd(Vector2 from)
{
    for (const auto& actor : game.actors)
        if (actor.get() == herded) {
            auto* sheep = static_cast<Sheep*>(actor.get());
            if (Herdable(*sheep)) return sheep;
        }
    herded = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        auto* sheep = dynamic_cast<Sheep*>(actor.get());
        if (sheep == nullptr || !Herdable(*sheep)) continue;
        const float distance = Length(sheep->position() - from);
        if (herded == nullptr || distance < best) {
            best = distance;
            herded = sheep;
        }
    }
    return herded;
}

bool ScriptedPlayer::herd(Recruit& unit)
{
    const Vector2 position = PositionOf(unit);
    Sheep* sheep = sheepToHerd(position);
    if (sheep == nullptr) return false;
    const Vector2 at = sheep->position();
    const Vector2 toPen = Unit(wayToPen(unit, *sheep) - at);
    if (sheep->state != SheepState::Flee) {
        // A shot past its side, fired from behind it.
        const Vector2 stand = at - toPen * scareDistance;
        if (Length(stand - position) > 24.0f) {
            walkAround(unit, at, stand);
            return true;
        }
        stopWalking();
        aimAt(at + Vector2{-toPen.y, toPen.x} * scareOffset);
        button(MouseButtons::Left, true);
        goalFiring = true;
        return true;
    }
    walkAround(unit, at, at - toPen * pushDistance);
    return true;
}

// The point along the sheep's way round obstacles to its pen that it is
// driven toward now.
Vector2 ScriptedPlayer::wayToPen(Recruit& unit, Sheep& sheep)
{
    const Vector2 at = sheep.position();
    const Vector2 pen = PositionOf(*sheep.pen);
    if (game.timer.time > sheepRouteTime + sheepRouteRefresh || &sheep != sheepRouteOf) {
        std::vector<Vector2> own = std::move(route);
        planRoute(unit, at, pen);
        sheepRoute = std::move(route);
        route = std::move(own);
        sheepRouteTime = game.timer.time;
        sheepRouteOf = &sheep;
    }
    for (const Vector2& p : sheepRoute)
        if (Length(p - at) > sheepLookAhead) return p;
    return pen;
}

// Toward the point, going round the sheep beyond its fear while the direct
// way would pass in front of it.
void ScriptedPlayer::walkAround(Recruit& unit, Vector2 sheep, Vector2 point)
{
    const Vector2 position = PositionOf(unit);
    const Vector2 fromSheep = Unit(position - sheep);
    const Vector2 wanted = Unit(point - sheep);
    const float cosine = fromSheep.x * wanted.x + fromSheep.y * wanted.y;
    if (cosine > 0.7f || Length(position - sheep) > circleDistance * 1.5f) {
        if (!walkTo(unit, point, 6.0f)) stopWalking();
        return;
    }
    // A quarter turn round the sheep toward the wanted side.
    const float cross = fromSheep.x * wanted.y - fromSheep.y * wanted.x;
    const float turn = cross >= 0.0f ? 1.0f : -1.0f;
    const float angle = std::atan2(fromSheep.y, fromSheep.x) + turn * 0.8f;
    const Vector2 step = sheep + Vector2{std::cos(angle), std::sin(angle)} * circleDistance;
    if (!walkTo(unit, step, 6.0f)) stopWalking();
}
