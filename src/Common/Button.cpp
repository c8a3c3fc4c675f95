/*
 * Reports a click from this frame's events, read in order and routed to Press, Release and Move.
 * The button's state lives in the shared GUI: it is hot while the pointer is over it and active
 * from a press until its release. The mouse is pointer 0 and a touch is its touchId.
 */
#include "Common/Button.h"

#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/Geometry.h"

namespace {

bool IsTouch(EventType type) {
    return type == EventType::TouchMove || type == EventType::TouchDown || type == EventType::TouchUp ||
           type == EventType::TouchCancel;
}

// A press inside the button makes it hot and active.
void Press(GUI& gui, const Button& button, const Event& event, uint64_t pointer) {
    // The button becomes active only when makeHot accepts it, and a press while it is already
    // active is ignored.
    if (gui.active != button.id && PointInBox(event.position, button.box) && gui.makeHot(button.id, pointer)) {
        gui.makeActive(button.id, pointer);
    }
}

// The release of the pointer that pressed the button: a click when inside.
bool Release(GUI& gui, const Button& button, const Event& event, uint64_t pointer) {
    // A mouse release always belongs to the press; a touch release belongs to it only when it
    // comes from the finger that pressed.
    const bool ownPointer = event.type == EventType::MouseUp || pointer == gui.pointer;
    if (gui.active != button.id || !ownPointer) {
        return false;
    }
    gui.makeActive(0, 0);
    // A lifted finger no longer hovers, so a touch release also drops hot.
    if (event.type == EventType::TouchUp) {
        gui.makeHot(0, 0);
    }
    return PointInBox(event.position, button.box);
}

void Move(GUI& gui, const Button& button, const Event& event, uint64_t pointer) {
    if (event.type == EventType::TouchMove && pointer != gui.pointer) {
        return;
    }
    // Hot follows the pointer while the button stays active, so coming back inside before the
    // release still gives a click.
    const bool inside = PointInBox(event.position, button.box);
    if (inside && gui.hot != button.id) {
        gui.makeHot(button.id, pointer);
    } else if (!inside && gui.hot == button.id) {
        gui.makeHot(0, pointer);
    }
}

} // namespace

bool ProcessButton(GUI& gui, const Input& input, const Button& button) {
    // A disabled button gives up hot and active, so it keeps no press or hover state while
    // disabled.
    if (button.disabled) {
        if (gui.active == button.id) {
            gui.makeActive(0, 0);
        }
        if (gui.hot == button.id) {
            gui.makeHot(0, 0);
        }
        return false;
    }
    for (const Event& event : input.events) {
        const uint64_t pointer = IsTouch(event.type) ? event.touchId : 0;
        switch (event.type) {
        case EventType::MouseDown:
        case EventType::TouchDown:
            Press(gui, button, event, pointer);
            break;
        case EventType::MouseUp:
        case EventType::TouchUp:
            // Returning at the first click leaves this frame's later events unread by this button.
            if (Release(gui, button, event, pointer)) {
                return true;
            }
            break;
        case EventType::MouseMove:
        case EventType::TouchMove:
            Move(gui, button, event, pointer);
            break;
        // A cancelled touch ends the press without a click.
        case EventType::TouchCancel:
            if (pointer == gui.pointer && gui.active == button.id) {
                gui.makeActive(0, 0);
                gui.makeHot(0, 0);
            }
            break;
        case EventType::KeyDown:
            if (event.key == KeyCode::RETURN && gui.hot == button.id) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}
