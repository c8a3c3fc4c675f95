// The scripted player's driving: boarding a vehicle with the squad, steering
// it through the direction keys alone, running enemies over, leaving it, and
// blowing it up beside what only its blast can destroy.
#include <algorithm>
#include <cmath>
#include <queue>

#include "Game/Actors/Recruit.h"
#include "Game/Actors/Tank.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/WaterCheck.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float boardReach = 48.0f;       // from the vehicle's centre, E is pressed
constexpr float blastDelay = 0.5f;        // an explosion's damage comes within this
constexpr float blastClear = 115.0f;      // the blast reaches 100 from the car's middle
constexpr float stuckDistance = 12.0f;    // moving less than this with keys held counts as stuck
constexpr float carStuckTime = 0.8f;      // game seconds
constexpr float reverseTime = 0.9f;       // backing off an obstacle
constexpr float coastLoss = 400.0f / 1.2f; // speed lost per second coasting
constexpr float turningSpeed = 250.0f;    // the car's tightest turn holds up to this speed
constexpr float passNear = 80.0f;        // a point driven through this near, at speed
constexpr float runOverLead = 140.0f;     // driven this far through the target, at speed
constexpr float runOverTurn = 160.0f;     // nearer than this and off the heading: turn away first
constexpr float carClearance = 36.0f;     // the car's half width and a little
constexpr float carLaserClearance = 26.0f; // the car's box reaches 24 below its middle, 17 above
constexpr float carLookAhead = 110.0f;    // about the car's tightest turn
constexpr float carRouteRefresh = 1.0f;   // game seconds a route is kept
constexpr float carCellRefresh = 3.0f;    // game seconds a cell's answer is kept
constexpr float bailOutNear = 150.0f;     // stuck with a creature this close: out to fight
constexpr float fightNear = 300.0f;       // on foot, creatures this close are fought before boarding
constexpr int carSearchLimit = 80000;     // cells a route search may visit

float Clock() { return game.timer.time; }

Vector2 Where(Actor& actor)
{
    const Body* body = actor.getBody();
    return body != nullptr ? body->getPosition() : Vector2{};
}

Vector2 Unit(Vector2 v)
{
    const float length = Length(v);
    return length > 1e-4f ? v / length : Vector2{0.0f, -1.0f};
}

Vector2 Heading(const Vehicle& vehicle)
{
    return {std::sin(vehicle.facing), -std::cos(vehicle.facing)};
}

bool Creature(ActorType type)
{
    return type == ActorType::Alien || type == ActorType::Brain || type == ActorType::FurBall ||
           type == ActorType::Robot;
}

bool Living(Actor& actor)
{
    const Energy* energy = actor.getEnergy();
    return energy != nullptr && energy->get() > 0.0f;
}

Vehicle* NearestVehicle(Vector2 at)
{
    Vehicle* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Vehicle) continue;
        const float distance = Length(Where(*actor) - at);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = static_cast<Vehicle*>(actor.get());
        }
    }
    return nearest;
}

// Of the eight key directions, the one that backs the vehicle off with its
// front swinging most toward `d`.
Vector2 ReverseToward(Vector2 heading, Vector2 d)
{
    const float side = heading.x * d.y - heading.y * d.x;
    Vector2 best = -heading;
    float bestTurn = -2.0f;
    for (int i = 0; i < 8; ++i) {
        const float angle = float(i) * 0.785398163f;
        const Vector2 k = {std::cos(angle), std::sin(angle)};
        if (Dot(k, heading) > -0.75f) continue;
        // Backing toward k turns the heading the way -heading turns to k.
        const float turn = (-heading.x * k.y + heading.y * k.x) * (side >= 0.0f ? 1.0f : -1.0f);
        if (turn > bestTurn) {
            bestTurn = turn;
            best = k;
        }
    }
    return best;
}

} // namespace

void ScriptedPlayer::pressE()
{
    key(KeyCode::E, eFrames % 2 == 0);
    ++eFrames;
}

// ============================================================== ON FOOT

bool ScriptedPlayer::board(Recruit& unit, Vector2 at)
{
    Vehicle* vehicle = NearestVehicle(at);
    if (vehicle == nullptr) return false;
    const Vector2 car = Where(*vehicle);
    if (Length(car - Where(unit)) > boardReach) {
        key(KeyCode::E, false);
        if (!walkTo(unit, car, 4.0f)) stopWalking();
        return true;
    }
    // Touching it: keep asking to get in while walking into it.
    holdDirection(car - Where(unit));
    pressE();
    return true;
}

