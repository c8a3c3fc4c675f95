/*
 * Tests for building the waypoint graph, for the path search over it, and for the three
 * path-finding agents. Each test builds a World fixture of static and dynamic bodies, sets the map
 * size, and, where a graph is needed, calls buildSearchNodes before querying. Search tests wire
 * MapSearchNode links by hand and check the returned path, which leaves out the start and ends
 * with the goal, along with the parent and g left on each node. Cache tests hold Realtime::now
 * fixed through ClockAt, because cached neighbour tests expire by that clock. Agent tests call
 * move with 1/60 s steps, so a body of speed 60 moves one unit per step.
 */
#include <gtest/gtest.h>

#include "Common/Realtime.h"
#include "Game/GameGeometry.h"
#include "Game/MapSearch.h"
#include "Game/PathFindingAgent.h"
#include "WorldFixture.h"

namespace {

// Compares positions exactly and returns the first match or nullptr. The probes are exact
// multiples of 30, which the grid positions are expected to match.
MapSearchNode* NodeAt(const Map& map, Vector2 p)
{
    for (MapSearchNode* node : map.searchNodes) {
        if (node->position == p) {
            return node;
        }
    }
    return nullptr;
}

// Reads the stored neighbours directly rather than getNeighbors, so it sees every link whatever a
// blocking check or cache would answer.
bool Links(const MapSearchNode* from, Vector2 to)
{
    for (const MapSearchNode* n : from->neighbours) {
        if (n->position == to) {
            return true;
        }
    }
    return false;
}

// Sets the real-time clock the neighbour caches read, and restores it.
struct ClockAt {
    // The member initialiser runs before the constructor body, so saved holds the clock as it was
    // before the test changed it.
    double saved = Realtime::now;
    explicit ClockAt(double now) { Realtime::now = now; }
    ~ClockAt() { Realtime::now = saved; }
};

} // namespace

TEST(WorldSearch, EmptyLevelHasNoNodes)
{
    World world;
    world.map.size = {600, 600};
    // Vehicle is not among the default check's materials, so the map counts as having no
    // obstacles.
    world.addStatic({100, 100, 50, 50}, BodyMaterial::Vehicle);  // not of the default check
    world.map.buildSearchNodes();
    EXPECT_TRUE(world.map.searchNodes.empty());
    // The grid is laid out even when no node is placed: 600 units in 20 cells gives 30-unit cells.
    EXPECT_EQ(world.map.searchGrid.size(), 400u);  // 20 x 20 cells, all empty
}

TEST(WorldSearch, NodesSitOnFreeCornersNearObstacles)
{
    World near;
    near.map.size = {300, 300};
    // The barrel's left edge is at x 190, 40 units right of the corner (150, 150). The probe at
    // 120 is 70 away and gets no node.
    near.addStatic({190, 140, 20, 20}, BodyMaterial::Barrel);  // 40 right of the corner (150, 150)
    near.map.buildSearchNodes();
    EXPECT_NE(NodeAt(near.map, {150, 150}), nullptr);
    EXPECT_EQ(NodeAt(near.map, {120, 150}), nullptr);  // 70 away
    // Every placed node must be free under the default check and must have its neighbour cache
    // enabled.
    for (const MapSearchNode* node : near.map.searchNodes) {
        EXPECT_FALSE(near.map.defaultCheck->isPointBlocked(node->position));
        EXPECT_TRUE(node->cacheEnabled);
    }

    World far;
    far.map.size = {300, 300};
    // With the barrel 60 away, the node moves one 30-unit cell closer to it, to (180, 150).
    far.addStatic({210, 140, 20, 20}, BodyMaterial::Barrel);  // 60 right of (150, 150)
    far.map.buildSearchNodes();
    EXPECT_EQ(NodeAt(far.map, {150, 150}), nullptr);
    EXPECT_NE(NodeAt(far.map, {180, 150}), nullptr);
}

