/*
 * Tests on points, boxes, segments and triangles, built from dot and cross products. Containment
 * in a box is half-open, and segment tests use a position along the segment, 0 at a and 1 at b.
 * The triangle tests compare signs of cross products against each edge, so either winding gives
 * the same answer.
 */
#include "Common/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

bool PointInBox(Vector2 p, const Box& box) {
    return box.x <= p.x && p.x < box.x + box.w && box.y <= p.y && p.y < box.y + box.h;
}

float PointDistanceFromBox(Vector2 p, const Box& box) {
    const float right = box.x + box.w;
    const float bottom = box.y + box.h;
    const bool inRows = box.y <= p.y && p.y < bottom;
    const bool inColumns = box.x <= p.x && p.x < right;
    if (inRows && inColumns) {
        return 0.0f;
    }
    if (inRows) {
        // Beside the box's rows only the horizontal gap counts: box x 0, w 10 and p.x 13 give 3.
        return p.x < box.x ? box.x - p.x : p.x - right;
    }
    if (inColumns) {
        return p.y < box.y ? box.y - p.y : p.y - bottom;
    }
    // Off a corner on both axes: box (0, 0, 10, 10) and p (13, 14) take corner (10, 10), distance
    // 5.
    const Vector2 corner = {p.x < box.x ? box.x : right, p.y < box.y ? box.y : bottom};
    return Length(p - corner);
}

Box BoundingBox(const std::vector<Vector2>& points) {
    if (points.empty()) {
        return {};
    }
    Vector2 lo = points.front();
    Vector2 hi = points.front();
    for (const Vector2& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool BoxContact(const Box& a, const Box& b) {
    // The comparisons are strict, so boxes that only share an edge are not in contact.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool BoxContactCentered(const Box& a, const Box& b) {
    const Box ca = {a.x - a.w * 0.5f, a.y - a.h * 0.5f, a.w, a.h};
    const Box cb = {b.x - b.w * 0.5f, b.y - b.h * 0.5f, b.w, b.h};
    return BoxContact(ca, cb);
}

Vector2 ClosestPointOnLine(Vector2 p, const Line& line) {
    const Vector2 ab = line.b - line.a;
    const float lengthSquared = LengthSquared(ab);
    if (lengthSquared == 0.0f) {
        return line.a;
    }
    // t is p's position along the segment, clamped to it: a (0, 0), b (10, 0) and p (15, 3) give t
    // 1.5, clamped to 1, so the result is (10, 0).
    const float t = std::clamp(Dot(p - line.a, ab) / lengthSquared, 0.0f, 1.0f);
    return line.a + ab * t;
}

Vector2 Project(Vector2 p, const Line& line) {
    const Vector2 ab = line.b - line.a;
    const float length = Length(ab);
    if (length == 0.0f) {
        return line.a;
    }
    const Vector2 u = ab / length;
    // There is no clamp here, so the foot may lie beyond either end.
    return line.a + u * Dot(p - line.a, u);
}

LineIntersectionResult LineIntersection(const Line& l1, const Line& l2) {
    const Vector2 r = l1.b - l1.a;
    const Vector2 s = l2.b - l2.a;
    const Vector2 d = l1.a - l2.a;
    const float q = Cross(r, s);
    // q is 0 for parallel, collinear or zero-length segments, which are reported as not meeting
    // even when they overlap.
    if (q == 0.0f) {
        return {};
    }
    // t and u place the meeting point along l1 and l2: l1 (0,0)-(2,0) and l2 (1,-1)-(1,1) give t =
    // u = 0.5, the point (1, 0).
    const float t = Cross(s, d) / q;
    const float u = Cross(r, d) / q;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) {
        return {};
    }
    return {true, l1.a + r * t};
}

bool LineCircleIntersecting(const Line& line, const Circle& circle) {
    const Vector2 nearest = ClosestPointOnLine(circle.centre, line);
    return LengthSquared(nearest - circle.centre) <= circle.radius * circle.radius;
}

bool BoxLineIntersecting(const Box& box, const Line& line) {
    const Vector2 a = line.a;
    const Vector2 b = line.b;
    const float right = box.x + box.w;
    const float bottom = box.y + box.h;
    if ((box.x > a.x && box.x > b.x) || (box.y > a.y && box.y > b.y) ||
        (a.x >= right && b.x > right) || (a.y >= bottom && b.y > bottom)) {
        return false;
    }
    const Vector2 topLeft = {box.x, box.y};
    const Vector2 topRight = {right, box.y};
    const Vector2 bottomRight = {right, bottom};
    const Vector2 bottomLeft = {box.x, bottom};
    const std::array<Line, 4> edges = {
        Line{topLeft, topRight}, Line{topLeft, bottomLeft},
        Line{bottomRight, bottomLeft}, Line{bottomRight, topRight}};
    for (const Line& edge : edges) {
        if (LineIntersection(line, edge).intersects) {
            return true;
        }
    }
    return false;
}

bool BoxCircleIntersecting(const Box& box, Vector2 c, float r) {
    const float right = box.x + box.w;
    const float bottom = box.y + box.h;
    if (box.x > c.x + r || box.y > c.y + r || c.x - r >= right || c.y - r >= bottom) {
        return false;
    }
    // Once the circle's square overlaps the box, a centre within the box's column or row means the
    // circle reaches across a side.
    if ((box.x <= c.x && c.x < right) || (box.y <= c.y && c.y < bottom)) {
        return true;
    }
    const std::array<Vector2, 4> corners = {
        Vector2{box.x, box.y}, Vector2{box.x, bottom}, Vector2{right, bottom}, Vector2{right, box.y}};
    for (const Vector2& corner : corners) {
        // Otherwise only a corner closer than the radius counts; a corner exactly on the circle
        // does not.
        if (LengthSquared(corner - c) < r * r) {
            return true;
        }
    }
    return false;
}

TriangleAreaResult TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    // c2 is twice the signed area: a (0, 0), b (4, 0) and c (0, 3) give area 6.
    const float c2 = Cross(b - a, c - a);
    return {c2 < 0.0f, std::fabs(c2) * 0.5f};
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(p - a, c - a);
    const float d2 = Cross(p - b, a - b);
    const float d3 = Cross(p - c, b - c);
    // A zero, for a point on an edge's line, fits both sign tests.
    const bool allNonNegative = d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
    const bool allNonPositive = d1 <= 0.0f && d2 <= 0.0f && d3 <= 0.0f;
    return allNonNegative || allNonPositive;
}

