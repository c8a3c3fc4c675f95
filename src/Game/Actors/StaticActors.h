// The factory of a level's scenery: barrels, barriers, buildings and decals.
#pragma once

#include <memory>

#include "Data/LevelData.h"
#include "Game/Actor.h"

struct Game;

// The actor of an object of class Barrel, Barrier, Building or Decal, owned
// by the caller; the body of a barrel, barrier or building is already in
// the map's static index (a decal has none). Null for every other class.
std::unique_ptr<Actor> CreateStaticActor(Game& game, const LevelData::Object& object);
