// A recruit's grave: a small solid obstacle with a short rising animation.
// It shows at once, but its body joins the map only once no unit, vehicle,
// enemy or sheep stands in its place, so it never traps anyone.
#pragma once

#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/TombstoneType.h"

struct Game;

class Tombstone : public Actor {
public:
    static constexpr float retryInterval = 0.5f;  // game seconds between tries

    Game& game;
    Body body;  // solid; one box (-16, -35, 32, 41) about the position
    TombstoneType look = TombstoneType::Tombstone1;
    float creationTime = 0.0f;
    bool inMap = false;

    // Draws the look, then tries to join the map.
    Tombstone(Game& game_, Vector2 position);

    // Joins the map's static index unless a recruit, vehicle, alien, brain,
    // fur ball, robot or sheep touches its box; true when it joined.
    bool addToMap();

    // Tries again every half second until it is in the map.
    float think() override;
    void render() override;
    void destroy() override;
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};
