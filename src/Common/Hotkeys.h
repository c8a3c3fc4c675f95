// Keyboard shortcuts read from this frame's input.
#pragma once

#include "Common/Keys.h"

struct Input;

// True for the first KeyDown of `key` this frame whose modifiers equal
// `modifiers` (low four bits); that event is consumed (its type becomes
// None) so that nothing later sees it.
bool HotkeyPressed(Input& input, KeyCode key, KeyModifiers modifiers);

// The key is held and the current modifiers equal `modifiers` (low four bits).
bool HotkeyHolding(const Input& input, KeyCode key, KeyModifiers modifiers);
