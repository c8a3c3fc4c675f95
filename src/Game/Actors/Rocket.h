// A tank's rocket: it flies straight at its target point, speeding up over
// its first quarter second, and explodes like a grenade as soon as anything
// that stops it is within 10 units. It has no range limit.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/MapBlockingCheck.h"
#include "Game/Missions/Sounds.h"

struct Game;

class Rocket : public Actor {
public:
    static constexpr float fullSpeed = 520.0f;    // units per second
    static constexpr float launchShare = 0.2f;    // of full speed at launch
    static constexpr float speedUp = 4.0f;        // full speed after 1/4 s
    static constexpr float triggerRadius = 10.0f;

    SoundHandle loopSound;
    Game& game;
    Body body;  // a 20 x 20 missile
    MapBlockingCheck blockingCheck;
    Vector2 direction;   // target minus start
    float facing = 0.0f;  // radians, clockwise from up
    float startTime = 0.0f;

    Rocket(Game& game_, Vector2 start, Vector2 target);

    // Plays the launch, starts the flight sound and enters the body in the
    // map's moving bodies.
    void place();
    // A grenade's explosion and a scorch mark where it is; it leaves the map
    // and the game.
    void explode();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Projectile; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
    MapBlockingCheck* getBlockingCheck() override { return &blockingCheck; }
};
