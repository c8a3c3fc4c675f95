/*
 * Helpers around the immediate-mode button that turn the GUI's hot and active ids into timed
 * events, arrow-key moves and a one-axis layout. Each frame a caller saves the widget's hot and
 * active bits with SaveFocus before any widget logic runs, then compares against them afterwards.
 * The first difference found is stamped into FocusTiming with the caller's clock, and HighlightHot
 * reads those stamps back as a 0 .. 1 value. Arrow keys are taken from the frame's input events
 * and cleared once used, so only one widget reacts to each key. FitElements does not touch the GUI
 * state.
 */
#include "Common/Menu.h"

#include "Common/Event.h"
#include "Common/GUI.h"

#include <algorithm>
#include <array>

namespace {

bool IsHot(const GUI& gui, int64_t id) { return gui.hot == id; }
bool IsActive(const GUI& gui, int64_t id) { return gui.active == id; }

enum class FocusChange { None, BecameActive, StoppedActive, BecameHot, StoppedHot };

// Reports at most one change per frame, in a fixed priority. An active change hides a hot change
// made in the same frame, so a widget that becomes hot and active at once is reported only as
// BecameActive, and StampChange then leaves hotStart as it was.
FocusChange DetectChange(const GUI& gui, int64_t id, uint8_t flags) {
    const bool wasHot = (flags & FocusTiming::WasHot) != 0;
    const bool wasActive = (flags & FocusTiming::WasActive) != 0;
    if (IsActive(gui, id) && !wasActive) {
        return FocusChange::BecameActive;
    }
    if (!IsActive(gui, id) && wasActive) {
        return FocusChange::StoppedActive;
    }
    if (IsHot(gui, id) && !wasHot) {
        return FocusChange::BecameHot;
    }
    if (!IsHot(gui, id) && wasHot) {
        return FocusChange::StoppedHot;
    }
    return FocusChange::None;
}

FocusChange StampChange(const GUI& gui, int64_t id, float now, FocusTiming& timing) {
    const FocusChange change = DetectChange(gui, id, timing.flags);
    switch (change) {
    case FocusChange::BecameActive: timing.activeStart = now; break;
    case FocusChange::StoppedActive: timing.activeEnd = now; break;
    case FocusChange::BecameHot: timing.hotStart = now; break;
    case FocusChange::StoppedHot: timing.hotEnd = now; break;
    case FocusChange::None: break;
    }
    return change;
}

// Arrow targets in the order left, right, up, down.
using Targets = std::array<int64_t, 4>;

Targets NeighbourTargets(const SpatialNavigation& navigation) {
    return {navigation.left, navigation.right, navigation.up, navigation.down};
}

// The widget itself for each of its entry arrows; a widget id of 0 stands
// for the neighbours.
Targets EntryTargets(int64_t id, const SpatialNavigation& navigation) {
    if (id == 0) {
        return NeighbourTargets(navigation);
    }
    auto target = [&](uint8_t direction) { return (navigation.entry & direction) != 0 ? id : 0; };
    return {target(SpatialNavigation::Left), target(SpatialNavigation::Right), target(SpatialNavigation::Up),
            target(SpatialNavigation::Down)};
}

int ArrowSlot(KeyCode key) {
    switch (key) {
    case KeyCode::LEFT: return 0;
    case KeyCode::RIGHT: return 1;
    case KeyCode::UP: return 2;
    case KeyCode::DOWN: return 3;
    default: return -1;
    }
}

// Scans the frame's events in order and acts on the first key-down whose arrow has a non-zero
// target; other keys, and arrows that lead nowhere, stay untouched. The used event's type is set
// to None so that widgets processed later in the same frame cannot move again on that key. Returns
// makeHot's result.
bool FollowArrow(GUI& gui, Input& input, const Targets& targets) {
    for (Event& event : input.events) {
        if (event.type != EventType::KeyDown) {
            continue;
        }
        const int slot = ArrowSlot(event.key);
        if (slot < 0 || targets[size_t(slot)] == 0) {
            continue;
        }
        event.type = EventType::None;
        return gui.makeHot(targets[size_t(slot)], 0);
    }
    return false;
}

} // namespace

void SaveFocus(const GUI& gui, int64_t id, FocusTiming& timing) {
    timing.flags = uint8_t((IsHot(gui, id) ? FocusTiming::WasHot : 0) | (IsActive(gui, id) ? FocusTiming::WasActive : 0));
}

void EvaluateFocusTiming(const GUI& gui, int64_t id, bool clicked, float now, FocusTiming& timing) {
    if (clicked) {
        timing.clicked = now;
        return;
    }
    StampChange(gui, id, now, timing);
}

