// Small geometry the scripted player's parts share.
#pragma once

#include <algorithm>

#include "Common/Vector2.h"

// The distance from the point to the nearest point of the segment a-b.
inline float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float lengthSquared = Dot(ab, ab);
    const float t = lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}
