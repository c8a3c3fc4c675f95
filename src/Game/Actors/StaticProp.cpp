/*
 * Builds scenery from its art variant. The body takes the variant's boxes at the position, place
 * files that body in the map's static index, and render draws the variant's sprite on the prop's
 * layer.
 */
#include "Game/Actors/StaticProp.h"

#include "Game/Energy.h"
#include "Game/Game.h"
#include "Game/Renderer.h"

StaticProp::StaticProp(Game& game_, const LevelData::Object& object, BodyMaterial material, Layer layer_)
    : StaticProp(game_, object.position, object.variant, material, layer_)
{
}

StaticProp::StaticProp(Game& game_, Vector2 position, Variant variant_, BodyMaterial material, Layer layer_)
    : game(game_), body(this, material), variant(variant_), layer(layer_)
{
    body.setPosition(position);
    // The boxes go in the variant's order, and a variant without boxes leaves an empty body.
    for (const Box& box : VariantBoxes(variant)) {
        body.addBox(box);
    }
}

void StaticProp::place()
{
    game.map.addStatic(&body);
}

void StaticProp::render()
{
    renderer.drawVariantSprite(game.view, position(), variant, layer, 1.0f, 1.0f);
}

// Both barrier constructors make a solid body drawn on the objects layer.
Barrier::Barrier(Game& game_, const LevelData::Object& object)
    : StaticProp(game_, object, BodyMaterial::Solid, Layer::Objects)
{
}

Barrier::Barrier(Game& game_, Vector2 position, Variant variant_)
    : StaticProp(game_, position, variant_, BodyMaterial::Solid, Layer::Objects)
{
}

Energy* Barrier::getEnergy()
{
    return &EnergyInfinite::instance();
}
