#include <gtest/gtest.h>

#include <algorithm>

#include "Game/WaterCheck.h"
#include "WorldFixture.h"

namespace {

bool Has(const std::vector<Body*>& bodies, const Body& body)
{
    return std::find(bodies.begin(), bodies.end(), &body) != bodies.end();
}

// Every sector list and the dynamic list, looking for the body anywhere.
bool Indexed(const Map& map, const Body& body)
{
    for (const auto& [sector, list] : map.staticSectors) {
        if (Has(list, body)) {
            return true;
        }
    }
    return Has(map.dynamicBodies, body) || map.bodySectors.count(const_cast<Body*>(&body)) != 0;
}

} // namespace

TEST(WorldMap, SectorsTruncateTowardZero)
{
    Map map;
    EXPECT_EQ(map.classifyPoint({255.9f, 256.0f}), (IVector2{0, 1}));
    EXPECT_EQ(map.classifyPoint({-100.0f, -300.0f}), (IVector2{0, -1}));

    std::vector<IVector2> sectors;
    map.classifyBox({100, 100, 156, 10}, sectors);  // ends exactly on x = 256
    EXPECT_EQ(sectors, (std::vector<IVector2>{{0, 0}}));
    sectors.clear();
    map.classifyBox({200, 250, 100, 10}, sectors);  // columns outer, rows inner
    EXPECT_EQ(sectors, (std::vector<IVector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    Map::SectorKey key;
    EXPECT_EQ(key({1, 2}), ((uint64_t{1} << 32) | 2u) ^ 1u);
    EXPECT_EQ(key({-1, 0}), ((uint64_t{0xffffffffu} << 32)) ^ 0xffffffffu);
}

TEST(WorldMap, PointQueriesAreHalfOpenAndStaticFirst)
{
    World world;
    Body& wall = world.addStatic({100, 100, 50, 50});
    Body& car = world.addDynamic({125, 125}, 20, 20, BodyMaterial::Vehicle);
    EXPECT_EQ(world.map.getAt({100, 100}), (std::vector<Body*>{&wall}));  // left and top edge
    EXPECT_EQ(world.map.getAt({125, 125}), (std::vector<Body*>{&wall, &car}));
    EXPECT_TRUE(world.map.getAt({150, 120}).empty());  // right edge
    EXPECT_TRUE(world.map.getAt({120, 150}).empty());  // bottom edge
    EXPECT_TRUE(Map().getAt({0, 0}).empty());
}

TEST(WorldMap, StaticBodiesAreFiledByTheirBoundingBox)
{
    World world;
    Body& edge = world.addStatic({100, 0, 156, 10});  // ends on x = 256
    EXPECT_EQ(world.map.bodySectors.at(&edge), (std::vector<IVector2>{{0, 0}}));
    EXPECT_EQ(world.map.getSectorContents(IVector2{1, 0}), nullptr);

    Body& wide = world.addStatic({200, 20, 400, 10});  // three sectors wide
    EXPECT_EQ(world.map.bodySectors.at(&wide).size(), 3u);
    const std::vector<Body*> touching = world.map.getTouchingBox({0, 0}, 700, 100);
    EXPECT_EQ(std::count(touching.begin(), touching.end(), &wide), 1);
    EXPECT_EQ(touching, (std::vector<Body*>{&edge, &wide}));

    Body& boxless = world.make(BodyMaterial::Solid, {0, 0});
    world.map.addStatic(&boxless);
    EXPECT_FALSE(Indexed(world.map, boxless));
}

TEST(WorldMap, RemovalLeavesNoPointerBehind)
{
    World world;
    Body& car = world.addDynamic({50, 50}, 10, 10, BodyMaterial::Vehicle);
    Body& wall = world.addStatic({0, 0, 300, 10});
    const auto sectorsBefore = world.map.staticSectors.size();

    world.map.remove(&car);  // a dynamic body never touches the sector index
    EXPECT_FALSE(Indexed(world.map, car));
    EXPECT_EQ(world.map.staticSectors.size(), sectorsBefore);
    EXPECT_TRUE(Indexed(world.map, wall));

    world.map.remove(&wall);
    EXPECT_FALSE(Indexed(world.map, wall));
    EXPECT_EQ(world.map.staticSectors.size(), sectorsBefore);  // empty lists stay

    world.map.remove(&wall);  // unknown and null bodies are ignored
    world.map.remove(nullptr);

    // A body added twice is gone after one removal.
    world.map.add(&car);
    world.map.add(&car);
    world.map.remove(&car);
    EXPECT_FALSE(Indexed(world.map, car));

    // A static body filed again after it moved leaves its old sectors.
    world.map.addStatic(&wall);
    wall.setPosition({600, 600});
    world.map.addStatic(&wall);
    EXPECT_FALSE(Has(*world.map.getSectorContents(IVector2{0, 0}), wall));
    EXPECT_TRUE(Has(world.map.getAt({610, 605}), wall));
    world.map.remove(&wall);
    EXPECT_FALSE(Indexed(world.map, wall));
}

TEST(WorldMap, RadiusQueries)
{
    World world;
    Body& barrel = world.addStatic({100, 100, 20, 20}, BodyMaterial::Barrel);
    EXPECT_EQ(world.map.getInRadius({110, 110}, 0.0f), (std::vector<Body*>{&barrel}));  // strictly inside
    EXPECT_TRUE(world.map.getInRadius({100, 110}, 0.0f).empty());  // on its edge
    EXPECT_EQ(world.map.getInRadius({95, 110}, 5.5f), (std::vector<Body*>{&barrel}));
    EXPECT_TRUE(world.map.getInRadius({96, 96}, 5.0f).empty());  // near the corner, outside the circle
    EXPECT_EQ(world.map.getInRadius({97, 97}, 5.0f), (std::vector<Body*>{&barrel}));
}

TEST(WorldMap, SegmentThroughASectorCornerTestsBothSideSectors)
{
    World world;
    // Each touches the corner (256, 256) and is filed in one sector beside it.
    Body& right = world.addStatic({256, 200, 20, 56});
    Body& below = world.addStatic({200, 256, 56, 20});
    EXPECT_EQ(world.map.bodySectors.at(&right), (std::vector<IVector2>{{1, 0}}));
    EXPECT_EQ(world.map.bodySectors.at(&below), (std::vector<IVector2>{{0, 1}}));

    const std::vector<Body*> crossed = world.map.getOnLine({100, 100}, {412, 412});
    EXPECT_TRUE(Has(crossed, right));
    EXPECT_TRUE(Has(crossed, below));

    // The debug mode walks the same cells with their axes exchanged, which
    // for this diagonal finds the same two bodies.
    world.map.swapSectorAxes = true;
    EXPECT_EQ(world.map.getOnLine({100, 100}, {412, 412}).size(), 2u);
}

TEST(WorldMap, SegmentQueries)
{
    World world;
    Body& wall = world.addStatic({500, 0, 10, 1000});
    Body& car = world.addDynamic({300, 50}, 20, 20, BodyMaterial::Vehicle);
    EXPECT_EQ(world.map.getOnLine({0, 50}, {1000, 50}), (std::vector<Body*>{&wall, &car}));
    EXPECT_EQ(world.map.getOnLine({0, 500}, {1000, 520}), (std::vector<Body*>{&wall}));
    EXPECT_TRUE(world.map.getOnLine({0, 500}, {400, 500}).empty());
    EXPECT_TRUE(world.map.bodyLineIntersecting(wall, {0, 500}, {1000, 520}));
    EXPECT_FALSE(world.map.bodyLineIntersecting(car, {0, 500}, {1000, 520}));
}

TEST(WorldMap, ClearKeepsTheGraph)
{
    World world;
    world.map.size = {300, 300};
    world.addStatic({140, 140, 20, 20});
    world.map.buildSearchNodes();
    const size_t nodes = world.map.searchNodes.size();
    ASSERT_GT(nodes, 0u);
    world.map.clear();
    EXPECT_TRUE(world.map.getAt({150, 150}).empty());
    EXPECT_TRUE(world.map.bodySectors.empty());
    EXPECT_EQ(world.map.searchNodes.size(), nodes);
    EXPECT_EQ(world.map.defaultCheck->materials,
              (std::vector<BodyMaterial>{BodyMaterial::Solid, BodyMaterial::Saucer, BodyMaterial::Building,
                                         BodyMaterial::LaserTurret, BodyMaterial::Barrel}));
}

TEST(WorldBlocking, MaterialSet)
{
    Map map;
    MapBlockingCheck check(&map);
    check.addBlockingMaterial(BodyMaterial::Barrel);
    check.addBlockingMaterial(BodyMaterial::Barrel);
    EXPECT_EQ(check.materials.size(), 1u);
    check.removeBlockingMaterial(BodyMaterial::Barrel);
    EXPECT_TRUE(check.materials.empty());
    check.removeBlockingMaterial(BodyMaterial::Barrel);
    EXPECT_FALSE(check.isMaterialBlocking(BodyMaterial::Barrel));

    MapBlockingCheck copy(check);
    EXPECT_NE(copy.id, check.id);
}

TEST(WorldBlocking, QueriesAnswerForTheSetOnly)
{
    World world;
    world.addStatic({100, 100, 20, 20}, BodyMaterial::Barrel);
    world.addDynamic({300, 110}, 20, 20, BodyMaterial::Creature);
    MapBlockingCheck recruit = world.check({BodyMaterial::Solid, BodyMaterial::Barrel});
    MapBlockingCheck bullet = world.check({BodyMaterial::Creature});
    MapBlockingCheck none = world.check({});

    EXPECT_TRUE(recruit.isPointBlocked({110, 110}));
    EXPECT_FALSE(bullet.isPointBlocked({110, 110}));
    EXPECT_TRUE(recruit.isRadiusBlocked({90, 110}, 11));
    EXPECT_FALSE(recruit.isRadiusBlocked({90, 110}, 9));
    EXPECT_TRUE(recruit.isLineBlocked({0, 110}, {400, 110}));
    EXPECT_TRUE(bullet.isLineBlocked({0, 110}, {400, 110}));
    EXPECT_FALSE(recruit.isLineBlocked({0, 200}, {400, 200}));
    EXPECT_FALSE(none.isLineBlocked({0, 110}, {400, 110}));
}

TEST(WorldBlocking, BodyPlacementIgnoresItselfAndEdgeContact)
{
    World world;
    world.addStatic({100, 100, 20, 20}, BodyMaterial::Barrel);
    Body& self = world.addDynamic({50, 50}, 10, 10, BodyMaterial::Barrel);
    MapBlockingCheck check = world.check({BodyMaterial::Barrel});

    EXPECT_FALSE(check.isBodyBlocked({50, 50}, self));      // overlaps only itself
    EXPECT_FALSE(check.isBodyBlocked({95, 110}, self));     // its right edge on the barrel's left edge
    EXPECT_TRUE(check.isBodyBlocked({95.5f, 110}, self));
    Body& boxless = world.make(BodyMaterial::Recruit, {0, 0});
    EXPECT_FALSE(check.isBodyBlocked({110, 110}, boxless));
}

TEST(WorldBlocking, BlockingObjectsStaticFirst)
{
    World world;
    Body& car = world.addDynamic({110, 110}, 20, 20, BodyMaterial::Vehicle);
    Body& barrel = world.addStatic({100, 100, 20, 20}, BodyMaterial::Barrel);
    world.addDynamic({110, 110}, 20, 20, BodyMaterial::Creature);
    MapBlockingCheck check = world.check({BodyMaterial::Vehicle, BodyMaterial::Barrel});
    EXPECT_EQ(check.getBlockingObjects({110, 110}), (std::vector<Body*>{&barrel, &car}));
}

TEST(WorldWater, RaftThenShallowThenDeep)
{
    World world;
    world.addStatic({0, 0, 200, 200}, BodyMaterial::DeepWater);
    world.addStatic({150, 0, 100, 200}, BodyMaterial::ShallowWater);
    world.addDynamic({50, 50}, 40, 40, BodyMaterial::Raft);

    EXPECT_EQ(WaterCheck::at(world.map, {50, 50}), WaterCheck::Result::Raft);
    EXPECT_EQ(WaterCheck::at(world.map, {100, 100}), WaterCheck::Result::Deep);
    EXPECT_EQ(WaterCheck::at(world.map, {175, 100}), WaterCheck::Result::Shallow);
    EXPECT_EQ(WaterCheck::at(world.map, {300, 100}), WaterCheck::Result::Dry);
    EXPECT_EQ(WaterCheck::inRadius(world.map, {100, 100}, 45), WaterCheck::Result::Raft);
    EXPECT_EQ(WaterCheck::inRadius(world.map, {270, 100}, 25), WaterCheck::Result::Shallow);
    EXPECT_EQ(WaterCheck::inRadius(world.map, {270, 100}, 15), WaterCheck::Result::Dry);
}
