// A blood decal left by a hit or a death: it spreads in 0.075 s, stays for
// 20 to 25 s and fades out over its last 2 to 4 s.
#pragma once

#include "Common/Vector2.h"
#include "Data/Variants.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

// The stain picture of a blood colour, small or large; Variant::None for a
// colour that leaves no stain.
Variant BloodVariant(BloodColor color, bool large);

class BloodStain : public Actor {
public:
    Game& game;
    Body body;  // no box, never in the map; holds the position
    Variant variant = Variant::None;
    float startTime = 0.0f;
    float lifetime = 0.0f;  // 20 to 25 s
    float fadeTime = 0.0f;  // 2 to 4 s

    BloodStain(Game& game_, Vector2 p, Variant v);

    // Sleeps until it expires, then leaves.
    float think() override;
    void render() override;
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
