// Aiming helpers of every shooter: where a shot starts clear of its
// shooter's body, where it is aimed so that it still flies forward, and the
// square scatter of an inaccurate aim.
#pragma once

#include "Common/Vector2.h"

struct SafeFiringOrigin {
    // `distance` in front of `from` toward `to`; `from` for a distance of 0.
    static Vector2 getFireOrigin(Vector2 from, Vector2 to, float distance);
    // `to`, unless it lies nearer than the shot's start: then just beyond
    // the start (distance + 1 along the same line). `to` for a distance of 0.
    static Vector2 getFireTarget(Vector2 from, Vector2 to, float distance);
};

// The aim plus a square scatter of side `spread` (two draws, x first); the
// aim itself, without drawing, for a spread of 0.
Vector2 AccuracyAim(Vector2 aim, float spread);

// The unit vector along v; (0, 0) for (0, 0).
Vector2 UnitOrZero(Vector2 v);
