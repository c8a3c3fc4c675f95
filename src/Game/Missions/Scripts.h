// The scripted goals: once their trigger holds they strike, once, and
// leave the game. DestroyGoldenSaucer hits the level's golden saucer hard;
// KillAllEnemy hits every alien, brain, fur ball and robot (levels use it
// to finish off the enemies left when a mission is won). Without a trigger,
// or without a golden saucer to hit, they stay in the game and do nothing.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Data/LevelData.h"
#include "Game/Actor.h"

struct Game;

class DestroyGoldenSaucer : public Actor {
public:
    Game& game;
    int32_t startTriggerId = 0;      // LinkTrigger
    Trigger* startTrigger = nullptr; // null when absent, no trigger, or removed
    Actor* saucer = nullptr;         // the golden saucer; null when none or removed

    DestroyGoldenSaucer(Game& game_, const LevelData::Object& object);

    // The start trigger, then the first golden saucer in the id map.
    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Looks at its trigger every 0.2 s of game time until it holds.
    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Script; }
    Energy* getEnergy() override;
    Body* getBody() override { return nullptr; }
    void actorRemoved(Actor* actor) override;
};

class KillAllEnemy : public Actor {
public:
    Game& game;
    int32_t startTriggerId = 0;      // LinkTrigger
    Trigger* startTrigger = nullptr; // null when absent, no trigger, or removed

    KillAllEnemy(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Looks at its trigger every second of game time until it holds.
    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::Script; }
    Energy* getEnergy() override;
    Body* getBody() override { return nullptr; }
    void actorRemoved(Actor* actor) override;
};
