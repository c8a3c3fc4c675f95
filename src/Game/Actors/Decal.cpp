/*
 * Draws flat ground sprites that either stay for good or expire. A level decal keeps lifetime 0,
 * which think and render treat as lasting. A decal made in play counts its remaining time down
 * from creation, fades over its last fade time and is removed when the time runs out.
 */
#include "Game/Actors/Decal.h"

#include <algorithm>

#include "Game/Actors/Uniform.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

Decal::Decal(Game& game_, const LevelData::Object& object)
    : game(game_), position(object.position), variant(object.variant), layer(Layer::Decals),
      opacity(object.f(PropertyName::Alpha, 1.0f)), creationTime(game_.timer.time)
{
}

Decal::Decal(Game& game_, Vector2 position_, Variant variant_, float scale_, float opacity_, float lifetime_,
             Layer layer_)
    : game(game_), position(position_), variant(variant_), layer(layer_), opacity(opacity_), scale(scale_),
      lifetime(lifetime_), creationTime(game_.timer.time)
{
    fadeTime = 0.5f + 0.5f * Uniform();
}

float Decal::remaining() const
{
    // Lifetime 10 s created at 5 s leaves 1 s at game time 14.
    return lifetime + creationTime - game.timer.time;
}

float Decal::think()
{
    if (lifetime == 0.0f) {
        return -1.0f;
    }
    const float left = remaining();
    if (left <= 0.0f) {
        game.removeActor(this);
        return -1.0f;
    }
    return left;
}

void Decal::render()
{
    float alpha = opacity;
    if (lifetime != 0.0f) {
        const float left = remaining();
        if (left < fadeTime) {
            // The max keeps alpha from going negative if render runs after the time is up but
            // before removal.
            alpha *= std::max(left / fadeTime, 0.0f);
        }
    }
    renderer.drawVariantSprite(game.view, position, variant, layer, scale, alpha);
}
