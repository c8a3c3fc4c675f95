// The scripted player in vehicles: it boards by pressing E as it walks up
// to one, drives by the direction keys along a route found on a grid of the
// vehicle's own width, and from a tank fires rockets at whatever hostile it
// can hit from beyond the blast of its own rocket.
#include <algorithm>
#include <cmath>

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float boardingReach = 90.0f;   // E is pressed this close: a request lasts 0.5 s
constexpr float pushReach = 60.0f;       // this close the recruit walks straight at it
constexpr float vehicleNear = 96.0f;     // the vehicle a Board goal means lies this close to its point
constexpr float rocketSafe = 190.0f;     // a rocket's blast reaches 100, the tank is about 36 from its middle
constexpr float rocketReach = 430.0f;    // fired from no farther
constexpr float rocketSpeed = 520.0f;
constexpr float muzzle = 55.0f;          // the rocket starts 50 out
constexpr float impactShort = 14.0f;     // it goes off 10 before what it hits
constexpr float backOff = 200.0f;
constexpr float selfDefence = 280.0f;    // a hostile this close is dealt with before any saucer
constexpr float rocketSideways = 60.0f;  // a creature this close to the rocket's line is met
constexpr float standingStill = 1.0f;    // a vehicle this slow counts as standing

float Now() { return game.timer.time; }

bool Alive(Actor& actor)
{
    const Energy* energy = actor.getEnergy();
    return energy != nullptr && energy->get() > 0.0f;
}

Vector2 PositionOf(Actor& actor)
{
    const Body* body = actor.getBody();
    return body != nullptr ? body->getPosition() : Vector2{};
}

bool Hostile(ActorType type)
{
    return type == ActorType::Alien || type == ActorType::Brain || type == ActorType::FurBall ||
           type == ActorType::Robot || type == ActorType::Saucer || type == ActorType::LaserTurret;
}

// What the tank's rockets are for: the creatures are left to the guns.
bool Armoured(ActorType type)
{
    return type == ActorType::Robot || type == ActorType::Saucer || type == ActorType::LaserTurret;
}

// The point of the actor's bounding box nearest to p.
Vector2 NearestPoint(Actor& actor, Vector2 p)
{
    const Box box = actor.getBody()->getBoundingBox();
    return {std::clamp(p.x, box.x, box.x + box.w), std::clamp(p.y, box.y, box.y + box.h)};
}

// Something a rocket would meet before it is clear of its own blast.
bool CreatureInFront(Vector2 position, Vector2 along)
{
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor) || actor->getBody() == nullptr) continue;
        const Vector2 offset = PositionOf(*actor) - position;
        const float ahead = Dot(offset, along);
        if (ahead > 0.0f && ahead < rocketSafe + rocketSideways && Length(offset - along * ahead) < rocketSideways) return true;
    }
    return false;
}

} // namespace

bool ScriptedPlayer::board(Recruit& unit, Vector2 at)
{
    Vehicle* vehicle = nullptr;
    float best = vehicleNear;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Vehicle || !Alive(*actor)) continue;
        const float distance = Length(PositionOf(*actor) - at);
        if (distance < best) {
            best = distance;
            vehicle = static_cast<Vehicle*>(actor.get());
        }
    }
    if (vehicle == nullptr) return false;
    const Vector2 target = PositionOf(*vehicle);
    const float distance = Length(target - PositionOf(unit));
    if (distance < boardingReach) tapE = true;
    if (distance < pushReach)
        holdDirection(target - PositionOf(unit));
    else
        walkTo(unit, target, 0.0f);
    return true;
}

void ScriptedPlayer::drive(Vehicle& vehicle)
{
    if (driveGoal(vehicle)) return;
    if (auto* tank = dynamic_cast<Tank*>(&vehicle)) {
        tankHunt(*tank);
        return;
    }
    // Nothing left to drive to: out.
    button(MouseButtons::Left, false);
    stopWalking();
    tapE = vehicle.speed < standingStill;
}

