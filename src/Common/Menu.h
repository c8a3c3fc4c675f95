// Menu helpers on top of the immediate-mode button: highlight timings,
// keyboard navigation between buttons and a one-axis layout.
#pragma once

#include "Common/Button.h"

#include <cstddef>
#include <cstdint>

struct GUI;
struct Input;

// When a widget's focus changed, in the caller's clock (seconds).
struct FocusTiming {
    enum Flags : uint8_t {
        WasHot = 1,
        WasActive = 2,
    };

    float hotStart = 0.0f;    // became hot
    float hotEnd = 0.0f;      // stopped being hot
    float activeStart = 0.0f; // became active
    float activeEnd = 0.0f;   // stopped being active
    float clicked = 0.0f;     // was clicked
    uint8_t flags = 0;        // WasHot, WasActive as saved at the start of the frame
};

// Which widgets the arrow keys lead to.
struct SpatialNavigation {
    enum Directions : uint8_t {
        Left = 1,
        Right = 2,
        Up = 4,
        Down = 8,
    };

    int64_t left = 0;         // neighbour ids, 0 for none
    int64_t right = 0;
    int64_t up = 0;
    int64_t down = 0;
    uint8_t entry = 0;        // arrows that select this widget when nothing is selected
    bool takeFocus = false;   // hot as soon as nothing is hot or active and the keyboard has focus
};

struct MenuButton {
    Button button;
    FocusTiming timing;
    SpatialNavigation navigation;
};

// What happened to a menu button this frame.
enum class MenuButtonState : int {
    Idle = 0,
    BecameHot = 1,
    StoppedHot = 2,
    BecameActive = 3,
    Released = 4, // stopped being active without a click
    Clicked = 5,
};

// Saves whether the widget is hot and active now into the timing's flags.
void SaveFocus(const GUI& gui, int64_t id, FocusTiming& timing);

// Stamps `now` as the click time, or into the first change since SaveFocus:
// became active, stopped being active, became hot, stopped being hot.
void EvaluateFocusTiming(const GUI& gui, int64_t id, bool clicked, float now, FocusTiming& timing);

// A highlight in 0 .. 1: full while active, rising over `rise` seconds
// after becoming hot, falling over `fall` seconds after losing hot or
// active state.
float HighlightHot(const GUI& gui, int64_t id, const FocusTiming& timing, float now, float rise, float fall);

// Arrow-key navigation: makes the widget (or its neighbour) hot by the
// first arrow of this frame that leads somewhere, consuming that key.
// Returns whether a widget was made hot.
bool ProcessSpatialNavigation(GUI& gui, Input& input, int64_t id, const SpatialNavigation& navigation);

// Runs the button and its navigation and reports the change.
MenuButtonState ProcessMenuButton(GUI& gui, Input& input, float now, MenuButton& button);

// Lays `count` elements out along one axis from `start`. A size of 0 or
// more is fixed; a negative size -w is flexible with weight w. The flexible
// elements share what the fixed ones leave of `total` by weight and get
// their lengths written into `sizes`; positions[i] is start plus the
// lengths before element i.
void FitElements(float start, float total, float* sizes, float* positions, size_t count);
