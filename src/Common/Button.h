// An immediate-mode button, processed again every frame from this frame's
// input events.
#pragma once

#include "Common/Vector2.h"

#include <cstdint>

struct GUI;
struct Input;

struct Button {
    int64_t id = 0;        // chosen by the caller, never 0
    Box box;               // logical units
    bool disabled = false;
};

// True when the button was clicked this frame: pressed and released inside
// its box (leaving and coming back before the release still counts), or
// Return pressed while it is hot. Events are read, never consumed.
bool ProcessButton(GUI& gui, const Input& input, const Button& button);