bool ScriptedPlayer::detonate(Recruit& unit, Vector2 at)
{
    Vehicle* vehicle = NearestVehicle(at);
    if (vehicle == nullptr || Length(Where(*vehicle) - at) > 200.0f) {
        // Gone: its blast strikes a moment later; nobody steps into it.
        stopWalking();
        return Clock() < carSeenAt + blastDelay;
    }
    carSeenAt = Clock();
    const Vector2 car = Where(*vehicle);
    const Vector2 position = Where(unit);
    // Everybody out and clear of the blast first.
    bool clear = vehicle->passengers.empty();
    for (const auto& actor : game.actors)
        if (actor->actorType() == ActorType::Recruit && Living(*actor) && Length(Where(*actor) - car) < blastClear)
            clear = false;
    // A bullet flies the gun's range and meets the car's box short of
    // its middle: the shot is taken from a little beyond the range, which
    // keeps those following the shooter out of the blast as well.
    const float stand = unit.gun.getRange() + 5.0f;
    const Vector2 away = Unit(position - car);
    if (!clear || Length(car - position) > stand + 10.0f) {
        if (!walkTo(unit, car + away * stand, 6.0f)) stopWalking();
        return true;
    }
    stopWalking();
    aimAt(car);
    button(MouseButtons::Left, true);
    goalFiring = true;
    return true;
}

bool ScriptedPlayer::boardAgain(Recruit& unit)
{
    bailingOut = false;
    const Vector2 position = Where(unit);
    for (const auto& actor : game.actors) {
        if (Creature(actor->actorType()) && Living(*actor) && Length(Where(*actor) - position) < fightNear) {
            key(KeyCode::E, false);
            hunt(unit);
            return true;
        }
    }
    return board(unit, position);
}

// ============================================================== AT THE WHEEL

void ScriptedPlayer::drive(Vehicle& vehicle)
{
    key(KeyCode::SPACE, false);
    while (goal < plan.goals.size()) {
        if (goalStart < 0.0f) goalStart = Clock();
        if (driveGoal(vehicle, plan.goals[goal])) return;
        ++goal;
        goalStart = -1.0f;
        goalSeenActive = false;
    }
    // The plan done: a tank fires at what only its rockets destroy;
    // whatever else is left is run over.
    if (auto* tank = dynamic_cast<Tank*>(&vehicle)) {
        tankHunt(*tank);
        return;
    }
    if (!runOver(vehicle, 0)) stopWalking();
}

bool ScriptedPlayer::driveGoal(Vehicle& vehicle, const Goal& current)
{
    if (bailingOut && vehicle.state == VehicleState::Driving) {
        stopWalking();
        pressE();
        return true;
    }
    if (current.kind != GoalKind::Leave) key(KeyCode::E, false);
    if (vehicle.state != VehicleState::Driving && current.kind != GoalKind::Board) {
        // Getting out, or in: nothing to steer.
        stopWalking();
        if (current.kind == GoalKind::Leave && vehicle.state != VehicleState::Unloading) pressE();
        return true;
    }
    switch (current.kind) {
    case GoalKind::Board:
        // Aboard; the squad's last ones still getting in.
        if (vehicle.state == VehicleState::Driving) return false;
        stopWalking();
        return true;
    case GoalKind::Drive:
    case GoalKind::Reach:
        if (dynamic_cast<Tank*>(&vehicle) != nullptr) return driveTo(vehicle, current.at, 40.0f);
        return steerTo(vehicle, current.at, 40.0f, vehicle.parameters.maxSpeed);
    case GoalKind::RunOver: return runOver(vehicle, current.count, current.at, current.radius);
    case GoalKind::Pass: return steerTo(vehicle, current.at, passNear, vehicle.parameters.maxSpeed, true, false);
    case GoalKind::Wait:
        stopWalking();
        return Clock() < goalStart + current.seconds;
    case GoalKind::Blast:
        if (auto* tank = dynamic_cast<Tank*>(&vehicle)) return tankBlast(*tank, current.at);
        [[fallthrough]];
    default:
        // Whatever else is done on foot: out first.
        stopWalking();
        pressE();
        return true;
    }
}

