// Sections: INPUT | SCREENS | GOALS | MOVEMENT | SHOOTING
#include "Playthrough/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "Game/Actors/Grenade.h"
#include "Game/Actors/Pickup.h"
#include "Game/Actors/Recruit.h"
#include "Game/Actors/Vehicle.h"
#include "Game/Body.h"
#include "Game/Camera.h"
#include "Game/Energy.h"
#include "Game/FrameLoop.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/Missions/CampaignMapScreen.h"
#include "Game/Engine.h"
#include "Playthrough/ActorQueries.h"

using namespace ActorQueries;

namespace {

constexpr float routeRefresh = 0.5f;     // game seconds a route is kept
constexpr float cellRefresh = 2.0f;      // game seconds a cell's answer is kept
constexpr float lookAhead = 120.0f;      // how far along the route it heads straight for
constexpr float grenadeNear = 122.0f;    // the blast reaches 100 units, the unit is 10 wide
constexpr float grenadeFar = 134.0f;     // a throw goes 140 units at most
constexpr float grenadeRetreat = 220.0f;    // beyond the biggest blast after a throw
constexpr float grenadeRetreatTime = 4.5f; // game seconds: the fuse and a building's fall
constexpr float lowEnergy = 0.45f;        // below it the unit backs off
constexpr float recoveredEnergy = 0.9f;
constexpr float keepTarget = 0.95f;       // the hunted one counts this much nearer
constexpr float crateDetour = 250.0f;     // a grenade crate this close is fetched
constexpr float unreachedCrate = 24.0f;   // a route ending farther from the crate misses it
constexpr float crateShutTime = 30.0f;    // game seconds a crate out of reach is not tried
constexpr float mineBerth = 56.0f;        // a mine goes off within 30 of a unit's box
constexpr float lobbingTime = 3.0f;      // game seconds grenades go at an enemy out of reach
constexpr float stuckTime = 1.0f;        // game seconds without moving that count as stuck
constexpr float detourTime = 0.6f;
constexpr int searchLimit = 60000;       // cells a route search may visit
constexpr int goalSearchRings = 12;      // cells around a blocked goal searched for a free one
constexpr float tan22 = 0.41421356f;
constexpr float longestStep = 20.0f;     // farther in one frame is no walk

float Now() { return game.timer.time; }

// The straight distance between cells, in cells: the square root of an
// exact whole number, as hypot gives it, at a fraction of the cost.
float CellDistance(int columns, int rows)
{
    return std::sqrt(float(columns * columns + rows * rows));
}

Event KeyEvent(KeyCode code, bool down)
{
    Event event;
    event.type = down ? EventType::KeyDown : EventType::KeyUp;
    event.key = code;
    return event;
}

} // namespace

ScriptedPlayer::ScriptedPlayer(const LevelPlan& plan_) : plan(plan_) {}

// ============================================================== INPUT

void ScriptedPlayer::key(KeyCode code, bool down)
{
    if (input.held(code) == down) return;
    input.keys[size_t(code)] = down;
    input.events.push_back(KeyEvent(code, down));
}

void ScriptedPlayer::button(MouseButtons which, bool down)
{
    if (HasButton(input.mouseButtons, which) == down) return;
    Event event;
    event.type = down ? EventType::MouseDown : EventType::MouseUp;
    event.button = which;
    event.position = input.mouse;
    input.events.push_back(event);
    if (down)
        input.mouseButtons |= which;
    else
        input.mouseButtons &= ~which;
}

void ScriptedPlayer::pointAt(Vector2 screenPoint)
{
    if (screenPoint.x == input.mouse.x && screenPoint.y == input.mouse.y) return;
    Event event;
    event.type = EventType::MouseMove;
    event.position = screenPoint;
    event.delta = screenPoint - input.mouse;
    input.mouse = screenPoint;
    input.events.push_back(event);
}

void ScriptedPlayer::releaseAll()
{
    for (size_t i = 0; i < input.keys.size(); ++i)
        if (input.keys[i]) key(KeyCode(i), false);
    button(MouseButtons::Left, false);
    button(MouseButtons::Right, false);
}

// ============================================================== SCREENS

