// The triggers that follow one linked trigger: the plain proxy, the win and
// lose triggers the game watches, the negation and the latching switch.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Data/LevelData.h"
#include "Game/Missions/TriggerBase.h"

// Forwards the value, text and objective flag of its target; false, empty
// and no objective without one.
class TriggerProxy : public TriggerBase {
public:
    int32_t targetId = 0;      // LinkTrigger
    Trigger* target = nullptr; // null when absent, no trigger, or removed

    TriggerProxy(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    bool eval() override;
    std::string text() const override;
    bool isObjective() const override;
};

// The level's victory: the first of them in the level decides it.
class TriggerWin : public TriggerProxy {
public:
    using TriggerProxy::TriggerProxy;
};

// The level's defeat: the first of them in the level decides it.
class TriggerLose : public TriggerProxy {
public:
    using TriggerProxy::TriggerProxy;
};

// True exactly when its target is false, so true without a target: levels
// use one linked to nothing as a condition that holds from the start.
class TriggerLogicalNot : public TriggerProxy {
public:
    using TriggerProxy::TriggerProxy;

    bool eval() override;
};

// A latch: starts at InitialState and flips once, in the first step whose
// think pass finds its target true; it never flips back.
class TriggerSwitch : public TriggerProxy {
public:
    bool output = false;
    bool toggled = false;

    TriggerSwitch(Game& game_, const LevelData::Object& object);

    // Every step until it has flipped, then never again.
    float think() override;
    bool eval() override { return output; }
};
