// Which frame set of the renderer's catalogue a piece of debris shows.
#pragma once

#include <cstdint>

enum class DebrisKind : uint8_t {
    Alien = 0,
    Brain = 1,
    Sheep = 2,
    FurBall = 3,
    Building = 4,
    Car = 5,
    Tank = 6,
    Robot = 7,
    Saucer = 8,
    SaucerGold = 9,
    LaserTurret = 10,
    TerrainGrass = 11,
    TerrainSand = 12,
    TerrainSnow = 13,
    Water = 14,
};

constexpr int DebrisKindCount = 15;
