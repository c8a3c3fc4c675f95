/*
 * Gives a building its energy from the level and turns it into a smoking solid wreck when that
 * energy runs out. think calls explode the first time energy reaches 0 or below. explode sets
 * ruined, adds the building explosion when asked, then lets ruin swap the material and add a smoke
 * generator. The ruined flag keeps think from doing this twice, while render picks the wreck
 * picture from the energy level alone.
 */
#include "Game/Actors/Building.h"

#include <memory>

#include "Game/Actors/Explosion.h"
#include "Game/Actors/SmokeGenerator.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

Building::Building(Game& game_, const LevelData::Object& object)
    : StaticProp(game_, object, BodyMaterial::Building, Layer::Objects),
      energy(object.f(PropertyName::Energy, 0.0f), damageThreshold)
{
    if (energy.get() == 0.0f) {
        ruined = true;
        ruin();
    }
}

// The wreck blocks as a solid body and smokes until the level ends.
void Building::ruin()
{
    body.material = BodyMaterial::Solid;
    game.addActor(std::make_unique<SmokeGenerator>(game, position(), wreckSmokeGaps));
}

void Building::explode(bool withExplosion)
{
    ruined = true;
    if (withExplosion) {
        Explode(game, position(), ExplosionTypeBuilding());
    }
    ruin();
}

float Building::think()
{
    if (!ruined && energy.get() <= 0.0f) {
        explode(true);
    }
    return 0.0f;
}

void Building::render()
{
    const Variant wreck = DestroyedVariant(variant);
    // A variant with no wreck picture keeps its own look at any energy.
    const Variant shown = energy.get() <= ruinedLook && wreck != Variant::None ? wreck : variant;
    renderer.drawVariantSprite(game.view, position(), shown, layer, 1.0f, 1.0f);
}
