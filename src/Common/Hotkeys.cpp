/*
 * Shortcut checks on a frame's Input: one scans the queued events and consumes a match, the other
 * reads the held state.
 */
#include "Common/Hotkeys.h"

#include "Common/Event.h"

bool HotkeyPressed(Input& input, KeyCode key, KeyModifiers modifiers) {
    for (Event& event : input.events) {
        if (event.type == EventType::KeyDown && event.key == key && SameModifiers(event.modifiers, modifiers)) {
            // Cleared, so a second check this frame returns false.
            event.type = EventType::None;
            return true;
        }
    }
    return false;
}

bool HotkeyHolding(const Input& input, KeyCode key, KeyModifiers modifiers) {
    return input.held(key) && SameModifiers(input.modifiers, modifiers);
}
