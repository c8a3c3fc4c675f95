/*
 * Two xorshift generators with global default states, and the Squirrel3 hash that seed uses to
 * fill the 128-bit state. Each next call moves the state words down one place and computes a new
 * last word, which is also the return value, from the dropped first word and words still held.
 */
#include "Common/Random.h"

namespace Random {

Xorshift96 state96;
Xorshift128 state128;

uint32_t next(Xorshift96& s)
{
    uint32_t t = s.x ^ (s.x << 16);
    t ^= t >> 5;
    t ^= t << 1;
    s.x = s.y;
    s.y = s.z;
    s.z = t ^ s.x ^ s.y;
    return s.z;
}

uint32_t next(Xorshift128& s)
{
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

uint32_t xorshift96()
{
    return next(state96);
}

uint32_t xorshift128()
{
    return next(state128);
}

void seed(uint32_t seed)
{
    state128.x = squirrel3noise(1, seed) | 1u;
    state128.y = squirrel3noise(2, seed) | 1u;
    state128.z = squirrel3noise(3, seed) | 1u;
    state128.w = squirrel3noise(4, seed) | 1u;
}

uint32_t squirrel3noise(int32_t position, uint32_t seed)
{
    uint32_t m = static_cast<uint32_t>(position) * 0xB5297A4Du + seed;
    m ^= m >> 8;
    m += 0x68E31DA4u;
    m ^= m << 8;
    m *= 0x1B56C4E9u;
    m ^= m >> 8;
    return m;
}

} // namespace Random
