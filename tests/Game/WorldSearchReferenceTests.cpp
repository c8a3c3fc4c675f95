// The indexed path search against the reference search it replaced, on the
// waypoint graphs of built-in levels: the same path for random queries, and
// for one in ten the same parent, g and h left on every node. Most queries
// join linked waypoints a few hundred units apart; some cross the whole
// level, a few look for a waypoint they cannot reach, and a few reach most
// of the graph.
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/Random.h"
#include "Common/Realtime.h"
#include "Data/LevelData.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/LevelLoader.h"
#include "Game/Map.h"
#include "Game/MapSearch.h"
#include "Game/Missions/CampaignRoster.h"
#include "ReferencePathSearch.h"

namespace {

// A built-in level loaded as level entry loads it, with its waypoint graph.
struct LoadedLevel {
    Game game;
    CampaignRoster roster;

    explicit LoadedLevel(const LevelData& level)
    {
        game.tilemap.create(level.size, level.tileSize, level.tiles);
        game.clear();
        game.map.size = level.playableSize;
        LoadLevelActors(game, level, roster);
        game.map.buildSearchNodes();
    }
};

// What a search leaves on a node.
struct SearchState {
    const MapSearchNode* parent = nullptr;
    float g = 0.0f;
    float h = 0.0f;

    bool operator==(const SearchState&) const = default;
};

std::vector<SearchState> StatesOf(const std::vector<MapSearchNode*>& nodes)
{
    std::vector<SearchState> states;
    states.reserve(nodes.size());
    for (const MapSearchNode* node : nodes) {
        states.push_back({node->parent, node->g, node->h});
    }
    return states;
}

void ClearStates(const std::vector<MapSearchNode*>& nodes)
{
    for (MapSearchNode* node : nodes) {
        node->parent = nullptr;
        node->g = 0.0f;
        node->h = 0.0f;
    }
}

// The clock stands still, so both searches of a query read the same cached
// neighbour tests; it is restored afterwards.
struct StillClock {
    double saved = Realtime::now;
    StillClock() { Realtime::now = 500.0; }
    ~StillClock() { Realtime::now = saved; }
};

struct QueryCounts {
    int queries = 0;
    int found = 0;  // a path came back
    int far = 0;    // the goal was drawn from the whole level
    int wide = 0;   // the search reached more than 250 nodes
};

// The nodes the last search reached: they carry its number, as the start does.
size_t Reached(const std::vector<MapSearchNode*>& nodes, const MapSearchNode* start)
{
    size_t n = 0;
    for (const MapSearchNode* node : nodes) {
        n += node->search == start->search ? 1 : 0;
    }
    return n;
}

// Which waypoints are linked, directly or not, by links to free waypoints
// (either way round): a label per node, the same for linked ones.
std::unordered_map<const MapSearchNode*, size_t> LinkedGroups(const std::vector<MapSearchNode*>& nodes,
                                                             const MapBlockingCheck& check)
{
    std::unordered_map<const MapSearchNode*, size_t> index;
    for (size_t i = 0; i < nodes.size(); ++i) {
        index[nodes[i]] = i;
    }
    std::vector<size_t> up(nodes.size());
    for (size_t i = 0; i < up.size(); ++i) {
        up[i] = i;
    }
    const auto root = [&](size_t i) {
        while (up[i] != i) {
            i = up[i] = up[up[i]];
        }
        return i;
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const MapSearchNode* n : nodes[i]->getNeighbors(check)) {
            up[root(index.at(n))] = root(i);
        }
    }
    std::unordered_map<const MapSearchNode*, size_t> groups;
    for (size_t i = 0; i < nodes.size(); ++i) {
        groups[nodes[i]] = root(i);
    }
    return groups;
}

