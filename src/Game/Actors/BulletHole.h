// A laser scorch or an acid splash where a shot ended on the ground; it
// stays 6 to 10 s and fades out over its last 0.5 to 1 s.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/BulletHoleType.h"

struct Game;

class BulletHole : public Actor {
public:
    Game& game;
    Body body;  // no box, never in the map; holds the position
    BulletHoleType type = BulletHoleType::None;
    int frame = 0;
    float startTime = 0.0f;
    float lifetime = 0.0f;  // 0 for BulletHoleType::None, else 6 to 10 s
    float fadeTime = 0.0f;  // 0.5 to 1 s

    BulletHole(Game& game_, BulletHoleType type_, Vector2 p);

    // Sleeps until it expires, then leaves; a hole of no type leaves at once.
    float think() override;
    void render() override;
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
