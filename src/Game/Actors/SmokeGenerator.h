// A point that puffs smoke into the effect list at random gaps until the
// level ends: wrecked buildings, saucers and laser turrets.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"

struct Game;

class SmokeGenerator : public Actor {
public:
    Game& game;
    Vector2 position;
    float shortestGap = 0.0f;  // seconds between puffs
    float longestGap = 0.0f;

    SmokeGenerator(Game& game_, Vector2 p, float shortestGap_, float longestGap_)
        : game(game_), position(p), shortestGap(shortestGap_), longestGap(longestGap_)
    {
    }

    // One puff; the seconds until the next.
    float think() override;
    void render() override {}
    Energy* getEnergy() override;
};
