// A point that puffs smoke into the effect list at random gaps until the
// level ends: wrecked buildings, saucers and laser turrets.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"

struct Game;

// The shortest and longest gap between two puffs, in seconds.
struct SmokeGaps {
    float shortest = 0.0f;
    float longest = 0.0f;
};

// A burning wreck's: a ruined building's or a saucer's.
constexpr SmokeGaps wreckSmokeGaps{0.5f, 1.5f};
// A burnt-out laser turret's.
constexpr SmokeGaps turretSmokeGaps{2.0f, 3.0f};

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
    SmokeGenerator(Game& game_, Vector2 p, SmokeGaps gaps) : SmokeGenerator(game_, p, gaps.shortest, gaps.longest) {}

    // One puff; the seconds until the next.
    float think() override;
    void render() override {}
    Energy* getEnergy() override;
};
