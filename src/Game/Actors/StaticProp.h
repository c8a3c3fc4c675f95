// The still scenery of a level: a picture of its art variant with a
// collision body of the variant's boxes, filed in the map's static index
// since it never moves. Barriers (fences, walls, trees, rocks and the
// wrecks of saucers) are the plain kind; buildings and barrels add energy.
#pragma once

#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Data/Variants.h"
#include "Game/Actor.h"
#include "Game/Body.h"

struct Game;

class StaticProp : public Actor {
public:
    Game& game;
    Body body;  // the variant's boxes in their order, none when it has none
    Variant variant = Variant::None;
    Layer layer = Layer::Objects;

    // At the object's position, with its variant.
    StaticProp(Game& game_, const LevelData::Object& object, BodyMaterial material, Layer layer_);
    StaticProp(Game& game_, Vector2 position, Variant variant_, BodyMaterial material, Layer layer_);

    // Files the body in the map's static index.
    void place();

    Vector2 position() const { return body.getPosition(); }

    float think() override { return -1.0f; }
    void render() override;
    Body* getBody() override { return &body; }
};

// An obstacle nothing destroys.
class Barrier : public StaticProp {
public:
    Barrier(Game& game_, const LevelData::Object& object);
    // A wreck left where a saucer fell.
    Barrier(Game& game_, Vector2 position, Variant variant_);

    Energy* getEnergy() override;
};