Input ScriptedPlayer::next()
{
    input.events.clear();
    switch (screen) {
    case ScreenState::CampaignMap: onCampaignMap(); break;
    case ScreenState::MissionObjectives:
        // Any key leaves the briefing; it is let go in the next frame.
        releaseAll();
        key(KeyCode::SPACE, true);
        break;
    case ScreenState::Level: play(); break;
    default: releaseAll(); break;
    }
    return input;
}

void ScriptedPlayer::onCampaignMap()
{
    const Vector2 size = engine.screen.size;
    for (size_t i = 0; i < campaignMap.levels.size(); ++i) {
        if (campaignMap.levels[i]->level != plan.level) continue;
        const Box box = campaignMap.markerBox(size, int(i));
        pointAt({box.x + box.w * 0.5f, box.y + box.h * 0.5f});
        button(MouseButtons::Left, clickPhase == 1);
        clickPhase = (clickPhase + 1) % 3;
        return;
    }
}

void ScriptedPlayer::countShots()
{
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Recruit) continue;
        const auto* recruit = static_cast<const Recruit*>(actor.get());
        const auto [seen, fresh] = lastShots.try_emplace(recruit, recruit->gun.lastFireTime);
        if (!fresh && seen->second != recruit->gun.lastFireTime) ++stats.shots;
        seen->second = recruit->gun.lastFireTime;
    }
    if (lastGrenadeCount > game.grenades) stats.grenades += lastGrenadeCount - game.grenades;
    lastGrenadeCount = game.grenades;
}

void ScriptedPlayer::play()
{
    countShots();
    mines.clear();
    for (const auto& actor : game.actors)
        if (actor->actorType() == ActorType::Mine && actor->getBody() != nullptr) mines.push_back(PositionOf(*actor));
    noteLasers();
    Controllable* controlled = game.playerController.player;
    Recruit* unit = nullptr;
    Vehicle* vehicle = nullptr;
    for (const auto& actor : game.actors) {
        if (actor->asControllable() != controlled || controlled == nullptr) continue;
        if (actor->actorType() == ActorType::Recruit) unit = static_cast<Recruit*>(actor.get());
        if (actor->actorType() == ActorType::Vehicle) vehicle = static_cast<Vehicle*>(actor.get());
    }
    const bool scene = currentItem != nullptr && currentItem->scene;
    if (vehicle != nullptr && !scene && game.state == GameState::Playing) {
        button(MouseButtons::Left, false);
        drive(*vehicle);
        lastPositions.clear();
        for (const auto& actor : game.actors) lastPositions[actor.get()] = PositionOf(*actor);
        return;
    }
    if (unit == nullptr || scene || game.state != GameState::Playing) {
        releaseAll();
        return;
    }
    key(KeyCode::SPACE, false);
    wantedPad = nullptr;
    goalFiring = false;
    const bool firing = shootNearest(*unit);
    findRollers();
    const bool flee = plan.fleeRollersOnGoals || goal >= plan.goals.size();
    if (!(flee && dodgeRollers(*unit)) && !grenadeCrowd(*unit) && !followGoal(*unit) && !runErrand(*unit)) hunt(*unit);
    if (!awaitBlasts(*unit) && !shootingMine) stepBackFromMines(*unit);
    if (shootingMine) stopWalking();
    if (!firing && !goalFiring) button(MouseButtons::Left, false);
    lastPositions.clear();
    lastTypes.clear();
    for (const auto& actor : game.actors) {
        lastPositions[actor.get()] = PositionOf(*actor);
        lastTypes[actor.get()] = actor->actorType();
    }
}

// ============================================================== GOALS

