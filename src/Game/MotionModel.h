// Motion models: what holds a body's position and moves it toward a goal.
// Static bodies keep still; walkers use a constant speed; the fur ball and
// vehicles accelerate toward the goal of a goal switch.
#pragma once

#include <memory>

#include "Common/Vector2.h"
#include "Game/GoalSwitch.h"

class Body;

class MotionModel {
public:
    Body* body = nullptr;  // the body it moves, told of every change of position; set by the body
    Vector2 position;      // every model holds one, read without a virtual call

    MotionModel() = default;
    explicit MotionModel(Vector2 position_) : position(position_) {}
    virtual ~MotionModel() = default;
    virtual void setGoal(Vector2 goal) = 0;
    // A new goal taken at once, without any gliding of the goal.
    virtual void setGoalDirect(Vector2 goal) = 0;
    virtual Vector2 getGoal() const = 0;
    Vector2 getPosition() const { return position; }
    void setPosition(Vector2 p)
    {
        position = p;
        moved();
    }
    // Units per second.
    virtual void setSpeed(float speed) = 0;
    virtual float getSpeed() const = 0;
    virtual void setMaxSpeed(float speed) { setSpeed(speed); }
    // Stop where it stands.
    virtual void stop() = 0;
    // The position a move of dt would reach; nothing changes.
    virtual Vector2 test(float dt) const = 0;
    // Moves; the time used when the goal was reached (0 to dt), else -1.
    virtual float move(float dt) = 0;

protected:
    // Tells the body (and through it the map) that the position changed.
    void moved() const;
};

class MotionModelStatic : public MotionModel {
public:
    Vector2 goal;

    void setGoal(Vector2 g) override { goal = g; }
    void setGoalDirect(Vector2 g) override { goal = g; }
    Vector2 getGoal() const override { return goal; }
    void setSpeed(float) override {}
    void setMaxSpeed(float) override {}
    float getSpeed() const override { return 0.0f; }
    void stop() override {}
    Vector2 test(float) const override { return position; }
    float move(float dt) override { return dt; }
};

class MotionModelLinear : public MotionModel {
public:
    Vector2 goal;
    float speed = 0.0f;

    MotionModelLinear() = default;
    MotionModelLinear(Vector2 position_, float speed_) : MotionModel(position_), goal(position_), speed(speed_) {}

    void setGoal(Vector2 g) override { goal = g; }
    void setGoalDirect(Vector2 g) override { goal = g; }
    Vector2 getGoal() const override { return goal; }
    void setSpeed(float s) override { speed = s; }
    float getSpeed() const override { return speed; }
    void stop() override { goal = position; }
    Vector2 test(float dt) const override;
    float move(float dt) override;
};

// The speed changes once per move: it rises by at most the acceleration and,
// within 100 units of the goal, is pulled toward distance x maxSpeed / 100.
class MotionModelAccelerating : public MotionModel {
public:
    float maxSpeed = 0.0f;
    float acceleration = 0.0f;
    float speed = 0.0f;
    std::unique_ptr<GoalSwitch> goalSwitch;

    // Starts at rest on its goal.
    MotionModelAccelerating(Vector2 position_, float maxSpeed_, float acceleration_, std::unique_ptr<GoalSwitch> goalSwitch_);

    void setGoal(Vector2 g) override { goalSwitch->setGoal(g); }
    void setGoalDirect(Vector2 g) override { goalSwitch->setGoalDirect(g); }
    Vector2 getGoal() const override { return goalSwitch->getGoal(); }
    void setSpeed(float s) override { speed = s; }
    void setMaxSpeed(float s) override { maxSpeed = s; }
    float getSpeed() const override { return speed; }
    void stop() override;
    Vector2 test(float dt) const override;
    float move(float dt) override;

    float getAdjustedSpeed() const;
};
