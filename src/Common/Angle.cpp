#include "Common/Angle.h"

#include <cmath>

namespace {

constexpr double TwoPiDouble = 6.283185307179586;

// Beyond this many turns, repeated additions of 2 pi would take long or stop
// changing the value at all; such angles are reduced with fmod first.
constexpr float LoopLimit = 64.0f * TwoPi;

// Brings a into [lo, hi] by whole turns, adding or subtracting one turn at a time.
float TurnInto(float a, float lo, float hi) {
    if (std::fabs(a) > LoopLimit) {
        a = std::fmod(a, TwoPi);
    }
    while (a < lo) {
        a += TwoPi;
    }
    while (a > hi) {
        a -= TwoPi;
    }
    return a;
}

} // namespace

float WrapAngle(float a) {
    if (!std::isfinite(a)) {
        return 0.0f;
    }
    return std::fmod(std::fmod(a, TwoPi) + TwoPi, TwoPi);
}

int DirectionForAngle(float a, int n) {
    if (n <= 0) {
        return 0;
    }
    const float w = WrapAngle(a);
    const float turns = float(double(w) / TwoPiDouble);
    return int(std::fmod(std::round(turns * float(n)), float(n)));
}

float AngleDiff(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        return 0.0f;
    }
    a = TurnInto(a, 0.0f, TwoPi);
    b = TurnInto(b, 0.0f, TwoPi);
    float d = (a - b) + Pi;
    d -= std::floor(d / TwoPi) * TwoPi;
    return d - Pi;
}

float AngleStepTowards(float from, float to, float step) {
    const float d = TurnInto(to - from, -Pi, Pi);
    if (!std::isfinite(d)) {
        return 0.0f;
    }
    if (std::fabs(d) < step) {
        return d;
    }
    return std::copysign(step, d);
}
