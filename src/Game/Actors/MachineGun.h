// The recruit's machine gun. Its range, firing interval, damage and spread
// come from the owner's rank, in the controlled columns while the owner is
// the controlled unit and the AI columns otherwise, asked afresh each time.
#pragma once

#include <limits>

#include "Common/Vector2.h"

class Recruit;
struct Game;

class MachineGun {
public:
    static constexpr float bulletSpeed = 420.0f;  // units per second
    static constexpr float muzzleDistance = 25.0f;  // shots start this far in front
    static constexpr float flashDistance = 20.0f;

    Game& game;
    Recruit& owner;
    Vector2 aimPoint;         // also where the owner looks
    bool shooting = false;
    // Game seconds of the last shot. Never fired reads as long ago, so the
    // first shot comes at the first update even in a level's first moments.
    float lastFireTime = -std::numeric_limits<float>::infinity();

    MachineGun(Game& game_, Recruit& owner_) : game(game_), owner(owner_) {}

    float getRange() const;
    // Seconds between two shots.
    float getFiringRate() const;
    float getDamage() const;
    float getInaccuracy() const;

    // Once per think of the owner: fires while shooting once more than the
    // firing interval has passed since the last shot.
    void update();
    // One bullet that flies its whole range, a muzzle flash and the sound.
    void fire(float now);
};
