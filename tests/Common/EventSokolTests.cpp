/*
 * Tests how sokol_app events become the game's Input state. It covers key, modifier and
 * mouse-button conversion, the Command+Q check, and ReadSokolEvent, which appends Event records to
 * input.events while updating held keys, modifiers, mouse buttons, pointer position and the touch
 * list. Most tests feed hand-built sapp_event values through a fixture whose Screen maps window
 * pixels to logical design units, and expected positions are traced through that mapping. One test
 * runs a real window and feeds synthetic key presses frame by frame. The last two tests check the
 * names and one-line debug strings produced for events.
 */
#include "Common/EventSokol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Platform/AppHarness.h"

namespace {

// Sets only the type, key code, modifier bits and repeat flag; a test that needs any other field
// sets it on the returned value.
sapp_event KeyEvent(sapp_event_type type, sapp_keycode key, uint32_t modifiers = 0, bool repeat = false) {
    sapp_event e;
    e.type = type;
    e.key_code = key;
    e.modifiers = modifiers;
    e.key_repeat = repeat;
    return e;
}

// Sets only the type, pixel position and button; the move and scroll tests add mouse_dx, mouse_dy,
// scroll_x and scroll_y to the returned value themselves.
sapp_event MouseEvent(sapp_event_type type, float x, float y, sapp_mousebutton button = SAPP_MOUSEBUTTON_INVALID) {
    sapp_event e;
    e.type = type;
    e.mouse_x = x;
    e.mouse_y = y;
    e.mouse_button = button;
    return e;
}

// One entry of a touch event's touches array; changed marks the points that should produce an
// Event, while every point still reaches the stored touch list.
sapp_touchpoint TouchPoint(uintptr_t id, float x, float y, bool changed) {
    sapp_touchpoint t;
    t.identifier = id;
    t.pos_x = x;
    t.pos_y = y;
    t.changed = changed;
    return t;
}

// An 800 x 600 design in a 1000 x 600 window: pillarbox bars of 100 pixels.
struct EventSokolTest : testing::Test {
    // Each test starts with an empty event list, no held keys or buttons and the pointer at the
    // origin, which the rejection test checks against.
    Input input;
    Screen screen;

    // With the window 1000 wide and 600 high at scale 1, logical x is pixel x minus 100, held
    // within 0 to 800, and logical y equals pixel y; pixel (500, 300) becomes (400, 300).
    void SetUp() override { screen.update({1000.0f, 600.0f}, 1.0f, {}); }

    // Passing false is the case the rejection test covers: presses and moves are dropped, but
    // releases still apply and still add events.
    void read(const sapp_event& e, bool accept = true) { ReadSokolEvent(input, e, screen, accept); }

    // back() needs a non-empty list, so this is only called after a read that adds an event.
    const Event& last() const { return input.events.back(); }
};

} // namespace

