// Per level, what the scripted player is told beyond its general play: the
// goals to reach in order before it clears the field, and the game time the
// win may take.
#pragma once

#include <string_view>
#include <vector>

#include "Common/Vector2.h"

enum class GoalKind {
    Take,   // the pickup nearest the point, waiting by it while it is hidden
    Reach,  // walk to the point
    Blast,  // grenades at the thing nearest the point until it is destroyed
    Wait,   // stand for the seconds
    Board,  // get into the vehicle nearest the point
    Leave,  // get out of the vehicle driven
    Clear,  // hunt on foot until no enemy the squad's guns can hurt is left
    Ride,   // onto the nearest raft and on it to the point, or until it runs aground
    Shoot,  // bullets at the thing nearest the point, from beyond its blast, until it is gone
};

struct Goal {
    GoalKind kind = GoalKind::Reach;
    Vector2 at;
    float seconds = 0.0f;
};

struct LevelPlan {
    std::string_view level;  // the level's file name without ".xml"
    float budget = 0.0f;     // game seconds from the start of play to the win
    std::vector<Goal> goals; // then every enemy left is hunted down
};

// The plan of the campaign level, or null.
const LevelPlan* FindPlan(std::string_view level);
