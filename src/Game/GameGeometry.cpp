/*
 * The game's geometry in plain float arithmetic: boxes are half-open, with the left and top edges
 * inside and the right and bottom outside, and distance tests compare squares strictly. The
 * segment test is built from two side tests, Move steps a position in place, and FindExitPosition
 * asks the map's blocking check about eight spots in turn.
 */
#include "Game/GameGeometry.h"

#include <algorithm>
#include <cmath>

#include "Game/MapBlockingCheck.h"

namespace GameGeometry {

float Distance(Vector2 a, Vector2 b)
{
    return std::sqrt(DistanceSquared(a, b));
}

bool WithinRange(Vector2 a, Vector2 b, float range)
{
    // Comparing squares needs no square root; a negative range acts as its absolute value.
    return range * range > DistanceSquared(a, b);
}

bool PointInBox(float px, float py, float x, float y, float w, float h)
{
    return x <= px && px < x + w && y <= py && py < y + h;
}

bool BoxesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2)
{
    return !(x2 >= x1 + w1 || y2 >= y1 + h1 || x1 >= x2 + w2 || y1 >= y2 + h2);
}

namespace {

int Sign(float v)
{
    return v > 0.0f ? 1 : -1;
}

bool OutsideRange(float v, float a, float b)
{
    return v < std::min(a, b) || v > std::max(a, b);
}

// +1 when the segment (x3, y3)-(x4, y4) lies wholly on one side of the line
// of (x1, y1)-(x2, y2), -1 when its ends lie on opposite sides, 0 when an end
// lies on the line (collinear axis-parallel segments: +1 when both ends of
// the second lie beyond the first's range).
int SideTest(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // These are the cross products of the line's direction with each end of the other segment. c4
    // is measured from (x2, y2), which gives the same value as from (x1, y1) up to rounding,
    // because the direction crossed with itself is 0.
    const float c3 = dx * (y3 - y1) - dy * (x3 - x1);
    const float c4 = dx * (y4 - y2) - dy * (x4 - x2);
    if (c3 != 0.0f && c4 != 0.0f) {
        return Sign(c3) == Sign(c4) ? 1 : -1;
    }
    if (x1 == x2 && x3 == x1 && x4 == x2) {
        return OutsideRange(y3, y1, y2) && OutsideRange(y4, y1, y2) ? 1 : 0;
    }
    if (y1 == y2 && y3 == y1 && y4 == y2) {
        return OutsideRange(x3, x1, x2) && OutsideRange(x4, x1, x2) ? 1 : 0;
    }
    // In any other case, an end lying exactly on the line counts as touching.
    return 0;
}

} // namespace

bool LineIntersectingLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const int s1 = SideTest(x1, y1, x2, y2, x3, y3, x4, y4);
    const int s2 = SideTest(x3, y3, x4, y4, x1, y1, x2, y2);
    // Each segment must straddle or touch the other's line. Example: (0,0)-(2,2) against
    // (0,2)-(2,0) gives c3 = 4 and c4 = -4 both ways, so s1 = s2 = -1 and they meet.
    return s1 <= 0 && s2 <= 0;
}

bool LineIntersectingRectangle(float x1, float y1, float x2, float y2, float left, float top, float right, float bottom)
{
    if (left <= x1 && x1 < right && top <= y1 && y1 < bottom) {
        return true;
    }
    if (left <= x2 && x2 < right && top <= y2 && y2 < bottom) {
        return true;
    }
    // The end tests come first because a segment wholly inside crosses no edge. The edges are
    // tried top, left, bottom, right.
    return LineIntersectingLine(x1, y1, x2, y2, left, top, right, top)
        || LineIntersectingLine(x1, y1, x2, y2, left, top, left, bottom)
        || LineIntersectingLine(x1, y1, x2, y2, left, bottom, right, bottom)
        || LineIntersectingLine(x1, y1, x2, y2, right, top, right, bottom);
}

bool CircleIntersectingBox(float cx, float cy, float r, Box box)
{
    const float right = box.x + box.w;
    const float bottom = box.y + box.h;
    if (box.x <= cx && cx < right && box.y <= cy && cy < bottom) {
        return true;
    }
    // The centre lies above or below the box within its columns, and it is a hit when the circle
    // reaches the top or bottom edge line. Example: box (0, 0, 10, 10), centre (5, -3), r 4: 4 >
    // |0 - (-3)| = 3, a hit.
    if (box.x < cx && cx < right && (r > std::fabs(box.y - cy) || r > std::fabs(bottom - cy))) {
        return true;
    }
    if (box.y < cy && cy < bottom && (r > std::fabs(box.x - cx) || r > std::fabs(right - cx))) {
        return true;
    }
    // Otherwise only a corner strictly inside the circle counts; a corner at exactly r does not.
    const float rr = r * r;
    const Vector2 centre{cx, cy};
    return rr > DistanceSquared(centre, {box.x, box.y}) || rr > DistanceSquared(centre, {right, box.y})
        || rr > DistanceSquared(centre, {box.x, bottom}) || rr > DistanceSquared(centre, {right, bottom});
}

float Move(Vector2& p, Vector2 goal, float speed, float dt)
{
    const Vector2 v = goal - p;
    const float length = Length(v);
    const float step = std::min(length, speed * dt);
    // Example: p (0, 0), goal (3, 4), speed 10. With dt 1 the step is 5, so p becomes the goal and
    // 0.5 is returned. With dt 0.2 the step is 2, so p moves by 0.4 of v to (1.2, 1.6).
    if (length == 0.0f || step >= length) {
        p = goal;
        return speed == 0.0f ? 0.0f : length / speed;
    }
    if (length > 0.0f) {
        p += v * (step / length);
    }
    return -1.0f;
}

} // namespace GameGeometry

ExitPosition FindExitPosition(Vector2 centre, float d, const Body& body, MapBlockingCheck& check)
{
    constexpr float k = 0.70710677f;
    const Vector2 directions[8] = {{0, 1}, {-k, k}, {-1, 0}, {-k, -k}, {0, -1}, {k, -k}, {1, 0}, {k, k}};
    ExitPosition result;
    for (const Vector2& direction : directions) {
        result.position = centre + direction * d;
        result.direction = direction;
        if (!check.isBodyBlocked(result.position, body)) {
            result.found = true;
            return result;
        }
    }
    // When all eight spots are blocked, found stays false while position and direction keep the
    // last spot tried, d along (k, k).
    return result;
}
