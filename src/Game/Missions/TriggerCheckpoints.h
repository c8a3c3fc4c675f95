// "Collect all the dots". With LinkFirstCheckpoint naming a checkpoint mark
// it walks that chain: the current mark is shown, and once it is reached it
// leaves the game and the next one becomes current; true when the chain is
// used up. Otherwise it is true whenever no checkpoint mark is left in the
// game, in any order.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Data/LevelData.h"
#include "Game/Missions/TriggerBase.h"

class TriggerCheckpoints : public TriggerBase {
public:
    int32_t firstMarkId = 0;   // LinkFirstCheckpoint
    Actor* current = nullptr;  // the mark to be reached next, chain mode
    int32_t mode = 1;          // 0 chain, 1 count

    TriggerCheckpoints(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    // Chain mode: every step; count mode: once.
    float think() override;
    bool eval() override;
    std::string text() const override { return "Collect all the dots"; }
    bool isObjective() const override { return true; }
};
