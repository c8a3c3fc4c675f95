// Path search across the test level: building the waypoint graph and
// searching it from one corner of the field to the other. The test level has
// no obstacles of its own, so a serpentine of walls is laid over its field;
// its tiles add their land bodies as a level would.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Data/LevelData.h"
#include "Data/TileWater.h"
#include "Game/Body.h"
#include "Game/Map.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MapSearch.h"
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

} // namespace