// Active outranks every timing. While hot, the value rises in a straight line to 1 at hotStart +
// rise, at the slope of the fall, starting from 1 - rise / fall. With hotStart 2, rise 0.2 and
// fall 0.4 it is 0.5 at 2.0, 0.75 at 2.1 and 1 from 2.2. After losing hot it falls from 1 to 0
// over fall seconds: hotEnd 5 and now 5.1 give 0.75.
float HighlightHot(const GUI& gui, int64_t id, const FocusTiming& timing, float now, float rise, float fall) {
    if (IsActive(gui, id)) {
        return 1.0f;
    }
    if (IsHot(gui, id)) {
        const float risen = timing.hotStart + rise;
        // A rise longer than the fall would start below 0: keep to 0 .. 1.
        return now < risen ? std::clamp(1.0f - (risen - now) / fall, 0.0f, 1.0f) : 1.0f;
    }
    // A stamp of 0 counts as never set, so a change stamped at clock time exactly 0 gives no fall.
    // A recent loss of hot is checked before a recent end of active.
    if (timing.hotEnd > 0.0f && now < timing.hotEnd + fall) {
        return (timing.hotEnd + fall - now) / fall;
    }
    if (timing.activeEnd > 0.0f && now < timing.activeEnd + fall) {
        return (timing.activeEnd + fall - now) / fall;
    }
    return 0.0f;
}

// With nothing hot or active and the keyboard focused, a takeFocus widget becomes hot at once;
// otherwise only its entry arrows lead to it. In every other case the widget stays out while
// anything is active or another widget is hot. When it is itself hot, its neighbour ids are the
// targets, else its entry arrows. An id of 0 never counts as this widget being hot, and it reaches
// the neighbours through EntryTargets.
bool ProcessSpatialNavigation(GUI& gui, Input& input, int64_t id, const SpatialNavigation& navigation) {
    Targets targets;
    if (gui.hot == 0 && gui.active == 0 && gui.keyboardFocus) {
        if (navigation.takeFocus) {
            return gui.makeHot(id, 0);
        }
        targets = EntryTargets(id, navigation);
    } else {
        if (gui.active != 0 || (gui.hot != 0 && gui.hot != id)) {
            return false;
        }
        targets = IsHot(gui, id) && id != 0 ? NeighbourTargets(navigation) : EntryTargets(id, navigation);
    }
    return FollowArrow(gui, input, targets);
}

// SaveFocus must run before ProcessButton so that the change found afterwards covers this frame's
// button and arrow handling. Navigation is skipped for a disabled button, so arrows cannot make it
// hot here. A click stamps both activeEnd and clicked and returns Clicked without calling
// StampChange, so no other change of that frame is stamped or reported.
MenuButtonState ProcessMenuButton(GUI& gui, Input& input, float now, MenuButton& menuButton) {
    const int64_t id = menuButton.button.id;
    FocusTiming& timing = menuButton.timing;
    SaveFocus(gui, id, timing);
    const bool clicked = ProcessButton(gui, input, menuButton.button);
    if (!menuButton.button.disabled) {
        ProcessSpatialNavigation(gui, input, id, menuButton.navigation);
    }
    if (clicked) {
        timing.activeEnd = now;
        timing.clicked = now;
        return MenuButtonState::Clicked;
    }
    switch (StampChange(gui, id, now, timing)) {
    case FocusChange::BecameActive: return MenuButtonState::BecameActive;
    case FocusChange::StoppedActive: return MenuButtonState::Released;
    case FocusChange::BecameHot: return MenuButtonState::BecameHot;
    case FocusChange::StoppedHot: return MenuButtonState::StoppedHot;
    case FocusChange::None: break;
    }
    return MenuButtonState::Idle;
}

// The first pass sums the fixed sizes and the flexible weights; the second turns weights into
// lengths and lays the elements end to end. With total 100 and sizes {20, -1, -3}: fixed is 20,
// weights 4, share (100 - 20) / 4 = 20, sizes become {20, 20, 60} and positions {start, start +
// 20, start + 40}. Without flexible elements the share is 0 and the sizes stay as given.
void FitElements(float start, float total, float* sizes, float* positions, size_t count) {
    float fixed = 0.0f;
    float weights = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        if (sizes[i] >= 0.0f) {
            fixed += sizes[i];
        } else {
            weights -= sizes[i];
        }
    }
    const float share = weights > 0.0f ? (total - fixed) / weights : 0.0f;
    float position = start;
    for (size_t i = 0; i < count; ++i) {
        if (sizes[i] < 0.0f) {
            sizes[i] = -sizes[i] * share;
        }
        positions[i] = position;
        position += sizes[i];
    }
}
