// The running level. For now it carries only the fixed-step clock's speed
// factor, which the command line sets before start-up; the level itself
// (actors, map, steps) joins it with the running-level work.
#pragma once

struct Game {
    // Real seconds are scaled by this before they feed the fixed steps.
    double speed = 1.35;
};

extern Game game;
