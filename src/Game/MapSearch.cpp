#include "Game/MapSearch.h"

#include <algorithm>

#include "Common/Random.h"
#include "Common/Realtime.h"
#include "Game/GameGeometry.h"
#include "Game/MapBlockingCheck.h"

void MapSearchNode::addNeighbor(MapSearchNode* node)
{
    if (std::find(neighbours.begin(), neighbours.end(), node) != neighbours.end()) {
        return;
    }
    neighbours.push_back(node);
    if (cacheLifetime == 0.0f) {
        const double u = Random::xorshift128() / 4294967295.0;
        cacheLifetime = 100.0f + 20.0f * static_cast<float>(u);
    }
}

float MapSearchNode::getCost(const MapSearchNode* other) const
{
    return GameGeometry::DistanceSquared(position, other->position);
}

float MapSearchNode::getEstimatedCost(const MapSearchNode* goal) const
{
    return GameGeometry::DistanceSquared(position, goal->position);
}

std::vector<MapSearchNode*> MapSearchNode::getNeighbors(const MapBlockingCheck& check)
{
    const double now = Realtime::now;
    std::vector<MapSearchNode*> result;
    for (MapSearchNode* n : neighbours) {
        const bool cached = n->cacheEnabled && n->lastCheck == check.id && now <= n->lastCheckTime + n->cacheLifetime;
        if (!cached) {
            n->lastBlocked = check.isPointBlocked(n->position);
            n->lastCheckTime = now;
            n->lastCheck = check.id;
        }
        if (!n->lastBlocked) {
            result.push_back(n);
        }
    }
    return result;
}

namespace MapSearch {

namespace {

struct Scan {
    int dc;
    int dr;
};

// Left, up, right, down, up-left, down-right, down-left, up-right.
constexpr Scan scans[8] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};

// Walks from the node's neighbour cell in one direction, skipping the outer
// ring on each axis the scan changes, and links the first node met when the
// line to it is clear.
void ScanFrom(Grid& grid, int columns, int rows, int c, int r, Scan scan, const MapBlockingCheck& check)
{
    MapSearchNode* node = grid[static_cast<size_t>(r) * columns + c].get();
    for (int x = c + scan.dc, y = r + scan.dr;; x += scan.dc, y += scan.dr) {
        if (scan.dc != 0 && (x < 1 || x > columns - 2)) {
            return;
        }
        if (scan.dr != 0 && (y < 1 || y > rows - 2)) {
            return;
        }
        MapSearchNode* found = grid[static_cast<size_t>(y) * columns + x].get();
        if (found) {
            if (!check.isLineBlocked(node->position, found->position)) {
                node->addNeighbor(found);
            }
            return;
        }
    }
}

} // namespace

Grid createNodes(int columns, int rows, float cell, const MapBlockingCheck& check)
{
    Grid grid;
    if (columns <= 0 || rows <= 0) {
        return grid;
    }
    grid.resize(static_cast<size_t>(columns) * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const Vector2 p{c * cell, r * cell};
            if (!check.isRadiusBlocked(p, 0.0f) && check.isRadiusBlocked(p, 1.6f * cell)) {
                grid[static_cast<size_t>(r) * columns + c] = std::make_unique<MapSearchNode>(p);
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (grid[static_cast<size_t>(r) * columns + c]) {
                for (const Scan& scan : scans) {
                    ScanFrom(grid, columns, rows, c, r, scan, check);
                }
            }
        }
    }
    for (auto& node : grid) {
        if (node) {
            node->cacheEnabled = true;
        }
    }
    return grid;
}

std::vector<MapSearchNode*> filterNonNullNodes(const Grid& grid)
{
    std::vector<MapSearchNode*> nodes;
    for (const auto& node : grid) {
        if (node) {
            nodes.push_back(node.get());
        }
    }
    return nodes;
}

MapSearchNode* findClosest(const std::vector<MapSearchNode*>& nodes, Vector2 p, const MapBlockingCheck& check)
{
    MapSearchNode* best = nullptr;
    float bestDistance = 0.0f;
    for (MapSearchNode* node : nodes) {
        const float d = GameGeometry::DistanceSquared(node->position, p);
        if ((!best || d < bestDistance) && !check.isPointBlocked(node->position)) {
            best = node;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<MapSearchNode*> findPath(MapSearchNode* start, MapSearchNode* goal, const MapBlockingCheck& check)
{
    std::vector<MapSearchNode*> path;
    if (!start || !goal) {
        return path;
    }
    start->g = 0.0f;
    start->h = start->getEstimatedCost(goal);
    start->parent = nullptr;
    std::vector<MapSearchNode*> open{start};
    std::vector<MapSearchNode*> closed;
    const auto contains = [](const std::vector<MapSearchNode*>& list, const MapSearchNode* n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    while (!open.empty()) {
        MapSearchNode* current = open.front();
        open.erase(open.begin());
        if (current == goal) {
            for (MapSearchNode* n = goal; n->parent; n = n->parent) {
                path.push_back(n);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (MapSearchNode* n : current->getNeighbors(check)) {
            const float g = current->g + current->getCost(n);
            const bool onOpen = contains(open, n);
            const auto closedAt = std::find(closed.begin(), closed.end(), n);
            const bool onClosed = closedAt != closed.end();
            if ((onOpen || onClosed) && !(g < n->g)) {
                continue;
            }
            n->parent = current;
            n->g = g;
            n->h = n->getEstimatedCost(goal);
            if (onClosed) {
                closed.erase(closedAt);
            }
            if (!onOpen) {
                const float f = n->g + n->h;
                const auto at = std::find_if(open.begin(), open.end(), [f](const MapSearchNode* t) { return f <= t->g + t->h; });
                open.insert(at, n);
            }
        }
        closed.push_back(current);
    }
    return path;
}

} // namespace MapSearch
