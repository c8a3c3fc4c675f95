// The delays: the output takes the value of the linked trigger once that
// value has been seen unchanged for longer than the delay, both ways.
#pragma once

#include <string>

#include "Data/LevelData.h"
#include "Game/Missions/TriggerProxy.h"

class TriggerDelayBase : public TriggerProxy {
public:
    float delay = 0.0f;          // seconds; set by the kind
    bool lastInput = false;      // the input at the last evaluation
    float lastChange = 0.0f;     // game time of the evaluation that first saw it
    bool output = false;
    std::string objectiveText;   // ObjectiveText, read only when IsObjective is stored
    bool objectiveFlag = false;  // IsObjective

    TriggerDelayBase(Game& game_, const LevelData::Object& object);

    // Without a target the output stays as it is. The time of a change is
    // the time of the first evaluation that sees it.
    bool eval() override;
    // Its own text when it is an objective itself, else its target's.
    std::string text() const override;
    bool isObjective() const override;
};

// A fixed delay: Delay seconds.
class TriggerDelay : public TriggerDelayBase {
public:
    TriggerDelay(Game& game_, const LevelData::Object& object);
};

// A delay drawn once, when the level is loaded, between MinDelay and
// MaxDelay seconds.
class TriggerDelayRandom : public TriggerDelayBase {
public:
    TriggerDelayRandom(Game& game_, const LevelData::Object& object);
};
