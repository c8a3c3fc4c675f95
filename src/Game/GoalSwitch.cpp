/*
 * Glides the sliding switch's current goal toward the requested goal by the elapsed game time.
 */
#include "Game/GoalSwitch.h"

#include "Game/GameGeometry.h"

void GoalSwitchSliding::tick()
{
    const float now = clock ? *clock : 0.0f;
    if (lastTickTime != 0.0f) {
        GameGeometry::Move(currentGoal, requestedGoal, speed, now - lastTickTime);
    }
    lastTickTime = now;
}
