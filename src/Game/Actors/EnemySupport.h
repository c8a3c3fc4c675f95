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

// The enemies' target filter: a living recruit (not swimming in deep water)
// or sheep, in sight for the check.
// VEHICLES: once vehicles are built this returns the game's
// TargetFilterEnemyVisible, which also takes driven vehicles; until then no
// vehicle exists to be taken.
std::unique_ptr<TargetFilter> MakeEnemyTargetFilter(const Body* body, const MapBlockingCheck* sightCheck);
