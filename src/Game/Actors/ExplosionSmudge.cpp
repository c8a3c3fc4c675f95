#include "Game/Actors/ExplosionSmudge.h"

#include <memory>

#include "Common/Random.h"
#include "Game/Actors/Decal.h"
#include "Game/Body.h"
#include "Game/Game.h"

namespace ExplosionSmudge {

void create(Game& game, Vector2 position, float scale, float opacity)
{
    for (const Body* body : game.map.getInRadius(position, waterDistance)) {
        if (body->material == BodyMaterial::DeepWater || body->material == BodyMaterial::ShallowWater) {
            return;
        }
    }
    constexpr Variant smudges[] = {Variant::ExplosionSmudge1, Variant::ExplosionSmudge2, Variant::ExplosionSmudge3};
    const Variant variant = smudges[Random::xorshift128() % 3];
    game.addActor(std::make_unique<Decal>(game, position, variant, scale, opacity, lifetime, Layer::Smudges));
}

} // namespace ExplosionSmudge
