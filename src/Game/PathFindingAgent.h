// Path-finding agents: steer one body's motion model toward a goal without
// walking into what the owner's blocking check forbids. The direct agent
// stops at an obstacle, the sliding one slides along an axis, the smart one
// walks straight when it can and along the map's waypoints otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Vector2.h"

class Body;
class Map;
class MapBlockingCheck;

class PathFindingAgent {
public:
    enum class State : int32_t {
        Idle = 0,               // arrived or stopped; move does nothing
        Blocked = 1,            // no way on; the motion model was stopped
        FollowingWaypoints = 2, // walking graph waypoints (smart agent only)
        Moving = 3,             // heading for the goal
    };

    virtual ~PathFindingAgent() = default;
    virtual State getState() const = 0;
    virtual void setGoal(Vector2 goal) = 0;
    virtual Vector2 getGoal() const = 0;
    virtual void stop() = 0;
    virtual void move(float dt) = 0;
};

// The body, map and check belong to the owner and outlive the agent.
class PathFindingAgentDirect : public PathFindingAgent {
public:
    Body* body = nullptr;
    MapBlockingCheck* check = nullptr;
    State state = State::Idle;

    PathFindingAgentDirect(Body* body_, MapBlockingCheck* check_) : body(body_), check(check_) {}

    State getState() const override { return state; }
    void setGoal(Vector2 goal) override;
    Vector2 getGoal() const override;
    void stop() override;
    void move(float dt) override;
};

class PathFindingAgentSliding : public PathFindingAgent {
public:
    Body* body = nullptr;
    MapBlockingCheck* check = nullptr;
    Vector2 goal;
    State state = State::Idle;

    PathFindingAgentSliding(Body* body_, MapBlockingCheck* check_) : body(body_), check(check_) {}

    State getState() const override { return state; }
    // The motion model learns the goal at the next move.
    void setGoal(Vector2 g) override { goal = g; state = State::Moving; }
    Vector2 getGoal() const override { return goal; }
    void stop() override;
    void move(float dt) override;

    // Sets the first free of the full goal, the x-only and the y-only goal
    // on the model; false when all three are blocked.
    bool setTemporaryGoal(float dt);
};

class PathFindingAgentSmart : public PathFindingAgent {
public:
    Body* body = nullptr;
    Map* map = nullptr;
    MapBlockingCheck* check = nullptr;
    std::vector<Vector2> waypoints;
    State state = State::Idle;

    PathFindingAgentSmart(Body* body_, Map* map_, MapBlockingCheck* check_);

    State getState() const override { return state; }
    void setGoal(Vector2 goal) override;
    Vector2 getGoal() const override;
    void stop() override;
    void move(float dt) override;

    // Plans along the waypoint graph; ends at the node nearest the goal.
    void navigateTo(Vector2 goal);
};
