// The immediate-mode interface: hot and active ids, buttons and hotkeys.
#include "Common/Button.h"
#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/Hotkeys.h"

#include "GuiEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_events;

namespace {

TEST(GuiState, HotAndActiveRules) {
    GUI gui;
    EXPECT_TRUE(gui.makeHot(1, 0));
    gui.makeActive(1, 0);
    EXPECT_EQ(gui.active, 1);

    // While 1 is active no other widget becomes hot or active.
    EXPECT_FALSE(gui.makeHot(2, 0));
    EXPECT_EQ(gui.hot, 1);
    gui.makeActive(2, 0);
    EXPECT_EQ(gui.active, 1);

    // Nothing hot is always allowed; the active widget may become hot again.
    EXPECT_TRUE(gui.makeHot(0, 7));
    EXPECT_EQ(gui.hot, 0);
    EXPECT_EQ(gui.pointer, 7u);
    EXPECT_TRUE(gui.makeHot(1, 0));

    // Making the hot widget hot again keeps the pointer that made it so.
    gui.makeActive(0, 0);
    gui.makeHot(3, 9);
    EXPECT_TRUE(gui.makeHot(3, 4));
    EXPECT_EQ(gui.pointer, 9u);

    // reset clears hot, active and pointer back to zero.
    gui.reset();
    EXPECT_EQ(gui.hot, 0);
    EXPECT_EQ(gui.active, 0);
    EXPECT_EQ(gui.pointer, 0u);
}

// Two buttons, A above B; every frame A is processed, then B.
const Button A = {1, {0.0f, 0.0f, 100.0f, 50.0f}, false};
// B starts at y 100, which leaves the band y 50..100 between the two buttons over neither. Points
// at x or y 300 are also over neither button.
const Button B = {2, {0.0f, 100.0f, 100.0f, 50.0f}, false};

// One scripted run: each inner vector is one frame's events. The hot and active values are
// compared with the GUI after the last frame.
struct Sequence {
    std::string name;
    std::vector<std::vector<Event>> frames;
    std::string clicks;  // per frame: '-' none, 'A', 'B'
    int64_t hot = 0;     // afterwards
    int64_t active = 0;
};

// Every frame gets a fresh Input, and A and B both read that same Input, with A first. The result
// has one character per frame, and '2' marks a frame where both clicked.
std::string RunSequence(GUI& gui, const Sequence& sequence) {
    std::string clicks;
    for (const std::vector<Event>& frame : sequence.frames) {
        Input input;
        input.events = frame;
        const bool a = ProcessButton(gui, input, A);
        const bool b = ProcessButton(gui, input, B);
        clicks += a ? (b ? '2' : 'A') : (b ? 'B' : '-');
    }
    return clicks;
}

TEST(GuiButton, InputSequences) {
    const Event inA = Move(10, 10);
    const Event inB = Move(10, 120);
    const Event outside = Move(300, 300);
    // Take "release in a later frame": the press at (10,10), an empty frame, then the release at
    // (90,40), still within A's 0..100 by 0..50, give "--A". "right edge is outside" presses and
    // releases at x 100, which is on A's open edge, so nothing clicks. A touch tap leaves nothing
    // hot. A release by a different touch id leaves A both hot and active.
    const std::vector<Sequence> sequences = {
        {"press and release inside", {{Down(10, 10), Up(20, 20)}}, "A", 1, 0},
        {"release in a later frame", {{Down(10, 10)}, {}, {Up(90, 40)}}, "--A", 1, 0},
        {"release outside", {{Down(10, 10)}, {Up(10, 300)}}, "--", 1, 0},
        {"drag out and back in", {{Down(10, 10)}, {outside}, {inA}, {Up(10, 10)}}, "---A", 1, 0},
        {"drag out, release outside", {{Down(10, 10)}, {outside}, {Up(300, 300)}}, "---", 0, 0},
        {"press A, release over B", {{Down(10, 10)}, {inB}, {Up(10, 120)}}, "---", 0, 0},
        {"release without a press", {{inA}, {Up(10, 10)}}, "--", 1, 0},
        {"press outside, release inside", {{Down(300, 10)}, {Up(10, 10)}}, "--", 0, 0},
        {"right edge is outside", {{Down(100, 10)}, {Up(100, 10)}}, "--", 0, 0},
        {"hover then Return", {{inA}, {Key(KeyCode::RETURN)}}, "-A", 1, 0},
        {"Return follows the hover", {{inA}, {inB}, {Key(KeyCode::RETURN)}}, "--B", 2, 0},
        {"Return with nothing hot", {{Key(KeyCode::RETURN)}}, "-", 0, 0},
        {"other key while hot", {{inA, Key(KeyCode::SPACE)}}, "-", 1, 0},
        {"hover leaves", {{inA}, {outside}}, "--", 0, 0},
        {"touch tap", {{TouchAt(EventType::TouchDown, 5, 10, 10), TouchAt(EventType::TouchUp, 5, 10, 10)}}, "A", 0, 0},
        {"another finger's release",
         {{TouchAt(EventType::TouchDown, 5, 10, 10)}, {TouchAt(EventType::TouchUp, 6, 10, 10)}}, "--", 1, 1},
        {"touch cancelled",
         {{TouchAt(EventType::TouchDown, 5, 10, 10)}, {TouchAt(EventType::TouchCancel, 5, 10, 10)}}, "--", 0, 0},
        {"touch drag out and back",
         {{TouchAt(EventType::TouchDown, 5, 10, 10)},
          {TouchAt(EventType::TouchMove, 5, 300, 300)},
          {TouchAt(EventType::TouchMove, 5, 10, 10)},
          {TouchAt(EventType::TouchUp, 5, 10, 10)}},
         "---A", 0, 0},
    };
    // Each sequence starts from a new GUI, so no hot or active id carries over from the case
    // before.
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        GUI gui;
        EXPECT_EQ(RunSequence(gui, sequence), sequence.clicks);
        EXPECT_EQ(gui.hot, sequence.hot);
        EXPECT_EQ(gui.active, sequence.active);
    }
}

