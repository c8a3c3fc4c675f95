// ScriptedPlayer's ways with water: a recruit swims at a quarter of its
// pace and cannot fire while it swims, and brains leave a swimmer alone, so
// routes keep to land where they can and a target hovering over deep water
// is awaited on the nearest shore.
#include <cmath>

#include "Game/Actors/Recruit.h"
#include "Game/Game.h"
#include "Game/WaterCheck.h"
#include "Playthrough/ScriptedPlayer.h"

namespace {

constexpr float swimCost = 6.0f;       // a deep cell costs as much as this many dry ones
constexpr int shoreSearchRings = 40;  // cells around the target searched for a shore
constexpr float standRefresh = 1.0f;  // game seconds a shore point is kept

} // namespace

bool ScriptedPlayer::deepCell(int column, int row)
{
    ensureGrid();
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) return false;
    const size_t i = size_t(row) * size_t(grid.columns) + size_t(column);
    if (grid.deep[i] < 0) {
        const Vector2 centre = {(float(column) + 0.5f) * grid.cell, (float(row) + 0.5f) * grid.cell};
        grid.deep[i] = WaterCheck::at(game.map, centre) == WaterCheck::Result::Deep ? 1 : 0;
    }
    return grid.deep[i] == 1;
}

float ScriptedPlayer::stepCost(int column, int row)
{
    return deepCell(column, row) ? swimCost : 1.0f;
}

Vector2 ScriptedPlayer::standPoint(Recruit& unit, Vector2 target)
{
    ensureGrid();
    const int column = int(target.x / grid.cell);
    const int row = int(target.y / grid.cell);
    if (!deepCell(column, row)) return target;
    if (game.timer.time < standTime + standRefresh && Length(target - standFor) < grid.cell) return standAt;
    standFor = target;
    standTime = game.timer.time;
    standAt = target;
    for (int ring = 1; ring <= shoreSearchRings; ++ring) {
        float nearest = 1e30f;
        for (int dr = -ring; dr <= ring; ++dr) {
            for (int dc = -ring; dc <= ring; ++dc) {
                if (std::max(std::abs(dc), std::abs(dr)) != ring) continue;
                if (deepCell(column + dc, row + dr) || cellBlocked(unit, column + dc, row + dr)) continue;
                const float d = std::hypot(float(dc), float(dr));
                if (d >= nearest) continue;
                nearest = d;
                standAt = {(float(column + dc) + 0.5f) * grid.cell, (float(row + dr) + 0.5f) * grid.cell};
            }
        }
        if (nearest < 1e30f) break;
    }
    return standAt;
}
