// Stand-ins for the story tests (ambient sounds, sound scapes, cutscenes):
// level objects with properties, a trigger that holds when told, a host
// with a body and an energy, and recruits that act in cutscenes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Actors/CutsceneActor.h"
#include "Game/Actors/MissionSubjects.h"
#include "Game/Body.h"
#include "Game/Controllable.h"
#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Missions/Trigger.h"

// A level object of the class with the properties, in order.
inline LevelData::Object StoryObject(Class type, std::vector<LevelData::Property> properties, int id = 1)
{
    LevelData::Object object;
    object.type = type;
    object.id = id;
    object.properties = std::move(properties);
    return object;
}

// A trigger that reads what it is told.
class StandInTrigger : public Actor, public Trigger {
public:
    bool holds = false;
    int evaluations = 0;

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Trigger; }
    Trigger* asTrigger() override { return this; }
    bool eval() override
    {
        ++evaluations;
        return holds;
    }
    std::string text() const override { return {}; }
    bool isObjective() const override { return false; }
    Class triggerClass() const override { return Class::TriggerSwitch; }
};

// Something a sound follows: a body to stand on and an energy to die of.
class StandInHost : public Actor {
public:
    ActorType kind;
    EnergyNormal energy{1.0f, 0.0f};
    Body body{this, BodyMaterial::Creature};

    explicit StandInHost(Vector2 at, ActorType kind_ = ActorType::Saucer) : kind(kind_) { body.setPosition(at); }

    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return kind; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }
};

// A recruit as cutscenes see it: it can be controlled, belongs to a squad,
// stands somewhere, and records what it is asked to say and where to look.
class StandInRecruit : public Actor, public Controllable, public CutsceneActor, public SquadMember {
public:
    struct Said {
        std::string text;
        float seconds = 0.0f;
        float at = 0.0f;  // game time
    };

    const Game& world;
    int id = 0;
    TeamColor color = TeamColor::Color1;
    EnergyNormal energy{1.0f, 0.0f};
    Body body{this, BodyMaterial::Recruit};
    bool controlled = false;
    std::vector<Said> said;
    std::vector<Vector2> lookedAt;
    int stops = 0;

    StandInRecruit(const Game& world_, Vector2 at, int id_ = 0, TeamColor color_ = TeamColor::Color1)
        : world(world_), id(id_), color(color_)
    {
        body.setPosition(at);
    }

    // Actor
    float think() override { return 0.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Recruit; }
    Controllable* asControllable() override { return this; }
    CutsceneActor* asCutsceneActor() override { return this; }
    Energy* getEnergy() override { return &energy; }
    Body* getBody() override { return &body; }

    // Controllable
    void goTo(Vector2) override {}
    void aimAt(Vector2) override {}
    void startShooting() override {}
    void stopShooting() override {}
    bool isShooting() const override { return false; }
    void throwGrenade() override {}
    bool onClick() override { return false; }
    std::vector<Controllable*> getControlGroup() override { return {this}; }
    bool isControlled() const override { return controlled; }
    void startControlling() override { controlled = true; }
    void stopControlling() override { controlled = false; }

    // CutsceneActor
    int cutsceneId() const override { return id; }
    bool isHidden() const override { return false; }
    void say(std::string_view text, float seconds) override
    {
        said.push_back({std::string(text), seconds, world.timer.time});
    }
    void stopTalking() override { ++stops; }
    void lookAt(Vector2 point) override { lookedAt.push_back(point); }

    // SquadMember
    TeamColor squadColor() const override { return color; }
};

// Adds the actor to the game and returns it as its own type.
template <typename T, typename... Args>
T& Add(Game& game, Args&&... args)
{
    auto actor = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *actor;
    game.addActor(std::move(actor));
    return added;
}
