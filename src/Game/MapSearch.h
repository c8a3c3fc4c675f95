// The waypoint graph and its A* search. Waypoints sit on 30-unit cell
// corners near obstacles, where paths must bend; each links to the first
// waypoint it sees in each of eight directions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Vector2.h"

class MapBlockingCheck;

// Which list of the running search holds a node.
enum class SearchList : uint8_t { None, Open, Closed };

class MapSearchNode {
public:
    Vector2 position;                     // a cell corner
    std::vector<MapSearchNode*> neighbours; // outgoing, in the order found
    MapSearchNode* parent = nullptr;      // the last search's way back
    float g = 0.0f;                       // cost from the start
    float h = 0.0f;                       // estimated cost to the goal
    bool cacheEnabled = false;
    double lastCheckTime = 0.0;           // real seconds of the last blocked test
    bool lastBlocked = false;
    uint64_t lastCheck = 0;               // id of the check used for it; 0 = none
    // Seconds a test result stays valid: 0 until the first neighbour
    // arrives, then drawn once in [100, 120).
    float cacheLifetime = 0.0f;
    // The search that last listed the node, and the list it is on there;
    // from any other search the node is on neither list.
    uint64_t search = 0;
    SearchList list = SearchList::None;

    explicit MapSearchNode(Vector2 position_) : position(position_) {}

    // A neighbour already listed changes nothing.
    void addNeighbor(MapSearchNode* node);
    float getCost(const MapSearchNode* other) const;
    float getEstimatedCost(const MapSearchNode* goal) const;
    // The neighbours whose position is free for the check, answered from
    // each neighbour's cache while it is valid for this check.
    std::vector<MapSearchNode*> getNeighbors(const MapBlockingCheck& check);
    // The same, appended to `out`.
    void appendNeighbors(const MapBlockingCheck& check, std::vector<MapSearchNode*>& out);
};

namespace MapSearch {

using Grid = std::vector<std::unique_ptr<MapSearchNode>>;

// columns x rows cells in row order, null where a cell has no node.
Grid createNodes(int columns, int rows, float cell, const MapBlockingCheck& check);
std::vector<MapSearchNode*> filterNonNullNodes(const Grid& grid);
// The nearest node to p whose position is free; the first of equally near
// ones wins. Null when there is none.
MapSearchNode* findClosest(const std::vector<MapSearchNode*>& nodes, Vector2 p, const MapBlockingCheck& check);
// The nodes after the start up to and including the goal, in walking order;
// empty for a null end, an unreachable goal, or start equal to goal.
std::vector<MapSearchNode*> findPath(MapSearchNode* start, MapSearchNode* goal, const MapBlockingCheck& check);

} // namespace MapSearch
