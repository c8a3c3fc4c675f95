// The path search as it was before its lists were indexed, kept word for
// word as the reference the indexed search must match: open and closed
// lists in plain vectors, membership by linear search, a newly opened node
// inserted before the first waiting node whose total (g + h) is at least its
// own, and a waiting node whose cost falls left where it is.
#pragma once

#include <algorithm>
#include <vector>

#include "Game/MapBlockingCheck.h"
#include "Game/MapSearch.h"

inline std::vector<MapSearchNode*> ReferenceFindPath(MapSearchNode* start, MapSearchNode* goal,
                                                     const MapBlockingCheck& check)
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
