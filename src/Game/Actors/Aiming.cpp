/*
 * Implements the shot-placement helpers: UnitOrZero gives the direction that both SafeFiringOrigin
 * functions step along, and AccuracyAim scatters an aim point using two Uniform draws.
 */
#include "Game/Actors/Aiming.h"

#include "Game/Actors/Uniform.h"

Vector2 UnitOrZero(Vector2 v)
{
    const float length = Length(v);
    return length > 0.0f ? v / length : Vector2{};
}

Vector2 SafeFiringOrigin::getFireOrigin(Vector2 from, Vector2 to, float distance)
{
    if (distance == 0.0f) {
        return from;
    }
    return from + distance * UnitOrZero(to - from);
}

Vector2 SafeFiringOrigin::getFireTarget(Vector2 from, Vector2 to, float distance)
{
    if (distance == 0.0f) {
        return to;
    }
    // Example: from (0,0) to (10,0) with distance 30, the aim lies inside the shot's start, so the
    // target becomes (31,0) and the shot still flies forward.
    if (distance > Length(to - from)) {
        return from + (distance + 1.0f) * UnitOrZero(to - from);
    }
    return to;
}

Vector2 AccuracyAim(Vector2 aim, float spread)
{
    if (spread == 0.0f) {
        return aim;
    }
    const float x = Uniform() - 0.5f;
    const float y = Uniform() - 0.5f;
    return aim + spread * Vector2{x, y};
}
