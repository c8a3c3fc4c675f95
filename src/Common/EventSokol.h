// Platform events into the engine's input state and event list.
#pragma once

#include "Common/Event.h"
#include "Common/Screen.h"
#include "Platform/App.h"

// Reads one platform event into `input`, positions converted to the logical
// units of `screen`. When `accept` is false (the debug interface took the
// event) only key-up and mouse-up events are read, so nothing stays held.
void ReadSokolEvent(Input& input, const sapp_event& event, const Screen& screen, bool accept);

// The platform's modifier bits as KeyModifiers.
KeyModifiers KeyModifiersFromSokolEvent(const sapp_event& event);

// A key-down of Q while Command, and none of Shift, Alt and Control, is held.
bool CmdQPressed(const sapp_event& event, KeyModifiers modifiers);

// The platform's key code as a KeyCode; KeyCode::None for keys the game has no code for.
KeyCode KeycodeFromSokol(int platformKey);

// Appends one event of `type` for each touch point the platform marks as
// changed; movement is measured against the touch list as it stands.
void AddTouchEvents(Input& input, const sapp_event& event, const Screen& screen, EventType type);
