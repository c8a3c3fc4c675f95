#include "Game/MapSearch.h"

#include <algorithm>
#include <cstddef>
#include <limits>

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
    std::vector<MapSearchNode*> result;
    appendNeighbors(check, result);
    return result;
}

void MapSearchNode::appendNeighbors(const MapBlockingCheck& check, std::vector<MapSearchNode*>& out)
{
    const double now = Realtime::now;
    for (MapSearchNode* n : neighbours) {
        const bool cached = n->cacheEnabled && n->lastCheck == check.id && now <= n->lastCheckTime + n->cacheLifetime;
        if (!cached) {
            n->lastBlocked = check.isPointBlocked(n->position);
            n->lastCheckTime = now;
            n->lastCheck = check.id;
        }
        if (!n->lastBlocked) {
            out.push_back(n);
        }
    }
}

namespace MapSearch {

namespace {

// Searches run so far; a node's `search` tells whether its list is current.
uint64_t searches = 0;

// The open list of a search: nodes in the order they are taken, each newly
// opened node going before the first waiting node whose total (g + h) is at
// least its own. A waiting node whose cost falls keeps its place, so the
// list is not sorted by total. It is kept in runs of a few dozen nodes, each
// with an upper bound of its nodes' totals: an insertion skips every run
// whose bound is below its total. A total only falls while its node waits,
// so a bound stays an upper bound; a run scanned in vain has its bound
// lowered to the largest total seen.
class OpenList {
public:
    bool empty() const { return first == runs.size(); }

    MapSearchNode* takeFirst()
    {
        Run& run = runs[first];
        MapSearchNode* node = run.nodes[run.taken++];
        if (run.taken == run.nodes.size()) {
            ++first;
        }
        return node;
    }

    void insert(MapSearchNode* node)
    {
        const float total = node->g + node->h;
        for (size_t i = first; i < runs.size(); ++i) {
            Run& run = runs[i];
            if (run.bound < total) {
                continue;
            }
            float largest = -std::numeric_limits<float>::infinity();
            for (size_t k = run.taken; k < run.nodes.size(); ++k) {
                const MapSearchNode* t = run.nodes[k];
                const float waiting = t->g + t->h;
                if (total <= waiting) {
                    run.nodes.insert(run.nodes.begin() + static_cast<std::ptrdiff_t>(k), node);
                    splitIfLong(i);
                    return;
                }
                largest = std::max(largest, waiting);
            }
            run.bound = largest;
        }
        if (empty() || runs.back().nodes.size() - runs.back().taken >= runLength) {
            runs.push_back({{}, 0, total});
        }
        Run& last = runs.back();
        last.nodes.push_back(node);
        last.bound = std::max(last.bound, total);
    }

private:
    static constexpr size_t runLength = 32;

    struct Run {
        std::vector<MapSearchNode*> nodes;
        size_t taken = 0;  // nodes at the front already taken off
        float bound = 0.0f;
    };

    std::vector<Run> runs;
    size_t first = 0;  // runs before it are used up

    // A run grown to twice the length is cut in two; both halves keep its bound.
    void splitIfLong(size_t i)
    {
        Run& run = runs[i];
        if (run.nodes.size() - run.taken < 2 * runLength) {
            return;
        }
        const auto middle = run.nodes.begin() + static_cast<std::ptrdiff_t>(run.taken + runLength);
        Run second{{middle, run.nodes.end()}, 0, run.bound};
        run.nodes.erase(middle, run.nodes.end());
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(second));
    }
};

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
    const uint64_t search = ++searches;
    start->g = 0.0f;
    start->h = start->getEstimatedCost(goal);
    start->parent = nullptr;
    OpenList open;
    open.insert(start);
    start->search = search;
    start->list = SearchList::Open;
    std::vector<MapSearchNode*> neighbours;
    while (!open.empty()) {
        MapSearchNode* current = open.takeFirst();
        current->list = SearchList::None;
        if (current == goal) {
            for (MapSearchNode* n = goal; n->parent; n = n->parent) {
                path.push_back(n);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        neighbours.clear();
        current->appendNeighbors(check, neighbours);
        for (MapSearchNode* n : neighbours) {
            const float g = current->g + current->getCost(n);
            const SearchList list = n->search == search ? n->list : SearchList::None;
            if (list != SearchList::None && !(g < n->g)) {
                continue;
            }
            n->parent = current;
            n->g = g;
            n->h = n->getEstimatedCost(goal);
            n->search = search;
            // A node already waiting keeps its place at the cheaper cost;
            // one on the closed list or on neither is opened anew.
            if (list != SearchList::Open) {
                n->list = SearchList::Open;
                open.insert(n);
            }
        }
        // A node linked to itself has just opened itself again and stays open.
        if (current->list == SearchList::None) {
            current->list = SearchList::Closed;
        }
    }
    return path;
}

} // namespace MapSearch
