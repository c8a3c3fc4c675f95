// Key codes, modifier and mouse-button sets of the engine's input.
#pragma once

#include <cstdint>
#include <string_view>

// ASCII-based key codes: control keys, space, digits and symbols use their
// ASCII codes, letters the lower-case ones; function, navigation and
// modifier keys use 128 to 156. 0 means no key.
enum class KeyCode : uint8_t {
    None = 0,
    BACKSPACE = 8,
    TAB = 9,
    RETURN = 13,
    ESC = 27,
    SPACE = 32,
    PLUS = 43,
    MINUS = 45,
    NUM_0 = 48, NUM_1, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9,
    EQUALS = 61,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 128, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LEFT = 140,
    RIGHT = 141,
    UP = 142,
    DOWN = 143,
    PAGE_DOWN = 144,
    PAGE_UP = 145,
    END = 146,
    HOME = 147,
    RIGHT_SHIFT = 148,
    RIGHT_ALT = 149,
    RIGHT_CONTROL = 150,
    RIGHT_COMMAND = 151,
    LEFT_SHIFT = 152,
    LEFT_ALT = 153,
    LEFT_CONTROL = 154,
    LEFT_COMMAND = 155,
    MENU = 156,
};

// Number of entries of a key table indexed by KeyCode.
constexpr int KeyCodeCount = 256;

// The enumerator's name ("BACKSPACE", "F10", "0", "A"...); "?" for a code without one.
std::string_view KeyCodeToString(KeyCode code);

// Held modifier keys. Comparisons of modifier sets use the low four bits only.
enum class KeyModifiers : uint8_t {
    None = 0,
    Shift = 1,
    Alt = 2,
    Command = 4, // the super key
    Control = 8,
};

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b) {
    return KeyModifiers(uint8_t(a) | uint8_t(b));
}
constexpr KeyModifiers operator&(KeyModifiers a, KeyModifiers b) {
    return KeyModifiers(uint8_t(a) & uint8_t(b));
}
constexpr KeyModifiers& operator|=(KeyModifiers& a, KeyModifiers b) { return a = a | b; }

// True when every bit of flags is set in mods.
constexpr bool HasModifiers(KeyModifiers mods, KeyModifiers flags) { return (mods & flags) == flags; }

// Equality of the low four bits, the only ones that name keys.
constexpr bool SameModifiers(KeyModifiers a, KeyModifiers b) {
    return ((uint8_t(a) ^ uint8_t(b)) & 0x0f) == 0;
}

enum class MouseButtons : uint8_t {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 4,
};

constexpr MouseButtons operator|(MouseButtons a, MouseButtons b) {
    return MouseButtons(uint8_t(a) | uint8_t(b));
}
constexpr MouseButtons operator&(MouseButtons a, MouseButtons b) {
    return MouseButtons(uint8_t(a) & uint8_t(b));
}
constexpr MouseButtons operator~(MouseButtons a) { return MouseButtons(uint8_t(~uint8_t(a))); }
constexpr MouseButtons& operator|=(MouseButtons& a, MouseButtons b) { return a = a | b; }
constexpr MouseButtons& operator&=(MouseButtons& a, MouseButtons b) { return a = a & b; }

// True when any of the given buttons is in the set.
constexpr bool HasButton(MouseButtons held, MouseButtons buttons) { return (held & buttons) != MouseButtons::None; }