bool ScriptedPlayer::driveGoal(Vehicle& vehicle)
{
    while (goal < plan.goals.size()) {
        const Goal& current = plan.goals[goal];
        if (goalStart < 0.0f) goalStart = Now();
        bool wants = false;
        switch (current.kind) {
        case GoalKind::Board: break;
        case GoalKind::Reach: wants = driveTo(vehicle, current.at, 40.0f); break;
        case GoalKind::Wait:
            stopWalking();
            wants = Now() < goalStart + current.seconds;
            break;
        case GoalKind::Leave:
        case GoalKind::Take:
        case GoalKind::Blast:
            // On foot: stop and get out.
            button(MouseButtons::Left, false);
            stopWalking();
            tapE = vehicle.speed < standingStill;
            return true;
        }
        if (wants) return true;
        ++goal;
        goalStart = -1.0f;
        goalSeenActive = false;
    }
    return false;
}

bool ScriptedPlayer::driveTo(Vehicle& vehicle, Vector2 point, float near)
{
    return steerTo(vehicleGrid, vehicle.blockingCheck, PositionOf(vehicle), point, near);
}

void ScriptedPlayer::tankHunt(Tank& tank)
{
    const Vector2 position = PositionOf(tank);
    // Saucers first: while one stands, what it sends keeps coming.
    Actor* target = nullptr;
    Vector2 edge;
    float best = 0.0f;
    bool saucer = false;  // the target goes first
    for (const auto& actor : game.actors) {
        if (!Armoured(actor->actorType()) || !Alive(*actor) || actor->getBody() == nullptr) continue;
        const bool isSaucer = actor->actorType() == ActorType::Saucer;
        const Vector2 p = NearestPoint(*actor, position);
        const float distance = Length(p - position);
        // Saucers first, save for a robot too close.
        const bool first = isSaucer || (actor->actorType() == ActorType::Robot && distance < selfDefence);
        if (target == nullptr || (first && !saucer) || (first == saucer && distance < best)) {
            best = distance;
            target = actor.get();
            edge = p;
            saucer = first;
        }
    }
    if (target == nullptr) {
        // The rest is for the squad's guns, on foot.
        button(MouseButtons::Left, false);
        stopWalking();
        tapE = tank.speed < standingStill;
        return;
    }
    const Vector2 along = best > 1.0f ? (edge - position) / best : Vector2{0.0f, -1.0f};
    Vector2 aim = edge;
    const auto last = lastPositions.find(target);
    if (last != lastPositions.end())
        aim += (PositionOf(*target) - last->second) / float(game.stepSeconds) * (best / rocketSpeed);
    // The rocket flies clear of everything up to the target.
    const bool clear = best > muzzle + impactShort &&
                       !tank.blockingCheck.isLineBlocked(position + along * muzzle, edge - along * impactShort) &&
                       !CreatureInFront(position, along);
    if (best < rocketSafe) {
        driveTo(tank, escapeFrom(tank, edge), 8.0f);
    } else if (best > rocketReach || !clear) {
        driveTo(tank, PositionOf(*target), rocketSafe);
    } else {
        stopWalking();
    }
    aimAt(aim);
    button(MouseButtons::Left, clear && best >= rocketSafe && best <= rocketReach * 1.2f);
}

Vector2 ScriptedPlayer::escapeFrom(Vehicle& vehicle, Vector2 threat)
{
    // The free spot most nearly straight away from it, turning further
    // aside until one is found.
    const Vector2 position = PositionOf(vehicle);
    const Vector2 offset = position - threat;
    const float length = Length(offset);
    const Vector2 away = length > 1.0f ? offset / length : Vector2{0.0f, 1.0f};
    constexpr float turns[] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.6f, -1.6f, 2.2f, -2.2f};
    for (const float turn : turns) {
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        const Vector2 spot = position + Vector2{away.x * c - away.y * s, away.x * s + away.y * c} * backOff;
        if (spot.x < 0.0f || spot.y < 0.0f || spot.x >= game.map.size.x || spot.y >= game.map.size.y) continue;
        if (segmentFree(vehicleGrid, vehicle.blockingCheck, position, spot)) return spot;
    }
    return position + away * backOff;
}