// Several platform keys share a code: keypad subtract gives MINUS, keypad enter gives RETURN,
// keypad add gives PLUS and the super keys give the COMMAND codes. Anything else gives None,
// including values outside the sokol enum such as -1 and 100000.
TEST(Keys, KeycodeFromSokolTable) {
    const struct {
        int platform;
        KeyCode code;
    } cases[] = {
        {SAPP_KEYCODE_SPACE, KeyCode::SPACE},       {SAPP_KEYCODE_MINUS, KeyCode::MINUS},
        {SAPP_KEYCODE_KP_SUBTRACT, KeyCode::MINUS}, {SAPP_KEYCODE_0, KeyCode::NUM_0},
        {SAPP_KEYCODE_9, KeyCode::NUM_9},           {SAPP_KEYCODE_EQUAL, KeyCode::EQUALS},
        {SAPP_KEYCODE_A, KeyCode::A},               {SAPP_KEYCODE_Q, KeyCode::Q},
        {SAPP_KEYCODE_Z, KeyCode::Z},               {SAPP_KEYCODE_ESCAPE, KeyCode::ESC},
        {SAPP_KEYCODE_ENTER, KeyCode::RETURN},      {SAPP_KEYCODE_KP_ENTER, KeyCode::RETURN},
        {SAPP_KEYCODE_TAB, KeyCode::TAB},           {SAPP_KEYCODE_BACKSPACE, KeyCode::BACKSPACE},
        {SAPP_KEYCODE_RIGHT, KeyCode::RIGHT},       {SAPP_KEYCODE_LEFT, KeyCode::LEFT},
        {SAPP_KEYCODE_DOWN, KeyCode::DOWN},         {SAPP_KEYCODE_UP, KeyCode::UP},
        {SAPP_KEYCODE_PAGE_UP, KeyCode::PAGE_UP},   {SAPP_KEYCODE_PAGE_DOWN, KeyCode::PAGE_DOWN},
        {SAPP_KEYCODE_HOME, KeyCode::HOME},         {SAPP_KEYCODE_END, KeyCode::END},
        {SAPP_KEYCODE_KP_ADD, KeyCode::PLUS},
        {SAPP_KEYCODE_LEFT_SHIFT, KeyCode::LEFT_SHIFT},       {SAPP_KEYCODE_LEFT_CONTROL, KeyCode::LEFT_CONTROL},
        {SAPP_KEYCODE_LEFT_ALT, KeyCode::LEFT_ALT},           {SAPP_KEYCODE_LEFT_SUPER, KeyCode::LEFT_COMMAND},
        {SAPP_KEYCODE_RIGHT_SHIFT, KeyCode::RIGHT_SHIFT},     {SAPP_KEYCODE_RIGHT_CONTROL, KeyCode::RIGHT_CONTROL},
        {SAPP_KEYCODE_RIGHT_ALT, KeyCode::RIGHT_ALT},         {SAPP_KEYCODE_RIGHT_SUPER, KeyCode::RIGHT_COMMAND},
        {SAPP_KEYCODE_MENU, KeyCode::MENU},
        // Keys the game has no code for.
        {SAPP_KEYCODE_F1, KeyCode::None},     {SAPP_KEYCODE_F10, KeyCode::None},
        {SAPP_KEYCODE_COMMA, KeyCode::None},  {SAPP_KEYCODE_PERIOD, KeyCode::None},
        {SAPP_KEYCODE_KP_5, KeyCode::None},   {SAPP_KEYCODE_INSERT, KeyCode::None},
        {SAPP_KEYCODE_DELETE, KeyCode::None}, {SAPP_KEYCODE_INVALID, KeyCode::None},
        {-1, KeyCode::None},                  {100000, KeyCode::None},
    };
    for (const auto& c : cases) {
        // Labels each failure with its input value, since all cases run in one loop.
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(KeycodeFromSokol(c.platform), c.code);
    }
}

// KeyCodeToString names each code listed here; values that are not KeyCode members, such as 0, 7,
// 44, 65 and 157 to 255, give "?".
TEST(Keys, KeyCodeNames) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {8, "BACKSPACE"}, {9, "TAB"}, {13, "RETURN"}, {27, "ESC"}, {32, "SPACE"},
        {43, "PLUS"}, {45, "MINUS"}, {61, "EQUALS"}, {48, "0"}, {57, "9"}, {97, "A"}, {122, "Z"},
        {128, "F1"}, {137, "F10"}, {139, "F12"}, {140, "LEFT"}, {143, "DOWN"}, {144, "PAGE_DOWN"},
        {147, "HOME"}, {148, "SHIFT"}, {151, "COMMAND"}, {153, "ALT"}, {154, "CONTROL"}, {156, "MENU"},
        {0, "?"}, {7, "?"}, {44, "?"}, {65, "?"}, {157, "?"}, {200, "?"}, {255, "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeyCodeToString(KeyCode(c.code)), c.name);
    }
}

