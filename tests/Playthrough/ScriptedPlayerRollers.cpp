// The scripted player against rolling fur balls. A ball that sees a recruit
// rolls at the spot where it saw it, at 120 a second, slower than a walking
// recruit, and crushes whatever is within 55 of it; a grenade goes off as
// soon as the ball's wide body stands on it. So the unit keeps its distance,
// and with grenades in hand it drops one between itself and a ball that
// comes for it, then runs on while the ball rolls onto it.
#include <cmath>

#include "Game/Actors/FurBall.h"
#include "Game/Actors/Grenade.h"
#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float routeBerth = 110.0f;   // cells this close to a ball are no route
constexpr float fleeNear = 190.0f;     // closer than this the unit runs
constexpr float throwFar = 430.0f;     // a ball this close gets a grenade in its path
constexpr float dropDistance = 130.0f; // from the unit, toward the ball: beyond the blast
constexpr float runTime = 1.8f;        // game seconds of running after a throw
constexpr float runStep = 150.0f;      // how far ahead the running unit aims

} // namespace

void ScriptedPlayer::findRollers()
{
    rollers.clear();
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::FurBall || actor->getBody() == nullptr) continue;
        const Energy* energy = actor->getEnergy();
        if (energy == nullptr || energy->get() <= 0.0f) continue;
        const Vector2 p = actor->getBody()->getPosition();
        const auto last = lastPositions.find(actor.get());
        const Vector2 velocity = last != lastPositions.end() ? (p - last->second) / float(game.stepSeconds) : Vector2{};
        rollers.push_back({p, velocity});
    }
}

bool ScriptedPlayer::nearRoller(Vector2 p) const
{
    for (const auto& [at, velocity] : rollers)
        if (Length(at - p) < routeBerth) return true;
    return false;
}

bool ScriptedPlayer::dodgeRollers(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    const std::pair<Vector2, Vector2>* nearest = nullptr;
    for (const auto& roller : rollers)
        if (nearest == nullptr || Length(roller.first - position) < Length(nearest->first - position)) nearest = &roller;
    if (nearest == nullptr) return false;
    const Vector2 ball = nearest->first;
    const float distance = Length(ball - position);
    const Vector2 away = distance > 1.0f ? (position - ball) / distance : Vector2{0.0f, 1.0f};
    const bool running = game.timer.time < rollerThrow + runTime;
    if (distance < fleeNear || (running && distance < throwFar)) {
        if (!walkTo(unit, position + away * runStep, 4.0f)) stopWalking();
        return true;
    }
    if (distance > throwFar || game.grenades <= 0) return false;
    // Where the ball will be when the grenade lands, and the grenade
    // dropped on the way to it, out of reach of its own blast.
    const Vector2 later = ball + nearest->second * (dropDistance / Grenade::speed);
    const float ahead = Length(later - position);
    const Vector2 toward = ahead > 1.0f ? (later - position) / ahead : -away;
    stopWalking();
    thrownAt = position + toward * dropDistance;
    aimAt(thrownAt);
    key(KeyCode::SPACE, true);  // thrown on release, in the next frame
    rollerThrow = game.timer.time;
    lastThrow = game.timer.time;
    return true;
}
