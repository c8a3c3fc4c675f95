/*
 * Adds a scorch decal at a point: it first looks for water nearby and gives up there, then picks
 * one of three smudge pictures at random and adds the decal to the game.
 */
#include "Game/Actors/ExplosionSmudge.h"

#include <memory>

#include "Common/Random.h"
#include "Game/Actors/Decal.h"
#include "Game/Body.h"
#include "Game/Game.h"

Decal* ExplosionSmudge::create(Game& game, Vector2 position, float scale, float opacity)
{
    for (const Body* body : game.map.getInRadius(position, 50.0f)) {
        if (body->material == BodyMaterial::DeepWater || body->material == BodyMaterial::ShallowWater) {
            return nullptr;
        }
    }
    static constexpr Variant smudges[] = {Variant::ExplosionSmudge1, Variant::ExplosionSmudge2,
                                          Variant::ExplosionSmudge3};
    // The remainder by 3 gives an index from 0 to 2, so each of the three pictures can come up.
    const Variant variant = smudges[Random::xorshift128() % 3u];
    auto decal = std::make_unique<Decal>(game, position, variant, scale, opacity, 600.0f, Layer::Smudges);
    return static_cast<Decal*>(game.addActor(std::move(decal)));
}
