/*
 * Three agents drive a body's motion model toward a goal, each with a state that move checks. The
 * direct agent stops when the next step would be blocked. The sliding agent tries the goal, then
 * the goal's x alone, then its y alone. The smart agent goes straight when the line is clear, and
 * otherwise follows search-node waypoints that move takes from the front of its queue as each one
 * is reached.
 */
#include "Game/PathFindingAgent.h"

#include "Game/Body.h"
#include "Game/Map.h"
#include "Game/MapBlockingCheck.h"
#include "Game/MapSearch.h"

// ---- direct -----------------------------------------------------------------

void PathFindingAgentDirect::setGoal(Vector2 goal)
{
    body->motion->setGoal(goal);
    state = State::Moving;
}

Vector2 PathFindingAgentDirect::getGoal() const
{
    return body->motion->getGoal();
}

void PathFindingAgentDirect::stop()
{
    body->motion->stop();
    state = State::Idle;
}

void PathFindingAgentDirect::move(float dt)
{
    if (state != State::Moving) {
        return;
    }
    MotionModel& motion = *body->motion;
    const Vector2 next = motion.test(dt);
    // The tested position is checked before any move, so a blocked body stops where it stands
    // instead of entering the obstacle.
    if (check->isBodyBlocked(next, *body)) {
        state = State::Blocked;
        motion.stop();
        return;
    }
    // A result of 0 or more means the goal was reached within dt.
    if (motion.move(dt) >= 0.0f) {
        state = State::Idle;
    } else {
        motion.setPosition(next);
    }
}

// ---- sliding ----------------------------------------------------------------

void PathFindingAgentSliding::stop()
{
    setGoal(body->getPosition());
    state = State::Idle;
}

bool PathFindingAgentSliding::setTemporaryGoal(float dt)
{
    MotionModel& motion = *body->motion;
    // Each try leaves its target set in the motion model, so after three failures the last
    // projection stays as the goal until stop.
    const auto freeToward = [&](Vector2 target) {
        motion.setGoalDirect(target);
        return !check->isStepBlocked(body->getPosition(), motion.test(dt), *body);
    };
    if (freeToward(goal)) {
        return true;
    }
    // Example: from (0,0) toward (10,10) with the diagonal blocked, the agent tries (10,0),
    // sliding along x, then (0,10).
    if (freeToward({goal.x, body->getPosition().y})) {
        return true;
    }
    return freeToward({body->getPosition().x, goal.y});
}

void PathFindingAgentSliding::move(float dt)
{
    if (state != State::Moving) {
        return;
    }
    MotionModel& motion = *body->motion;
    if (!setTemporaryGoal(dt)) {
        state = State::Blocked;
        motion.stop();
        return;
    }
    const float r = motion.move(dt);
    // Reaching a projection does not count; the state stays Moving, so the next frame tries the
    // real goal again.
    if (r >= 0.0f && motion.getGoal() == goal) {
        state = State::Idle;
    }
}

// ---- smart ------------------------------------------------------------------

PathFindingAgentSmart::PathFindingAgentSmart(Body* body_, Map* map_, MapBlockingCheck* check_)
    : body(body_), map(map_), check(check_)
{
    // The goal is set to the current position, so the body starts at rest.
    body->motion->setGoal(body->getPosition());
}

void PathFindingAgentSmart::setGoal(Vector2 goal)
{
    waypoints.clear();
    // A clear straight line needs no search; otherwise the path goes through the map's search
    // nodes.
    if (check->isLineBlocked(body->getPosition(), goal)) {
        navigateTo(goal);
        return;
    }
    body->motion->setGoal(goal);
    state = State::Moving;
}

void PathFindingAgentSmart::navigateTo(Vector2 goal)
{
    MapSearchNode* start = MapSearch::findClosest(map->searchNodes, body->getPosition(), *check);
    MapSearchNode* end = MapSearch::findClosest(map->searchNodes, goal, *check);
    const std::vector<MapSearchNode*> path = MapSearch::findPath(start, end, *check);
    // No path from the nodes nearest the start and the goal leaves the agent Blocked, and its next
    // move stops the motion.
    if (path.empty()) {
        state = State::Blocked;
        return;
    }
    for (const MapSearchNode* node : path) {
        waypoints.push_back(node->position);
    }
    body->motion->setGoal(waypoints.front());
    state = State::FollowingWaypoints;
}

Vector2 PathFindingAgentSmart::getGoal() const
{
    return body->motion->getGoal();
}

void PathFindingAgentSmart::stop()
{
    waypoints.clear();
    body->motion->setGoal(body->getPosition());
    state = State::Idle;
}

void PathFindingAgentSmart::move(float dt)
{
    MotionModel& motion = *body->motion;
    switch (state) {
    case State::FollowingWaypoints:
    case State::Moving: {
        const float r = motion.move(dt);
        // A negative result means the current goal is still ahead.
        if (r < 0.0f) {
            return;
        }
        if (waypoints.empty()) {
            state = State::Idle;
            return;
        }
        const Vector2 w = waypoints.front();
        waypoints.erase(waypoints.begin());
        motion.setGoal(w);
        // The leftover time dt - r is spent toward the next waypoint, so no part of the frame is
        // lost.
        motion.move(dt - r);
        // The state turns to Moving once the line to this waypoint is clear. Both states take the
        // same branch here, and the remaining waypoints stay queued.
        if (!check->isLineBlocked(body->getPosition(), w)) {
            state = State::Moving;
        }
        return;
    }
    // While Blocked, every move clears the waypoints and stops the motion, until setGoal starts a
    // new move.
    case State::Blocked:
        waypoints.clear();
        motion.stop();
        return;
    case State::Idle:
        return;
    }
}
