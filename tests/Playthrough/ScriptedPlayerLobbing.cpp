// The scripted player's grenades over fences and walls: a grenade flies
// over everything, so a target that no route reaches and no bullet gets
// to is still hit from the nearest place the unit can stand, as long as
// the longest throw and the blast together reach it.
#include "Game/Actors/Alien.h"
#include "Game/Actors/Grenade.h"
#include "Game/Actors/Mark.h"
#include "Game/Actors/Recruit.h"
#include <algorithm>

#include "Game/Body.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float blastReach = 55.0f;   // beyond the longest throw: the blast covers a little misjudging
constexpr float arrived = 12.0f;      // the unit stands at the end of its route
constexpr float unreachable = 1.0f;   // a route that ends short of its goal ends on a cell centre
constexpr float outOfReach = 80.0f;   // an enemy this far beyond the route's end is walled off
constexpr float lobRange = 400.0f;    // enemies farther away are walked to first
constexpr float nearestThrow = 122.0f;  // the unit keeps out of its own blast

} // namespace

bool ScriptedPlayer::lobFromHere(Recruit& unit, Vector2 spot, float distance) const
{
    if (route.empty() || distance < nearestThrow || distance > Grenade::longestThrow + blastReach) return false;
    const Vector2 position = unit.getBody()->getPosition();
    return Length(route.back() - spot) > unreachable && Length(route.back() - position) < arrived;
}

bool ScriptedPlayer::walledOff(Recruit& unit, Vector2 target) const
{
    const Vector2 position = unit.getBody()->getPosition();
    if (route.empty() || Length(target - position) > lobRange) return false;
    return Length(route.back() - target) > outOfReach && unit.blockingCheck.isLineBlocked(position, target);
}

Vector2 ScriptedPlayer::velocityOf(Actor& actor)
{
    constexpr float window = 0.5f;  // game seconds between sightings
    const float now = game.timer.time;
    const Vector2 at = actor.getBody()->getPosition();
    auto [entry, fresh] = sightings.try_emplace(&actor);
    auto& [older, newer] = entry->second;
    if (fresh || now > newer.time + 2.0f * window) {
        older = {now, at};
        newer = older;
    } else if (now > newer.time + window) {
        older = newer;
        newer = {now, at};
    }
    return now > older.time ? (at - older.at) / (now - older.time) : Vector2{};
}

Vector2 ScriptedPlayer::predictWalker(Actor& actor, float seconds)
{
    Vector2 at = actor.getBody()->getPosition();
    const auto* alien = dynamic_cast<const Alien*>(&actor);
    if (alien == nullptr || alien->state != AlienState::FollowPath || alien->pathMark == nullptr)
        return at + velocityOf(actor) * seconds;
    float left = alien->walkingSpeed * seconds;
    const Mark* mark = alien->pathMark;
    for (int marks = 0; mark != nullptr && marks < 16; ++marks) {
        const Vector2 to = mark->position() - at;
        const float length = Length(to);
        if (length >= left) return at + to * (left / std::max(length, 1e-3f));
        left -= length;
        at = mark->position();
        const auto* linked = dynamic_cast<const LinkedMark*>(mark);
        mark = linked != nullptr ? linked->next : nullptr;
    }
    return at;
}