// Only the four keyboard bits carry over: the mouse-button bit SAPP_MODIFIER_LMB is dropped, so
// LMB with CTRL yields Control alone, and combined bits map to the union of flags.
TEST(Keys, ModifiersFromPlatformBits) {
    const struct {
        uint32_t platform;
        KeyModifiers mods;
    } cases[] = {
        {0, KeyModifiers::None},
        {SAPP_MODIFIER_SHIFT, KeyModifiers::Shift},
        {SAPP_MODIFIER_CTRL, KeyModifiers::Control},
        {SAPP_MODIFIER_ALT, KeyModifiers::Alt},
        {SAPP_MODIFIER_SUPER, KeyModifiers::Command},
        {SAPP_MODIFIER_SHIFT | SAPP_MODIFIER_SUPER, KeyModifiers::Shift | KeyModifiers::Command},
        {SAPP_MODIFIER_LMB | SAPP_MODIFIER_CTRL, KeyModifiers::Control},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        sapp_event e;
        e.modifiers = c.platform;
        EXPECT_EQ(KeyModifiersFromSokolEvent(e), c.mods);
    }
}

// A quit needs a key-down of Q with Command set and none of Shift, Control or Alt. A key-up,
// another key, or Control in place of Command all return false.
TEST(Keys, CmdQPressedNeedsCommandAlone) {
    const struct {
        sapp_event_type type;
        sapp_keycode key;
        KeyModifiers mods;
        bool quit;
    } cases[] = {
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers::Command, true},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers::None, false},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers::Command | KeyModifiers::Shift, false},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers::Command | KeyModifiers::Control, false},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers::Command | KeyModifiers::Alt, false},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers::Control, false},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_W, KeyModifiers::Command, false},
        {SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_Q, KeyModifiers::Command, false},
        // Bits above the four modifier keys do not count.
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, KeyModifiers(0x40 | 4), true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // KeyEvent leaves the event's modifier bits at zero, so every result here comes from the
        // separate mods argument.
        EXPECT_EQ(CmdQPressed(KeyEvent(cases[i].type, cases[i].key), cases[i].mods), cases[i].quit);
    }
}

// Held state follows the key: a repeated key-down keeps W held and a key-up clears it, each adding
// one event. The key-up is built with repeat true yet reports false, so repeat is carried only on
// key-downs.
TEST_F(EventSokolTest, KeyDownAndUpTrackHeldKeys) {
    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_W, SAPP_MODIFIER_CTRL));
    ASSERT_EQ(input.events.size(), 1u);
    EXPECT_EQ(last().type, EventType::KeyDown);
    EXPECT_EQ(last().key, KeyCode::W);
    EXPECT_FALSE(last().repeat);
    EXPECT_EQ(last().modifiers, KeyModifiers::Control);
    EXPECT_TRUE(input.held(KeyCode::W));

    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_W, 0, true));
    EXPECT_TRUE(last().repeat);
    EXPECT_TRUE(input.held(KeyCode::W));

    read(KeyEvent(SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_W, 0, true));
    EXPECT_EQ(last().type, EventType::KeyUp);
    EXPECT_EQ(last().key, KeyCode::W);
    EXPECT_FALSE(last().repeat);
    EXPECT_FALSE(input.held(KeyCode::W));
    EXPECT_EQ(input.events.size(), 3u);
}

// F5 has no KeyCode, so the event carries None and the held-key table marks slot 0; keys[0] thus
// records a press of any unmapped key.
TEST_F(EventSokolTest, UnmappedKeyUsesEntryZero) {
    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_F5));
    EXPECT_EQ(last().type, EventType::KeyDown);
    EXPECT_EQ(last().key, KeyCode::None);
    EXPECT_TRUE(input.keys[0]);
}

