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

// Costs stay in use for one game second; then the next call searches again.
constexpr float reachRefresh = 1.0f;  // game seconds the costs are kept

} // namespace

// Returns the cheapest walk cost from the unit's cell to each grid cell, as a Dijkstra search over
// the route grid that stepsFrom builds. The cached costs are returned unchanged inside the refresh
// window, unless the grid's size has changed since.
const std::vector<float>& ScriptedPlayer::reachCosts(Recruit& unit)
{
    const Vector2 position = unit.getBody()->getPosition();
    // Sized before the cache test, so the size comparison is against the current grid.
    sizeGrid(grid);
    if (game.timer.time < reachTime + reachRefresh && reachCost.size() == grid.blocked.size()) return reachCost;
    reachTime = game.timer.time;
    // Pad links must be fresh before the search, because stepsFrom asks padExit for each cell.
    findPadLinks(unit);
    const int columns = grid.columns;
    // 1e30 marks a cell never reached; walkable and spotsAround test against it.
    reachCost.assign(grid.blocked.size(), 1e30f);
    // A unit outside the grid starts from the nearest edge cell.
    const int startC = std::clamp(int(position.x / grid.cell), 0, grid.columns - 1);
    const int startR = std::clamp(int(position.y / grid.cell), 0, grid.rows - 1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    reachCost[size_t(startR * columns + startC)] = 0.0f;
    open.push({0.0f, startR * columns + startC});
    std::vector<std::pair<int, float>> steps;
    while (!open.empty()) {
        const auto [g, current] = open.top();
        open.pop();
        // A queue entry whose cell has since been reached more cheaply is stale, so it is skipped.
        if (g > reachCost[size_t(current)]) continue;
        // A cost of zero is taken as the start cell, so the unit is not sent through a pad it
        // already stands on.
        stepsFrom(unit, current, g == 0.0f, steps);
        for (const auto& [n, step] : steps) {
            const float next = g + step;
            if (next >= reachCost[size_t(n)]) continue;
            reachCost[size_t(n)] = next;
            open.push({next, n});
        }
    }
    return reachCost;
}

// True when any cell in the 3x3 block around the point's cell was reached, so a point in a blocked
// cell beside a reached one still counts.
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

void ScriptedPlayer::stepsFrom(Recruit& unit, int cell, bool start, std::vector<std::pair<int, float>>& steps)
{
    stepsFrom(grid, unit.blockingCheck, cell, start, steps);
}

// Fills steps with each neighbour cell and its price from the given cell.
void ScriptedPlayer::stepsFrom(Grid& grid, const MapBlockingCheck& check, int cell, bool start,
                               std::vector<std::pair<int, float>>& steps)
{
    steps.clear();
    const int c = cell % grid.columns;
    const int r = cell / grid.columns;
    // A step onto a teleport pad comes out beside its destination; pads
    // and the price of deep water are a recruit's, a vehicle keeps out.
    const bool recruit = &grid == &this->grid;
    const int exit = start || !recruit ? -1 : padExit({(float(c) + 0.5f) * grid.cell, (float(r) + 0.5f) * grid.cell});
    // A pad step is the cell's only step, at a price of one.
    if (exit >= 0) {
        steps.push_back({exit, 1.0f});
        return;
    }
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dc == 0 && dr == 0) continue;
            const int nc = c + dc;
            const int nr = r + dr;
            if (cellBlocked(grid, check, nc, nr)) continue;
            // A diagonal needs both side cells free, so routes never cut a blocked corner.
            if (dc != 0 && dr != 0 && (cellBlocked(grid, check, c + dc, r) || cellBlocked(grid, check, c, r + dr))) continue;
            const float price = recruit ? cellCost(nc, nr) : 1.0f;
            const float mines = recruit ? mineCost(nc, nr) : 0.0f;
            steps.push_back({nr * grid.columns + nc, ((dc != 0 && dr != 0) ? 1.41421356f : 1.0f) * price + mines});
        }
    }
}

// Scores each reached, not deep cell in a square of rings cells around the point's cell; rings 2
// gives up to 25 cells.
std::vector<std::pair<float, Vector2>> ScriptedPlayer::spotsAround(Recruit& unit, Vector2 point, int rings,
                                                                   const std::function<float(Vector2, float)>& score)
{
    const std::vector<float>& costs = reachCosts(unit);
    const int centreC = int(point.x / grid.cell);
    const int centreR = int(point.y / grid.cell);
    std::vector<std::pair<float, Vector2>> spots;
    for (int dr = -rings; dr <= rings; ++dr) {
        for (int dc = -rings; dc <= rings; ++dc) {
            const int c = centreC + dc;
            const int r = centreR + dr;
            if (c < 0 || r < 0 || c >= grid.columns || r >= grid.rows) continue;
            const float cost = costs[size_t(r) * size_t(grid.columns) + size_t(c)];
            if (cost >= 1e30f || cellDeep(c, r)) continue;
            const Vector2 centre = {(float(c) + 0.5f) * grid.cell, (float(r) + 0.5f) * grid.cell};
            const float value = score(centre, cost);
            // A negative score rejects the spot.
            if (value >= 0.0f) spots.push_back({value, centre});
        }
    }
    // Lowest score first; equal scores come in no set order.
    std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return spots;
}
