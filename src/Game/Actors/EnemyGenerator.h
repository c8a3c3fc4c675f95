// The invisible spawner of a host actor (in the levels, a saucer). While its
// host lives it runs a small script, a pattern, that makes aliens, brains and
// robots at its spawn mark and sends them along its path mark, caps their
// number, waits for triggers and jumps between patterns. When the host is
// gone the generator leaves the game.
//
// A pattern is a list of instructions separated by ",":
//   spawn <Alien|Brain|Robot> <count> <seconds between>
//   delay <seconds>
//   limit <Alien|Brain|Robot> <number>   (wait, looking every 4 s, while that many live)
//   trigger <id>                         (wait, looking every 0.5 s, until it holds)
//   run <pattern 0 to 9>
// e.g. "spawn Alien 3 2, delay 5, limit Alien 4, run 0".
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"

struct Game;
class EnemyGenerator;
class Mark;
class Trigger;

struct EnemyGeneratorInstruction {
    enum class Kind : int32_t {
        Spawn = 0,    // class, count, interval
        Delay = 1,    // delay
        Limit = 2,    // class, limit
        Trigger = 3,  // trigger id, trigger
        Run = 4,      // pattern index
    };

    Kind kind = Kind::Spawn;
    Class type = Class::Empty;
    int count = 0;
    float interval = 0.0f;  // seconds
    float delay = 0.0f;     // seconds
    int limit = 0;
    int patternIndex = 0;
    int triggerId = 0;
    Trigger* trigger = nullptr;  // resolved by the generator's link

    // Runs the instruction for the counter-th time: the seconds to wait
    // before running it again, or -1 to go on to the next instruction.
    float run(Game& game, EnemyGenerator& generator, int counter) const;
};

// The instructions of a pattern text in text order; unknown or incomplete
// instructions are dropped without a message.
std::vector<EnemyGeneratorInstruction> ParseEnemyGeneratorPattern(std::string_view text);

class EnemyGenerator : public Actor {
public:
    static constexpr int patternCount = 10;
    // The pattern properties, Pattern0 to Pattern9.
    static constexpr std::array<PropertyName, patternCount> patternNames = {
        PropertyName::Pattern0, PropertyName::Pattern1, PropertyName::Pattern2, PropertyName::Pattern3,
        PropertyName::Pattern4, PropertyName::Pattern5, PropertyName::Pattern6, PropertyName::Pattern7,
        PropertyName::Pattern8, PropertyName::Pattern9};
    // Most instructions run in one step: a pattern that loops without ever
    // waiting goes on in the next step instead of spinning for ever.
    static constexpr int maxInstructionsPerStep = 64;
    static constexpr float smokeInterval = 2.0f;  // seconds between smoke rings

    Game& game;
    int hostId = 0;       // LinkHost
    int pathMarkId = 0;   // LinkSpawnPath
    int spawnMarkId = 0;  // LinkSpawnMark
    Actor* host = nullptr;
    Mark* pathMark = nullptr;
    Mark* spawnMark = nullptr;
    std::vector<std::vector<EnemyGeneratorInstruction>> patterns;  // ten
    int currentPattern = 0;   // -1 once a pattern ran to its end
    int instructionIndex = 0;
    int counter = 0;          // runs of the current instruction that asked to wait
    float waitUntil = 0.0f;   // game seconds
    bool restart = false;     // a run instruction just switched patterns
    float lastSmokeTime = -1.0f;

    EnemyGenerator(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    // Makes an enemy of the class at the spawn point; false when nothing was made.
    bool spawn(Class type);
    // A ring of up to eight white puffs around p.
    void releaseSmoke(Vector2 p);
    // Starts the pattern from its first instruction.
    void run(int pattern);
    // Runs instructions until one asks to wait.
    void step();

    float think() override;
    void render() override {}
    ActorType actorType() const override { return ActorType::EnemyGenerator; }
    Energy* getEnergy() override;
    Body* getBody() override;
    void actorRemoved(Actor* actor) override;
};