TEST(WorldSearch, OuterRingLinksInwardOnly)
{
    World world;
    world.map.size = {600, 600};
    world.addStatic({0, 100, 200, 10});  // nodes on rows y = 60, 90, 120, 150 from column 0 on
    world.map.buildSearchNodes();
    const MapSearchNode* edge = NodeAt(world.map, {0, 90});
    const MapSearchNode* inner = NodeAt(world.map, {30, 90});
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(inner, nullptr);
    // Links are one way: the column-0 node links to its inner neighbour, but that neighbour does
    // not link back.
    EXPECT_TRUE(Links(edge, {30, 90}));
    EXPECT_FALSE(Links(inner, {0, 90}));
    EXPECT_TRUE(Links(edge, {0, 60})) << "vertical scans keep to the node's own column";
    for (const MapSearchNode* node : world.map.searchNodes) {
        for (const MapSearchNode* n : node->neighbours) {
            if (node->position.x != 0.0f) {
                EXPECT_NE(n->position.x, 0.0f) << "a scan from another column reached column 0";
            }
            EXPECT_FALSE(world.map.defaultCheck->isLineBlocked(node->position, n->position));
        }
        if (!node->neighbours.empty()) {
            // Each linked node gets a cache lifetime of at least 100 and under 120.
            EXPECT_GE(node->cacheLifetime, 100.0f);
            EXPECT_LT(node->cacheLifetime, 120.0f);
        }
    }
    // No link crosses the wall: the rows above and below it are separate.
    EXPECT_FALSE(Links(inner, {30, 120}));
}

TEST(WorldSearch, ClosestFreeNode)
{
    World world;
    MapBlockingCheck check = world.check({BodyMaterial::Barrel});
    MapSearchNode a({0, 0}), b({10, 0}), c({-10, 0}), d({100, 0});
    const std::vector<MapSearchNode*> nodes{&d, &a, &b, &c};
    // Nodes the check blocks are skipped. The list order (d first) shows that the nearest free
    // node wins, not the first listed.
    EXPECT_EQ(MapSearch::findClosest(nodes, {4, 0}, check), &a);
    EXPECT_EQ(MapSearch::findClosest(nodes, {0, 0}, check), &a);
    EXPECT_EQ(MapSearch::findClosest({&b, &c}, {0, 0}, check), &b);  // equally near: the first
    // The box -5..5 covers a at (0, 0), so the next nearest free node, b, is chosen. With only a,
    // or no nodes at all, the result is null.
    world.addStatic({-5, -5, 10, 10}, BodyMaterial::Barrel);         // blocks a
    EXPECT_EQ(MapSearch::findClosest(nodes, {4, 0}, check), &b);
    EXPECT_EQ(MapSearch::findClosest({&a}, {4, 0}, check), nullptr);
    EXPECT_EQ(MapSearch::findClosest({}, {4, 0}, check), nullptr);
}

TEST(WorldSearch, PathEndsAndTies)
{
    World world;
    MapBlockingCheck check = world.check({});
    MapSearchNode s({0, 0}), a({10, 10}), b({10, -10}), g({20, 0});
    s.addNeighbor(&a);
    s.addNeighbor(&b);
    s.addNeighbor(&a);  // listed once
    a.addNeighbor(&g);
    b.addNeighbor(&g);
    EXPECT_EQ(s.neighbours.size(), 2u);

    // A start equal to the goal, or a null start or goal, gives an empty path and not a one-node
    // path.
    EXPECT_TRUE(MapSearch::findPath(&s, &s, check).empty());
    EXPECT_TRUE(MapSearch::findPath(nullptr, &g, check).empty());
    EXPECT_TRUE(MapSearch::findPath(&s, nullptr, check).empty());
    EXPECT_TRUE(MapSearch::findPath(&g, &s, check).empty());  // links are one way
    // a and b cost the same; b entered the open list later and goes first.
    EXPECT_EQ(MapSearch::findPath(&s, &g, check), (std::vector<MapSearchNode*>{&b, &g}));
}

TEST(WorldSearch, AWaitingNodeKeepsItsPlaceWhenItsCostFalls)
{
    World world;
    MapBlockingCheck check = world.check({});
    // Expanding s lines up n2 (total 1400), the goal (1800) and n1 (1800).
    // Expanding n2 finds n1 cheaper (1400), but n1 stays behind the goal, so
    // the goal is taken next, straight from s; a search that moved n1 up
    // would have gone on through it: s, n2, n1, goal.
    MapSearchNode s({0, 0}), n1({0, 30}), n2({0, 20}), goal({30, 30});
    s.addNeighbor(&n1);
    s.addNeighbor(&n2);
    s.addNeighbor(&goal);
    n1.addNeighbor(&n2);
    n1.addNeighbor(&goal);
    n2.addNeighbor(&n1);
    EXPECT_EQ(MapSearch::findPath(&s, &goal, check), (std::vector<MapSearchNode*>{&goal}));
    // Even though the goal is reached straight from s, n1 keeps the cheaper parent found while n2
    // was expanded.
    EXPECT_EQ(n1.parent, &n2) << "its cost did fall";
    // 500 is 400 for s to n2 (20 squared) plus 100 for n2 to n1 (10 squared).
    EXPECT_EQ(n1.g, 500.0f);
}

