// The condition triggers that count the living actors of a kind: the
// squad, the enemies, the enemy generators, the mines and the sheep. Each
// counts afresh at every evaluation, except the enemy count, which is
// refreshed at most every half second of game time. An actor is living
// while it has an energy above 0; one without an energy is not counted.
#pragma once

#include <cstdint>
#include <string>

#include "Data/LevelData.h"
#include "Game/Missions/TriggerBase.h"

// The living actors of the kind in the game, queued removals included.
int CountLiving(Game& game, ActorType kind);

// A condition with a fixed objective text that is always an objective.
class TriggerCounting : public TriggerBase {
public:
    TriggerCounting(Game& game_, const char* text_) : TriggerBase(game_), objective(text_) {}

    std::string text() const override { return objective; }
    bool isObjective() const override { return true; }

private:
    const char* objective;
};

// True once no recruit lives (also when there never was one): the usual
// input of the lose trigger.
class TriggerStayAlive : public TriggerCounting {
public:
    explicit TriggerStayAlive(Game& game_) : TriggerCounting(game_, "Don't die") {}

    bool eval() override;
};

// True when the last count of living aliens, brains, fur balls and robots
// was 0. The first evaluation counts, later ones when more than 0.5 s of
// game time has passed since the last count; in between the last answer
// stands.
class TriggerKillAllEnemy : public TriggerCounting {
public:
    float countedAt = 0.0f;  // game time of the last count; 0: never
    int32_t enemyCount = 0;

    explicit TriggerKillAllEnemy(Game& game_) : TriggerCounting(game_, "Kill all enemy") {}

    void countEnemies();
    bool eval() override;
};

// True once every enemy generator has left the game (their energy is the
// shared infinite one, so none ever dies in place). False while the level
// has enemy generators the game could not make, which would otherwise be
// "destroyed" from the start.
class TriggerDestroyEnemyGenerators : public TriggerCounting {
public:
    explicit TriggerDestroyEnemyGenerators(Game& game_) : TriggerCounting(game_, "Destroy all saucers") {}

    bool eval() override;
};

// True when no mine lives.
class TriggerRemoveMines : public TriggerCounting {
public:
    explicit TriggerRemoveMines(Game& game_) : TriggerCounting(game_, "Remove all landmines") {}

    bool eval() override;
};

// True while at least SheepCount sheep live (always, for 0 or less).
class TriggerSheepAlive : public TriggerCounting {
public:
    int32_t minimumSheep = 0;

    TriggerSheepAlive(Game& game_, const LevelData::Object& object);

    bool eval() override;
};

// "Get sheep into pen": true when some living sheep has arrived in its pen
// and no living sheep is still outside its pen. A sheep that has no pen to
// go to counts as outside. Dead sheep are the lose condition's business,
// but a flock that is all dead never counts as penned.
class TriggerSheepInPen : public TriggerCounting {
public:
    explicit TriggerSheepInPen(Game& game_) : TriggerCounting(game_, "Get sheep into pen") {}

    bool eval() override;
};
