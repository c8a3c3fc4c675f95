/*
 * Turns events into text for diagnostics: a name for each EventType, and one line per event that
 * holds the fields its kind fills.
 */
#include "Common/Event.h"

#include <fmt/format.h>

namespace {

// The array is indexed by the EventType's value, so its order must follow the enum's.
constexpr std::array<std::string_view, EventTypeCount> eventTypeNames = {
    "None", "Quit", "MouseMove", "MouseDown", "MouseUp", "MouseScroll",
    "TouchMove", "TouchDown", "TouchUp", "TouchCancel",
    "KeyDown", "KeyUp", "KeyPress", "WindowResize", "MemoryWarning",
    "EnterBackground", "EnterForeground", "ControllerConnect", "ControllerDisconnect"};

// Gives 1 for a set flag and 0 otherwise; a left press prints "b: 1/0/0".
int Bit(MouseButtons set, MouseButtons button) { return HasButton(set, button) ? 1 : 0; }

} // namespace

std::string_view EventTypeToString(EventType type) {
    const size_t index = size_t(type);
    // A value past the table's end prints "?".
    return index < eventTypeNames.size() ? eventTypeNames[index] : "?";
}

std::string EventToDebugString(const Event& e) {
    const std::string_view name = EventTypeToString(e.type);
    switch (e.type) {
    case EventType::MouseMove:
        // The name is padded to 20 characters and positions are cut to whole numbers.
        return fmt::format("Type: {:20s} x: {} y: {}", name, int(e.position.x), int(e.position.y));
    case EventType::MouseDown:
    case EventType::MouseUp:
        return fmt::format("Type: {:20s} b: {}/{}/{} x: {} y: {}", name,
                           Bit(e.button, MouseButtons::Left), Bit(e.button, MouseButtons::Right),
                           Bit(e.button, MouseButtons::Middle), int(e.position.x), int(e.position.y));
    case EventType::MouseScroll:
        // Only the vertical scroll is shown, with two decimals.
        return fmt::format("Type: {:20s} s: {:.02f}", name, e.scroll.y);
    case EventType::TouchMove:
    case EventType::TouchDown:
    case EventType::TouchUp:
    case EventType::TouchCancel:
        return fmt::format("Type: {:20s} t: {}", name, e.touchId);
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::KeyPress:
        // The number field always reads 0; the key's name is the useful part.
        return fmt::format("Type: {:20s} k: {} {:05X}", name, KeyCodeToString(e.key), 0);
    case EventType::WindowResize:
        // Window and framebuffer sizes are printed as whole numbers.
        return fmt::format("Type: {:20s} win: {} x {} FB: {} x {}", name, int(e.windowWidth),
                           int(e.windowHeight), int(e.framebufferWidth), int(e.framebufferHeight));
    default:
        return fmt::format("Type: {:20s}", name);
    }
}
