// The scorch mark an explosion leaves on dry ground: a decal of one of the
// three smudge pictures that fades out after ten minutes.
#pragma once

#include "Common/Vector2.h"

struct Game;

namespace ExplosionSmudge {

constexpr float lifetime = 600.0f;     // seconds
constexpr float waterDistance = 50.0f; // no mark with water this near

// Adds the mark at the position, unless deep or shallow water lies within
// 50 units of it.
void create(Game& game, Vector2 position, float scale, float opacity);

} // namespace ExplosionSmudge
