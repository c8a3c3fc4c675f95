// Replays: recorded tracks of timed events that a cutscene plays on one
// actor.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Common/Vector2.h"

enum class ReplayEventType : int32_t {
    LookAt = 0,  // the actor looks at the position
    // Recorded alongside the aim and passed over in playback.
    Type1 = 1,
    Type2 = 2,
    Type3 = 3,
    Type4 = 4,
};

struct Replay {
    struct Event {
        ReplayEventType type = ReplayEventType::LookAt;
        float time = 0.0f;  // seconds after the replay starts
        Vector2 position;   // in the world
    };

    std::string_view name;      // e.g. "tutorial1.xml"
    std::vector<Event> events;  // in time order
};

// Every replay, in stored order; built by static initialisation.
extern const std::vector<Replay> replayData;

// The first replay whose name equals the text byte for byte, or null.
const Replay* FindReplay(std::string_view name);
