// Trigger: a mission condition. Triggers are actors of the running game
// (see TriggerBase) and are read through the game's TriggerEvaluator, never
// by calling eval directly, so that each is evaluated once per step.
#pragma once

#include <string>

#include "Data/LevelData.h"

class Trigger {
public:
    virtual ~Trigger() = default;

    // Does the condition hold now? May advance the trigger's own state
    // (timers, latches, counters).
    virtual bool eval() = 0;
    // The objective text; several objectives are joined with "\n". Empty
    // when the trigger stands for none.
    virtual std::string text() const = 0;
    // Whether the text is listed as a mission objective.
    virtual bool isObjective() const = 0;
    // The level-object kind the trigger was made from.
    virtual Class triggerClass() const = 0;
};
