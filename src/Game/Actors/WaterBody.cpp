/*
 * A static body of one material placed in the map's static index; it neither thinks nor draws and
 * uses the shared infinite energy.
 */
#include "Game/Actors/WaterBody.h"

#include "Game/Energy.h"
#include "Game/Game.h"

WaterBody::WaterBody(Game& game_, Vector2 position, BodyMaterial material)
    : game(game_), body(this, material)
{
    body.setPosition(position);
}

void WaterBody::place()
{
    game.map.addStatic(&body);
}

Energy* WaterBody::getEnergy()
{
    return &EnergyInfinite::instance();
}
