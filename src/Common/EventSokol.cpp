/*
 * Translates sokol_app events into the engine's Event records and keeps the Input state in step
 * with them. ReadSokolEvent dispatches on the event type. Key events update the held keys and
 * rebuild the modifier bits, and mouse buttons update the held-button set. Pointer and touch
 * positions are converted to logical units through the Screen, and each touch event emits one
 * Event per changed point before the stored touch list is replaced. Window and lifecycle events
 * become bare typed Events appended to input.events.
 */
#include "Common/EventSokol.h"

#include <algorithm>

namespace {

bool CommandOnly(KeyModifiers mods) {
    return SameModifiers(mods, KeyModifiers::Command);
}

MouseButtons ButtonFromSokol(sapp_mousebutton button) {
    switch (button) {
    case SAPP_MOUSEBUTTON_LEFT: return MouseButtons::Left;
    case SAPP_MOUSEBUTTON_RIGHT: return MouseButtons::Right;
    case SAPP_MOUSEBUTTON_MIDDLE: return MouseButtons::Middle;
    // Other buttons give None, which leaves mouseButtons unchanged when ReadMouseButton adds or
    // removes it.
    default: return MouseButtons::None;
    }
}

// Rebuilds the low four bits of the modifiers from the held keys.
void RebuildModifiers(Input& input) {
    // Yields the flag when either the left or the right key of the pair is held.
    auto either = [&](KeyCode a, KeyCode b, KeyModifiers flag) {
        return input.held(a) || input.held(b) ? flag : KeyModifiers::None;
    };
    const KeyModifiers held = either(KeyCode::LEFT_SHIFT, KeyCode::RIGHT_SHIFT, KeyModifiers::Shift) |
                              either(KeyCode::LEFT_ALT, KeyCode::RIGHT_ALT, KeyModifiers::Alt) |
                              either(KeyCode::LEFT_COMMAND, KeyCode::RIGHT_COMMAND, KeyModifiers::Command) |
                              either(KeyCode::LEFT_CONTROL, KeyCode::RIGHT_CONTROL, KeyModifiers::Control);
    // The high four bits are carried over unchanged and only the low four are replaced, so a bit
    // set above them survives every key event.
    input.modifiers = KeyModifiers((uint8_t(input.modifiers) & 0xf0) | uint8_t(held));
}

void ReadKey(Input& input, const sapp_event& ev, EventType type) {
    Event e;
    e.type = type;
    e.key = KeycodeFromSokol(ev.key_code);
    // Only a key-down can be a repeat; a key-up never is.
    e.repeat = type == EventType::KeyDown && ev.key_repeat;
    e.modifiers = KeyModifiersFromSokolEvent(ev);
    input.events.push_back(e);
    // A down marks the key held and an up releases it.
    input.keys[size_t(e.key)] = type == EventType::KeyDown;
    // Rebuilt after the key table changes, so the modifiers already reflect this press or release.
    RebuildModifiers(input);
}

void ReadCharacter(Input& input, const sapp_event& ev) {
    Event e;
    e.type = EventType::KeyPress;
    // sokol's char_code is the Unicode code point.
    e.character = ev.char_code;
    e.repeat = ev.key_repeat;
    e.modifiers = KeyModifiersFromSokolEvent(ev);
    input.events.push_back(e);
    // Command alone with Q asks the app to quit.
    if (CommandOnly(e.modifiers) && ev.key_code == SAPP_KEYCODE_Q) {
        sapp_request_quit();
    }
}

Event PointerEvent(const sapp_event& ev, const Screen& screen, EventType type) {
    Event e;
    e.type = type;
    // Both the position and the movement go through the Screen into logical units.
    e.position = screen.toLogical({ev.mouse_x, ev.mouse_y});
    e.delta = screen.toLogicalMovement({ev.mouse_dx, ev.mouse_dy});
    return e;
}

void ReadMouseButton(Input& input, const sapp_event& ev, const Screen& screen, EventType type) {
    Event e = PointerEvent(ev, screen, type);
    e.button = ButtonFromSokol(ev.mouse_button);
    if (type == EventType::MouseDown) {
        // A press adds the button to the held set; a release removes it.
        input.mouseButtons |= e.button;
    } else {
        input.mouseButtons &= ~e.button;
    }
    input.events.push_back(e);
}

// The clamp keeps every read of ev.touches within sokol's fixed array.
int TouchCount(const sapp_event& ev) { return std::clamp(ev.num_touches, 0, SAPP_MAX_TOUCHPOINTS); }

void ReadTouches(Input& input, const sapp_event& ev, const Screen& screen, EventType type) {
    // The events are made first, while input.touches still holds the previous points, so each
    // delta is measured against where that touch last was.
    AddTouchEvents(input, ev, screen, type);
    input.touches.clear();
    for (int i = 0; i < TouchCount(ev); ++i) {
        const sapp_touchpoint& t = ev.touches[i];
        // The identifier is shifted by one so that a touch id is never 0.
        input.touches.push_back({screen.toLogical({t.pos_x, t.pos_y}), uint64_t(t.identifier) + 1});
    }
}

void ReadResize(Input& input, const sapp_event& ev) {
    Event e;
    e.type = EventType::WindowResize;
    e.framebufferWidth = float(ev.framebuffer_width);
    e.framebufferHeight = float(ev.framebuffer_height);
    e.windowWidth = float(ev.window_width);
    e.windowHeight = float(ev.window_height);
    input.events.push_back(e);
}

void PushType(Input& input, EventType type) {
    Event e;
    e.type = type;
    input.events.push_back(e);
}

} // namespace