// The press makes A active without a click. A disabled copy with the same id then drops both the
// active and the hot state. It does this even with a release and Return over it, which would
// otherwise click.
TEST(GuiButton, DisabledButtonGivesUpItsStateAndNeverClicks) {
    GUI gui;
    Input input;
    input.events = {Down(10, 10)};
    ASSERT_FALSE(ProcessButton(gui, input, A));
    ASSERT_EQ(gui.active, A.id);

    Button disabled = A;
    disabled.disabled = true;
    input.events = {Up(10, 10), Key(KeyCode::RETURN)};
    EXPECT_FALSE(ProcessButton(gui, input, disabled));
    EXPECT_EQ(gui.active, 0);
    EXPECT_EQ(gui.hot, 0);

    // With A gone, B is free to take the pointer.
    input.events = {Down(10, 120), Up(10, 120)};
    EXPECT_TRUE(ProcessButton(gui, input, B));
}

// A Return over the hot button clicks it, but the event stays a KeyDown in the input, so later
// code still sees it.
TEST(GuiButton, ReturnIsNotConsumed) {
    GUI gui;
    gui.makeHot(A.id, 0);
    Input input;
    input.events = {Key(KeyCode::RETURN)};
    EXPECT_TRUE(ProcessButton(gui, input, A));
    EXPECT_EQ(input.events[0].type, EventType::KeyDown);
}

TEST(GuiHotkeys, PressedMatchesModifiersAndConsumes) {
    Input input;
    input.events = {Key(KeyCode::S, KeyModifiers::Shift), Key(KeyCode::S), Key(KeyCode::D, KeyModifiers(0x10))};
    Event release = Key(KeyCode::S);
    release.type = EventType::KeyUp;
    // Putting the release at the front moves the plain S press to index 2 and the Shift+S press to
    // index 1.
    input.events.insert(input.events.begin(), release);

    // A match turns the matched press into EventType::None; releases never match. The D press
    // carries an extra bit 0x10, yet it still matches with no modifiers.
    EXPECT_TRUE(HotkeyPressed(input, KeyCode::S, KeyModifiers::None));
    EXPECT_EQ(input.events[2].type, EventType::None);
    EXPECT_EQ(input.events[1].type, EventType::KeyDown); // the Shift+S press is left alone
    // Only the first query of a press sees it.
    EXPECT_FALSE(HotkeyPressed(input, KeyCode::S, KeyModifiers::None));
    EXPECT_TRUE(HotkeyPressed(input, KeyCode::S, KeyModifiers::Shift));
    EXPECT_FALSE(HotkeyPressed(input, KeyCode::S, KeyModifiers::Shift));
    // Bits above the four modifier keys do not count.
    EXPECT_TRUE(HotkeyPressed(input, KeyCode::D, KeyModifiers::None));
    EXPECT_FALSE(HotkeyPressed(input, KeyCode::F, KeyModifiers::None));
}

// Holding reads input.keys and input.modifiers, not events. Control plus the extra bit 0x80
// matches Control, but not None and not Control with Shift.
TEST(GuiHotkeys, HoldingNeedsTheKeyAndExactlyTheModifiers) {
    Input input;
    input.keys[size_t(KeyCode::S)] = true;
    input.modifiers = KeyModifiers::Control | KeyModifiers(0x80);
    EXPECT_TRUE(HotkeyHolding(input, KeyCode::S, KeyModifiers::Control));
    EXPECT_FALSE(HotkeyHolding(input, KeyCode::S, KeyModifiers::None));
    EXPECT_FALSE(HotkeyHolding(input, KeyCode::S, KeyModifiers::Control | KeyModifiers::Shift));
    EXPECT_FALSE(HotkeyHolding(input, KeyCode::D, KeyModifiers::Control));
}

} // namespace
