// The level check ("--checklevels"): every built-in level is loaded into a
// game and linked once, and its waypoint graph built, so that a fault in
// any of them shows up (under the sanitizers, as their report) without
// playing it.
#pragma once

#include <string>
#include <vector>

struct Game;
struct LevelData;

// The level's triggers of the kinds that follow another trigger (win, lose,
// not, delay, switch) whose trigger link is set but names no trigger.
int CountUnresolvedTriggerLinks(const LevelData& level);

// Loads and links every built-in level into the game in index order, each
// with fresh recruits, and clears the game at the end. Returns one line
// "{file name} {n} UNRESOLVED" per level with unresolved trigger links.
std::vector<std::string> CheckLevels(Game& game);
