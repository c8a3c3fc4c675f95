// The factory of a level's hazards: bulbs, laser turrets, mines and saucers.
#pragma once

#include <memory>

#include "Data/LevelData.h"
#include "Game/Actor.h"

struct Game;

// The actor of an object of class Bulb, LaserTurret, Mine or Saucer, owned by
// the caller, its body already in the map: the bulb's and the mine's among
// the moving bodies, the turret's and the saucer's in the static index.
// Null for every other class.
std::unique_ptr<Actor> CreateHazard(Game& game, const LevelData::Object& object);
