// A unit's water status, refreshed every step by recruits and vehicles:
// whether it stands on a raft (and which), in deep or in shallow water, and
// since when.
#pragma once

#include "Common/Vector2.h"

class Actor;
class Map;

struct WaterState {
    bool onRaft = false;     // a raft body contains the position
    // The owner of that raft body; null when none. Kept as the actor until
    // rafts are their own kind; the recruit only compares it and hands it on.
    Actor* raft = nullptr;
    bool deep = false;       // in deep water and not on a raft
    bool shallow = false;    // in shallow water and not on a raft
    bool inWater = false;    // shallow or deep; never while on a raft
    float deepSince = -1.0f;     // game time of entering; -1 when not in it
    float shallowSince = -1.0f;
    float waterSince = -1.0f;    // back to -1 once out of the water
    float raftSince = -1.0f;

    // Reads the bodies that contain the position.
    void update(const Map& map, Vector2 position, float now);
};