// Modifiers are recomputed from the held modifier keys on each key event rather than copied from
// the event's bits. The left and right keys set the same flag, a release clears it, and bits that
// no key owns survive.
TEST_F(EventSokolTest, ModifiersRebuiltFromHeldKeys) {
    input.modifiers = KeyModifiers(0x30); // high bits belong to no key and are kept
    const struct {
        sapp_keycode key;
        KeyModifiers flag;
    } cases[] = {
        {SAPP_KEYCODE_RIGHT_SHIFT, KeyModifiers::Shift}, {SAPP_KEYCODE_LEFT_SHIFT, KeyModifiers::Shift},
        {SAPP_KEYCODE_RIGHT_ALT, KeyModifiers::Alt},     {SAPP_KEYCODE_LEFT_ALT, KeyModifiers::Alt},
        {SAPP_KEYCODE_RIGHT_SUPER, KeyModifiers::Command}, {SAPP_KEYCODE_LEFT_SUPER, KeyModifiers::Command},
        {SAPP_KEYCODE_RIGHT_CONTROL, KeyModifiers::Control}, {SAPP_KEYCODE_LEFT_CONTROL, KeyModifiers::Control},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, c.key));
        EXPECT_EQ(input.modifiers, KeyModifiers(0x30) | c.flag);
        read(KeyEvent(SAPP_EVENTTYPE_KEY_UP, c.key));
        EXPECT_EQ(input.modifiers, KeyModifiers(0x30));
    }
    // Both shift keys down: releasing one keeps Shift.
    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_LEFT_SHIFT));
    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_RIGHT_SHIFT));
    read(KeyEvent(SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_LEFT_SHIFT));
    // The flag is derived from every held shift key, so the right one, still held, keeps Shift set
    // after the left one is released.
    EXPECT_TRUE(HasModifiers(input.modifiers, KeyModifiers::Shift));
}

// A character event becomes KeyPress with the code point, repeat flag and modifiers copied but no
// key code. Unlike an unmapped key-down, it leaves keys[0] clear.
TEST_F(EventSokolTest, CharacterBecomesKeyPress) {
    sapp_event e;
    e.type = SAPP_EVENTTYPE_CHAR;
    e.char_code = 0x00e9;
    e.key_repeat = true;
    e.modifiers = SAPP_MODIFIER_SHIFT;
    read(e);
    EXPECT_EQ(last().type, EventType::KeyPress);
    EXPECT_EQ(last().character, 0x00e9u);
    EXPECT_TRUE(last().repeat);
    EXPECT_EQ(last().modifiers, KeyModifiers::Shift);
    EXPECT_EQ(last().key, KeyCode::None);
    EXPECT_FALSE(input.keys[0]);
}

// Command+Q typed in a running window quits through the character event
// alone; with other modifiers, or none, Q types a character and nothing
// more. One window for every case: the presses that must not quit come
// first, one per frame, and the run ends in the frame of the one that must.
TEST(EventSokolWindow, QuitShortcutOnTheCharacterEvent) {
    REQUIRE_DISPLAY();
    const struct {
        uint32_t keymod;  // SDL's KMOD_* bits held while Q is pressed
        const char* text;
    } presses[] = {
        {0x0400 | 0x0001, "Q"},  // super and shift
        {0x0400 | 0x0040, "q"},  // super and control
        {0x0400 | 0x0100, "q"},  // super and alt
        {0x0000, "q"},           // nothing held
        {0x0400, "q"},           // super alone: quits
    };
    // Presses begin in frame 3, one per frame, so the fifth press, the one that quits, lands in
    // frame 3 + 5 - 1 = 7.
    constexpr int firstPress = 3;
    const int quitFrame = firstPress + int(std::size(presses)) - 1;
    Input input;
    Screen screen;
    int frames = 0;
    AppScript script;
    script.frame = [&] {
        // frames counts from 1, so press indexes presses; it is negative before the first press
        // and past the end after the last, and then nothing is fed.
        const int press = ++frames - firstPress;
        if (press >= 0 && press < int(std::size(presses)))
            Platform_FeedKeyPress(20, presses[press].keymod, presses[press].text);  // the Q key
        // Frame 12, five frames past the expected quit, ends the run anyway, so a missing quit
        // fails the frame count instead of running on.
        if (frames == quitFrame + 5) sapp_request_quit();  // the shortcut failed
    };
    // Only the input reader sees the events here: no key-down check.
    script.event = [&](const sapp_event& e) { ReadSokolEvent(input, e, screen, true); };
    // The run must return 0 and stop in frame 7, which shows that only the super-alone press quit
    // and that it did so in its own frame.
    ASSERT_EQ(RunScript(script), 0);
    EXPECT_EQ(frames, quitFrame);
    std::string typed;
    for (const Event& e : input.events)
        if (e.type == EventType::KeyPress) typed += char(e.character);
    // Every press, the quitting one included, yields its character, so the five KeyPress events
    // spell the texts in order; the first is upper case because shift was held.
    EXPECT_EQ(typed, "Qqqqq");
}