TEST(WorldSearch, PathTakesTheCheaperWay)
{
    World world;
    MapBlockingCheck check = world.check({});
    // s -> far -> g is one long hop; s -> m1 -> m2 -> g are three short ones,
    // cheaper under squared costs.
    MapSearchNode s({0, 0}), far({-60, 60}), m1({30, 30}), m2({30, 60}), g({0, 120});
    s.addNeighbor(&far);
    s.addNeighbor(&m1);
    far.addNeighbor(&g);
    m1.addNeighbor(&m2);
    m2.addNeighbor(&g);
    // Squared costs: the far way is 7200 + 7200 = 14400; the short way is 1800 + 900 + 4500 =
    // 7200.
    EXPECT_EQ(MapSearch::findPath(&s, &g, check), (std::vector<MapSearchNode*>{&m1, &m2, &g}));
}

TEST(WorldSearch, BlockedNeighboursAreSkippedAndCachedPerCheck)
{
    // The clock is held at 1000 for the whole test, so the cached answer cannot expire between the
    // searches.
    ClockAt clock(1000.0);
    World world;
    MapBlockingCheck check = world.check({BodyMaterial::Barrel});
    MapSearchNode s({0, 0}), n({30, 0});
    s.addNeighbor(&n);
    n.cacheEnabled = true;
    n.cacheLifetime = 110.0f;

    // This first search tests n with this check and caches the answer that n is free.
    EXPECT_EQ(MapSearch::findPath(&s, &n, check), (std::vector<MapSearchNode*>{&n}));
    world.addDynamic({30, 0}, 10, 10, BodyMaterial::Barrel);  // a barrel arrives on n
    EXPECT_EQ(MapSearch::findPath(&s, &n, check).size(), 1u) << "the free answer is reused";
    MapBlockingCheck other = world.check({BodyMaterial::Barrel});
    // Same materials, but a different check is a different cache key, so the barrel is seen.
    EXPECT_TRUE(MapSearch::findPath(&s, &n, other).empty()) << "another check tests afresh";
}

TEST(WorldSearch, CachedAnswersExpireAfterTheirLifetime)
{
    ClockAt clock(1000.0);
    World world;
    MapBlockingCheck check = world.check({BodyMaterial::Barrel});
    MapSearchNode s({0, 0}), n({90, 0});
    s.addNeighbor(&n);
    n.cacheEnabled = true;
    n.cacheLifetime = 110.0f;

    // The answer is cached at time 1000 with lifetime 110, so it is reused at 1109 and tested
    // again at 1111.
    EXPECT_EQ(s.getNeighbors(check).size(), 1u);
    world.addDynamic({90, 0}, 10, 10, BodyMaterial::Barrel);
    Realtime::now = 1000.0 + 109.0;
    EXPECT_EQ(s.getNeighbors(check).size(), 1u);
    Realtime::now = 1000.0 + 111.0;
    EXPECT_TRUE(s.getNeighbors(check).empty());
    EXPECT_TRUE(MapSearch::findPath(&s, &n, check).empty());
}

TEST(WorldAgents, SlidingAgentSlidesAlongAWall)
{
    World world;
    world.addStatic({0, 100, 1000, 10});
    // Positions are box centres: with height 10, the body's bottom edge is at y 95 and the wall's
    // top edge is at 100.
    Body& body = world.addDynamic({100, 90}, 10, 10, BodyMaterial::Recruit, 60.0f);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    PathFindingAgentSliding agent(&body, &check);
    agent.stop();
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Idle);

    agent.setGoal({400, 400});
    for (int i = 0; i < 60; ++i) {
        agent.move(1.0f / 60.0f);
        EXPECT_EQ(agent.getState(), PathFindingAgent::State::Moving);
        // The goal lies down and to the right, so every step pushes into the wall. The agent keeps
        // only the sideways part of the step and stays Moving.
        EXPECT_LE(body.getPosition().y, 95.0f) << "the box stays above the wall";
    }
    EXPECT_GT(body.getPosition().x, 140.0f);
    EXPECT_GT(body.getPosition().y, 94.0f);
    EXPECT_EQ(agent.getGoal(), Vector2(400, 400));
}

