// The scripted player in tanks: it takes an empty tank while something only
// rockets or grenades destroy stands, drives it along a route on a grid of
// its own width clear of deep water to where it hits that from beyond the
// blast of its own rocket, and fires; it leaves a worn tank that creatures
// swarm to the squad's guns, and waits ashore for fliers over deep water.
#include <algorithm>
#include <cmath>

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Playthrough/ActorQueries.h"
#include "Playthrough/ScriptedPlayer.h"

using namespace ActorQueries;

namespace {

constexpr float rocketSafe = 190.0f;      // a rocket's blast reaches 100, the tank is about 36 from its middle
constexpr float rocketSafeStill = 150.0f; // from a target that keeps its place
constexpr float rocketReach = 430.0f;     // fired from no farther
constexpr float rocketSpeed = 520.0f;
constexpr float muzzle = 55.0f;           // the rocket starts 50 out
constexpr float impactShort = 14.0f;      // it goes off 10 before what it hits
constexpr float rocketSideways = 45.0f;   // a creature this close to the rocket's line is met
constexpr float backOff = 200.0f;         // how far an escape drives
constexpr float blastSearch = 400.0f;     // a Blast goal from the tank means what walks this close to its point
constexpr float stompReach = 170.0f;      // a robot stomps what comes within 150
constexpr float selfDefence = 280.0f;     // a robot this close is dealt with before any saucer
constexpr float standingStill = 1.0f;     // a vehicle this slow counts as standing
constexpr float firingSpeed = 40.0f;      // the tank fires only slower than this
constexpr float vehicleClearance = 32.0f; // the tank's box is about 45 by 58
constexpr float sinkMargin = 32.0f;       // routes keep the vehicle's middle this far from deep water
constexpr float waterLookAhead = 60.0f;
constexpr float waterSpeed = 50.0f;       // no faster near deep water
constexpr int openSearchRings = 6;        // cells around a wedged vehicle searched for open ground
constexpr float movedFar = 24.0f;         // a vehicle has moved once this far from where it was
constexpr float vehicleStuck = 1.5f;      // game seconds standing while driving somewhere
constexpr float backUpTime = 0.8f;
constexpr float drivingPause = 0.5f;     // game seconds without driving after which a drive starts afresh
constexpr float creatureNear = 160.0f;    // a creature this close to the tank may send the squad out
constexpr float hemmedIn = 3.0f;          // game seconds neither driving nor firing
constexpr float tankWorn = 4.5f;          // of its 8
constexpr float exitReach = 110.0f;       // passengers get out up to about this far
constexpr float dryReach = 640.0f;        // how far dry land is looked for
constexpr float creatureCalm = 400.0f;    // none this close to the squad: into the tank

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

// A creature, which a tank's rockets are not for, within r of p.
bool CreatureNear(Vector2 p, float r)
{
    for (const auto& actor : game.actors)
        if (Hostile(actor->actorType()) && !Armoured(actor->actorType()) && Alive(*actor) &&
            actor->getBody() != nullptr && Length(PositionOf(*actor) - p) < r)
            return true;
    return false;
}

bool DeepWaterNear(Vector2 p, float r)
{
    const auto deep = [](const Body& body) { return body.material == BodyMaterial::DeepWater; };
    return !game.map.getInRadius(p, r, deep).empty();
}

// Something that stands, and stops a vehicle and a rocket alike, within r of p.
bool StandsAt(Vector2 p, float r)
{
    const auto blocks = [](const Body& body) {
        const BodyMaterial m = body.material;
        return m == BodyMaterial::Solid || m == BodyMaterial::Barrel || m == BodyMaterial::Building ||
               m == BodyMaterial::LaserTurret || m == BodyMaterial::Saucer || m == BodyMaterial::Border;
    };
    return !game.map.getInRadius(p, r, blocks).empty();
}

// Routes pass over creatures and robots, which are run over at speed, and
// keep the vehicle's middle, where it learns its water, out of deep water.
bool VehicleBlockedAt(Vector2 centre, float clearance)
{
    return StandsAt(centre, clearance) || DeepWaterNear(centre, sinkMargin);
}

// Nothing that stands and stops a rocket lies on the line.
bool LineOpen(Vector2 a, Vector2 b)
{
    const float length = Length(b - a);
    const int samples = std::max(1, int(length / 8.0f));
    for (int i = 0; i <= samples; ++i)
        if (StandsAt(a + (b - a) * (float(i) / float(samples)), 2.0f)) return false;
    return true;
}

// The nearest spot on rings around the point, `step` apart, inside the
// map, that fits; the point itself when none within reach does.
template <typename Fits>
Vector2 NearestOnRings(Vector2 from, float step, const Fits& fits)
{
    for (float radius = step; radius <= dryReach; radius += step) {
        const int points = std::max(8, int(radius / 8.0f));
        for (int i = 0; i < points; ++i) {
            const float angle = 6.2831853f * float(i) / float(points);
            const Vector2 spot = from + Vector2{std::cos(angle), std::sin(angle)} * radius;
            if (spot.x < 0.0f || spot.y < 0.0f || spot.x >= game.map.size.x || spot.y >= game.map.size.y) continue;
            if (fits(spot)) return spot;
        }
    }
    return from;
}

// Something a rocket would meet before it is clear of its own blast.
bool CreatureInFront(Vector2 position, Vector2 along)
{
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor) || actor->getBody() == nullptr) continue;
        const Vector2 offset = PositionOf(*actor) - position;
        const float ahead = Dot(offset, along);
        if (ahead > 0.0f && ahead < rocketSafeStill && Length(offset - along * ahead) < rocketSideways) return true;
    }
    return false;
}

} // namespace

