// Goal switches: where an accelerating motion model steers. The immediate
// switch jumps to a new goal; the sliding one lets the goal glide toward it.
#pragma once

#include "Common/Vector2.h"

class GoalSwitch {
public:
    virtual ~GoalSwitch() = default;
    virtual void setGoal(Vector2 goal) = 0;
    virtual void setGoalDirect(Vector2 goal) = 0;
    virtual Vector2 getGoal() const = 0;
    // Nearer than this to the goal counts as arrived.
    virtual float getReachDistance() const = 0;
};

class GoalSwitchImmediate : public GoalSwitch {
public:
    Vector2 goal;

    void setGoal(Vector2 g) override { goal = g; }
    void setGoalDirect(Vector2 g) override { goal = g; }
    Vector2 getGoal() const override { return goal; }
    float getReachDistance() const override { return 3.0f; }
};

class GoalSwitchSliding : public GoalSwitch {
public:
    const float* clock = nullptr;  // the game time; not owned
    float speed = 0.0f;            // units per second the goal glides at
    float reachDistance = 0.0f;
    float lastTickTime = 0.0f;     // 0 = never ticked
    Vector2 requestedGoal;
    Vector2 currentGoal;

    GoalSwitchSliding(const float* clock_, float speed_, float reachDistance_)
        : clock(clock_), speed(speed_), reachDistance(reachDistance_) {}

    // The current goal stays and glides toward the new one in later ticks.
    void setGoal(Vector2 g) override { requestedGoal = g; }
    void setGoalDirect(Vector2 g) override { requestedGoal = currentGoal = g; }
    Vector2 getGoal() const override { return currentGoal; }
    float getReachDistance() const override { return reachDistance; }

    // Glides the current goal for the game time since the last tick; the
    // first tick only records the time. Once per think, before moving.
    void tick();
};