TEST_F(EventSokolTest, RejectedEventsStillReleaseKeysAndButtons) {
    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_LEFT_SHIFT));
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_DOWN, 500, 300, SAPP_MOUSEBUTTON_LEFT));
    // Counts the accepted shift key-down and left mouse-down, which the rejected reads below must
    // not add to.
    const size_t before = input.events.size();

    // The debug interface takes these: presses and moves are dropped...
    read(KeyEvent(SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_A), false);
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_DOWN, 500, 300, SAPP_MOUSEBUTTON_RIGHT), false);
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_MOVE, 900, 100), false);
    EXPECT_EQ(input.events.size(), before);
    EXPECT_FALSE(input.held(KeyCode::A));
    EXPECT_EQ(input.mouseButtons, MouseButtons::Left);
    // The accepted mouse-down did not move the pointer either, so it is still at the origin after
    // the rejected move.
    EXPECT_EQ(input.mouse, (Vector2{}));

    // ...but releases get through.
    read(KeyEvent(SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_LEFT_SHIFT), false);
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_UP, 500, 300, SAPP_MOUSEBUTTON_LEFT), false);
    // Each release adds its event even when rejected, so the count rises by exactly two; releasing
    // shift also rebuilds modifiers to None.
    EXPECT_EQ(input.events.size(), before + 2);
    EXPECT_FALSE(input.held(KeyCode::LEFT_SHIFT));
    EXPECT_EQ(input.modifiers, KeyModifiers::None);
    EXPECT_EQ(input.mouseButtons, MouseButtons::None);
}

// Each button sets and then clears its own bit. An invalid button still yields MouseDown and
// MouseUp events, but with no bit.
TEST_F(EventSokolTest, MouseButtons) {
    const struct {
        sapp_mousebutton platform;
        MouseButtons bit;
    } cases[] = {
        {SAPP_MOUSEBUTTON_LEFT, MouseButtons::Left},
        {SAPP_MOUSEBUTTON_RIGHT, MouseButtons::Right},
        {SAPP_MOUSEBUTTON_MIDDLE, MouseButtons::Middle},
        {SAPP_MOUSEBUTTON_INVALID, MouseButtons::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        read(MouseEvent(SAPP_EVENTTYPE_MOUSE_DOWN, 500, 300, c.platform));
        EXPECT_EQ(last().type, EventType::MouseDown);
        EXPECT_EQ(last().button, c.bit);
        EXPECT_EQ(input.mouseButtons, c.bit);
        read(MouseEvent(SAPP_EVENTTYPE_MOUSE_UP, 500, 300, c.platform));
        EXPECT_EQ(last().type, EventType::MouseUp);
        EXPECT_EQ(last().button, c.bit);
        EXPECT_EQ(input.mouseButtons, MouseButtons::None);
    }
    // Releasing one button keeps the other held.
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_DOWN, 0, 0, SAPP_MOUSEBUTTON_LEFT));
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_DOWN, 0, 0, SAPP_MOUSEBUTTON_RIGHT));
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_UP, 0, 0, SAPP_MOUSEBUTTON_LEFT));
    // Buttons form a bit set: releasing left clears only its bit and leaves Right.
    EXPECT_EQ(input.mouseButtons, MouseButtons::Right);
}

