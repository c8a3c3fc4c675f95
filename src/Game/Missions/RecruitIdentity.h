// A recruit's lasting identity: who it is from mission to mission.
#pragma once

#include <cstdint>
#include <string>

#include "Game/Missions/RecruitRank.h"

struct RecruitIdentity {
    uint64_t id = 0;     // unique within a roster
    std::string name;    // two words joined by one space
    RecruitRank rank = RecruitRank::Private;
    bool dead = false;   // set when the recruit dies in a mission
};
