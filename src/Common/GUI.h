// The immediate-mode interface's only lasting state: which widget is hot
// (under the pointer or chosen by the keyboard) and which is active
// (pressed and not yet released).
#pragma once

#include <cstdint>

struct GUI {
    int64_t hot = 0;            // hot widget id, 0 for none
    int64_t active = 0;         // active widget id, 0 for none
    uint64_t pointer = 0;       // 0 for the mouse, else the touch that owns the hot or active widget
    bool keyboardFocus = false; // keyboard navigation may start from nothing

    // Allowed when id is 0, nothing is active, or id is the active widget;
    // then makes id hot (with the pointer) unless it already is. Returns
    // whether it was allowed.
    bool makeHot(int64_t id, uint64_t pointerId);
    // While something is active only id 0 changes it; otherwise id becomes
    // active with the pointer.
    void makeActive(int64_t id, uint64_t pointerId);
    // Nothing hot, nothing active; the screens call it when they open.
    void reset();
};