// Pixel x loses the 100-pixel bar and is held within the design width: 50 lies in the left bar and
// gives 0, 500 gives 400, and 950 gives 850, clamped to 800. Deltas pass through unchanged at
// scale 1.
TEST_F(EventSokolTest, PointerEventsInLogicalUnits) {
    const struct {
        float pixelX;
        float logicalX;
    } cases[] = {{50, 0}, {500, 400}, {950, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelX);
        sapp_event e = MouseEvent(SAPP_EVENTTYPE_MOUSE_MOVE, c.pixelX, 300);
        e.mouse_dx = 8;
        e.mouse_dy = -6;
        read(e);
        EXPECT_EQ(last().type, EventType::MouseMove);
        EXPECT_NEAR(last().position.x, c.logicalX, 1e-3f);
        EXPECT_NEAR(last().position.y, 300.0f, 1e-3f);
        EXPECT_NEAR(last().delta.x, 8.0f, 1e-4f);
        EXPECT_NEAR(last().delta.y, -6.0f, 1e-4f);
        // A move is the event that updates the stored pointer position.
        EXPECT_EQ(input.mouse, last().position);
    }
}

// Scroll and button events report their own converted position but leave input.mouse where the
// last move put it. Pixel 500 gives 400, while the scroll at 900 reports 800 and the click at 200
// reports 100.
TEST_F(EventSokolTest, ClicksAndScrollDoNotMoveThePointer) {
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_MOVE, 500, 300));
    sapp_event scroll = MouseEvent(SAPP_EVENTTYPE_MOUSE_SCROLL, 900, 100);
    scroll.scroll_x = 1.5f;
    scroll.scroll_y = -2.0f;
    read(scroll);
    EXPECT_EQ(last().type, EventType::MouseScroll);
    // Scroll amounts keep the platform's values; only positions go through the screen mapping.
    EXPECT_EQ(last().scroll, (Vector2{1.5f, -2.0f})); // not converted
    EXPECT_NEAR(last().position.x, 800.0f, 1e-3f);
    read(MouseEvent(SAPP_EVENTTYPE_MOUSE_DOWN, 200, 100, SAPP_MOUSEBUTTON_LEFT));
    EXPECT_NEAR(last().position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(input.mouse.x, 400.0f, 1e-3f);
}

