// The game's random helpers over the shared generator: one draw each.
#pragma once

#include <cstdint>

#include "Common/Random.h"

// A uniform value in [0, 1]: the next draw over 4294967295, in double
// precision, narrowed to float.
inline float Uniform()
{
    return static_cast<float>(Random::xorshift128() / 4294967295.0);
}

// A uniform value in [lo, hi] from one draw.
inline float Uniform(float lo, float hi)
{
    return lo + (hi - lo) * Uniform();
}

// True with probability p: a fresh uniform value below p.
inline bool Chance(float p)
{
    return Uniform() < p;
}

// A raw draw modulo n; 0 for an n of 0 or less, the draw still being made,
// so the sequence does not depend on what the catalogue holds.
inline int DrawModulo(int n)
{
    const uint32_t draw = Random::xorshift128();
    return n > 0 ? static_cast<int>(draw % static_cast<uint32_t>(n)) : 0;
}