bool ScriptedPlayer::followGoal(Recruit& unit)
{
    while (goal < plan.goals.size()) {
        const Goal& current = plan.goals[goal];
        if (goalStart < 0.0f) goalStart = Now();
        bool wants = false;
        switch (current.kind) {
        case GoalKind::Take: wants = take(unit, current.at); break;
        case GoalKind::Reach: wants = walkTo(unit, current.at, 10.0f); break;
        case GoalKind::Blast: wants = blast(unit, current.at); break;
        case GoalKind::Pad: wants = goThroughPad(unit, current.at); break;
        case GoalKind::Lob: wants = lob(unit, current); break;
        case GoalKind::Fire: wants = fireThrough(unit, current); break;
        case GoalKind::Area: wants = clearArea(unit, current); break;
        case GoalKind::Herd: wants = herd(unit); break;
        case GoalKind::Guard: wants = guard(unit, current) && Now() < goalStart + current.seconds; break;
        case GoalKind::Shoot: wants = shootDown(unit, current.at); break;
        case GoalKind::Wait:
            stopWalking();
            wants = Now() < goalStart + current.seconds;
            break;
        case GoalKind::Board: wants = board(unit, current.at); break;
        case GoalKind::Drive:
        case GoalKind::Pass:
        case GoalKind::RunOver: wants = boardAgain(unit); break;
        case GoalKind::Leave: wants = false; break;
        case GoalKind::Detonate: wants = detonate(unit, current.at); break;
        case GoalKind::Command: wants = command(unit, current.at); break;
        case GoalKind::Clear: wants = clearAround(unit, current.at, current.radius); break;
        case GoalKind::Teleport: wants = teleport(unit, current.at); break;
        case GoalKind::Ride: wants = ride(unit, current.at); break;
        }
        if (wants) return true;
        ++goal;
        goalStart = -1.0f;
        goalSeenActive = false;
    }
    return false;
}

bool ScriptedPlayer::take(Recruit& unit, Vector2 at)
{
    Pickup* pickup = nullptr;
    float best = 48.0f;
    for (const auto& actor : game.actors) {
        if (actor->actorType() != ActorType::Pickup) continue;
        const float distance = Length(PositionOf(*actor) - at);
        if (distance < best) {
            best = distance;
            pickup = static_cast<Pickup*>(actor.get());
        }
    }
    if (pickup == nullptr || (goalSeenActive && !pickup->active)) return false;
    if (!pickup->active) {
        // Hidden until its trigger holds: wait beside it.
        if (!walkTo(unit, at, 60.0f)) stopWalking();
        return true;
    }
    goalSeenActive = true;
    if (!walkTo(unit, PositionOf(*pickup), 2.0f)) stopWalking();
    return true;
}

bool ScriptedPlayer::blast(Recruit& unit, Vector2 at)
{
    Actor* target = nullptr;
    float best = 64.0f;
    for (const auto& actor : game.actors) {
        if (actor->getBody() == nullptr || !Alive(*actor) || actor.get() == &unit) continue;
        // Wrecks, rocks and fences stand for ever.
        if (actor->getEnergy() == &EnergyInfinite::instance()) continue;
        const float distance = Length(PositionOf(*actor) - at);
        if (distance < best) {
            best = distance;
            target = actor.get();
        }
    }
    if (target == nullptr) return false;
    // Out of grenades: the tank's rockets, when there is one to take.
    if (game.grenades <= 0 && boardTank(unit)) return true;
    blastActor(unit, *target);
    return true;
}

void ScriptedPlayer::blastActor(Recruit& unit, Actor& target)
{
    const Vector2 position = PositionOf(unit);
    // At the edge of its body nearest the unit.
    const Box box = target.getBody()->getBoundingBox();
    Vector2 aim = {std::clamp(position.x, box.x, box.x + box.w), std::clamp(position.y, box.y, box.y + box.h)};
    // Where a walking target will be when the grenade lands: it goes off
    // as soon as the target stands on it.
    const auto last = lastPositions.find(&target);
    if (last != lastPositions.end()) {
        const float flight = std::min(Length(aim - position), Grenade::longestThrow) / Grenade::speed;
        aim += predictWalker(target, flight) - PositionOf(target);
    }
    // Thrown from beyond the blast, within the longest throw.
    const float distance = Length(aim - position);
    const Vector2 away = distance > 1.0f ? (position - aim) / distance : Vector2{0.0f, -1.0f};
    if (retreatFromBlast(unit)) return;
    if (game.grenades <= 0) {
        if (!fetchGrenades(unit, 1e30f)) stopWalking();
        return;
    }
    if (distance > grenadeFar || distance < grenadeNear) {
        Vector2 spot = aim + away * ((grenadeNear + grenadeFar) * 0.5f);
        // A spot beyond reach that has hardly moved keeps its route: a
        // search for the unreachable costs the whole map.
        if (!route.empty() && Length(route.back() - routeGoal) > 1.0f && Length(spot - routeGoal) < 24.0f) spot = routeGoal;
        walkTo(unit, spot, 4.0f);
        if (!lobFromHere(unit, spot, distance)) return;
    }
    stopWalking();
    aimAt(aim);
    key(KeyCode::SPACE, true);  // thrown on release, in the next frame
    lastThrow = Now();
    thrownAt = aim;
}

