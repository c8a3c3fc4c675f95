// A tank: a vehicle with a turret that turns toward the aim point and,
// while the fire button is held, launches a rocket every 2 s, the first at
// once. It stops firing once the player no longer commands it.
#pragma once

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actors/Vehicle.h"

struct Game;

class Tank : public Vehicle {
public:
    static constexpr float rocketInterval = 2.0f;  // game seconds between two rockets
    static constexpr float muzzleDistance = 50.0f;  // a rocket starts this far out
    static constexpr float inaccuracy = 15.0f;      // side of the square scatter of the aim
    static constexpr float smokeDistance = 30.0f;   // the puff ahead of the muzzle

    Vector2 aimPoint;  // the body's position at the start
    float turretAngle = 0.0f;  // radians, clockwise from up; pi at the start
    bool shooting = false;
    float lastRocketTime = never;  // the first rocket goes at once

    Tank(Game& game_, const LevelData::Object& object);

    // Launches a rocket at the aim point, with a puff of smoke; nothing when
    // the aim point is the tank's own position.
    void shoot();

    float think() override;
    void render() override;
    void aimAt(Vector2 p) override { aimPoint = p; }
    void startShooting() override { shooting = true; }
    void stopShooting() override { shooting = false; }
    bool isShooting() const override { return shooting; }
    // A tank left by the player holds its fire.
    void stopControlling() override { shooting = false; }
};