Vector2 ScriptedPlayer::nearestOpen(Vehicle& vehicle)
{
    const Vector2 position = PositionOf(vehicle);
    const float cell = vehicleGrid.cell;
    const int column = int(position.x / cell);
    const int row = int(position.y / cell);
    for (int ring = 1; ring <= openSearchRings; ++ring) {
        for (int dr = -ring; dr <= ring; ++dr) {
            for (int dc = -ring; dc <= ring; ++dc) {
                if (std::max(std::abs(dc), std::abs(dr)) != ring) continue;
                if (!cellBlocked(vehicleGrid, vehicle.blockingCheck, column + dc, row + dr))
                    return {(float(column + dc) + 0.5f) * cell, (float(row + dr) + 0.5f) * cell};
            }
        }
    }
    return position;
}

bool ScriptedPlayer::driveTo(Vehicle& vehicle, Vector2 point, float near)
{
    if (vehicleGrid.blockedAt == nullptr) {
        vehicleGrid.clearance = vehicleClearance;
        vehicleGrid.blockedAt = VehicleBlockedAt;
    }
    // Driving again after a while: nothing has stood still yet.
    if (game.timer.time > lastDriven + drivingPause) {
        vehicleMovedAt = game.timer.time;
        vehicleMovedFrom = PositionOf(vehicle);
    }
    lastDriven = game.timer.time;
    // Hemmed in: straight back for a moment, which turns nothing.
    noteMotion(vehicle);
    const Vector2 behind = PositionOf(vehicle) - Vector2{std::sin(vehicle.facing), -std::cos(vehicle.facing)} * 80.0f;
    if (game.timer.time > vehicleMovedAt + vehicleStuck && !DeepWaterNear(behind, sinkMargin)) {
        reverseUntil = game.timer.time + backUpTime;
        vehicleMovedAt = game.timer.time;
        vehicleMovedFrom = PositionOf(vehicle);
    }
    if (game.timer.time < reverseUntil) {
        holdDirection({-std::sin(vehicle.facing), std::cos(vehicle.facing)});
        return true;
    }
    const bool wants = steerTo(vehicleGrid, vehicle.blockingCheck, PositionOf(vehicle), point, near);
    // No way there: no straight drive either, which may end in the water;
    // wedged where no route starts, out to the nearest open ground.
    if (route.empty()) {
        const Vector2 position = PositionOf(vehicle);
        const Vector2 open = nearestOpen(vehicle);
        if (Length(open - position) > 1.0f)
            holdDirection(open - position);
        else
            stopWalking();
    }
    // Slow by the water's edge: it turns late.
    const Vector2 ahead = PositionOf(vehicle) + Vector2{std::sin(vehicle.facing), -std::cos(vehicle.facing)} *
                                                    float(vehicle.gear) * waterLookAhead;
    if (vehicle.speed > waterSpeed && DeepWaterNear(ahead, waterLookAhead)) stopWalking();
    return wants;
}

void ScriptedPlayer::tankHunt(Tank& tank)
{
    const Vector2 position = PositionOf(tank);
    // Saucers first: while one stands, what it sends keeps coming.
    Actor* target = nullptr;
    float best = 0.0f;
    bool saucer = false;  // the target goes first
    for (const auto& actor : game.actors) {
        if (!Armoured(actor->actorType()) || !Alive(*actor) || actor->getBody() == nullptr) continue;
        const bool isSaucer = actor->actorType() == ActorType::Saucer;
        const float distance = Length(NearestPoint(*actor, position) - position);
        // Saucers first, save for a robot too close.
        const bool first = isSaucer || (actor->actorType() == ActorType::Robot && distance < selfDefence);
        if (target == nullptr || (first && !saucer) || (first == saucer && distance < best)) {
            best = distance;
            target = actor.get();
            saucer = first;
        }
    }
    // Once chosen, a saucer is kept until it is destroyed, unless a robot
    // comes within its stomp.
    for (const auto& actor : game.actors) {
        if (actor.get() != tankTarget || !Alive(*actor) || target == nullptr) continue;
        if (actor->actorType() != ActorType::Saucer) continue;
        const bool stomping = target->actorType() == ActorType::Robot && best < stompReach;
        if (!stomping) target = actor.get();
    }
    tankTarget = target;
    tankAttack(tank, target);
}

