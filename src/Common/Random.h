// The two global pseudo-random generators and a noise function. Neither
// generator is seeded at start-up, so every run draws the same sequences.
#pragma once

#include <cstdint>

namespace Random {

struct Xorshift96 {
    uint32_t x = 123456789;
    uint32_t y = 362436069;
    uint32_t z = 521288629;
};

struct Xorshift128 {
    uint32_t x = 123456789;
    uint32_t y = 362436069;
    uint32_t z = 521288629;
    uint32_t w = 393894966;
};

// The global states behind xorshift96() and xorshift128().
extern Xorshift96 state96;
extern Xorshift128 state128;

// One step of a generator; returns the new value.
uint32_t next(Xorshift96& state);
uint32_t next(Xorshift128& state);

// Recruit names draw from this one.
uint32_t xorshift96();
// Every other random choice of the game draws from this one.
uint32_t xorshift128();

// Sets the xorshift128 state from the noise of positions 1 to 4, each word
// made odd so that none is zero. The xorshift96 state is left alone.
void seed(uint32_t seed);

// The Squirrel3 hash of a position and a seed.
uint32_t squirrel3noise(int32_t position, uint32_t seed);

} // namespace Random