bool ScriptedPlayer::retreatFromBlast(Recruit& unit)
{
    if (Now() >= lastThrow + grenadeRetreatTime) return false;
    // Out of the blast, and of whatever the blast sets off.
    const Vector2 position = PositionOf(unit);
    const float fromBlast = Length(position - thrownAt);
    const Vector2 clear = fromBlast > 1.0f ? (position - thrownAt) / fromBlast : Vector2{0.0f, 1.0f};
    // Straight away from it, or as near that as the map and its obstacles allow.
    Vector2 refuge = thrownAt + clear * grenadeRetreat;
    for (const float turn : {0.0f, 0.785f, -0.785f, 1.571f, -1.571f, 2.356f, -2.356f}) {
        const Vector2 d = {clear.x * std::cos(turn) - clear.y * std::sin(turn), clear.x * std::sin(turn) + clear.y * std::cos(turn)};
        const Vector2 p = thrownAt + d * grenadeRetreat;
        if (p.x < 0.0f || p.y < 0.0f || p.x >= game.map.size.x || p.y >= game.map.size.y) continue;
        if (cellBlocked(unit, int(p.x / grid.cell), int(p.y / grid.cell))) continue;
        refuge = p;
        break;
    }
    if (!walkTo(unit, refuge, 4.0f)) stopWalking();
    return true;
}

bool ScriptedPlayer::fetchGrenades(Recruit& unit, float within)
{
    const Vector2 position = PositionOf(unit);
    Actor* nearest = nullptr;
    float best = 0.0f;
    for (const auto& actor : game.actors) {
        const auto* crate = dynamic_cast<const PickupGrenades*>(actor.get());
        if (crate == nullptr || !crate->active) continue;
        const auto shut = shutCrates.find(crate);
        if (shut != shutCrates.end() && Now() < shut->second) continue;
        const float distance = Length(PositionOf(*actor) - position);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = actor.get();
        }
    }
    if (nearest == nullptr || best > within) return false;
    const Vector2 crate = PositionOf(*nearest);
    if (!walkTo(unit, crate, 2.0f)) stopWalking();
    // No route reaches it: left alone for a while.
    if (!route.empty() && Length(route.back() - crate) > unreachedCrate) shutCrates[nearest] = Now() + crateShutTime;
    return true;
}