bool ScriptedPlayer::steerTo(Vehicle& vehicle, Vector2 point, float near, float topSpeed, bool routed, bool coast)
{
    const Vector2 position = Where(vehicle);
    const Vector2 heading = Heading(vehicle);
    const Vector2 along = routed ? carHeadingPoint(vehicle, point) - position : point - position;
    // Where the route ends short of the point, as near as it gets; no
    // route at all: no nearer place to go.
    if (routed && carRoute.empty() && !carCellBlocked(int(position.x / carGrid.cell), int(position.y / carGrid.cell))) {
        stopWalking();
        return false;
    }
    if (routed && Length(carRoute.back() - point) > 1.0f) point = carRoute.back();
    const Vector2 toPoint = point - position;
    const float distance = Length(toPoint);
    if (distance <= near) {
        stopWalking();
        return false;
    }
    const Vector2 d = Unit(along);
    if (Clock() < carReverseUntil) {
        holdDirection(ReverseToward(heading, d));
        return true;
    }
    // Held keys that have not moved it for a while: stuck.
    if (carStuckSince < 0.0f || Length(position - carStuckFrom) > stuckDistance) {
        carStuckSince = Clock();
        carStuckFrom = position;
    } else if (Clock() > carStuckSince + carStuckTime) {
        carReverseUntil = Clock() + reverseTime;
        carStuckSince = -1.0f;
        // Held up by creatures too slow to run them over: out to fight.
        for (const auto& actor : game.actors)
            if (Creature(actor->actorType()) && Living(*actor) && Length(Where(*actor) - position) < bailOutNear)
                bailingOut = true;
    }
    const float cosine = Dot(d, heading);
    float wanted = topSpeed;
    if (cosine < 0.3f) wanted = std::min(wanted, turningSpeed);
    // Coasting to a stop on the point.
    if (coast && distance - near < vehicle.speed * vehicle.speed / (2.0f * coastLoss)) wanted = 0.0f;
    if (vehicle.speed > wanted + 20.0f) {
        stopWalking();
        return true;
    }
    Vector2 wish = d;
    if (cosine < -0.4f && distance > 250.0f) {
        // Far behind: a forward U-turn rather than a long reverse.
        const Vector2 left = {heading.y, -heading.x};
        wish = Dot(d, left) > 0.0f ? left : -left;
    }
    holdDirection(wish);
    return true;
}

bool ScriptedPlayer::runOver(Vehicle& vehicle, int count, Vector2 around, float radius)
{
    if (count > 0 && vehicle.runOverCount >= count) return false;
    const Vector2 position = Where(vehicle);
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        if (!Creature(actor->actorType()) || !Living(*actor) || actor->getBody() == nullptr) continue;
        if (radius > 0.0f && Length(Where(*actor) - around) > radius) continue;
        const float distance = Length(Where(*actor) - position);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = actor.get();
        }
    }
    if (nearest == nullptr) {
        stopWalking();
        return count > 0 && radius <= 0.0f;
    }
    const Vector2 target = Where(*nearest);
    const Vector2 heading = Heading(vehicle);
    const Vector2 d = Unit(target - position);
    // Too close to reach speed or to turn onto it: away first, for a run-up.
    if (!carSegmentFree(position, target)) {
        // Out of sight round something: the road there first.
        steerTo(vehicle, target, 0.0f, vehicle.parameters.maxSpeed);
        return true;
    }
    if (best < runOverTurn && Dot(d, heading) < 0.9f) {
        steerTo(vehicle, position + heading * 300.0f, 0.0f, vehicle.parameters.maxSpeed, false);
        return true;
    }
    steerTo(vehicle, target + d * runOverLead, 0.0f, vehicle.parameters.maxSpeed, false);
    return true;
}

// ============================================================== ROUTES

bool ScriptedPlayer::carCellBlocked(int column, int row)
{
    if (carGrid.columns == 0) {
        carCheck = MapBlockingCheck(&game.map);
        for (BodyMaterial material : {BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Building,
                                      BodyMaterial::LaserTurret, BodyMaterial::Saucer, BodyMaterial::Border})
            carCheck.addBlockingMaterial(material);
        carGrid.columns = int(std::ceil(game.map.size.x / carGrid.cell));
        carGrid.rows = int(std::ceil(game.map.size.y / carGrid.cell));
        carGrid.blocked.assign(size_t(carGrid.columns) * size_t(carGrid.rows), -1);
        carGrid.checkedAt.assign(carGrid.blocked.size(), 0.0f);
    }
    if (column < 0 || row < 0 || column >= carGrid.columns || row >= carGrid.rows) return true;
    const size_t i = size_t(row) * size_t(carGrid.columns) + size_t(column);
    if (carGrid.blocked[i] < 0 || Clock() > carGrid.checkedAt[i] + carCellRefresh) {
        carGrid.checkedAt[i] = Clock();
        const Vector2 centre = {(float(column) + 0.5f) * carGrid.cell, (float(row) + 0.5f) * carGrid.cell};
        // Deep water under the car's middle or any corner sinks it.
        bool deep = false;
        for (const Vector2 corner : {Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}, Vector2{1.0f, -1.0f},
                                     Vector2{-1.0f, 1.0f}, Vector2{-1.0f, -1.0f}})
            deep = deep || WaterCheck::at(game.map, centre + corner * carClearance) == WaterCheck::Result::Deep;
        carGrid.blocked[i] = deep || carCheck.isRadiusBlocked(centre, carClearance) || nearLaser(centre, carLaserClearance) ? 1 : 0;
    }
    return carGrid.blocked[i] == 1;
}

