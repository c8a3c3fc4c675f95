// A small running game for the trigger and script tests: stand-in actors of
// the kinds triggers count and watch, trigger objects made through the
// factory, links resolved as the loader resolves them, and steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/GameFixture.h"
#include "Game/Missions/Trigger.h"
#include "Game/Missions/Triggers.h"

// An actor of a chosen kind with an energy of its own (or none) and a body,
// which is in the map only once placed.
class StandIn : public Actor {
public:
    ActorType kind;
    EnergyNormal energy;
    bool hasEnergy = true;
    Body body{this, BodyMaterial::Creature};

    explicit StandIn(ActorType kind_, float energy_ = 1.0f) : kind(kind_), energy(energy_, 0.0f) {}

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return kind; }
    Energy* getEnergy() override { return hasEnergy ? &energy : nullptr; }
    Body* getBody() override { return &body; }

    // Enters a w x h body centred on the point in the game's map.
    void place(Game& game, Vector2 at, float w = 20.0f, float h = 20.0f)
    {
        body.setPosition(at);
        body.addBox(w, h);
        game.map.add(&body);
    }
};

class StandInSheep : public StandIn, public PenStatus {
public:
    bool penned = false;

    StandInSheep() : StandIn(ActorType::Sheep) {}
    bool isInPen() const override { return penned; }
};

class StandInPickup : public StandIn, public CollectableRecord {
public:
    float collectedAt = -1.0f;

    StandInPickup() : StandIn(ActorType::Pickup) {}
    float timeCollected() const override { return collectedAt; }
};

class StandInSaucer : public StandIn, public SaucerKind {
public:
    bool golden = false;

    explicit StandInSaucer(bool golden_, float energy_ = 40.0f) : StandIn(ActorType::Saucer, energy_), golden(golden_) {}
    bool isGolden() const override { return golden; }
};

class StandInVehicle : public StandIn, public RunOverRecord {
public:
    int32_t hits = 0;

    StandInVehicle() : StandIn(ActorType::Vehicle) {}
    int32_t runOverHitCount() const override { return hits; }
};

// A checkpoint mark that forgets its next mark when that one leaves.
class StandInMark : public StandIn, public CheckpointMarkLink {
public:
    Actor* next = nullptr;
    bool reached = false;
    bool waiting = true;

    StandInMark() : StandIn(ActorType::CheckpointMark) {}
    Actor* nextMark() const override { return next; }
    bool isReached() const override { return reached; }
    void setWaiting(bool value) override { waiting = value; }
    void actorRemoved(Actor* actor) override
    {
        if (actor == next) {
            next = nullptr;
        }
    }
};

class TriggerWorld : public ::testing::Test {
protected:
    Game game;
    std::unordered_map<int, Actor*> ids;

    // An actor of the test's own, entered under the id (0: under none).
    template <typename T, typename... Args>
    T& put(int id, Args&&... args)
    {
        T& actor = Spawn<T>(game, std::forward<Args>(args)...);
        if (id != 0) {
            ids[id] = &actor;
        }
        return actor;
    }

    FixedTrigger& fixed(int id, bool holds = false)
    {
        FixedTrigger& trigger = put<FixedTrigger>(id, game, Class::Unknown);
        trigger.holds = holds;
        return trigger;
    }

    static LevelData::Object object(Class type, int id, std::vector<LevelData::Property> properties = {})
    {
        LevelData::Object made;
        made.type = type;
        made.id = id;
        made.properties = std::move(properties);
        return made;
    }

    // The trigger the factory makes of the object, added to the game under
    // its id.
    Trigger& make(Class type, int id, std::vector<LevelData::Property> properties = {})
    {
        std::unique_ptr<Actor> actor = CreateTrigger(game, object(type, id, std::move(properties)));
        EXPECT_NE(actor, nullptr) << ClassName(type);
        Actor* added = game.addActor(std::move(actor));
        ids[id] = added;
        return *added->asTrigger();
    }

    template <typename T>
    T& made(Trigger& trigger)
    {
        T* cast = dynamic_cast<T*>(&trigger);
        EXPECT_NE(cast, nullptr);
        return *cast;
    }

    void link()
    {
        for (const auto& [id, actor] : ids) {
            actor->link(ids);
        }
    }

    // The trigger's value read afresh, as in a new step, without time
    // passing.
    bool now(Trigger& trigger)
    {
        game.evaluator.clear();
        const bool value = game.evaluator.eval(&trigger);
        game.evaluator.clear();
        return value;
    }

    // One fixed step, then the trigger read as a reader after the step.
    bool stepAndRead(Trigger& trigger)
    {
        game.updateStep();
        return now(trigger);
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            game.updateStep();
        }
    }

    // Removes the actor as the game does after a think pass.
    void remove(Actor& actor)
    {
        game.removeActor(&actor);
        game.removeMarkedActors();
    }

    static Actor& actorOf(Trigger& trigger) { return *dynamic_cast<Actor*>(&trigger); }
};
