#include <gtest/gtest.h>

#include "Game/GameGeometry.h"
#include "WorldFixture.h"

using namespace GameGeometry;

TEST(WorldGeometry, RangeAndBoxEdges)
{
    EXPECT_FALSE(WithinRange({0, 0}, {3, 4}, 5.0f));  // exactly the range
    EXPECT_TRUE(WithinRange({0, 0}, {3, 4}, 5.01f));
    EXPECT_FLOAT_EQ(Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(DistanceSquared({1, 1}, {4, 5}), 25.0f);

    EXPECT_TRUE(PointInBox(10, 20, 10, 20, 5, 5));   // top-left corner
    EXPECT_FALSE(PointInBox(15, 25, 10, 20, 5, 5));  // bottom-right corner
    EXPECT_FALSE(PointInBox(15, 22, 10, 20, 5, 5));  // right edge

    EXPECT_FALSE(BoxesOverlap(0, 0, 10, 10, 10, 0, 10, 10));  // shared edge
    EXPECT_TRUE(BoxesOverlap(0, 0, 10, 10, 9.5f, 0, 10, 10));
    EXPECT_TRUE(BoxesOverlap(0, 0, 10, 10, 5, 5, 0, 0));   // zero box strictly inside
    EXPECT_FALSE(BoxesOverlap(0, 0, 10, 10, 0, 5, 0, 0));  // zero box on the edge
}

TEST(WorldGeometry, SegmentsMeet)
{
    struct Case {
        const char* what;
        float s[8];
        bool meet;
    };
    const Case cases[] = {
        {"crossing diagonals of a square", {0, 0, 10, 10, 0, 10, 10, 0}, true},
        {"parallel horizontals on different lines", {0, 0, 10, 0, 0, 5, 10, 5}, false},
        {"overlapping horizontals on one line", {0, 0, 10, 0, 5, 0, 15, 0}, true},
        {"disjoint horizontals on one line", {0, 0, 4, 0, 5, 0, 9, 0}, false},
        {"overlapping verticals on one line", {3, 0, 3, 10, 3, 8, 3, 20}, true},
        {"an end touching the other segment", {0, 0, 10, 0, 5, 0, 5, 5}, true},
        {"a T that stops short", {0, 0, 10, 0, 5, 1, 5, 5}, false},
        {"separate segments on crossing lines", {0, 0, 1, 1, 5, 0, 4, 1}, false},
        {"collinear diagonals always meet", {0, 0, 1, 1, 5, 5, 6, 6}, true},
    };
    for (const Case& c : cases) {
        const float* s = c.s;
        EXPECT_EQ(LineIntersectingLine(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.meet) << c.what;
        EXPECT_EQ(LineIntersectingLine(s[4], s[5], s[6], s[7], s[0], s[1], s[2], s[3]), c.meet) << c.what << " (swapped)";
    }
}

TEST(WorldGeometry, SegmentAgainstRectangle)
{
    // Rectangle 10..20 x 10..20.
    EXPECT_TRUE(LineIntersectingRectangle(12, 12, 18, 18, 10, 10, 20, 20));  // wholly inside
    EXPECT_TRUE(LineIntersectingRectangle(30, 15, 15, 15, 10, 10, 20, 20));  // enters through the right edge
    EXPECT_TRUE(LineIntersectingRectangle(0, 15, 30, 15, 10, 10, 20, 20));   // passes through
    EXPECT_FALSE(LineIntersectingRectangle(5, 0, 5, 30, 10, 10, 20, 20));    // passes left of it
    EXPECT_TRUE(LineIntersectingRectangle(0, 0, 10, 10, 10, 10, 20, 20));    // ends on the top-left corner
}

TEST(WorldGeometry, CircleAgainstBox)
{
    const Box box{10, 10, 10, 10};
    EXPECT_TRUE(CircleIntersectingBox(15, 15, 0, box));   // centre inside, radius 0
    EXPECT_FALSE(CircleIntersectingBox(20, 15, 0, box));  // on the right edge, radius 0
    EXPECT_TRUE(CircleIntersectingBox(15, 7, 3.5f, box));  // reaches over the top edge
    EXPECT_FALSE(CircleIntersectingBox(15, 7, 3.0f, box)); // only touches it
    EXPECT_TRUE(CircleIntersectingBox(24, 15, 4.5f, box)); // beside the right edge
    EXPECT_TRUE(CircleIntersectingBox(7, 7, 4.5f, box));   // the corner lies in the circle
    EXPECT_FALSE(CircleIntersectingBox(7, 7, 4.0f, box));  // the bounding square would say yes
}

TEST(WorldGeometry, MoveStepsTowardTheGoal)
{
    Vector2 p{0, 0};
    EXPECT_FLOAT_EQ(Move(p, {3, 4}, 10.0f, 1.0f), 0.5f);  // lands exactly, took distance / speed
    EXPECT_EQ(p, Vector2(3, 4));

    p = {0, 0};
    EXPECT_EQ(Move(p, {3, 4}, 1.0f, 1.0f), -1.0f);
    EXPECT_FLOAT_EQ(p.x, 0.6f);
    EXPECT_FLOAT_EQ(p.y, 0.8f);

    p = {0, 0};
    EXPECT_EQ(Move(p, {3, 4}, 0.0f, 1.0f), -1.0f);  // speed 0 away from the goal
    EXPECT_EQ(p, Vector2(0, 0));

    EXPECT_EQ(Move(p, {0, 0}, 0.0f, 1.0f), 0.0f);  // at the goal: arrived at once
    EXPECT_EQ(Move(p, {0, 0}, 5.0f, 1.0f), 0.0f);
}

TEST(WorldGeometry, ExitSearchPrefersBelowThenTurnsClockwise)
{
    World world;
    MapBlockingCheck check = world.check({BodyMaterial::Solid});
    Body& leaving = world.make(BodyMaterial::Recruit, {0, 0});
    leaving.addBox(10, 10);

    ExitPosition free = FindExitPosition({100, 100}, 40.0f, leaving, check);
    ASSERT_TRUE(free.found);
    EXPECT_EQ(free.position, Vector2(100, 140));
    EXPECT_EQ(free.direction, Vector2(0, 1));

    world.addStatic({90, 130, 20, 20});  // only the spot below is blocked
    ExitPosition next = FindExitPosition({100, 100}, 40.0f, leaving, check);
    ASSERT_TRUE(next.found);
    EXPECT_FLOAT_EQ(next.direction.x, -0.70710677f);
    EXPECT_FLOAT_EQ(next.direction.y, 0.70710677f);
    EXPECT_FLOAT_EQ(next.position.x, 100 - 40 * 0.70710677f);
    EXPECT_FLOAT_EQ(next.position.y, 100 + 40 * 0.70710677f);

    world.addStatic({0, 0, 300, 300});  // everything around is blocked
    EXPECT_FALSE(FindExitPosition({100, 100}, 40.0f, leaving, check).found);
}
