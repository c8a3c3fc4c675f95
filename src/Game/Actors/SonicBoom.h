// The robot's stomp: a ring that widens and fades, with a sound and a
// full-screen flash, dealing 0.6 damage once to everything within 140 units
// a short delay after it appears.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

class SonicBoom : public Actor {
public:
    static constexpr float radius = 140.0f;
    static constexpr float damage = 0.6f;

    Game& game;
    Body body;  // 280 x 280, in the map's moving bodies once placed
    float startTime = 0.0f;
    float lifetime = 0.0f;     // 1.4 to 1.9 s
    float damageDelay = 0.0f;  // 0.2 to 0.325 s
    float growTime = 0.0f;     // 0.1 to 0.25 s
    float fadeTime = 0.0f;     // 0.1 to 0.3 s
    bool damaged = false;

    SonicBoom(Game& game_, Vector2 p);

    void place();
    void inflictDamage();

    float think() override;
    void render() override;
    ActorType actorType() const override { return ActorType::Explosion; }
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
