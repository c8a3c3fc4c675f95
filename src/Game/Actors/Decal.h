// A flat picture on the ground: placed by the level for good, or left in
// play (a scorch mark) for a lifetime over whose last fade time it fades out.
// It has no body and no energy.
#pragma once

#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"
#include "Data/LevelData.h"
#include "Data/Variants.h"
#include "Game/Actor.h"

struct Game;

class Decal : public Actor {
public:
    Game& game;
    Vector2 position;
    Variant variant = Variant::None;
    Layer layer = Layer::Decals;
    float opacity = 1.0f;
    float scale = 1.0f;
    float lifetime = 0.0f;      // seconds; 0 = for ever
    float creationTime = 0.0f;  // game time
    float fadeTime = 0.5f;      // seconds

    // A level's decal: its position and variant, the opacity of its Alpha
    // property (1 when absent), for ever.
    Decal(Game& game_, const LevelData::Object& object);
    // A decal made in play; the fade time is drawn from [0.5, 1) s.
    Decal(Game& game_, Vector2 position_, Variant variant_, float scale_, float opacity_, float lifetime_,
          Layer layer_);

    // Never again for a lasting decal; otherwise sleeps until its time is up.
    float think() override;
    void render() override;

private:
    float remaining() const;
};
