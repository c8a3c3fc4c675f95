// The condition triggers that watch one thing: an actor's health, a box of
// the map, the money and a pickup.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Missions/TriggerBase.h"

// True while the watched actor (of any kind) is in the game and living.
class TriggerEnergy : public TriggerBase {
public:
    int32_t watchedId = 0;      // LinkWatchedActor
    Actor* watched = nullptr;   // null when absent or removed
    bool objectiveFlag = false;
    std::string objectiveText;

    TriggerEnergy(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    bool eval() override;
    std::string text() const override { return objectiveText; }
    bool isObjective() const override { return objectiveFlag; }
};

// True while a living recruit, car or tank, or any recruit impostor, has a
// body overlapping the box (the object's position is its top-left corner).
class TriggerEnter : public TriggerBase {
public:
    Box box;
    bool objectiveFlag = false;
    std::string objectiveText;

    TriggerEnter(Game& game_, const LevelData::Object& object);

    bool eval() override;
    std::string text() const override { return objectiveText; }
    bool isObjective() const override { return objectiveFlag; }
};

// True once the game's money reaches the amount.
class TriggerMoney : public TriggerBase {
public:
    bool objectiveFlag = false;
    std::string objectiveText;
    int32_t amount = 0;

    TriggerMoney(Game& game_, const LevelData::Object& object);

    bool reached() const;
    bool eval() override { return reached(); }
    std::string text() const override { return objectiveText; }
    bool isObjective() const override { return objectiveFlag; }
};

// True once the linked pickup has been collected; a collected pickup that
// has left the game keeps it true, one that left uncollected keeps it false.
class TriggerPickup : public TriggerBase {
public:
    int32_t linkedPickupId = 0;       // LinkPickup
    Actor* linkedPickup = nullptr;    // any kind; null when absent or removed
    bool collectedWhenRemoved = false;
    bool objectiveFlag = false;

    TriggerPickup(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
    bool eval() override;
    std::string text() const override { return "Collect pickup"; }
    bool isObjective() const override { return objectiveFlag; }
};