bool ScriptedPlayer::carSegmentFree(Vector2 a, Vector2 b)
{
    const int samples = std::max(1, int(Length(b - a) / (carGrid.cell * 0.5f)));
    for (int s = 1; s <= samples; ++s) {
        const Vector2 p = a + (b - a) * (float(s) / float(samples));
        if (carCellBlocked(int(p.x / carGrid.cell), int(p.y / carGrid.cell))) return false;
    }
    return true;
}

void ScriptedPlayer::planCarRoute(Vector2 from, Vector2 to)
{
    carCellBlocked(0, 0);  // the grid made
    const int columns = carGrid.columns;
    const auto cellOf = [&](Vector2 p) {
        return std::clamp(int(p.y / carGrid.cell), 0, carGrid.rows - 1) * columns +
               std::clamp(int(p.x / carGrid.cell), 0, columns - 1);
    };
    const int start = cellOf(from);
    const int target = cellOf(to);
    const auto h = [&](int cell) {
        return std::hypot(float(cell % columns - target % columns), float(cell / columns - target / columns));
    };
    std::vector<float> cost(carGrid.blocked.size(), 1e30f);
    std::vector<int> parent(carGrid.blocked.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[size_t(start)] = 0.0f;
    open.push({h(start), start});
    int best = start;
    for (int visited = 0; !open.empty() && visited < carSearchLimit; ++visited) {
        const auto [f, current] = open.top();
        open.pop();
        if (f > cost[size_t(current)] + h(current) + 1e-3f) continue;
        if (h(current) < h(best)) best = current;
        if (current == target) break;
        const int c = current % columns;
        const int r = current / columns;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dc == 0 && dr == 0) || carCellBlocked(c + dc, r + dr)) continue;
                if (dc != 0 && dr != 0 && (carCellBlocked(c + dc, r) || carCellBlocked(c, r + dr))) continue;
                const int n = (r + dr) * columns + c + dc;
                const float g = cost[size_t(current)] + ((dc != 0 && dr != 0) ? 1.41421356f : 1.0f);
                if (g >= cost[size_t(n)]) continue;
                cost[size_t(n)] = g;
                parent[size_t(n)] = current;
                open.push({g + h(n), n});
            }
        }
    }
    carRoute.clear();
    for (int at = best; at != -1 && at != start; at = parent[size_t(at)])
        carRoute.push_back({(float(at % columns) + 0.5f) * carGrid.cell, (float(at / columns) + 0.5f) * carGrid.cell});
    std::reverse(carRoute.begin(), carRoute.end());
    if (best == target) carRoute.push_back(to);
}

Vector2 ScriptedPlayer::carHeadingPoint(Vehicle& vehicle, Vector2 point)
{
    const Vector2 position = Where(vehicle);
    if (Clock() > carRouteTime + carRouteRefresh || Length(point - carRouteGoal) > 8.0f) {
        planCarRoute(position, point);
        carRouteTime = Clock();
        carRouteGoal = point;
    }
    if (carRoute.empty()) return point;
    // From the route point nearest the car (those before it are passed),
    // the farthest within reach that a straight drive gets to.
    size_t nearest = 0;
    for (size_t i = 1; i < carRoute.size(); ++i)
        if (Length(carRoute[i] - position) < Length(carRoute[nearest] - position)) nearest = i;
    Vector2 heading = carRoute[std::min(nearest + 1, carRoute.size() - 1)];
    for (size_t i = nearest; i < carRoute.size(); ++i) {
        if (Length(carRoute[i] - position) > carLookAhead) break;
        if (carSegmentFree(position, carRoute[i])) heading = carRoute[i];
    }
    return heading;
}