// Touch ids are the platform identifier plus one, so 0 becomes 1 and 7 becomes 8. A point's delta
// is its logical position minus the one stored for the same id in the previous list, or zero when
// that id was absent. The stored list takes every point of the event, changed or not.
TEST_F(EventSokolTest, TouchesOffsetIdsAndMeasureMovement) {
    sapp_event began;
    began.type = SAPP_EVENTTYPE_TOUCHES_BEGAN;
    began.num_touches = 1;
    began.touches[0] = TouchPoint(0, 500, 300, true);
    read(began);
    ASSERT_EQ(input.events.size(), 1u);
    EXPECT_EQ(last().type, EventType::TouchDown);
    EXPECT_EQ(last().touchId, 1u);
    EXPECT_EQ(last().delta, (Vector2{}));
    ASSERT_EQ(input.touches.size(), 1u);
    EXPECT_EQ(input.touches[0].id, 1u);

    // Touch 0 moves; touch 7 is new and reported unchanged... then changed.
    sapp_event moved;
    moved.type = SAPP_EVENTTYPE_TOUCHES_MOVED;
    moved.num_touches = 2;
    moved.touches[0] = TouchPoint(0, 520, 290, true);
    moved.touches[1] = TouchPoint(7, 700, 100, true);
    read(moved);
    ASSERT_EQ(input.events.size(), 3u);
    EXPECT_EQ(input.events[1].type, EventType::TouchMove);
    EXPECT_EQ(input.events[1].touchId, 1u);
    // Touch 1 moved from (500, 300) to (520, 290), a delta of (20, -10).
    EXPECT_NEAR(input.events[1].delta.x, 20.0f, 1e-3f);
    EXPECT_NEAR(input.events[1].delta.y, -10.0f, 1e-3f);
    EXPECT_EQ(input.events[2].touchId, 8u);
    EXPECT_EQ(input.events[2].delta, (Vector2{})); // not in the previous list
    ASSERT_EQ(input.touches.size(), 2u);
    EXPECT_EQ(input.touches[1].id, 8u);
    // Pixel 700 less the 100-pixel bar gives 600.
    EXPECT_NEAR(input.touches[1].position.x, 600.0f, 1e-3f);

    // Only changed points give events, but the list holds them all.
    sapp_event ended;
    ended.type = SAPP_EVENTTYPE_TOUCHES_ENDED;
    ended.num_touches = 2;
    // Unchanged, so it adds no event, but it is still copied into the stored list.
    ended.touches[0] = TouchPoint(0, 520, 290, false);
    ended.touches[1] = TouchPoint(7, 710, 100, true);
    read(ended);
    ASSERT_EQ(input.events.size(), 4u);
    EXPECT_EQ(last().type, EventType::TouchUp);
    EXPECT_EQ(last().touchId, 8u);
    // Touch 8 moved from 700 to 710 pixels, a delta of 10.
    EXPECT_NEAR(last().delta.x, 10.0f, 1e-3f);
    EXPECT_EQ(input.touches.size(), 2u);
}

// num_touches is clamped to 0 through SAPP_MAX_TOUCHPOINTS before the touches array is read. 1000
// yields one TouchCancel per array slot, and -3 yields no points, which leaves the stored list
// empty.
TEST_F(EventSokolTest, TouchCountOutOfRangeIsClamped) {
    sapp_event e;
    e.type = SAPP_EVENTTYPE_TOUCHES_CANCELLED;
    e.num_touches = 1000;
    for (int i = 0; i < SAPP_MAX_TOUCHPOINTS; ++i) {
        e.touches[i] = TouchPoint(uintptr_t(i), 500, 300, true);
    }
    read(e);
    EXPECT_EQ(input.events.size(), size_t(SAPP_MAX_TOUCHPOINTS));
    EXPECT_EQ(last().type, EventType::TouchCancel);
    e.num_touches = -3;
    read(e);
    EXPECT_TRUE(input.touches.empty());
}

