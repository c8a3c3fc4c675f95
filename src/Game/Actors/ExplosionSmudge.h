// The scorch mark an explosion leaves on dry ground: a decal that lasts ten
// minutes. None is made within 50 units of water.
#pragma once

#include "Common/Vector2.h"

class Decal;
struct Game;

struct ExplosionSmudge {
    // Adds one of the three smudge pictures at the position to the game;
    // the new decal, or null when water was near.
    static Decal* create(Game& game, Vector2 position, float scale, float opacity);
};
