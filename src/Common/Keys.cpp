/*
 * Maps key codes to printable names. A switch handles the scattered control keys, then table
 * lookups cover the three contiguous ranges: digits, letters, and the codes from F1 to MENU.
 */
#include "Common/Keys.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 26> letterNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

constexpr std::array<std::string_view, 10> digitNames = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Codes 128 to 156, in order.
constexpr std::array<std::string_view, 29> highNames = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LEFT", "RIGHT", "UP", "DOWN", "PAGE_DOWN", "PAGE_UP", "END", "HOME",
    "SHIFT", "ALT", "CONTROL", "COMMAND", "SHIFT", "ALT", "CONTROL", "COMMAND",
    "MENU"};

} // namespace

std::string_view KeyCodeToString(KeyCode code) {
    const int c = int(code);
    // The named codes that lie outside the three ranges.
    switch (code) {
    case KeyCode::BACKSPACE: return "BACKSPACE";
    case KeyCode::TAB: return "TAB";
    case KeyCode::RETURN: return "RETURN";
    case KeyCode::ESC: return "ESC";
    case KeyCode::SPACE: return "SPACE";
    case KeyCode::PLUS: return "PLUS";
    case KeyCode::MINUS: return "MINUS";
    case KeyCode::EQUALS: return "EQUALS";
    default: break;
    }
    if (c >= int(KeyCode::NUM_0) && c <= int(KeyCode::NUM_9)) {
        return digitNames[c - int(KeyCode::NUM_0)];
    }
    if (c >= int(KeyCode::A) && c <= int(KeyCode::Z)) {
        return letterNames[c - int(KeyCode::A)];
    }
    // Indexed from 128: LEFT, at 140, gives entry 12. RIGHT_SHIFT (148) and LEFT_SHIFT (152) both
    // give SHIFT, so the two sides are not told apart.
    if (c >= int(KeyCode::F1) && c <= int(KeyCode::MENU)) {
        return highNames[c - int(KeyCode::F1)];
    }
    // Any other code, None included, has no name.
    return "?";
}