void ReadSokolEvent(Input& input, const sapp_event& ev, const Screen& screen, bool accept) {
    // While input is not accepted, key-ups and mouse-ups still pass, so a key or button pressed
    // earlier is released instead of staying held.
    if (!accept && ev.type != SAPP_EVENTTYPE_KEY_UP && ev.type != SAPP_EVENTTYPE_MOUSE_UP) {
        return;
    }
    switch (ev.type) {
    case SAPP_EVENTTYPE_KEY_DOWN: ReadKey(input, ev, EventType::KeyDown); break;
    case SAPP_EVENTTYPE_KEY_UP: ReadKey(input, ev, EventType::KeyUp); break;
    case SAPP_EVENTTYPE_CHAR: ReadCharacter(input, ev); break;
    case SAPP_EVENTTYPE_MOUSE_DOWN: ReadMouseButton(input, ev, screen, EventType::MouseDown); break;
    case SAPP_EVENTTYPE_MOUSE_UP: ReadMouseButton(input, ev, screen, EventType::MouseUp); break;
    case SAPP_EVENTTYPE_MOUSE_SCROLL: {
        Event e = PointerEvent(ev, screen, EventType::MouseScroll);
        e.scroll = {ev.scroll_x, ev.scroll_y};
        input.events.push_back(e);
        break;
    }
    case SAPP_EVENTTYPE_MOUSE_MOVE: {
        const Event e = PointerEvent(ev, screen, EventType::MouseMove);
        // Only a move updates the stored pointer position; button and scroll events leave it
        // alone.
        input.mouse = e.position;
        input.events.push_back(e);
        break;
    }
    case SAPP_EVENTTYPE_TOUCHES_BEGAN: ReadTouches(input, ev, screen, EventType::TouchDown); break;
    case SAPP_EVENTTYPE_TOUCHES_MOVED: ReadTouches(input, ev, screen, EventType::TouchMove); break;
    case SAPP_EVENTTYPE_TOUCHES_ENDED: ReadTouches(input, ev, screen, EventType::TouchUp); break;
    case SAPP_EVENTTYPE_TOUCHES_CANCELLED: ReadTouches(input, ev, screen, EventType::TouchCancel); break;
    case SAPP_EVENTTYPE_RESIZED: ReadResize(input, ev); break;
    case SAPP_EVENTTYPE_SUSPENDED: PushType(input, EventType::EnterBackground); break;
    case SAPP_EVENTTYPE_RESUMED: PushType(input, EventType::EnterForeground); break;
    case SAPP_EVENTTYPE_QUIT_REQUESTED: PushType(input, EventType::Quit); break;
    default: break;
    }
}

// Each sokol modifier bit maps to one engine flag; other bits are dropped.
KeyModifiers KeyModifiersFromSokolEvent(const sapp_event& ev) {
    KeyModifiers mods = KeyModifiers::None;
    if (ev.modifiers & SAPP_MODIFIER_SHIFT) {
        mods |= KeyModifiers::Shift;
    }
    if (ev.modifiers & SAPP_MODIFIER_CTRL) {
        mods |= KeyModifiers::Control;
    }
    if (ev.modifiers & SAPP_MODIFIER_ALT) {
        mods |= KeyModifiers::Alt;
    }
    if (ev.modifiers & SAPP_MODIFIER_SUPER) {
        mods |= KeyModifiers::Command;
    }
    return mods;
}

