#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <utility>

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

// The closed extent of sector s along one axis: numbers truncate toward
// zero, so sector 0 spans -256..256 and every other sector 256 units.
std::pair<double, double> SectorExtent(int s)
{
    if (s > 0) {
        return {256.0 * s, 256.0 * (s + 1)};
    }
    if (s < 0) {
        return {256.0 * (s - 1), 256.0 * s};
    }
    return {-256.0, 256.0};
}

// Whether the segment meets the closed rectangle, by clipping its parameter
// range against each axis in turn.
bool SegmentMeetsRectangle(Vector2 a, Vector2 b, std::pair<double, double> xs, std::pair<double, double> ys)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const auto clip = [&](double from, double to, std::pair<double, double> extent) {
        const double d = to - from;
        if (d == 0.0) {
            return extent.first <= from && from <= extent.second;
        }
        double enter = (extent.first - from) / d;
        double leave = (extent.second - from) / d;
        if (enter > leave) {
            std::swap(enter, leave);
        }
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        return t0 <= t1;
    };
    return clip(a.x, b.x, xs) && clip(a.y, b.y, ys);
}

// Every sector whose closed extent the segment meets, by trying each sector
// around the segment's bounding box.
std::set<std::pair<int, int>> SectorsMetBySegment(const Map& map, Vector2 a, Vector2 b)
{
    const IVector2 low = map.classifyPoint({std::min(a.x, b.x), std::min(a.y, b.y)});
    const IVector2 high = map.classifyPoint({std::max(a.x, b.x), std::max(a.y, b.y)});
    std::set<std::pair<int, int>> met;
    for (int x = low.x - 1; x <= high.x + 1; ++x) {
        for (int y = low.y - 1; y <= high.y + 1; ++y) {
            if (SegmentMeetsRectangle(a, b, SectorExtent(x), SectorExtent(y))) {
                met.insert({x, y});
            }
        }
    }
    return met;
}

