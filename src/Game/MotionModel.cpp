/*
 * Implements the moves of the linear and accelerating motion models. Each steps its position
 * toward its goal with GameGeometry::Move and calls moved() only when the position really changed.
 * test runs the same step on a copy and leaves the model untouched. The accelerating model takes
 * its goal from its goal switch and picks a new speed with getAdjustedSpeed before each move.
 */
#include "Game/MotionModel.h"

#include <algorithm>
#include <utility>

#include "Game/Body.h"
#include "Game/GameGeometry.h"

void MotionModel::moved() const
{
    if (body) {
        body->changed();
    }
}

Vector2 MotionModelLinear::test(float dt) const
{
    Vector2 p = position;
    GameGeometry::Move(p, goal, speed, dt);
    return p;
}

float MotionModelLinear::move(float dt)
{
    const Vector2 before = position;
    const float r = GameGeometry::Move(position, goal, speed, dt);
    // Only a real change reaches the body, so a model resting on its goal does not call
    // Body::changed every frame.
    if (!(position == before)) {
        moved();
    }
    return r;
}

MotionModelAccelerating::MotionModelAccelerating(Vector2 position_, float maxSpeed_, float acceleration_,
                                                 std::unique_ptr<GoalSwitch> goalSwitch_)
    : MotionModel(position_), maxSpeed(maxSpeed_), acceleration(acceleration_), goalSwitch(std::move(goalSwitch_))
{
    // A null switch is replaced here, so every forwarding member may dereference goalSwitch
    // without a check.
    if (!goalSwitch) {
        goalSwitch = std::make_unique<GoalSwitchImmediate>();
    }
    goalSwitch->setGoalDirect(position);
}

void MotionModelAccelerating::stop()
{
    goalSwitch->setGoalDirect(position);
    speed = 0.0f;
}

float MotionModelAccelerating::getAdjustedSpeed() const
{
    const float d = GameGeometry::Distance(position, goalSwitch->getGoal());
    if (d < 100.0f) {
        // Example with maxSpeed 200, acceleration 10 and speed 150 at distance 50: the target is
        // 100 and min(100 - 150, 10) is -50, so the result is 100. Near the goal the speed may
        // drop at once but rise by at most the acceleration.
        return speed + std::min(d * maxSpeed / 100.0f - speed, acceleration);
    }
    return std::min(maxSpeed, speed + acceleration);
}

Vector2 MotionModelAccelerating::test(float dt) const
{
    Vector2 p = position;
    GameGeometry::Move(p, goalSwitch->getGoal(), getAdjustedSpeed(), dt);
    return p;
}

float MotionModelAccelerating::move(float dt)
{
    // The new speed is stored, so the next move accelerates from it; test computes the same value
    // without storing it.
    speed = getAdjustedSpeed();
    const Vector2 goal = goalSwitch->getGoal();
    const Vector2 before = position;
    const float r = GameGeometry::Move(position, goal, speed, dt);
    if (!(position == before)) {
        moved();
    }
    if (r >= 0.0f) {
        return r;
    }
    // When the goal is not reached, a position within the switch's reach distance still counts as
    // arrival, with the whole dt reported as used.
    return GameGeometry::Distance(position, goal) < goalSwitch->getReachDistance() ? dt : -1.0f;
}
