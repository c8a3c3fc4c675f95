// A static body of water, land or border: the level loader makes one per
// kind of water box on every tile, and four along the level's edges. These
// bodies are what water checks, water states and blocking checks see.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

class WaterBody : public Actor {
public:
    Game& game;
    Body body;  // static; the loader adds the boxes before placing it

    WaterBody(Game& game_, Vector2 position, BodyMaterial material);

    // Files the body in the map's static sector index; once, after the
    // boxes are in.
    void place();

    float think() override { return -1.0f; }
    void render() override {}
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
