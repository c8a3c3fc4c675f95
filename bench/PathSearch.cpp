// Path search across the test level: building the waypoint graph and
// searching it from one corner of the field to the other. The test level has
// no obstacles of its own, so a serpentine of walls is laid over its field;
// its tiles add their land bodies as a level would.
//
// Then the far search on the largest level ("grass-cars-that-go-boom"), as
// loaded for play: of 1000 random waypoint pairs, the search that reaches
// the most nodes with a way found, and the one that reaches the most
// without (the goal cut off), each by the game's search and by the
// reference search it replaced (the lists in plain vectors), with the
// neighbour tests cached (warm) and run afresh every time (cold).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/Game/ReferencePathSearch.h"
#include "Common/Random.h"
#include "Common/Realtime.h"
#include "Data/LevelData.h"
#include "Data/TileWater.h"
#include "Game/Body.h"
#include "Game/Game.h"
#include "Game/LevelEntry.h"
#include "Game/LevelLoader.h"
#include "Game/Map.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MapSearch.h"
#include "Game/Missions/CampaignRoster.h"
#include "Game/PathFindingAgent.h"

namespace {

struct TestLevelWorld {
    Map map;
    std::vector<std::unique_ptr<Body>> bodies;

    TestLevelWorld()
    {
        const LevelData& level = getTestLevelData();
        map.size = level.playableSize;
        for (int row = 0; row < level.size.y; ++row) {
            for (int column = 0; column < level.size.x; ++column) {
                const int tile = level.tiles[static_cast<size_t>(row * level.size.x + column)];
                const Vector2 corner{static_cast<float>(column * level.tileSize.x), static_cast<float>(row * level.tileSize.y)};
                addBoxes(corner, GetTileWater(tile).land, BodyMaterial::Land);
            }
        }
        // Five walls across the field, each open at alternate ends.
        const float width = map.size.x;
        for (int i = 1; i <= 5; ++i) {
            const float y = static_cast<float>(i) * 384.0f;
            const float x = (i % 2 == 1) ? 0.0f : 300.0f;
            addBoxes({x, y}, {Box{0, 0, width - 300.0f, 20}}, BodyMaterial::Solid);
        }
        map.buildSearchNodes();
    }

