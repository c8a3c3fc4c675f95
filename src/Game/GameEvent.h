// What happened in a step, for the missions and the interface to read: the
// level started, grenades were collected, an enemy was killed. The game keeps
// the events of the current step only.
#pragma once

#include <cstdint>

// The enemy kinds whose kills the game counts.
enum class EnemyType : uint8_t {
    Alien = 0,
    Brain = 1,
    Robot = 2,
    Saucer = 3,
    FurBall = 4,
};

constexpr int EnemyTypeCount = 5;

struct GameEvent {
    enum class Kind : uint8_t {
        LevelStarted = 0,       // pushed once by the level loader, count 0
        GrenadesCollected = 1,  // by a grenade pickup, count 1
        EnemyKilled = 2,        // by a dying enemy, with its kind and first flag
    };

    Kind kind = Kind::LevelStarted;
    int32_t count = 0;
    EnemyType enemy = EnemyType::Alien;
    bool firstKill = false;  // the first of its kind since the level was loaded
};
