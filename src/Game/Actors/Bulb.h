// A lamp that shows whether a mission trigger holds: lit while it holds,
// dark otherwise; without a trigger it keeps the state the level gave it.
#pragma once

#include <unordered_map>

#include "Data/LevelData.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

class Bulb : public Actor {
public:
    Game& game;
    Body body;  // a point without boxes
    int triggerId = 0;  // LinkTrigger
    Trigger* trigger = nullptr;
    bool lit = false;

    Bulb(Game& game_, const LevelData::Object& object);

    // Enters the body in the map's moving bodies.
    void place();

    Vector2 position() const { return body.getPosition(); }

    void link(const std::unordered_map<int, Actor*>& ids) override;
    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Bulb; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    // A trigger that leaves is forgotten; the bulb keeps its last state.
    void actorRemoved(Actor* actor) override;
};
