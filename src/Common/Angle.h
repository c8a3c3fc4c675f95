// Angle helpers, in radians and single precision.
#pragma once

constexpr float Pi = 3.14159265f;
constexpr float TwoPi = 6.2831855f;

// a wrapped into [0, 2 pi); 0 for an infinite or not-a-number angle.
float WrapAngle(float a);

// Index 0 .. n - 1 of the nearest of n directions spaced 2 pi / n apart,
// direction 0 at angle 0. 0 when n is not positive.
int DirectionForAngle(float a, int n);

// The signed difference a - b wrapped into [-pi, pi).
float AngleDiff(float a, float b);

// The signed change to turn from `from` toward `to` this step, taking the
// shorter way round and limited to `step`.
float AngleStepTowards(float from, float to, float step);