bool ScriptedPlayer::tankBlast(Tank& tank, Vector2 at)
{
    Actor* target = nullptr;
    float best = blastSearch;
    for (const auto& actor : game.actors) {
        if (!Armoured(actor->actorType()) || !Alive(*actor) || actor->getBody() == nullptr) continue;
        const float distance = Length(PositionOf(*actor) - at);
        if (distance < best) {
            best = distance;
            target = actor.get();
        }
    }
    if (target == nullptr) return false;
    tankAttack(tank, target);
    return true;
}

void ScriptedPlayer::tankAttack(Tank& tank, Actor* target)
{
    const Vector2 position = PositionOf(tank);
    const Vector2 edge = target != nullptr ? NearestPoint(*target, position) : position;
    const float best = Length(edge - position);
    // Creatures are for the squad's guns, on foot: when they have hemmed
    // the tank in, so that it neither drives nor fires, the squad gets out.
    noteMotion(tank);
    const bool idle = game.timer.time > std::max(vehicleMovedAt, tank.lastRocketTime) + hemmedIn;
    const bool dry = !DeepWaterNear(position, exitReach);
    // A tank does not heal, its squad on foot does: a worn tank leaves
    // what swarms it to them.
    const bool hemmed = (idle || tank.energy.get() < tankWorn) && CreatureNear(position, creatureNear);
    if (hemmed && !dry) {
        // Not where the squad would get out into deep water.
        button(MouseButtons::Left, false);
        driveTo(tank, dryOpenNear(tank), 8.0f);
        return;
    }
    if (target == nullptr || hemmed) {
        button(MouseButtons::Left, false);
        stopWalking();
        if (tank.speed < standingStill) pressE();
        return;
    }
    const Vector2 along = best > 1.0f ? (edge - position) / best : Vector2{0.0f, -1.0f};
    Vector2 aim = edge;
    const auto last = lastPositions.find(target);
    if (last != lastPositions.end())
        aim += (PositionOf(*target) - last->second) / float(game.stepSeconds) * (best / rocketSpeed);
    // Nothing standing between, and then nothing flying in the way, up to
    // the target; a robot walks into the blast, a saucer does not.
    const bool open = best > muzzle + impactShort && LineOpen(position + along * muzzle, edge - along * impactShort);
    const bool clear = open && !CreatureInFront(position, along);
    const float safe = target->actorType() == ActorType::Robot ? rocketSafe : rocketSafeStill;
    if (best < safe) {
        driveTo(tank, escapeFrom(tank, edge), 8.0f);
    } else if (best > rocketReach || !open) {
        driveTo(tank, edge, open ? (safe + rocketReach) * 0.5f : safe);
    } else {
        stopWalking();
    }
    aimAt(aim);
    // Fired only standing: a rocket starts slower than the tank drives.
    button(MouseButtons::Left, tank.speed < firingSpeed && clear && best >= safe && best <= rocketReach * 1.2f);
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

bool ScriptedPlayer::boardTank(Recruit& unit)
{
    const Vector2 position = PositionOf(unit);
    bool armoured = false;
    Actor* tank = nullptr;
    for (const auto& actor : game.actors) {
        if (Armoured(actor->actorType()) && Alive(*actor)) armoured = true;
        const auto* candidate = dynamic_cast<const Tank*>(actor.get());
        if (candidate != nullptr && candidate->state == VehicleState::Empty && Alive(*actor) &&
            !candidate->waterState.deep)
            tank = actor.get();
    }
    if (!armoured || tank == nullptr || CreatureNear(position, creatureCalm)) return false;
    return board(unit, PositionOf(*tank));
}

bool ScriptedPlayer::waitAshore(Recruit& unit, Actor& target)
{
    // Only fliers hang over deep water, and they come for a squad they see:
    // once nothing else is left, they are waited for.
    for (const auto& actor : game.actors)
        if (Hostile(actor->actorType()) && Alive(*actor) && actor->getBody() != nullptr &&
            !DeepWaterNear(PositionOf(*actor), 1.0f))
            return false;
    if (!walkTo(unit, dryNear(unit, PositionOf(target)), 8.0f)) stopWalking();
    return true;
}

Vector2 ScriptedPlayer::dryNear(Recruit& unit, Vector2 from)
{
    return NearestOnRings(from, grid.cell, [&](Vector2 spot) {
        return !DeepWaterNear(spot, grid.clearance) && !unit.blockingCheck.isRadiusBlocked(spot, grid.clearance);
    });
}

Vector2 ScriptedPlayer::dryOpenNear(Vehicle& vehicle)
{
    // A spot it fits, from which its passengers get out on dry ground.
    return NearestOnRings(PositionOf(vehicle), vehicleGrid.cell, [](Vector2 spot) {
        return !StandsAt(spot, vehicleClearance) && !DeepWaterNear(spot, exitReach);
    });
}

void ScriptedPlayer::noteMotion(Vehicle& vehicle)
{
    // Nudges by what swarms it do not count.
    if (Length(PositionOf(vehicle) - vehicleMovedFrom) < movedFar) return;
    vehicleMovedFrom = PositionOf(vehicle);
    vehicleMovedAt = game.timer.time;
}