    void addBoxes(Vector2 corner, const std::vector<Box>& boxes, BodyMaterial material)
    {
        if (boxes.empty()) {
            return;
        }
        bodies.push_back(std::make_unique<Body>(nullptr, material));
        Body& body = *bodies.back();
        body.setPosition(corner);
        for (const Box& box : boxes) {
            body.addBox(box);
        }
        map.addStatic(&body);
    }
};

TestLevelWorld& World()
{
    static TestLevelWorld world;
    return world;
}

void BM_BuildSearchNodes(benchmark::State& state)
{
    TestLevelWorld& world = World();
    for (auto _ : state) {
        world.map.buildSearchNodes();
        benchmark::DoNotOptimize(world.map.searchNodes.data());
    }
    state.counters["nodes"] = static_cast<double>(world.map.searchNodes.size());
}
BENCHMARK(BM_BuildSearchNodes)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossTheField(benchmark::State& state)
{
    TestLevelWorld& world = World();
    MapBlockingCheck check(&world.map);
    check.addBlockingMaterial(BodyMaterial::Solid);
    size_t length = 0;
    for (auto _ : state) {
        MapSearchNode* start = MapSearch::findClosest(world.map.searchNodes, {100, 100}, check);
        MapSearchNode* goal = MapSearch::findClosest(world.map.searchNodes, {2200, 2200}, check);
        const std::vector<MapSearchNode*> path = MapSearch::findPath(start, goal, check);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["waypoints"] = static_cast<double>(length);
}
BENCHMARK(BM_FindPathAcrossTheField)->Unit(benchmark::kMicrosecond);

void BM_SmartAgentPlans(benchmark::State& state)
{
    TestLevelWorld& world = World();
    MapBlockingCheck check(&world.map);
    for (BodyMaterial m : {BodyMaterial::Solid, BodyMaterial::Barrel, BodyMaterial::Building, BodyMaterial::LaserTurret,
                           BodyMaterial::Vehicle, BodyMaterial::Saucer, BodyMaterial::Border}) {
        check.addBlockingMaterial(m);
    }
    Body body(nullptr, BodyMaterial::Recruit, std::make_unique<MotionModelLinear>(Vector2{1114, 100}, 100.0f));
    body.addBox(20, 20);
    for (auto _ : state) {
        PathFindingAgentSmart agent(&body, &world.map, &check);
        agent.setGoal({1114, 2200});
        benchmark::DoNotOptimize(agent.waypoints.data());
    }
}
BENCHMARK(BM_SmartAgentPlans)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------- the largest level

struct FarQuery {
    MapSearchNode* start = nullptr;
    MapSearchNode* goal = nullptr;
    size_t reached = 0;
    size_t waypoints = 0;
};

struct LargestLevel {
    Game game;
    CampaignRoster roster;
    FarQuery farFound;
    FarQuery farNotFound;

    LargestLevel()
    {
        const LevelData& level = getLevelData(FindLevel("grass-cars-that-go-boom"));
        game.tilemap.create(level.size, level.tileSize, level.tiles);
        game.clear();
        game.map.size = level.playableSize;
        LoadLevelActors(game, level, roster);
        game.map.buildSearchNodes();
        findFarQueries();
    }

    // The nodes the last search reached (they carry its number).
    size_t reachedBy(const MapSearchNode* start) const
    {
        size_t n = 0;
        for (const MapSearchNode* node : game.map.searchNodes) {
            n += node->search == start->search ? 1 : 0;
        }
        return n;
    }

    void findFarQueries()
    {
        const std::vector<MapSearchNode*>& nodes = game.map.searchNodes;
        Random::Xorshift128 random;
        for (int i = 0; i < 1000; ++i) {
            MapSearchNode* start = nodes[Random::next(random) % nodes.size()];
            MapSearchNode* goal = nodes[Random::next(random) % nodes.size()];
            const size_t waypoints = MapSearch::findPath(start, goal, *game.map.defaultCheck).size();
            const FarQuery query{start, goal, reachedBy(start), waypoints};
            FarQuery& best = waypoints > 0 ? farFound : farNotFound;
            if (query.reached > best.reached) {
                best = query;
            }
        }
    }
};

LargestLevel& Largest()
{
    static LargestLevel level;
    return level;
}

using Search = std::vector<MapSearchNode*> (*)(MapSearchNode*, MapSearchNode*, const MapBlockingCheck&);

// One far query, by the game's search or the reference. Cold runs move the
// clock on by 200 s before each search, past every cached neighbour test.
void RunFarSearch(benchmark::State& state, Search search, const FarQuery LargestLevel::*which, bool cold)
{
    LargestLevel& level = Largest();
    const FarQuery& query = level.*which;
    const MapBlockingCheck& check = *level.game.map.defaultCheck;
    const double saved = Realtime::now;
    size_t waypoints = 0;
    for (auto _ : state) {
        if (cold) {
            Realtime::now += 200.0;
        }
        const std::vector<MapSearchNode*> path = search(query.start, query.goal, check);
        waypoints = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    Realtime::now = saved;
    state.counters["nodes"] = static_cast<double>(level.game.map.searchNodes.size());
    state.counters["reached"] = static_cast<double>(query.reached);
    state.counters["waypoints"] = static_cast<double>(waypoints);
}

void BM_FarSearchFound(benchmark::State& state)
{
    RunFarSearch(state, MapSearch::findPath, &LargestLevel::farFound, state.range(0) != 0);
}
BENCHMARK(BM_FarSearchFound)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FarSearchFoundReference(benchmark::State& state)
{
    RunFarSearch(state, ReferenceFindPath, &LargestLevel::farFound, state.range(0) != 0);
}
BENCHMARK(BM_FarSearchFoundReference)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FarSearchNotFound(benchmark::State& state)
{
    RunFarSearch(state, MapSearch::findPath, &LargestLevel::farNotFound, state.range(0) != 0);
}
BENCHMARK(BM_FarSearchNotFound)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FarSearchNotFoundReference(benchmark::State& state)
{
    RunFarSearch(state, ReferenceFindPath, &LargestLevel::farNotFound, state.range(0) != 0);
}
BENCHMARK(BM_FarSearchNotFoundReference)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