// Runs queries on one level until `queries` of them went through both
// searches, and reports the first difference. The reference costs the square of the nodes it reaches, so
// only one search per level that reaches more than 250 is compared.
void CompareOnLevel(std::string_view name, int queries, QueryCounts& counts)
{
    const int index = FindLevel(name);
    ASSERT_GE(index, 0) << name;
    LoadedLevel loaded(getLevelData(index));
    Map& map = loaded.game.map;
    const std::vector<MapSearchNode*>& nodes = map.searchNodes;
    ASSERT_GT(nodes.size(), 100u) << name;

    // The graph's own check, and a walker's that vehicles and borders also stop.
    MapBlockingCheck walker(&map);
    for (BodyMaterial m : {BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Building, BodyMaterial::LaserTurret,
                           BodyMaterial::Vehicle, BodyMaterial::Saucer, BodyMaterial::Border}) {
        walker.addBlockingMaterial(m);
    }
    const MapBlockingCheck* checks[2] = {map.defaultCheck.get(), &walker};
    // Goals are drawn from the start's group, but for one query in 500: a
    // search for a goal it cannot reach goes through the whole group.
    const std::unordered_map<const MapSearchNode*, size_t> groups[2] = {LinkedGroups(nodes, *checks[0]),
                                                                       LinkedGroups(nodes, *checks[1])};

    Random::Xorshift128 random;
    const auto pick = [&] { return nodes[Random::next(random) % nodes.size()]; };
    int wideOnes = 0;
    for (int q = 0, compared = 0; compared < queries; ++q) {
        MapSearchNode* start = pick();
        MapSearchNode* goal = pick();
        const bool far = q % 100 == 0;
        const bool anyGroup = q % 500 == 0;
        const auto& group = groups[q % 2];
        // A goal of the start's group, within 250 units of it but across the
        // level, when one turns up.
        for (int tries = 0; tries < 200; ++tries) {
            const bool near = far || Length(goal->position - start->position) <= 250.0f;
            if (near && (anyGroup || group.at(goal) == group.at(start))) {
                break;
            }
            goal = pick();
        }
        const MapBlockingCheck& check = *checks[q % 2];

        // Every tenth query compares what both searches left on every node.
        const bool everyNode = q % 10 == 0;
        ClearStates(nodes);
        const std::vector<MapSearchNode*> path = MapSearch::findPath(start, goal, check);
        const std::vector<SearchState> states = everyNode ? StatesOf(nodes) : std::vector<SearchState>{};
        const bool isWide = Reached(nodes, start) > 250;
        if (isWide && wideOnes == 1) {
            continue;
        }
        wideOnes += isWide ? 1 : 0;
        if (everyNode) {
            ClearStates(nodes);
        }
        const std::vector<MapSearchNode*> expected = ReferenceFindPath(start, goal, check);
        ASSERT_EQ(path, expected) << name << ", query " << q;
        if (everyNode) {
            ASSERT_TRUE(states == StatesOf(nodes)) << name << ", query " << q << ": the searches reached other nodes";
        }

        ++compared;
        ++counts.queries;
        counts.found += expected.empty() ? 0 : 1;
        counts.far += far ? 1 : 0;
        counts.wide += isWide ? 1 : 0;
    }
}

} // namespace

TEST(WorldSearchReference, RandomQueriesOnBuiltInLevelsMatchTheReferenceSearch)
{
    StillClock clock;
    QueryCounts counts;
    for (std::string_view name : {"grass-cars-that-go-boom", "sand-triple-trouble", "grass-2-19",
                                  "snow-if-i-should-fall-behind"}) {
        CompareOnLevel(name, 2500, counts);
    }
    std::printf("compared %d queries: %d found a way, %d across the level, %d wide\n", counts.queries, counts.found,
                counts.far, counts.wide);
    EXPECT_EQ(counts.queries, 10000);
    EXPECT_GT(counts.found, counts.queries / 2) << "most queries should find a way";
    EXPECT_LT(counts.found, counts.queries) << "some should find none";
    EXPECT_GT(counts.far, 50);
    EXPECT_EQ(counts.wide, 4) << "one wide search per level";
}