TEST(WorldAgents, SlidingAgentArrivesAndStops)
{
    World world;
    Body& body = world.addDynamic({0, 0}, 10, 10, BodyMaterial::Recruit, 60.0f);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    PathFindingAgentSliding agent(&body, &check);
    agent.setGoal({30, 0});
    // At 1 unit a step, 30 units take 30 steps; the cap of 40 only guards against a loop that
    // never ends.
    for (int i = 0; i < 40 && agent.getState() == PathFindingAgent::State::Moving; ++i) {
        agent.move(1.0f / 60.0f);
    }
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Idle);
    EXPECT_EQ(body.getPosition(), Vector2(30, 0));
}

TEST(WorldAgents, SlidingAgentBoxedInIsBlocked)
{
    World world;
    // Walls touching the body's box on every side.
    world.addStatic({35, 35, 10, 30});
    world.addStatic({55, 35, 10, 30});
    world.addStatic({35, 35, 30, 10});
    world.addStatic({35, 55, 30, 10});
    Body& body = world.addDynamic({50, 50}, 10, 10, BodyMaterial::Recruit, 60.0f);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    PathFindingAgentSliding agent(&body, &check);
    agent.setGoal({200, 120});
    agent.move(1.0f / 60.0f);
    // Every step would deepen an overlap, so the first move refuses it, leaves the body in place
    // and resets the motion model's goal to the body's position.
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Blocked);
    EXPECT_EQ(body.getPosition(), Vector2(50, 50));
    EXPECT_EQ(body.motion->getGoal(), body.getPosition()) << "the model was stopped";
    agent.move(1.0f / 60.0f);  // nothing until a new goal
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Blocked);
}

// A unit caught 5 units deep in a wall (a follower that cut its corner and
// was then given to the player) steps 1 unit at a time: it backs out and
// slides along, and only a step deeper in is refused.
TEST(WorldAgents, SlidingAgentCaughtInAWallBacksOutOrSlidesButGoesNoDeeper)
{
    struct Case {
        const char* what;
        Vector2 goal;
        Vector2 after;  // after 10 steps
    } const cases[] = {
        {"away", {0, 200}, {85, 200}},
        {"along", {95, 0}, {95, 190}},
        {"diagonally in and along", {300, 0}, {95, 190}},
        {"straight in", {300, 200}, {95, 200}},
    };
    for (const Case& c : cases) {
        World world;
        world.addStatic({100, 0, 50, 400});
        Body& body = world.addDynamic({95, 200}, 20, 20, BodyMaterial::Recruit, 60.0f);
        MapBlockingCheck check = world.check({BodyMaterial::Solid});
        PathFindingAgentSliding agent(&body, &check);
        agent.setGoal(c.goal);
        for (int i = 0; i < 10; ++i) {
            agent.move(1.0f / 60.0f);
        }
        EXPECT_NEAR(body.getPosition().x, c.after.x, 1e-3f) << c.what;
        EXPECT_NEAR(body.getPosition().y, c.after.y, 1e-3f) << c.what;
        EXPECT_EQ(agent.getState(), PathFindingAgent::State::Moving) << c.what;
    }
}

TEST(WorldAgents, DirectAgentStopsDeadAtAnObstacle)
{
    World world;
    world.addStatic({60, 40, 10, 20});
    // Speed 600 gives 10-unit steps. A step right would put the body's right edge at 65, inside
    // the wall from 60 to 70.
    Body& body = world.addDynamic({50, 50}, 10, 10, BodyMaterial::Robot, 600.0f);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    PathFindingAgentDirect agent(&body, &check);
    agent.setGoal({200, 50});
    EXPECT_EQ(agent.getGoal(), Vector2(200, 50));
    agent.move(1.0f / 60.0f);  // a 10-unit step would overlap the wall
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Blocked);
    EXPECT_EQ(body.getPosition(), Vector2(50, 50));

    // The direct agent does not slide: it sets Blocked and does not move until it gets a goal it
    // can reach.
    agent.setGoal({50, 0});
    agent.move(1.0f / 60.0f);
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Moving);
    // The 40 units to (50, 0) take 4 steps. The rest of the ten calls happen once the agent is
    // Idle and must leave it exactly on the goal.
    EXPECT_EQ(body.getPosition(), Vector2(50, 40));
    for (int i = 0; i < 10; ++i) {
        agent.move(1.0f / 60.0f);
    }
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Idle);
    EXPECT_EQ(body.getPosition(), Vector2(50, 0));
    agent.stop();
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Idle);
}