void ScriptedPlayer::hunt(Recruit& unit)
{
    if (retreatFromBlast(unit) || boardTank(unit)) return;
    const Vector2 position = PositionOf(unit);
    // Grenades first while something only they can destroy stands; a
    // crate close by is always worth the detour.
    bool armoured = false;
    for (const auto& actor : game.actors)
        if (Hostile(actor->actorType()) && Alive(*actor) && BulletProof(*actor, unit) && inHuntArea(PositionOf(*actor)))
            armoured = true;
    if ((armoured && game.grenades <= 0 && !recovering) || fetchGrenades(unit, crateDetour)) {
        if (fetchGrenades(unit, 1e30f)) return;
    }
    Actor* nearest = nullptr;
    float best = 0.0f;
    float bestScore = 0.0f;
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor) || !inHuntArea(PositionOf(*actor))) continue;
        if (game.grenades <= 0 && BulletProof(*actor, unit)) continue;
        const float distance = Length(PositionOf(*actor) - position);
        // The one already hunted is kept unless another is much nearer.
        const float score = actor.get() == huntTarget ? distance * keepTarget : distance;
        if (nearest == nullptr || score < bestScore) {
            best = distance;
            bestScore = score;
            nearest = actor.get();
        }
    }
    huntTarget = nearest;
    if (nearest == nullptr && !recovering && barrelTrap(unit)) return;
    if (nearest == nullptr) {
        // The field clear: the mines left go off one by one, shot from afar.
        Vector2 spot;
        if (!mines.empty() && !recovering && findMineSpot(unit, spot) && walkTo(unit, spot, 4.0f)) return;
        if (!mines.empty() && !recovering) {
            const Vector2 mine = *std::min_element(mines.begin(), mines.end(), [&](Vector2 a, Vector2 b) {
                return Length(a - position) < Length(b - position);
            });
            if (walkTo(unit, mine, unit.gun.getRange() * 0.85f)) return;
        }
        stopWalking();
        return;
    }
    const Vector2 target = PositionOf(*nearest);
    // Hurt: back off from it until the energy has come back.
    const Energy* energy = unit.getEnergy();
    if (energy != nullptr && energy->get() < lowEnergy) recovering = true;
    if (energy != nullptr && energy->get() > recoveredEnergy) recovering = false;
    if (recovering && recover(unit)) return;
    if (BulletProof(*nearest, unit) || (nearest == lobbing && Now() < lobbingSince + lobbingTime && game.grenades > 0)) {
        blastActor(unit, *nearest);
        return;
    }
    if (backOffMines(unit, target)) return;
    const float range = unit.gun.getRange();
    if (unit.waterState.deep || cellDeep(int(target.x / grid.cell), int(target.y / grid.cell)) ||
        (game.grenades <= 0 && !walkable(unit, target))) {
        // Nobody shoots while swimming, and what hovers over water, or where
        // no walk gets while no grenade can go over, is not walked up to: to
        // a spot out of the deep water that a shot reaches it from, or from
        // which it is seen and comes.
        Vector2 spot;
        if (firingSpot(unit, *nearest, spot)) {
            if (!walkTo(unit, spot, 4.0f)) stopWalking();
            return;
        }
    }
    if (best < range * 0.75f && unit.blockingCheck.isLineBlocked(position, target) == false) {
        if (unit.waterState.deep && headForLand(unit)) return;
        if (!fruitless(*nearest)) {
            stopWalking();
            return;
        }
    }
    if (waitAshore(unit, *nearest)) return;
    walkTo(unit, target, 20.0f);
    if (game.grenades > 0 && walledOff(unit, target)) {
        lobbing = nearest;
        lobbingSince = Now();
    }
}

// ============================================================== MOVEMENT

void ScriptedPlayer::stopWalking()
{
    holdDirection({});
}

void ScriptedPlayer::holdDirection(Vector2 d)
{
    const float ax = std::fabs(d.x);
    const float ay = std::fabs(d.y);
    key(KeyCode::D, d.x > tan22 * ay && ax > 0.0f);
    key(KeyCode::A, d.x < -tan22 * ay && ax > 0.0f);
    key(KeyCode::S, d.y > tan22 * ax && ay > 0.0f);
    key(KeyCode::W, d.y < -tan22 * ax && ay > 0.0f);
}

bool ScriptedPlayer::cellBlocked(Recruit& unit, int column, int row)
{
    return cellBlocked(grid, unit.blockingCheck, column, row);
}

bool ScriptedPlayer::cellBlocked(Grid& grid, const MapBlockingCheck& check, int column, int row)
{
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) return true;
    const size_t i = size_t(row) * size_t(grid.columns) + size_t(column);
    const Vector2 centre = {(float(column) + 0.5f) * grid.cell, (float(row) + 0.5f) * grid.cell};
    if (grid.blocked[i] < 0 || Now() > grid.checkedAt[i] + cellRefresh) {
        const bool blocked = grid.blockedAt != nullptr ? grid.blockedAt(centre, grid.clearance)
                                                       : check.isRadiusBlocked(centre, grid.clearance);
        grid.blocked[i] = blocked || nearMine(centre) || nearLaser(centre, grid.clearance) ? 1 : 0;
        grid.checkedAt[i] = Now();
    }
    return grid.blocked[i] == 1 || nearRoller(centre) || (wantedPad != nullptr && onUnwantedPad(centre));
}

bool ScriptedPlayer::nearMine(Vector2 p) const
{
    for (const Vector2& mine : mines)
        if (Length(mine - p) < mineBerth) return true;
    return false;
}

bool ScriptedPlayer::segmentFree(Recruit& unit, Vector2 a, Vector2 b)
{
    return segmentFree(grid, unit.blockingCheck, a, b);
}

