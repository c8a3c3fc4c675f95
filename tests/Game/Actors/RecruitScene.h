// An actor scene with recruits: made as the level loader makes them, placed
// in the map and the team list, and helpers to read their squads.
#pragma once

#include <memory>
#include <string>

#include "ActorScene.h"
#include "Game/Actors/Recruit.h"

class RecruitScene : public ActorScene {
protected:
    Recruit& addRecruit(Vector2 p, RecruitRank rank = RecruitRank::Private)
    {
        ++lastId;
        auto recruit = std::make_unique<Recruit>(level, p, 0, RecruitIdentity{lastId, "Test " + std::to_string(lastId), rank, false},
                                                 false);
        recruit->place();
        return *static_cast<Recruit*>(level.addActor(std::move(recruit)));
    }

    // Takes command of the recruit as the player controls do.
    void control(Recruit& recruit) { level.playerController.setPlayer(&recruit); }

    // Makes the recruit's AI decide in its next think.
    static void decideNow(Recruit& recruit) { recruit.aiDecisionTime = 0.0f; }

    uint64_t lastId = 0;
};
