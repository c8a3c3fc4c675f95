// The scripted player's sense of water: deep water is crossed at a quarter
// of the walking speed and nobody fires while swimming, so routes avoid it
// where land will do, a swimmer makes for a spot it can shoot from, and
// with a target in reach it swims to the nearest dry ground first.
#include "Playthrough/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "Game/Actors/Recruit.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/WaterCheck.h"

namespace {

constexpr float deepCost = 3.0f;        // swimming takes four times as long; land ways are longer
constexpr float spotRefresh = 1.0f;     // game seconds a firing spot is kept
constexpr float spotReach = 0.7f;       // of the gun's range
constexpr float baitReach = 480.0f;     // within an enemy's sight, to draw it out
constexpr int landRings = 24;           // cells around the unit searched for dry ground
constexpr float landRefresh = 0.5f;     // game seconds the found spot is kept
constexpr float dryRadius = 10.0f;      // the unit's half width

} // namespace

bool ScriptedPlayer::cellDeep(int column, int row)
{
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) return false;
    const size_t i = size_t(row) * size_t(grid.columns) + size_t(column);
    if (grid.deep.size() != grid.blocked.size()) grid.deep.assign(grid.blocked.size(), -1);
    if (grid.deep[i] < 0) {
        const Vector2 centre = {(float(column) + 0.5f) * grid.cell, (float(row) + 0.5f) * grid.cell};
        const WaterCheck::Result water = WaterCheck::at(game.map, centre);
        // A raft drifts on: what lies under it is asked again next time.
        if (water == WaterCheck::Result::Raft) return false;
        grid.deep[i] = water == WaterCheck::Result::Deep ? 1 : 0;
    }
    return grid.deep[i] == 1;
}

float ScriptedPlayer::cellCost(int column, int row)
{
    // While the plan's goals lead, their waypoints choose the way.
    return cellDeep(column, row) && goal >= plan.goals.size() ? deepCost : 1.0f;
}

bool ScriptedPlayer::firingSpot(Recruit& unit, Actor& target, Vector2& found)
{
    if (spotFor == &target && game.timer.time < spotTime + spotRefresh) {
        found = spot;
        return spotFound;
    }
    spotFor = &target;
    spotTime = game.timer.time;
    spotFound = false;
    const Vector2 aim = target.getBody()->getPosition();
    const float reach = unit.gun.getRange() * spotReach;
    // Within reach, the nearest walk; else the nearest to the target.
    const auto candidates = spotsAround(unit, aim, int(baitReach / grid.cell), [&](Vector2 centre, float cost) {
        const float distance = Length(centre - aim);
        if (distance > baitReach) return -1.0f;
        return distance <= reach ? cost : 1e6f + distance;
    });
    for (const auto& [distance, centre] : candidates) {
        if (unit.blockingCheck.isLineBlocked(centre, aim)) continue;
        spot = centre;
        spotFound = true;
        break;
    }
    found = spot;
    return spotFound;
}

bool ScriptedPlayer::headForLand(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    if (game.timer.time > landingTime + landRefresh) {
        landingTime = game.timer.time;
        landing = position;
        const int column = int(position.x / grid.cell);
        const int row = int(position.y / grid.cell);
        float nearest = 1e30f;
        for (int dr = -landRings; dr <= landRings; ++dr) {
            for (int dc = -landRings; dc <= landRings; ++dc) {
                const Vector2 centre = {(float(column + dc) + 0.5f) * grid.cell, (float(row + dr) + 0.5f) * grid.cell};
                const float distance = Length(centre - position);
                if (distance >= nearest || cellBlocked(unit, column + dc, row + dr)) continue;
                if (WaterCheck::inRadius(game.map, centre, dryRadius) != WaterCheck::Result::Dry) continue;
                nearest = distance;
                landing = centre;
            }
        }
    }
    if (Length(landing - position) < 1.0f) return false;
    if (!walkTo(unit, landing, 2.0f)) stopWalking();
    return true;
}
