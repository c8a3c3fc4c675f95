// TriggerBase: the actor base of every trigger, and the helpers trigger
// classes share for resolving their links and for following linked
// triggers' objective texts.
#pragma once

#include <string>
#include <unordered_map>

#include "Game/Actor.h"
#include "Game/Missions/Trigger.h"

struct Game;

class TriggerBase : public Actor, public Trigger {
public:
    // The game the trigger belongs to: its world, its clock and its evaluator.
    Game& game;
    // The level-object kind; CreateTrigger stores it after construction.
    Class objectClass = Class::Unknown;

    explicit TriggerBase(Game& game_) : game(game_) {}

    // A trigger thinks in its first step and never again, unless a kind
    // that keeps time overrides this.
    float think() override { return -1.0f; }
    void render() override {}
    ActorType actorType() const override { return ActorType::Trigger; }
    Trigger* asTrigger() override { return this; }
    Class triggerClass() const override { return objectClass; }
};

// The actor a link id names: null for an id of 0 or less and for an id
// that no object of the level carries.
Actor* LinkedActor(const std::unordered_map<int, Actor*>& ids, int id);
// The trigger a link id names: as LinkedActor, and null when the actor is
// no trigger.
Trigger* LinkedTrigger(const std::unordered_map<int, Actor*>& ids, int id);

// The text and objective flag of a linked trigger, for kinds that forward
// them. Null reads empty and false. Links may form a cycle in level data:
// a trigger that is met again while its own text is being gathered reads
// empty and false there, so the walk always ends.
std::string LinkedText(const Trigger* target);
bool LinkedIsObjective(const Trigger* target);

// An actor is living while it has an energy above 0.
bool IsLiving(Actor& actor);
