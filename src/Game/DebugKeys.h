// Debug mode ("--debug") on the level screen: keys that change level,
// camera, supplies and settings at once, and two status lines at the top.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Common/Keys.h"

struct UpdateHarnessKeys {
    // What the talk key has the controlled recruit say, in turn.
    static constexpr std::array<std::string_view, 4> lines = {
        "Those morons are|having a party.",
        "Let's kill them.",
        "Ssssh!",
        "One of your comrades has|been captured by aliens.|We should do something.",
    };
    static inline int line = 0;  // talk-key presses so far
};

// One key press on the level screen in debug mode (repeats included).
void OnDebugKey(KeyCode key);

// The first status line: the keys.
extern const std::string_view debugKeysLine;
// The second: level, camera, actors, state, grenades and line of sight.
std::string DebugStatusLine();
// Both lines in the DIN font, white, at the top left.
void DrawStatusLines();
