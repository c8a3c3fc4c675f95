// The flash at a gun's muzzle: it follows its shooter for 0.06 s of game
// time and stays where it was if the shooter goes first.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"

struct Game;

class MuzzleFlash : public Actor {
public:
    Game& game;
    Actor* owner = nullptr;  // the shooter; null once removed
    Vector2 offset;          // from the owner's position
    Vector2 position;
    float startTime = 0.0f;
    int frame = 0;

    MuzzleFlash(Game& game_, Actor* owner_, Vector2 offset_);

    float think() override;
    void render() override;
    Energy* getEnergy() override;
    void actorRemoved(Actor* actor) override;

private:
    // The owner's body position plus the offset; the offset alone without one.
    Vector2 ownerPoint() const;
};