// The walk of the segment as a set; false in `once` when a sector repeats.
std::set<std::pair<int, int>> Walk(const Map& map, Vector2 a, Vector2 b, bool& once)
{
    std::vector<IVector2> sectors;
    map.classifyLine(a, b, sectors);
    std::set<std::pair<int, int>> walked;
    for (IVector2 s : sectors) {
        once = walked.insert({s.x, s.y}).second && once;
    }
    return walked;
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

TEST(WorldMap, BoxesReachingPastASectorLineByAFractionAreFiledThere)
{
    struct Case {
        Box box;
        Vector2 probe;  // inside the box, in the sector beyond the line
    };
    const Case cases[] = {
        {{100, 300, 156.5f, 10}, {256.25f, 305}},          // right edge half a unit past x = 256
        {{300, 100, 10, 156.9f}, {305, 256.5f}},           // bottom edge past y = 256
        {{-300, 100, 44.5f, 10}, {-255.75f, 105}},         // past x = -256, into sector 0
        {{1000, 1500, 24.001f, 36.2f}, {1024.0f, 1536.1f}},  // past a corner
    };
    for (const Case& c : cases) {
        World world;
        Body& body = world.addStatic(c.box);
        EXPECT_EQ(world.map.getAt(c.probe), (std::vector<Body*>{&body})) << c.box.x << ", " << c.box.y;
        EXPECT_EQ(world.map.getTouchingBox(c.probe, 1, 1), (std::vector<Body*>{&body})) << c.box.x << ", " << c.box.y;
    }

    // A query box that reaches a fraction past a sector line finds what lies there.
    World world;
    Body& beyond = world.addStatic({256, 20, 10, 10});
    EXPECT_EQ(world.map.getTouchingBox({200, 20}, 56.5f, 5), (std::vector<Body*>{&beyond}));
    EXPECT_TRUE(world.map.getTouchingBox({200, 20}, 56.0f, 5).empty());  // ends on the line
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

TEST(WorldMap, SegmentWalkVisitsExactlyTheSectorsItPasses)
{
    Map map;
    // Sector corners, sector lines and sector 0's double width on purpose.
    const std::pair<Vector2, Vector2> cases[] = {
        {{100, 100}, {412, 412}},    // through the corner (256, 256)
        {{100, 100}, {300, 700}},    // steep, skipping across a row boundary
        {{256, 10}, {256, 600}},     // along a sector line
        {{10, 512}, {900, 512}},     // along a sector line
        {{256, 512}, {256, 512}},    // a point on a corner: four sectors
        {{300, 300}, {300, 300}},    // a point inside one sector
        {{-600, -100}, {200, 900}},  // from negative sectors across sector 0
        {{700, 40}, {-300, 30}},     // right to left
        {{512, 0}, {0, 512}},        // corner to corner
    };
    for (const auto& [a, b] : cases) {
        bool once = true;
        EXPECT_EQ(Walk(map, a, b, once), SectorsMetBySegment(map, a, b))
            << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        EXPECT_TRUE(once);
    }

    // Many segments of every length and slope, with a fixed seed.
    std::mt19937 random(25);
    for (const float span : {300.0f, 600.0f, 1200.0f, 4000.0f}) {
        std::uniform_real_distribution<float> place(-1000.0f, 3000.0f);
        std::uniform_real_distribution<float> reach(-span, span);
        for (int i = 0; i < 2000; ++i) {
            const Vector2 a{place(random), place(random)};
            const Vector2 b{a.x + reach(random), a.y + reach(random)};
            bool once = true;
            const auto walked = Walk(map, a, b, once);
            const auto expected = SectorsMetBySegment(map, a, b);
            ASSERT_EQ(walked, expected) << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
            ASSERT_TRUE(once);
        }
    }

    std::vector<IVector2> none;
    map.classifyLine({0, 0}, {std::numeric_limits<float>::infinity(), 10}, none);
    map.classifyLine({std::numeric_limits<float>::quiet_NaN(), 0}, {10, 10}, none);
    EXPECT_TRUE(none.empty());
}

TEST(WorldMap, SegmentsFindStaticBodiesAsTheyFindMovingOnes)
{
    // A steep segment that crosses a barrel in a sector between the rows of
    // its ends.
    World world;
    Body& barrel = world.addStatic({240, 535, 10, 10}, BodyMaterial::Barrel);
    Body& moving = world.addDynamic({245, 540}, 10, 10, BodyMaterial::Barrel);
    EXPECT_EQ(world.map.getOnLine({100, 100}, {300, 700}), (std::vector<Body*>{&barrel, &moving}));

    // Many barrels and segments: a static body is on the line exactly when
    // its own box test says so.
    World field;
    std::mt19937 random(2025);
    std::uniform_real_distribution<float> place(0.0f, 2304.0f);
    std::uniform_real_distribution<float> size(4.0f, 60.0f);
    std::vector<Body*> barrels;
    for (int i = 0; i < 300; ++i) {
        barrels.push_back(&field.addStatic({place(random), place(random), size(random), size(random)}));
    }
    int crossings = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 a{place(random), place(random)};
        const Vector2 b{place(random), place(random)};
        const std::vector<Body*> found = field.map.getOnLine(a, b);
        for (Body* body : barrels) {
            const bool crossed = field.map.bodyLineIntersecting(*body, a, b);
            ASSERT_EQ(Has(found, *body), crossed)
                << "(" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
            crossings += crossed ? 1 : 0;
        }
    }
    EXPECT_GT(crossings, 1000);  // the segments do cross barrels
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

TEST(WorldBlocking, AStepMayNotDeepenAnOverlap)
{
    World world;
    world.addStatic({100, 0, 50, 400});   // a wall from x 100 to 150
    world.addStatic({70, 180, 10, 40});   // a post left of it
    Body& self = world.addDynamic({95, 200}, 20, 20, BodyMaterial::Recruit);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});

    struct Case {
        const char* what;
        Vector2 from, to;
        bool blocked;
    } const cases[] = {
        {"clear to clear", {50, 300}, {52, 300}, false},
        {"clear onto the wall's edge", {89, 300}, {90, 300}, false},
        {"clear into the wall", {89, 300}, {91, 300}, true},
        {"caught, backing out", {95, 200}, {93, 200}, false},
        {"caught, sliding along", {95, 200}, {95, 190}, false},
        {"caught, sliding out past the wall's end", {95, 395}, {95, 399}, false},
        {"caught, deeper", {95, 200}, {96, 200}, true},
        {"caught, backing out into the post", {95, 200}, {88, 200}, true},
        {"caught in the post, out of it", {75, 200}, {62, 200}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check.isStepBlocked(c.from, c.to, self), c.blocked) << c.what;
    }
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