// True only for a key-down of Q whose modifiers are Command alone.
bool CmdQPressed(const sapp_event& ev, KeyModifiers modifiers) {
    return ev.type == SAPP_EVENTTYPE_KEY_DOWN && ev.key_code == SAPP_KEYCODE_Q && CommandOnly(modifiers);
}

KeyCode KeycodeFromSokol(int key) {
    if (key >= SAPP_KEYCODE_0 && key <= SAPP_KEYCODE_9) {
        // sokol's digit codes are contiguous, so KEYCODE_5 gives NUM_0 plus 5; letters work the
        // same way from A.
        return KeyCode(int(KeyCode::NUM_0) + key - SAPP_KEYCODE_0);
    }
    if (key >= SAPP_KEYCODE_A && key <= SAPP_KEYCODE_Z) {
        return KeyCode(int(KeyCode::A) + key - SAPP_KEYCODE_A);
    }
    switch (key) {
    case SAPP_KEYCODE_SPACE: return KeyCode::SPACE;
    case SAPP_KEYCODE_MINUS: return KeyCode::MINUS;
    // The keypad minus shares MINUS with the main row, just as the keypad enter shares RETURN.
    case SAPP_KEYCODE_KP_SUBTRACT: return KeyCode::MINUS;
    case SAPP_KEYCODE_EQUAL: return KeyCode::EQUALS;
    case SAPP_KEYCODE_ESCAPE: return KeyCode::ESC;
    case SAPP_KEYCODE_ENTER: return KeyCode::RETURN;
    case SAPP_KEYCODE_KP_ENTER: return KeyCode::RETURN;
    case SAPP_KEYCODE_TAB: return KeyCode::TAB;
    case SAPP_KEYCODE_BACKSPACE: return KeyCode::BACKSPACE;
    case SAPP_KEYCODE_RIGHT: return KeyCode::RIGHT;
    case SAPP_KEYCODE_LEFT: return KeyCode::LEFT;
    case SAPP_KEYCODE_DOWN: return KeyCode::DOWN;
    case SAPP_KEYCODE_UP: return KeyCode::UP;
    case SAPP_KEYCODE_PAGE_UP: return KeyCode::PAGE_UP;
    case SAPP_KEYCODE_PAGE_DOWN: return KeyCode::PAGE_DOWN;
    case SAPP_KEYCODE_HOME: return KeyCode::HOME;
    case SAPP_KEYCODE_END: return KeyCode::END;
    case SAPP_KEYCODE_KP_ADD: return KeyCode::PLUS;
    case SAPP_KEYCODE_LEFT_SHIFT: return KeyCode::LEFT_SHIFT;
    case SAPP_KEYCODE_LEFT_CONTROL: return KeyCode::LEFT_CONTROL;
    case SAPP_KEYCODE_LEFT_ALT: return KeyCode::LEFT_ALT;
    case SAPP_KEYCODE_LEFT_SUPER: return KeyCode::LEFT_COMMAND;
    case SAPP_KEYCODE_RIGHT_SHIFT: return KeyCode::RIGHT_SHIFT;
    case SAPP_KEYCODE_RIGHT_CONTROL: return KeyCode::RIGHT_CONTROL;
    case SAPP_KEYCODE_RIGHT_ALT: return KeyCode::RIGHT_ALT;
    case SAPP_KEYCODE_RIGHT_SUPER: return KeyCode::RIGHT_COMMAND;
    case SAPP_KEYCODE_MENU: return KeyCode::MENU;
    // Any key not listed reads as None.
    default: return KeyCode::None;
    }
}

void AddTouchEvents(Input& input, const sapp_event& ev, const Screen& screen, EventType type) {
    for (int i = 0; i < TouchCount(ev); ++i) {
        const sapp_touchpoint& t = ev.touches[i];
        // Points that did not change in this event produce no Event.
        if (!t.changed) {
            continue;
        }
        Event e;
        e.type = type;
        e.position = screen.toLogical({t.pos_x, t.pos_y});
        e.touchId = uint64_t(t.identifier) + 1;
        const auto previous = std::find_if(input.touches.begin(), input.touches.end(),
                                           [&](const Touch& touch) { return touch.id == e.touchId; });
        if (previous != input.touches.end()) {
            // The delta is set only when the id was present before; a new touch keeps a zero
            // delta.
            e.delta = e.position - previous->position;
        }
        input.events.push_back(e);
    }
}
