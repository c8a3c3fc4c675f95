// Where the scripted player's unit can walk: the cost of the cheapest walk
// from it to every cell of its route grid, so that a spot to stand on is
// chosen among those it can get to.
#include "Playthrough/ScriptedPlayer.h"

#include <algorithm>
#include <queue>

#include "Game/Body.h"
#include "Game/Actors/Recruit.h"
#include "Game/Game.h"

namespace {

constexpr float reachRefresh = 1.0f;  // game seconds the costs are kept

} // namespace

const std::vector<float>& ScriptedPlayer::reachCosts(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    sizeGrid(grid);
    if (game.timer.time < reachTime + reachRefresh && reachCost.size() == grid.blocked.size()) return reachCost;
    reachTime = game.timer.time;
    findPadLinks(unit);
    const int columns = grid.columns;
    reachCost.assign(grid.blocked.size(), 1e30f);
    const int startC = std::clamp(int(position.x / grid.cell), 0, grid.columns - 1);
    const int startR = std::clamp(int(position.y / grid.cell), 0, grid.rows - 1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    reachCost[size_t(startR * columns + startC)] = 0.0f;
    open.push({0.0f, startR * columns + startC});
    while (!open.empty()) {
        const auto [g, current] = open.top();
        open.pop();
        if (g > reachCost[size_t(current)]) continue;
        const int c = current % columns;
        const int r = current / columns;
        // A step onto a teleport pad comes out beside its destination.
        const int exit = g == 0.0f ? -1 : padExit({(float(c) + 0.5f) * grid.cell, (float(r) + 0.5f) * grid.cell});
        if (exit >= 0) {
            if (g + 1.0f < reachCost[size_t(exit)]) {
                reachCost[size_t(exit)] = g + 1.0f;
                open.push({g + 1.0f, exit});
            }
            continue;
        }
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dc == 0 && dr == 0) continue;
                const int nc = c + dc;
                const int nr = r + dr;
                if (cellBlocked(unit, nc, nr)) continue;
                if (dc != 0 && dr != 0 && (cellBlocked(unit, c + dc, r) || cellBlocked(unit, c, r + dr))) continue;
                const int n = nr * columns + nc;
                const float next = g + ((dc != 0 && dr != 0) ? 1.41421356f : 1.0f) * cellCost(nc, nr);
                if (next >= reachCost[size_t(n)]) continue;
                reachCost[size_t(n)] = next;
                open.push({next, n});
            }
        }
    }
    return reachCost;
}

bool ScriptedPlayer::walkable(Recruit& unit, Vector2 point)
{
    const std::vector<float>& costs = reachCosts(unit);
    const int column = int(point.x / grid.cell);
    const int row = int(point.y / grid.cell);
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (c >= 0 && r >= 0 && c < grid.columns && r < grid.rows && costs[size_t(r) * size_t(grid.columns) + size_t(c)] < 1e30f)
                return true;
    return false;
}