bool ScriptedPlayer::segmentFree(Grid& grid, const MapBlockingCheck& check, Vector2 a, Vector2 b)
{
    const float length = Length(b - a);
    const int samples = std::max(1, int(length / (grid.cell * 0.5f)));
    for (int s = 1; s <= samples; ++s) {
        const Vector2 p = a + (b - a) * (float(s) / float(samples));
        if (cellBlocked(grid, check, int(p.x / grid.cell), int(p.y / grid.cell))) return false;
    }
    return true;
}

bool ScriptedPlayer::planRoute(Recruit& unit, Vector2 from, Vector2 to)
{
    sizeGrid(grid);
    findPadLinks(unit);
    return planRoute(grid, unit.blockingCheck, from, to);
}

void ScriptedPlayer::sizeGrid(Grid& grid)
{
    if (grid.columns != 0) return;
    grid.columns = int(std::ceil(game.map.size.x / grid.cell));
    grid.rows = int(std::ceil(game.map.size.y / grid.cell));
    grid.blocked.assign(size_t(grid.columns) * size_t(grid.rows), -1);
    grid.checkedAt.assign(grid.blocked.size(), 0.0f);
}

bool ScriptedPlayer::planRoute(Grid& grid, const MapBlockingCheck& check, Vector2 from, Vector2 to)
{
    sizeGrid(grid);
    const int columns = grid.columns;
    auto index = [columns](int c, int r) { return r * columns + c; };
    const int startC = std::clamp(int(from.x / grid.cell), 0, grid.columns - 1);
    const int startR = std::clamp(int(from.y / grid.cell), 0, grid.rows - 1);
    int goalC = std::clamp(int(to.x / grid.cell), 0, grid.columns - 1);
    int goalR = std::clamp(int(to.y / grid.cell), 0, grid.rows - 1);
    // A goal inside something: the nearest free cell around it instead.
    for (int ring = 1; ring <= goalSearchRings && cellBlocked(grid, check, goalC, goalR); ++ring) {
        float nearest = 1e30f;
        int bestC = goalC;
        int bestR = goalR;
        for (int dr = -ring; dr <= ring; ++dr) {
            for (int dc = -ring; dc <= ring; ++dc) {
                if (std::max(std::abs(dc), std::abs(dr)) != ring || cellBlocked(grid, check, goalC + dc, goalR + dr)) continue;
                const float d = CellDistance(dc, dr);
                if (d < nearest) {
                    nearest = d;
                    bestC = goalC + dc;
                    bestR = goalR + dr;
                }
            }
        }
        if (nearest < 1e30f) {
            goalC = bestC;
            goalR = bestR;
            break;
        }
    }

    // A* over the cells; the start counts as free, the goal cell's nearest
    // reached neighbour stands in for it when it is blocked.
    std::vector<float> cost(grid.blocked.size(), 1e30f);
    std::vector<int> parent(grid.blocked.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int start = index(startC, startR);
    cost[size_t(start)] = 0.0f;
    open.push({0.0f, start});
    int best = start;
    float bestH = CellDistance(goalC - startC, goalR - startR);
    int visited = 0;
    std::vector<std::pair<int, float>> steps;
    while (!open.empty() && visited < searchLimit) {
        const auto [f, current] = open.top();
        open.pop();
        const int c = current % columns;
        const int r = current / columns;
        const float h = CellDistance(goalC - c, goalR - r);
        if (f > cost[size_t(current)] + h + 1e-3f) continue;
        ++visited;
        if (h < bestH) {
            bestH = h;
            best = current;
        }
        if (c == goalC && r == goalR) break;
        stepsFrom(grid, check, current, current == start, steps);
        for (const auto& [n, step] : steps) {
            const float g = cost[size_t(current)] + step;
            if (g >= cost[size_t(n)]) continue;
            cost[size_t(n)] = g;
            parent[size_t(n)] = current;
            open.push({g + CellDistance(goalC - n % columns, goalR - n / columns), n});
        }
    }
    route.clear();
    for (int at = best; at != -1 && at != start; at = parent[size_t(at)])
        route.push_back({(float(at % columns) + 0.5f) * grid.cell, (float(at / columns) + 0.5f) * grid.cell});
    std::reverse(route.begin(), route.end());
    routeShort = best != index(goalC, goalR);
    if (!routeShort && !cellBlocked(grid, check, int(to.x / grid.cell), int(to.y / grid.cell))) route.push_back(to);
    return !route.empty();
}

bool ScriptedPlayer::walkTo(Recruit& unit, Vector2 point, float near)
{
    const Vector2 position = PositionOf(unit);
    if (Length(point - position) <= near) return false;
    if (Now() > routeTime + routeRefresh || Length(point - routeGoal) > 8.0f) {
        sizeGrid(grid);
        findPadLinks(unit);
    }
    return steerTo(grid, unit.blockingCheck, position, point, near);
}

bool ScriptedPlayer::steerTo(Grid& grid, const MapBlockingCheck& check, Vector2 position, Vector2 point, float near)
{
    if (Length(point - position) <= near) return false;
    if (Now() > routeTime + routeRefresh || Length(point - routeGoal) > 8.0f) {
        planRoute(grid, check, position, point);
        routeTime = Now();
        routeGoal = point;
    }
    // Head for the farthest route point within reach that a straight walk
    // gets to.
    Vector2 heading = route.empty() ? point : route.front();
    for (size_t i = 0; i < route.size(); ++i) {
        const Vector2& p = route[i];
        if (Length(p - position) > lookAhead) break;
        if (segmentFree(grid, check, position, p)) heading = p;
        // Beyond a teleport pad the route goes on elsewhere.
        if (i + 1 < route.size() && Length(route[i + 1] - p) > 2.0f * grid.cell) break;
    }
    // Standing still with keys held: side-step for a moment.
    if (Length(position - stuckFrom) > 6.0f) {
        stuckFrom = position;
        stuckSince = Now();
    } else if (Now() > stuckSince + stuckTime && Now() > detourUntil) {
        detourUntil = Now() + detourTime;
        detourTurn = -detourTurn;
        stuckSince = Now();
    }
    Vector2 direction = heading - position;
    if (Now() < detourUntil) direction = {-direction.y * float(detourTurn), direction.x * float(detourTurn)};
    holdDirection(direction);
    return true;
}

// ============================================================== SHOOTING

Vector2 ScriptedPlayer::stepVelocity(Actor& actor) const
{
    const auto last = lastPositions.find(&actor);
    const auto type = lastTypes.find(&actor);
    if (last == lastPositions.end() || type == lastTypes.end() || type->second != actor.actorType()) return {};
    const Vector2 step = PositionOf(actor) - last->second;
    if (Length(step) > longestStep) return {};  // another actor, or one sent through a teleport
    return step / float(game.stepSeconds);
}

void ScriptedPlayer::aimAt(Vector2 world)
{
    const Camera* camera = cameras.getCurrentCamera();
    if (camera == nullptr) return;
    pointAt(world - camera->getPosition());
}

bool ScriptedPlayer::shootNearest(Recruit& unit)
{
    const Vector2 position = PositionOf(unit);
    const float range = unit.gun.getRange() * 0.9f;
    Actor* target = nullptr;
    float best = range;
    for (const auto& actor : game.actors) {
        if (!Hostile(actor->actorType()) || !Alive(*actor) || BulletProof(*actor, unit)) continue;
        const Vector2 p = PositionOf(*actor);
        const float distance = Length(p - position);
        if (distance >= best || unit.blockingCheck.isLineBlocked(position, p) || !mineSafeToShoot(unit, p) ||
            sheepInFire(position, p, unit.gun.getRange()))
            continue;
        best = distance;
        target = actor.get();
    }
    // Nothing hostile in reach: a mine that can go off safely.
    shootingMine = false;
    if (target == nullptr) {
        target = mineToShoot(unit);
        shootingMine = target != nullptr;
        if (shootingMine) best = Length(PositionOf(*target) - position);
    }
    if (target == nullptr) return false;
    // Lead a moving target by the bullet's flight time.
    Vector2 p = PositionOf(*target);
    p += stepVelocity(*target) * (best / MachineGun::bulletSpeed);
    aimAt(p);
    button(MouseButtons::Left, true);
    return true;
}