// A resize copies the framebuffer and window sizes as floats; suspend, resume and quit-request
// each map to their own event type.
TEST_F(EventSokolTest, WindowAndApplicationEvents) {
    sapp_event resized;
    resized.type = SAPP_EVENTTYPE_RESIZED;
    resized.framebuffer_width = 2048;
    resized.framebuffer_height = 1536;
    resized.window_width = 1024;
    resized.window_height = 768;
    read(resized);
    EXPECT_EQ(last().type, EventType::WindowResize);
    EXPECT_EQ(last().framebufferWidth, 2048.0f);
    EXPECT_EQ(last().framebufferHeight, 1536.0f);
    EXPECT_EQ(last().windowWidth, 1024.0f);
    EXPECT_EQ(last().windowHeight, 768.0f);

    const struct {
        sapp_event_type platform;
        EventType type;
    } cases[] = {
        {SAPP_EVENTTYPE_SUSPENDED, EventType::EnterBackground},
        {SAPP_EVENTTYPE_RESUMED, EventType::EnterForeground},
        {SAPP_EVENTTYPE_QUIT_REQUESTED, EventType::Quit},
    };
    for (const auto& c : cases) {
        sapp_event e;
        e.type = c.platform;
        read(e);
        EXPECT_EQ(last().type, c.type);
    }
    const size_t count = input.events.size();
    // These platform events produce no Event at all, so the count must not change.
    for (sapp_event_type ignored : {SAPP_EVENTTYPE_MOUSE_ENTER, SAPP_EVENTTYPE_MOUSE_LEAVE,
                                    SAPP_EVENTTYPE_ICONIFIED, SAPP_EVENTTYPE_RESTORED,
                                    SAPP_EVENTTYPE_FOCUSED, SAPP_EVENTTYPE_UNFOCUSED,
                                    SAPP_EVENTTYPE_CLIPBOARD_PASTED, SAPP_EVENTTYPE_FILES_DROPPED,
                                    SAPP_EVENTTYPE_INVALID}) {
        sapp_event e;
        e.type = ignored;
        read(e);
    }
    EXPECT_EQ(input.events.size(), count);
}

// The names must follow the EventType order and cover each value below EventTypeCount; the count
// itself is out of range and gives "?".
TEST(Event, TypeNames) {
    const char* names[] = {"None", "Quit", "MouseMove", "MouseDown", "MouseUp", "MouseScroll",
                           "TouchMove", "TouchDown", "TouchUp", "TouchCancel", "KeyDown", "KeyUp",
                           "KeyPress", "WindowResize", "MemoryWarning", "EnterBackground",
                           "EnterForeground", "ControllerConnect", "ControllerDisconnect"};
    ASSERT_EQ(std::size(names), size_t(EventTypeCount));
    for (int i = 0; i < EventTypeCount; ++i) {
        EXPECT_EQ(EventTypeToString(EventType(i)), names[i]);
    }
    EXPECT_EQ(EventTypeToString(EventType(EventTypeCount)), "?");
}

// Each line is "Type: " and the name padded to 20 characters, then the fields of that type only.
// Positions are truncated to whole numbers (12.7 gives 12). The button shows as three digits with
// Right in the middle. Scroll shows its y value with two decimals. A key press shows "?" for its
// missing key rather than its character. Quit has no fields, so its line ends in padding.
TEST(Event, DebugStrings) {
    auto make = [](EventType type) {
        Event e;
        e.type = type;
        return e;
    };
    Event move = make(EventType::MouseMove);
    move.position = {12.7f, 3.2f};
    Event down = make(EventType::MouseDown);
    down.position = {1.0f, 2.0f};
    down.button = MouseButtons::Right;
    Event scroll = make(EventType::MouseScroll);
    scroll.scroll = {0.0f, -1.5f};
    Event touch = make(EventType::TouchUp);
    touch.touchId = 42;
    Event key = make(EventType::KeyDown);
    key.key = KeyCode::F10;
    Event press = make(EventType::KeyPress);
    press.character = 0x20ac;
    Event resize = make(EventType::WindowResize);
    resize.windowWidth = 1024;
    resize.windowHeight = 768;
    resize.framebufferWidth = 2048;
    resize.framebufferHeight = 1536;

    const struct {
        Event event;
        std::string line;
    } cases[] = {
        {make(EventType::Quit), "Type: Quit                "},
        {move, "Type: MouseMove            x: 12 y: 3"},
        {down, "Type: MouseDown            b: 0/1/0 x: 1 y: 2"},
        {scroll, "Type: MouseScroll          s: -1.50"},
        {touch, "Type: TouchUp              t: 42"},
        {key, "Type: KeyDown              k: F10 00000"},
        {press, "Type: KeyPress             k: ? 00000"},
        {resize, "Type: WindowResize         win: 1024 x 768 FB: 2048 x 1536"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventToDebugString(c.event), c.line);
    }
}
