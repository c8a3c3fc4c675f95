// A countdown: starts when its start trigger first holds (at once without
// one), and when the time has run out it removes itself from the game.
// Only readers later in that step's think pass see it true; from its
// removal on it is missing to every reader, so an "and" over it becomes the
// "and" of its other children: levels win a holding-out mission this way.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Data/LevelData.h"
#include "Game/Body.h"
#include "Game/Missions/TriggerBase.h"

class TriggerTimeLimit : public TriggerBase {
public:
    // Never in the map; stands at (0, 0).
    Body placeholderBody{this, BodyMaterial::None};
    int32_t startTriggerId = 0;
    Trigger* startTrigger = nullptr;
    bool started = false;
    float startTime = 0.0f;
    float duration = 0.0f;   // TimeLimit, seconds
    float remaining = 0.0f;  // seconds, never below 0
    std::string objectiveText;
    bool objectiveFlag = false;

    TriggerTimeLimit(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    Body* getBody() override { return &placeholderBody; }
    // Every step.
    float think() override;
    bool eval() override { return started && remaining == 0.0f; }
    std::string text() const override { return objectiveText; }
    bool isObjective() const override { return objectiveFlag; }
};
