// Marks: invisible points of a level that other actors refer to by id. A
// plain mark is a named spot, a linked mark one point of a chain (a route
// or a river's course), a player start where a recruit begins, a sheep pen
// mark the spot a sheep heads for. The checkpoint mark is the one visible
// kind: a dot the controlled unit collects by walking onto it.
//
// Sections: MARKS | CHECKPOINT | FACTORY
#pragma once

#include <memory>
#include <unordered_map>

#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"

struct Game;
class Trigger;

// ============================================================ MARKS

class Mark : public Actor {
public:
    static constexpr float size = 20.0f;  // the side of its one box, centred

    Game& game;
    Body body;  // a marker of one 20 x 20 box centred on the position

    Mark(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's list of moving bodies.
    void place();

    Vector2 position() const { return body.getPosition(); }

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Mark; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};

// One point of a chain; the next is the mark its LinkNext names.
class LinkedMark : public Mark {
public:
    int nextId = 0;        // LinkNext; 0 = none
    Mark* next = nullptr;  // resolved by link; dropped when it leaves the game

    LinkedMark(Game& game_, const LevelData::Object& object);

    // The next mark is the actor of the next id when it is a mark.
    void link(const std::unordered_map<int, Actor*>& ids) override;
    void actorRemoved(Actor* actor) override;
};

class PlayerStartMark : public Mark {
public:
    // RecruitCutsceneId, or the next number of a count kept for the whole
    // run (1, 2, 3, ... across every level loaded) when it is absent or 0.
    int recruitCutsceneId = 0;
    bool blue = false;  // Blue is exactly "true" or "1"

    PlayerStartMark(Game& game_, const LevelData::Object& object);

    // The number the next player start without an id of its own takes.
    static int nextCutsceneId();
};

// A plain mark of its own class, so that a sheep's pen can be told apart.
class SheepPenMark : public Mark {
public:
    using Mark::Mark;
};

// ============================================================ CHECKPOINT

// A dot of a chain of checkpoints. While its trigger does not hold it waits
// (hidden, not collectable); then it shows until the controlled unit comes
// within 30 units; reached, it stays one more step and leaves the game.
class CheckpointMark : public Mark, public CheckpointMarkLink {
public:
    static constexpr float reach = 30.0f;
    static constexpr int frames = 14;
    static constexpr float framesPerSecond = 15.0f;

    int nextId = 0;                   // LinkNext
    CheckpointMark* next = nullptr;   // the next checkpoint of the chain
    int triggerId = 0;                // LinkTrigger
    Trigger* trigger = nullptr;
    bool reached = false;
    bool waiting = false;             // set at link when a trigger was found

    CheckpointMark(Game& game_, const LevelData::Object& object);

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::CheckpointMark; }
    void actorRemoved(Actor* actor) override;

    // What the checkpoint trigger reads and sets.
    Actor* nextMark() const override { return next; }
    bool isReached() const override { return reached; }
    void setWaiting(bool value) override { waiting = value; }
};

// ============================================================ FACTORY

// The mark of an object of a mark class, its body already in the map
// (among the moving bodies); null for every other class.
std::unique_ptr<Actor> CreateMark(Game& game, const LevelData::Object& object);