TEST(WorldAgents, SmartAgentWalksStraightWhenItCanSee)
{
    World world;
    world.map.size = {600, 600};
    world.addStatic({290, 90, 20, 420});
    world.map.buildSearchNodes();
    Body& body = world.addDynamic({100, 50}, 20, 20, BodyMaterial::Recruit, 100.0f);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    PathFindingAgentSmart agent(&body, &world.map, &check);
    // The straight line to the goal is clear of the wall, so no waypoints are planned and the
    // agent walks directly.
    agent.setGoal({500, 50});  // passes above the wall
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Moving);
    EXPECT_TRUE(agent.waypoints.empty());
    for (int i = 0; i < 400 && agent.getState() != PathFindingAgent::State::Idle; ++i) {
        agent.move(1.0f / 60.0f);
    }
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Idle);
    EXPECT_EQ(body.getPosition(), Vector2(500, 50));
}

TEST(WorldAgents, SmartAgentGoesAroundAWallToTheNodeNearestTheGoal)
{
    World world;
    world.map.size = {600, 600};
    const Box wall{290, 90, 20, 420};
    world.addStatic(wall);
    world.map.buildSearchNodes();
    Body& body = world.addDynamic({150, 300}, 20, 20, BodyMaterial::Recruit, 100.0f);
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    PathFindingAgentSmart agent(&body, &world.map, &check);

    const Vector2 goal{450, 300};
    agent.setGoal(goal);
    ASSERT_EQ(agent.getState(), PathFindingAgent::State::FollowingWaypoints);
    ASSERT_FALSE(agent.waypoints.empty());
    // The goal lies behind the wall, so the path ends at the free node nearest to it, not at the
    // goal itself.
    const MapSearchNode* end = MapSearch::findClosest(world.map.searchNodes, goal, check);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(agent.waypoints.back(), end->position);
    EXPECT_NE(agent.waypoints.back(), goal);

    Vector2 last = body.getPosition();
    int steps = 0;
    for (; steps < 2000 && agent.getState() != PathFindingAgent::State::Idle; ++steps) {
        agent.move(1.0f / 60.0f);
        const Vector2 p = body.getPosition();
        // Checked after every step: the body's centre is never inside the wall, and no single step
        // crosses it.
        EXPECT_FALSE(GameGeometry::PointInBox(p.x, p.y, wall.x, wall.y, wall.w, wall.h));
        EXPECT_FALSE(check.isLineBlocked(last, p)) << "stepped through the wall";
        last = p;
    }
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Idle);
    EXPECT_EQ(body.getPosition(), end->position);
    EXPECT_TRUE(agent.waypoints.empty());
}

TEST(WorldAgents, SmartAgentWithoutAWayIsBlocked)
{
    // No graph at all.
    World open;
    // buildSearchNodes is never called here, so the map has no nodes to route through.
    open.addStatic({290, 0, 20, 600});
    Body& body = open.addDynamic({150, 300}, 20, 20, BodyMaterial::Recruit, 100.0f);
    MapBlockingCheck check = open.check({BodyMaterial::Solid});
    PathFindingAgentSmart agent(&body, &open.map, &check);
    agent.setGoal({450, 300});
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Blocked);
    agent.move(1.0f / 60.0f);
    EXPECT_EQ(agent.getState(), PathFindingAgent::State::Blocked);
    EXPECT_EQ(body.getPosition(), Vector2(150, 300));
    // As with the sliding agent, a Blocked agent leaves its body's motion goal at the body's
    // position.
    EXPECT_EQ(body.motion->getGoal(), body.getPosition());

    // A goal inside a closed room: nodes on both sides, none linked across.
    World room;
    room.map.size = {900, 900};
    room.addStatic({400, 400, 200, 20});
    room.addStatic({400, 580, 200, 20});
    room.addStatic({400, 400, 20, 200});
    room.addStatic({580, 400, 20, 200});
    room.map.buildSearchNodes();
    Body& outside = room.addDynamic({200, 500}, 20, 20, BodyMaterial::Recruit, 100.0f);
    MapBlockingCheck roomCheck = room.check({BodyMaterial::Solid});
    PathFindingAgentSmart walker(&outside, &room.map, &roomCheck);
    walker.setGoal({500, 500});
    // Nodes exist inside and outside the room, but no link crosses its walls, so no path exists.
    EXPECT_EQ(walker.getState(), PathFindingAgent::State::Blocked);

    walker.stop();
    EXPECT_EQ(walker.getState(), PathFindingAgent::State::Idle);
}
