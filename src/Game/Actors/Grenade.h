// A thrown grenade: it flies straight toward the aimed point at 90 units a
// second, at most 140 units, drawn on an arc above its track; it lands,
// sinks in water, and otherwise explodes when its fuse runs out or as soon
// as an enemy or a sheep stands on it.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/MapBlockingCheck.h"

struct Game;

class Grenade : public Actor {
public:
    static constexpr float speed = 90.0f;         // units per second
    static constexpr float longestThrow = 140.0f;  // units
    static constexpr float fuse = 2.5555556f;      // seconds after the throw

    Game& game;
    Body body;  // a 4 x 4 missile; its position is the grenade's on the ground
    MapBlockingCheck blockingCheck;  // blocks nothing
    Vector2 direction;  // aimed point minus throw point
    float startTime = 0.0f;
    float landingTime = 0.0f;
    float fuseTime = 0.0f;
    bool landed = false;
    bool sunk = false;

    Grenade(Game& game_, Vector2 from, Vector2 to);

    // Enters the body in the map's moving bodies.
    void place();
    // An explosion of the grenade kind and a scorch mark where it lies; it
    // leaves the map and the game.
    void explode();
    // A splash where it lies; it leaves the map and the game.
    void sink();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Grenade; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &blockingCheck; }

private:
    // Whether an alien, brain, fur ball, robot or sheep stands on it.
    bool touchedByEnemyOrSheep() const;
};
