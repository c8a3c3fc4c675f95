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
    Shoot,  // bullets at the thing nearest the point, from beyond its blast, until it is destroyed
    Wait,   // stand for the seconds
    Board,    // into the vehicle nearest the point, with the whole squad
    Drive,    // the vehicle driven to the point, or as near as it gets
    Pass,     // the vehicle driven through the point without slowing for it
    RunOver,  // the vehicle driven over the enemies until it has hit `count` times,
              // or, with a radius, until none is left that near the point
    Leave,    // the vehicle stopped and left
    Detonate, // the vehicle nearest the point shot from beyond its blast until it blows up
    Command,  // the recruit nearest the point clicked and taken command of
    Clear,    // the aliens and brains within the radius of the point shot
    Teleport, // onto the teleport pad at the point, until sent on
    Herd,     // drive every sheep that has a pen into it
    Guard,    // for the seconds, fight what comes within the radius of the point
    Ride,     // onto the nearest raft and on it to the point, or until it runs aground
    Pad,      // through the pad nearest the point, the squad waited for beside its partner
    Lob,      // grenades from `from` onto the point until nothing lives within reach of `target`
    Fire,     // bullets from `from` at the point until nothing lives at `target`
    Area,     // whatever is hostile within the radius of the point hunted down
};

struct Goal {
    GoalKind kind = GoalKind::Reach;
    Vector2 at;
    float seconds = 0.0f;
    int count = 0;
    float radius = 0.0f;
    Vector2 from{};    // Lob, Fire: where to throw or shoot from
    Vector2 target{};  // Lob, Fire: what is meant to be destroyed
};

struct LevelPlan {
    std::string_view level;  // the level's file name without ".xml"
    float budget = 0.0f;     // game seconds from the start of play to the win
    std::vector<Goal> goals; // then every enemy left is hunted down
    // Whether the unit runs from a fur ball that comes near while goals are
    // left, or only keeps its routes wide of it until they are done.
    bool fleeRollersOnGoals = true;
};

// The plan of the campaign level, or null.
const LevelPlan* FindPlan(std::string_view level);
