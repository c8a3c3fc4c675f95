// The soak run ("--soak NAME"): the controlled unit of a loaded level is
// driven without a player through one minute of game time: it walks to
// random points, boards vehicles, rides rafts, uses teleports, throws
// grenades at aliens nearby, splits its squad and takes damage now and
// then, whatever becomes of the level.
#pragma once

#include <cstdint>

class PlayerControls;
struct Game;

// One minute of fixed steps at time scale 1.
constexpr int soakSteps = 3600;

// Drives the game's controlled unit (picking one whenever there is none)
// through that many fixed steps of the already loaded level.
void RunSoak(Game& game, PlayerControls& controls, int steps = soakSteps);