namespace {

// Which side of the line from u to v the point q lies on.
float Side(Vector2 u, Vector2 v, Vector2 q) { return Cross(v - u, q - u); }

// The sides of both segment ends against one edge, each times the side of the
// triangle's third vertex: positive means on the triangle's side.
struct EdgeSides {
    float a = 0.0f;
    float b = 0.0f;
};

EdgeSides SidesOf(const Line& line, Vector2 u, Vector2 v, Vector2 third) {
    // Multiplying by the third vertex's side makes positive mean the triangle's side, whatever the
    // winding.
    const float inward = Side(u, v, third);
    return {Side(u, v, line.a) * inward, Side(u, v, line.b) * inward};
}

} // namespace

LineTriangleContactResult LineTriangleContact(const Line& line, Vector2 p0, Vector2 p1, Vector2 p2) {
    using Kind = LineTriangleContactKind;
    const std::array<EdgeSides, 3> edges = {
        SidesOf(line, p0, p1, p2), SidesOf(line, p1, p2, p0), SidesOf(line, p2, p0, p1)};
    // A segment of zero length has no line of its own; it is judged as a point.
    const bool isPoint = line.a == line.b;
    // s0 and s2 compare p0 and p2 with p1 across the segment's line; both positive puts the whole
    // triangle on one side of it.
    const float p1Side = Side(line.a, line.b, p1);
    const float s0 = Side(line.a, line.b, p0) * p1Side;
    const float s2 = Side(line.a, line.b, p2) * p1Side;

    for (const EdgeSides& e : edges) {
        // Both ends strictly outside one edge put the segment wholly in that edge's outer
        // half-plane.
        if (e.a < 0.0f && e.b < 0.0f) {
            return {Kind::None, 0};
        }
    }
    if (!isPoint && s0 > 0.0f && s2 > 0.0f) {
        return {Kind::None, 0};
    }
    if (!isPoint) {
        for (const EdgeSides& e : edges) {
            // This is checked before the touching cases, so a segment lying on an edge's line is
            // AlongEdge.
            if (e.a == 0.0f && e.b == 0.0f) {
                return {Kind::AlongEdge, 0};
            }
        }
    }
    for (const EdgeSides& e : edges) {
        // Both ends on or outside one edge, but not both strictly: the segment meets the triangle
        // only on that edge's line.
        if (e.a <= 0.0f && e.b <= 0.0f) {
            return {Kind::Touching, 0};
        }
    }
    if (!isPoint && s0 >= 0.0f && s2 >= 0.0f) {
        return {Kind::Touching, 0};
    }
    // Only edges p0-p1 and p1-p2 enter the mask; end a outside p0-p1 alone gives 1.
    const uint8_t mask = uint8_t((edges[0].a <= 0.0f ? 1 : 0) | (edges[1].a <= 0.0f ? 2 : 0) |
                                 (edges[0].b <= 0.0f ? 4 : 0) | (edges[1].b <= 0.0f ? 8 : 0));
    bool inside = true;
    for (const EdgeSides& e : edges) {
        // Inside needs both ends strictly inside all three edges; anything still left is Crossing.
        inside = inside && e.a > 0.0f && e.b > 0.0f;
    }
    return {inside ? Kind::Inside : Kind::Crossing, mask};
}
