// Geometry tests on points, boxes, segments, circles and triangles.
#pragma once

#include "Common/Vector2.h"

#include <cstdint>
#include <vector>

// x <= p.x < x + w and y <= p.y < y + h.
bool PointInBox(Vector2 p, const Box& box);

// 0 inside the box; the distance to the nearer edge when p lies beside the
// box's span; otherwise the distance to the nearest corner.
float PointDistanceFromBox(Vector2 p, const Box& box);

// The smallest box holding every point; all zero for no points.
Box BoundingBox(const std::vector<Vector2>& points);

// The boxes overlap with positive area; shared edges do not count.
bool BoxContact(const Box& a, const Box& b);

// As BoxContact, for boxes whose x and y are their centres.
bool BoxContactCentered(const Box& a, const Box& b);

// The point of the segment nearest p (a for a segment of zero length).
Vector2 ClosestPointOnLine(Vector2 p, const Line& line);

// The foot of the perpendicular from p on the infinite line through a and b
// (a for a segment of zero length).
Vector2 Project(Vector2 p, const Line& line);

struct LineIntersectionResult {
    bool intersects = false;
    Vector2 point; // (0, 0) when the segments do not meet
};

// Where two segments meet, ends included; parallel segments never meet.
LineIntersectionResult LineIntersection(const Line& l1, const Line& l2);

// The segment comes within the radius of the centre, touching included.
bool LineCircleIntersecting(const Line& line, const Circle& circle);

// The segment crosses or touches one of the box's four edges. A segment
// wholly inside the box crosses no edge and gives false.
bool BoxLineIntersecting(const Box& box, const Line& line);

bool BoxCircleIntersecting(const Box& box, Vector2 centre, float radius);

struct TriangleAreaResult {
    bool negative = false; // the signed area (b - a) x (c - a) is below 0
    float area = 0.0f;
};

TriangleAreaResult TriangleArea(Vector2 a, Vector2 b, Vector2 c);

// Points on an edge count as inside; the winding does not matter.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c);

enum class LineTriangleContactKind : uint8_t {
    None = 0,      // no contact
    AlongEdge = 1, // both ends on the line of one edge
    Inside = 2,    // both ends strictly inside
    Touching = 3,  // touches the boundary from outside or at a vertex
    Crossing = 4,  // crosses the boundary
};

struct LineTriangleContactResult {
    LineTriangleContactKind kind = LineTriangleContactKind::None;
    // With Inside and Crossing, a bit for each end-against-edge side that is
    // not strictly inside: bit 0 end a against p0-p1, bit 1 end a against
    // p1-p2, bit 2 end b against p0-p1, bit 3 end b against p1-p2.
    uint8_t mask = 0;
};

// Classifies the segment against the triangle p0 p1 p2 (either winding).
// A segment of zero length is classified as a point: None, Inside or Touching.
LineTriangleContactResult LineTriangleContact(const Line& line, Vector2 p0, Vector2 p1, Vector2 p2);
