// What the enemies share: their route of marks, the target's deep-water
// flag and the filter they find their targets with.
#pragma once

#include <unordered_map>

#include <memory>

#include "Game/Actors/Mark.h"

class Actor;
class Body;
class MapBlockingCheck;
class TargetFilter;

// The mark after this one on a route; only linked marks have one.
Mark* NextMark(const Mark* mark);

// The actor as a mark when it is one (of any kind), else null.
Mark* AsRouteMark(Actor* actor);

// The route mark a link id names, or null when it names none.
Mark* FindRouteMark(const std::unordered_map<int, Actor*>& ids, int id);

// What blocks an enemy's sight: buildings, solids, barrels, saucers and
// laser posts.
void AddEnemySightBlockers(MapBlockingCheck& sightCheck);

// A recruit swimming in deep water (null or anything else: false).
bool IsSwimmingRecruit(Actor* actor);

// The enemies' target filter (the game's TargetFilterEnemyVisible): a
// living recruit (not swimming in deep water), sheep, or a vehicle that is
// driven or unloading, in sight for the check.
std::unique_ptr<TargetFilter> MakeEnemyTargetFilter(const Body* body, const MapBlockingCheck* sightCheck);
