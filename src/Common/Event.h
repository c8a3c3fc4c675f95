// The engine's input events and the per-frame input state.
#pragma once

#include "Common/Keys.h"
#include "Common/Vector2.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class EventType : uint8_t {
    None = 0,
    Quit,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseScroll,
    TouchMove,
    TouchDown,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    KeyPress,
    WindowResize,
    MemoryWarning, // never produced on this platform
    EnterBackground,
    EnterForeground,
    ControllerConnect,    // never produced on this platform
    ControllerDisconnect, // never produced on this platform
};

constexpr int EventTypeCount = 19;

// One input or window event. Every field its kind does not fill stays zero.
struct Event {
    EventType type = EventType::None;

    // KeyDown, KeyUp, KeyPress.
    KeyCode key = KeyCode::None;              // KeyDown and KeyUp
    uint32_t character = 0;                   // KeyPress: Unicode code point
    bool repeat = false;                      // KeyDown and KeyPress: auto-repeat
    KeyModifiers modifiers = KeyModifiers::None;

    // Mouse and touch events, in logical units.
    Vector2 position;
    Vector2 delta;                            // movement since the previous position
    Vector2 scroll;                           // MouseScroll, in the platform's units
    MouseButtons button = MouseButtons::None; // MouseDown and MouseUp: the one button, 0 for others
    uint64_t touchId = 0;                     // platform identifier + 1, never 0 for a touch

    // WindowResize, in pixels.
    float framebufferWidth = 0.0f;
    float framebufferHeight = 0.0f;
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;
};

struct Touch {
    Vector2 position; // logical units
    uint64_t id = 0;
};

// What the game reads of the keyboard, mouse and touches in a frame.
struct Input {
    std::array<bool, KeyCodeCount> keys{};     // true while held, indexed by KeyCode
    KeyModifiers modifiers = KeyModifiers::None; // low four bits rebuilt from keys after each key event
    Vector2 mouse;                             // pointer position in logical units
    MouseButtons mouseButtons = MouseButtons::None;
    std::vector<Touch> touches;                // touch points of the last touch event
    std::vector<Event> events;                 // this frame's events in arrival order; cleared by the frame loop

    bool held(KeyCode code) const { return keys[size_t(code)]; }
};

std::string_view EventTypeToString(EventType type);

// One line describing the event, for diagnostics.
std::string EventToDebugString(const Event& event);
