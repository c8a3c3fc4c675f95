// Flat pictures on the ground. Decals of the level data stay for the whole
// level; those made in play (scorch marks) have a lifetime, fade out over
// their last fraction of a second and then leave the game.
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
    float fadeTime = 0.5f;      // seconds of fading before the end

    // A decal of the level: for ever, with the object's Alpha.
    Decal(Game& game_, const LevelData::Object& object);
    // Made in play: stamped now, with a fade time drawn from [0.5, 1] s.
    Decal(Game& game_, Vector2 position_, Variant variant_, float scale_, float opacity_, float lifetime_,
          Layer layer_);

    // Sleeps until its time is up, then leaves the game.
    float think() override;
    void render() override;

    // Seconds of life left (lifetime + creation time - game time).
    float remaining() const;
    // The opacity it is drawn with now.
    float currentOpacity() const;
};
