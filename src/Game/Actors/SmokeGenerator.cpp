/*
 * Each think puffs smoke once at the position, then waits a uniform gap between the shortest and
 * longest gap, e.g. 0.5 to 1.5 s for a wreck.
 */
#include "Game/Actors/SmokeGenerator.h"

#include "Game/Actors/Uniform.h"
#include "Game/Energy.h"
#include "Game/Game.h"

float SmokeGenerator::think()
{
    game.fx.smoke(game.timer.time, position);
    return shortestGap + (longestGap - shortestGap) * Uniform();
}

Energy* SmokeGenerator::getEnergy()
{
    return &EnergyInfinite::instance();
}
