// Debris: pieces that fly out of whatever is destroyed, arc through the air,
// land (or sink) and fade. Each piece is launched from a DebrisType that a
// per-kind maker fills with random values.
#pragma once

#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"
#include "Game/Actor.h"
#include "Game/Body.h"
#include "Game/DebrisKind.h"
#include "Game/Map.h"
#include "Game/WaterCheck.h"

struct Game;

// The launch of one piece.
struct DebrisType {
    float baseScale = 1.0f;   // picture scale on the ground
    float arcDivisor = 1.0f;  // the arc adds 1 / divisor to the scale and lifts height / divisor at its top
    float speed = 0.0f;       // units per second along the launch direction
    float lifetime = 0.0f;    // seconds until the piece is removed
    float height = 0.0f;      // units, before the divisor
    float flightTime = 0.0f;  // seconds in the air
    DebrisKind kind = DebrisKind::Alien;
    Layer layer = Layer::Debris;  // after landing on ground
};

// The makers: each uniform value is one draw, taken in field order.
DebrisType DebrisTypeAlien();
DebrisType DebrisTypeBrain();
DebrisType DebrisTypeSheep();
DebrisType DebrisTypeFurBall();
DebrisType DebrisTypeBuilding();
DebrisType DebrisTypeCar();
DebrisType DebrisTypeTank();
DebrisType DebrisTypeRobot();
DebrisType DebrisTypeSaucer(bool golden);
DebrisType DebrisTypeLaserTurret();
DebrisType DebrisTypeTerrain(TerrainType terrain);
DebrisType DebrisTypeWater();

class Debris : public Actor {
public:
    Game& game;
    Body body;  // no box, never in the map; holds the launch point
    DebrisType type;
    Vector2 direction;  // each axis in [-0.5, 0.5]
    Vector2 position;
    float startTime = 0.0f;
    float fadeTime = 0.0f;  // 0.1 to 0.3 s
    int frame = 0;
    bool landed = false;
    WaterCheck::Result water = WaterCheck::Result::Dry;  // at the landing point

    Debris(Game& game_, Vector2 p, const DebrisType& type_);

    float think() override;
    void render() override;
    Energy* getEnergy() override;
    Body* getBody() override { return &body; }
};

// Adds `count` pieces at p, each launched with a fresh result of the maker;
// the maker's draws come before the piece's own.
void SpawnDebris(Game& game, Vector2 p, DebrisType (*maker)(), int count);
