/*
 * Tests for the geometry helpers, most of them measured against the shared box unit, whose left
 * and top edges count as inside and whose right and bottom edges do not. Most tests are tables of
 * cases run in a loop, with SCOPED_TRACE naming the failing case or point. Several checks run each
 * case twice: once with the box arguments swapped and once with the triangle winding reversed.
 * Both runs must give the same answer.
 */
#include "Common/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// The values are read as x, y, width and height, so the right edge is 10+30 and the bottom edge is
// 20+40. Every box case in this file is worked out against those edges.
const Box unit = {10.0f, 20.0f, 30.0f, 40.0f}; // right edge 40, bottom edge 60
}

// Both the top-left corner (10,20) and the points just short of the far edges (39.99,59.99) count
// as inside. Points exactly on the right edge (x 40) or the bottom edge (y 60) are outside, as are
// points just past the left or top edge.
TEST(Geometry, PointInBoxIsHalfOpen) {
    const struct {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{10.0f, 20.0f}, true},  {{39.99f, 59.99f}, true}, {{40.0f, 20.0f}, false},
        {{10.0f, 60.0f}, false}, {{9.99f, 30.0f}, false},  {{25.0f, 19.99f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(PointInBox(c.p, unit), c.inside);
    }
}

// The expected distances are straight-line gaps to the nearest part of the box. For example,
// (4,30) is 6 left of x 10. (7,16) is 3 left of and 4 above the corner (10,20), so its gap is 5,
// and (43,64) is 3 past x 40 and 4 past y 60, so it is also 5.
TEST(Geometry, PointDistanceFromBox) {
    const struct {
        Vector2 p;
        float distance;
    } cases[] = {
        {{20.0f, 30.0f}, 0.0f},  {{4.0f, 30.0f}, 6.0f},  {{45.0f, 30.0f}, 5.0f},
        {{20.0f, 12.0f}, 8.0f},  {{20.0f, 70.0f}, 10.0f}, {{7.0f, 16.0f}, 5.0f},
        {{43.0f, 64.0f}, 5.0f},  {{40.0f, 30.0f}, 0.0f}, // on the open right edge: outside, no gap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_FLOAT_EQ(PointDistanceFromBox(c.p, unit), c.distance);
    }
}

// An empty list gives a default Box, and a single point gives a zero-size box at that point. For
// the three points, the minimum x is -2 and the minimum y is -1, so the width is 5-(-2)=7 and the
// height is 7-(-1)=8.
TEST(Geometry, BoundingBox) {
    EXPECT_EQ(BoundingBox({}), (Box{}));
    EXPECT_EQ(BoundingBox({{3.0f, 4.0f}}), (Box{3.0f, 4.0f, 0.0f, 0.0f}));
    const std::vector<Vector2> points = {{5.0f, -1.0f}, {-2.0f, 3.0f}, {1.0f, 7.0f}};
    EXPECT_EQ(BoundingBox(points), (Box{-2.0f, -1.0f, 7.0f, 8.0f}));
}

// Contact needs an overlap of positive area, so a shared edge or a touching corner does not count.
// The first case overlaps the region x 30..40, y 50..60. Each case is checked in both argument
// orders.
TEST(Geometry, BoxContactNeedsPositiveOverlap) {
    const struct {
        Box other;
        bool contact;
    } cases[] = {
        {{30.0f, 50.0f, 20.0f, 20.0f}, true},
        {{40.0f, 20.0f, 10.0f, 10.0f}, false}, // shares the right edge
        {{10.0f, 60.0f, 10.0f, 10.0f}, false}, // shares the bottom edge
        {{0.0f, 0.0f, 10.0f, 20.0f}, false},   // touches a corner
        {{15.0f, 25.0f, 1.0f, 1.0f}, true},    // inside
        {{100.0f, 20.0f, 5.0f, 5.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y);
        EXPECT_EQ(BoxContact(unit, c.other), c.contact);
        EXPECT_EQ(BoxContact(c.other, unit), c.contact);
    }
}

// Here x and y are the box centre. The second box, 10 wide and centred at 9, spans 4..14 and
// overlaps a from 4 to 5. Centred at 10 it spans 5..15 and only meets a at 5, which is not
// contact. The third box spans -9..-5 in y and only touches a's top.
TEST(Geometry, BoxContactCentered) {
    const Box a = {0.0f, 0.0f, 10.0f, 10.0f}; // spans -5 .. 5
    EXPECT_TRUE(BoxContactCentered(a, {9.0f, 0.0f, 10.0f, 2.0f}));
    EXPECT_FALSE(BoxContactCentered(a, {10.0f, 0.0f, 10.0f, 2.0f}));
    EXPECT_FALSE(BoxContactCentered(a, {0.0f, -7.0f, 2.0f, 4.0f}));
}

// The foot of the perpendicular is clamped to the segment: (4,3) drops to (4,0), (15,3) lands past
// b and gives b, and (-5,-3) lands before a and gives a. A zero-length segment gives its single
// point.
TEST(Geometry, ClosestPointOnLineClampsToSegment) {
    const Line line = {{0.0f, 0.0f}, {10.0f, 0.0f}};
    EXPECT_EQ(ClosestPointOnLine({4.0f, 3.0f}, line), (Vector2{4.0f, 0.0f}));
    EXPECT_EQ(ClosestPointOnLine({15.0f, 3.0f}, line), line.b);
    EXPECT_EQ(ClosestPointOnLine({-5.0f, -3.0f}, line), line.a);
    const Line point = {{2.0f, 2.0f}, {2.0f, 2.0f}};
    EXPECT_EQ(ClosestPointOnLine({5.0f, 5.0f}, point), point.a);
}

// The line through (1,1) and (3,3) is y=x. The foot of (10,8) on it is ((10+8)/2, (10+8)/2) =
// (9,9), far beyond b, which shows there is no clamping. The NEAR checks allow for float rounding.
// A degenerate line gives its point.
TEST(Geometry, ProjectDoesNotClamp) {
    const Line line = {{1.0f, 1.0f}, {3.0f, 3.0f}};
    const Vector2 foot = Project({10.0f, 8.0f}, line);
    EXPECT_NEAR(foot.x, 9.0f, 1e-4f);
    EXPECT_NEAR(foot.y, 9.0f, 1e-4f);
    EXPECT_EQ(Project({5.0f, 0.0f}, {{2.0f, 2.0f}, {2.0f, 2.0f}}), (Vector2{2.0f, 2.0f}));
}

// Touching end points count as meeting. Collinear overlap and parallel lines do not. In the last
// case the lines would cross at (5,5), but the first segment stops at (4,4). Every case with no
// meeting expects the point (0,0).
TEST(Geometry, LineIntersection) {
    const struct {
        const char* name;
        Line l1;
        Line l2;
        bool meet;
        Vector2 at;
    } cases[] = {
        {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true, {5, 5}},
        {"end points meet", {{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}, true, {5, 0}},
        {"end on the other's middle", {{0, 0}, {10, 0}}, {{4, 0}, {4, 6}}, true, {4, 0}},
        {"collinear overlap", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, false, {0, 0}},
        {"parallel", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, false, {0, 0}},
        {"short of each other", {{0, 0}, {4, 4}}, {{0, 10}, {10, 0}}, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineIntersectionResult r = LineIntersection(c.l1, c.l2);
        EXPECT_EQ(r.intersects, c.meet);
        EXPECT_NEAR(r.point.x, c.at.x, 1e-5f);
        EXPECT_NEAR(r.point.y, c.at.y, 1e-5f);
    }
}

// The cases fit a rule where a hit means the centre is no farther than the radius from the nearest
// point of the segment, with equality counting. (5,3) is exactly 3 away, so it hits. (14,0) is 4
// from the end at (10,0), so it misses with radius 3. (12,0) is exactly 2 away, so it hits with
// radius 2.
TEST(Geometry, LineCircleIntersecting) {
    const Line line = {{0.0f, 0.0f}, {10.0f, 0.0f}};
    EXPECT_TRUE(LineCircleIntersecting(line, {{5.0f, 2.0f}, 3.0f}));
    EXPECT_TRUE(LineCircleIntersecting(line, {{5.0f, 3.0f}, 3.0f})); // touching
    EXPECT_FALSE(LineCircleIntersecting(line, {{5.0f, 3.1f}, 3.0f}));
    EXPECT_FALSE(LineCircleIntersecting(line, {{14.0f, 0.0f}, 3.0f})); // beyond the end
    EXPECT_TRUE(LineCircleIntersecting(line, {{12.0f, 0.0f}, 2.0f}));
}

// A segment lying wholly inside the box expects no hit, so only meeting an edge counts. Running
// along the left edge x 10 hits. Leaving outward from the open right edge x 40 does not.
TEST(Geometry, BoxLineIntersecting) {
    const struct {
        const char* name;
        Line line;
        bool hit;
    } cases[] = {
        {"through the box", {{0, 30}, {50, 30}}, true},
        {"into the box from the left", {{0, 30}, {20, 30}}, true},
        {"wholly inside", {{15, 30}, {30, 50}}, false},
        {"wholly left", {{0, 0}, {9, 100}}, false},
        {"wholly above", {{0, 0}, {100, 19}}, false},
        {"wholly right", {{41, 0}, {50, 100}}, false},
        {"wholly below", {{0, 61}, {100, 70}}, false},
        {"across a corner", {{5, 30}, {20, 15}}, true},
        {"from the right edge outward", {{40, 30}, {50, 30}}, false},
        {"down the left edge", {{10, 0}, {10, 100}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxLineIntersecting(unit, c.line), c.hit);
    }
}

// A circle centred at (45,30) with radius 5 reaches only the open right edge, so it misses. Near
// the corner (10,20): from (7,17) the gap is about 4.24, which is under 5, so it hits. From (6,16)
// the gap is about 5.66, so it misses even though the circle's bounding square overlaps the box.
// From (7,16) the gap is exactly 5, so it misses.
TEST(Geometry, BoxCircleIntersecting) {
    const struct {
        const char* name;
        Vector2 centre;
        float radius;
        bool hit;
    } cases[] = {
        {"centre inside", {20, 30}, 1, true},
        {"left of the box, within reach", {5, 30}, 6, true},
        {"above the box, within reach", {20, 15}, 6, true},
        {"left, out of reach", {5, 30}, 4, false},
        {"right edge is open", {45, 30}, 5, false},
        {"near a corner, inside the radius", {7, 17}, 5, true},
        {"near a corner, square overlaps but circle misses", {6, 16}, 5, false},
        {"corner exactly on the circle", {7, 16}, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxCircleIntersecting(unit, c.centre, c.radius), c.hit);
    }
}

// The area is the magnitude 4*3/2=6 in either vertex order. Swapping the last two vertices flips
// the winding, which is reported through negative.
TEST(Geometry, TriangleAreaAndWinding) {
    const TriangleAreaResult a = TriangleArea({0, 0}, {4, 0}, {0, 3});
    EXPECT_FLOAT_EQ(a.area, 6.0f);
    EXPECT_FALSE(a.negative);
    const TriangleAreaResult b = TriangleArea({0, 0}, {0, 3}, {4, 0});
    EXPECT_FLOAT_EQ(b.area, 6.0f);
    EXPECT_TRUE(b.negative);
}

// Edges and vertices count as inside: (5,0) lies on a-b, (5,5) lies on the edge x+y=10, and (0,0)
// is a vertex. (6,6) has x+y=12, so it is outside. Each point is tried with both windings.
TEST(Geometry, PointInTriangleEitherWinding) {
    const Vector2 a = {0, 0}, b = {10, 0}, c = {0, 10};
    const struct {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{2, 2}, true}, {{5, 0}, true}, {{5, 5}, true}, {{0, 0}, true},
        {{6, 6}, false}, {{-1, 2}, false}, {{2, -0.1f}, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.p.x << "," << t.p.y);
        EXPECT_EQ(PointInTriangle(t.p, a, b, c), t.inside);
        EXPECT_EQ(PointInTriangle(t.p, a, c, b), t.inside);
    }
}

// The expected masks for a crossing are taken exactly as listed, and a segment lying wholly inside
// has mask 0. In the case where the whole triangle is on one side, the segment lies on the line
// x+y=-0.5, while every point of the triangle has x+y>=0.
TEST(Geometry, LineTriangleContact) {
    using Kind = LineTriangleContactKind;
    const Vector2 p0 = {0, 0}, p1 = {10, 0}, p2 = {0, 10};
    const struct {
        const char* name;
        Line line;
        Kind kind;
        int mask; // -1: not meaningful
    } cases[] = {
        {"far outside one edge", {{-5, 1}, {-5, 8}}, Kind::None, -1},
        {"line misses past a corner", {{8, 8}, {12, 4}}, Kind::None, -1},
        {"whole triangle on one side of the line", {{-1, 0.5f}, {0.5f, -1}}, Kind::None, -1},
        {"along an edge", {{2, 0}, {6, 0}}, Kind::AlongEdge, -1},
        {"along an edge's line beyond it", {{12, 0}, {15, 0}}, Kind::None, -1},
        {"inside", {{1, 1}, {3, 2}}, Kind::Inside, 0},
        {"touching a vertex from outside", {{-5, 5}, {0, 10}}, Kind::Touching, -1},
        {"ending on an edge from outside", {{5, -5}, {5, 0}}, Kind::Touching, -1},
        {"crossing edge p0-p1", {{5, -5}, {5, 2}}, Kind::Crossing, 0b0001},
        {"crossing edge p1-p2", {{2, 2}, {8, 8}}, Kind::Crossing, 0b1000},
        {"crossing through", {{-2, 3}, {12, 3}}, Kind::Crossing, 0b1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LineTriangleContactResult r = LineTriangleContact(c.line, p0, p1, p2);
        EXPECT_EQ(r.kind, c.kind);
        // Cases marked -1 skip only the mask check; the kind is still compared.
        if (c.mask >= 0) {
            EXPECT_EQ(r.mask, c.mask);
        }
        // The winding of the triangle must not change the kind.
        EXPECT_EQ(LineTriangleContact(c.line, p0, p2, p1).kind, c.kind);
    }
}

// A segment whose ends coincide behaves as a point. (2,2) is inside. (5,0) lies on edge p0-p1,
// which gives Touching. (9,9) has x+y=18, past the edge, so it gives None.
TEST(Geometry, LineTriangleContactOfZeroLengthSegmentIsAPoint) {
    using Kind = LineTriangleContactKind;
    const Vector2 p0 = {0, 0}, p1 = {10, 0}, p2 = {0, 10};
    EXPECT_EQ(LineTriangleContact({{2, 2}, {2, 2}}, p0, p1, p2).kind, Kind::Inside);
    EXPECT_EQ(LineTriangleContact({{5, 0}, {5, 0}}, p0, p1, p2).kind, Kind::Touching);
    EXPECT_EQ(LineTriangleContact({{9, 9}, {9, 9}}, p0, p1, p2).kind, Kind::None);
}
