// Input events for the immediate-mode interface tests.
#pragma once

#include "Common/Event.h"

#include <cstdint>

namespace gui_events {

// Fills in only the type, position and button; every other field keeps the Event default.
inline Event Pointer(EventType type, float x, float y, MouseButtons button = MouseButtons::None) {
    Event e;
    e.type = type;
    e.position = {x, y};
    e.button = button;
    return e;
}

// Presses and releases use the left button unless told otherwise, which is the button the tests
// use for clicks.
inline Event Down(float x, float y, MouseButtons button = MouseButtons::Left) {
    return Pointer(EventType::MouseDown, x, y, button);
}
inline Event Up(float x, float y, MouseButtons button = MouseButtons::Left) {
    return Pointer(EventType::MouseUp, x, y, button);
}
// The delta is set apart from the position, so a test chooses the movement directly; the canvas
// drags by this delta.
inline Event Move(float x, float y, Vector2 delta = {}) {
    Event e = Pointer(EventType::MouseMove, x, y);
    e.delta = delta;
    return e;
}
// The amount goes in the vertical scroll, and the horizontal scroll stays 0.
inline Event Scroll(float x, float y, float amount) {
    Event e = Pointer(EventType::MouseScroll, x, y);
    e.scroll = {0.0f, amount};
    return e;
}
// Touch events carry no button; they are matched by their id.
inline Event TouchAt(EventType type, uint64_t id, float x, float y, Vector2 delta = {}) {
    Event e = Pointer(type, x, y);
    e.touchId = id;
    e.delta = delta;
    return e;
}
// Only builds presses. Tests that need a release change the type afterwards.
inline Event Key(KeyCode key, KeyModifiers modifiers = KeyModifiers::None) {
    Event e;
    e.type = EventType::KeyDown;
    e.key = key;
    e.modifiers = modifiers;
    return e;
}

} // namespace gui_events
