// The game's own geometric tests, the one movement step every motion model
// uses, and the search for a free spot next to something.
#pragma once

#include "Common/Vector2.h"

class Body;
class MapBlockingCheck;

namespace GameGeometry {

float Distance(Vector2 a, Vector2 b);
inline float DistanceSquared(Vector2 a, Vector2 b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}
// Strictly nearer than the range: at exactly the range it is false.
bool WithinRange(Vector2 a, Vector2 b, float range);
// x <= px < x + w and y <= py < y + h.
bool PointInBox(float px, float py, float x, float y, float w, float h);
// A positive-area overlap; boxes sharing only an edge do not overlap.
bool BoxesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
// The segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) meet, touching included.
bool LineIntersectingLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
// The segment has an end inside the rectangle or meets one of its edges.
bool LineIntersectingRectangle(float x1, float y1, float x2, float y2, float left, float top, float right, float bottom);
bool CircleIntersectingBox(float cx, float cy, float r, Box box);
// Moves p toward the goal by at most speed x dt. Returns the time the move
// took when the goal was reached (p is then exactly the goal), else -1.
float Move(Vector2& p, Vector2 goal, float speed, float dt);

} // namespace GameGeometry

struct ExitPosition {
    bool found = false;
    Vector2 position;
    Vector2 direction;
};

// The first of eight spots at distance d around the centre, starting below it
// and turning clockwise on screen, where the body would not be blocked.
ExitPosition FindExitPosition(Vector2 centre, float d, const Body& body, MapBlockingCheck& check);
