#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AppHarness.h"

namespace {

struct Counts {
    int init = 0;
    int frames = 0;
    int cleanup = 0;
    int quitEvents = 0;
    int eventsAfterQuit = 0;
};

TEST(AppLoop, QuitRequestedInInitEndsAfterOneQuitEventAndOneCleanup)
{
    REQUIRE_DISPLAY();
    Counts c;
    AppScript script;
    script.init = [&] {
        ++c.init;
        sapp_request_quit();
        sapp_request_quit();  // idempotent
    };
    script.frame = [&] { ++c.frames; };
    script.cleanup = [&] { ++c.cleanup; };
    script.event = [&](const sapp_event& e) {
        if (e.type == SAPP_EVENTTYPE_QUIT_REQUESTED) ++c.quitEvents;
    };
    EXPECT_EQ(RunScript(script), 0);
    EXPECT_EQ(c.init, 1);
    EXPECT_EQ(c.quitEvents, 1);
    EXPECT_EQ(c.frames, 0);
    EXPECT_EQ(c.cleanup, 1);
    EXPECT_FALSE(sapp_isvalid());
}

// The game turns the quit event into its own Quit event and asks to quit
// again, from the event callback and from later frames: that must not loop.
TEST(AppLoop, AnsweringTheQuitEventWithAnotherRequestDoesNotLoop)
{
    REQUIRE_DISPLAY();
    Counts c;
    bool quitSeen = false;
    AppScript script;
    script.init = [&] { ++c.init; };
    script.frame = [&] {
        ++c.frames;
        if (quitSeen) ++c.eventsAfterQuit;
        if (c.frames == 3 || quitSeen) sapp_request_quit();
    };
    script.cleanup = [&] { ++c.cleanup; };
    script.event = [&](const sapp_event& e) {
        if (e.type != SAPP_EVENTTYPE_QUIT_REQUESTED) return;
        ++c.quitEvents;
        quitSeen = true;
        sapp_request_quit();
    };
    EXPECT_EQ(RunScript(script), 0);
    EXPECT_EQ(c.quitEvents, 1);
    EXPECT_EQ(c.frames, 3);
    EXPECT_EQ(c.eventsAfterQuit, 0);
    EXPECT_EQ(c.cleanup, 1);
}

TEST(AppLoop, QueriesDescribeTheWindowDuringTheRun)
{
    REQUIRE_DISPLAY();
    int width = 0, height = 0, frames = 0;
    float scale = 0.0f;
    sg_swapchain swapchain;
    AppScript script;
    script.width = 96;
    script.height = 48;
    script.frame = [&] {
        if (++frames < 3) return;
        width = sapp_width();
        height = sapp_height();
        scale = sapp_dpi_scale();
        swapchain = sglue_swapchain();
        sapp_request_quit();
    };
    EXPECT_EQ(RunScript(script), 0);
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 48);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(swapchain.width, 96);
    EXPECT_EQ(swapchain.height, 48);
    EXPECT_EQ(swapchain.gl.framebuffer, 0u);
    EXPECT_GE(sapp_frame_count(), 3u);
}

TEST(AppLoop, RequestingQuitOutsideARunDoesNothing)
{
    REQUIRE_DISPLAY();
    sapp_request_quit();  // no application runs: must not carry over into the next run
    Counts c;
    AppScript script;
    script.frame = [&] {
        if (++c.frames == 2) sapp_request_quit();
    };
    script.event = [&](const sapp_event& e) {
        if (e.type == SAPP_EVENTTYPE_QUIT_REQUESTED) ++c.quitEvents;
    };
    EXPECT_EQ(RunScript(script), 0);
    EXPECT_EQ(c.frames, 2);
    EXPECT_EQ(c.quitEvents, 1);
}

// A program that cannot do what it was asked sets its exit status and quits:
// the run still ends through cleanup, then returns that status. The status
// belongs to that run alone.
TEST(AppLoop, TheExitStatusSetInARunIsReturnedAfterCleanup)
{
    REQUIRE_DISPLAY();
    sapp_set_exit_status(5);  // no application runs: must not carry over into the next run
    Counts c;
    AppScript script;
    script.frame = [&] {
        if (++c.frames < 2) return;
        sapp_set_exit_status(2);
        sapp_set_exit_status(3);  // the last one set wins
        sapp_request_quit();
    };
    script.cleanup = [&] { ++c.cleanup; };
    EXPECT_EQ(RunScript(script), 3);
    EXPECT_EQ(c.frames, 2);
    EXPECT_EQ(c.cleanup, 1);

    AppScript plain;
    plain.init = [] { sapp_request_quit(); };
    EXPECT_EQ(RunScript(plain), 0);
}

// Sets an environment variable for the scope, then puts back what was there.
struct ScopedEnvironment {
    std::string name;
    std::string old;
    bool had = false;
    ScopedEnvironment(const char* n, const char* value) : name(n)
    {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had) old = o;
        setenv(n, value, 1);
    }
    ~ScopedEnvironment()
    {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Where no display can be reached, SDL lands on a driver that shows nothing;
// the run is refused there unless the application asks for such a driver.
TEST(AppLoop, InvisibleVideoDriversAreRefusedUnlessAskedFor)
{
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        ScopedEnvironment forced("SDL_VIDEODRIVER", driver);
        Counts c;
        AppScript script;
        script.init = [&] { ++c.init; };
        script.frame = [&] {
            if (++c.frames == 2) sapp_request_quit();
        };
        script.cleanup = [&] { ++c.cleanup; };
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunScript(script), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("the video system offers only its \"") + driver + "\" driver"),
                  std::string::npos)
            << err;
        EXPECT_EQ(c.init, 0);
        EXPECT_EQ(c.frames, 0);
        EXPECT_EQ(c.cleanup, 0);
        EXPECT_FALSE(sapp_isvalid());
    }

    // Asked for, the offscreen driver runs the application as usual.
    ScopedEnvironment forced("SDL_VIDEODRIVER", "offscreen");
    Counts c;
    AppScript script;
    script.allowHeadless = true;
    script.init = [&] { ++c.init; };
    script.frame = [&] {
        if (++c.frames == 2) sapp_request_quit();
    };
    script.cleanup = [&] { ++c.cleanup; };
    EXPECT_EQ(RunScript(script), 0);
    EXPECT_EQ(c.init, 1);
    EXPECT_EQ(c.frames, 2);
    EXPECT_EQ(c.cleanup, 1);
}

// SDL scancodes are the USB HID usage numbers; the game's key table relies
// on the GLFW-style numbers coming out.
TEST(AppKeys, ScancodesMapToTheKeyCodesTheGameReads)
{
    struct Case {
        int scancode;
        sapp_keycode expected;
    };
    const Case cases[] = {
        {4, SAPP_KEYCODE_A},          {20, SAPP_KEYCODE_Q},          {29, SAPP_KEYCODE_Z},
        {30, SAPP_KEYCODE_1},         {38, SAPP_KEYCODE_9},          {39, SAPP_KEYCODE_0},
        {40, SAPP_KEYCODE_ENTER},     {41, SAPP_KEYCODE_ESCAPE},     {42, SAPP_KEYCODE_BACKSPACE},
        {43, SAPP_KEYCODE_TAB},       {44, SAPP_KEYCODE_SPACE},      {45, SAPP_KEYCODE_MINUS},
        {46, SAPP_KEYCODE_EQUAL},     {58, SAPP_KEYCODE_F1},         {69, SAPP_KEYCODE_F12},
        {74, SAPP_KEYCODE_HOME},      {75, SAPP_KEYCODE_PAGE_UP},    {77, SAPP_KEYCODE_END},
        {78, SAPP_KEYCODE_PAGE_DOWN}, {79, SAPP_KEYCODE_RIGHT},      {80, SAPP_KEYCODE_LEFT},
        {81, SAPP_KEYCODE_DOWN},      {82, SAPP_KEYCODE_UP},         {86, SAPP_KEYCODE_KP_SUBTRACT},
        {87, SAPP_KEYCODE_KP_ADD},    {88, SAPP_KEYCODE_KP_ENTER},   {101, SAPP_KEYCODE_MENU},
        {224, SAPP_KEYCODE_LEFT_CONTROL}, {225, SAPP_KEYCODE_LEFT_SHIFT}, {226, SAPP_KEYCODE_LEFT_ALT},
        {227, SAPP_KEYCODE_LEFT_SUPER},   {228, SAPP_KEYCODE_RIGHT_CONTROL}, {229, SAPP_KEYCODE_RIGHT_SHIFT},
        {230, SAPP_KEYCODE_RIGHT_ALT},    {231, SAPP_KEYCODE_RIGHT_SUPER},
        {0, SAPP_KEYCODE_INVALID},    {9999, SAPP_KEYCODE_INVALID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform_KeycodeFromScancode(c.scancode), c.expected) << "scancode " << c.scancode;
    EXPECT_EQ(SAPP_KEYCODE_Q, 81);
    EXPECT_EQ(SAPP_KEYCODE_MENU, 348);
}

// A typed character comes as a key-down, then the character, then the
// key-up; the character event names the key that typed it.
TEST(AppKeys, TypedCharacterNamesTheKeyThatTypedIt)
{
    REQUIRE_DISPLAY();
    std::vector<sapp_event> keys;
    int frames = 0;
    AppScript script;
    script.frame = [&] {
        if (++frames < 3) return;
        Platform_FeedKeyPress(20, 0x0400, "q");  // Q with the left super key held
        Platform_FeedKeyPress(44, 0, " ");       // space, nothing held
        sapp_request_quit();
    };
    script.event = [&](const sapp_event& e) {
        if (e.type == SAPP_EVENTTYPE_KEY_DOWN || e.type == SAPP_EVENTTYPE_KEY_UP || e.type == SAPP_EVENTTYPE_CHAR)
            keys.push_back(e);
    };
    ASSERT_EQ(RunScript(script), 0);
    ASSERT_EQ(keys.size(), 6u);
    const struct {
        sapp_event_type type;
        sapp_keycode key;
        uint32_t character;
        uint32_t modifiers;
    } expected[] = {
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_Q, 0, SAPP_MODIFIER_SUPER},
        {SAPP_EVENTTYPE_CHAR, SAPP_KEYCODE_Q, 'q', SAPP_MODIFIER_SUPER},
        {SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_Q, 0, SAPP_MODIFIER_SUPER},
        {SAPP_EVENTTYPE_KEY_DOWN, SAPP_KEYCODE_SPACE, 0, 0},
        {SAPP_EVENTTYPE_CHAR, SAPP_KEYCODE_SPACE, ' ', 0},
        {SAPP_EVENTTYPE_KEY_UP, SAPP_KEYCODE_SPACE, 0, 0},
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[i].type, expected[i].type);
        EXPECT_EQ(keys[i].key_code, expected[i].key);
        EXPECT_EQ(keys[i].char_code, expected[i].character);
        EXPECT_EQ(keys[i].modifiers & 0xfu, expected[i].modifiers);
    }
}

TEST(AppKeys, KeymodBitsMapToModifierBits)
{
    // SDL's KMOD_ values: left and right variants of each modifier.
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x0001), SAPP_MODIFIER_SHIFT);  // left shift
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x0002), SAPP_MODIFIER_SHIFT);  // right shift
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x0080), SAPP_MODIFIER_CTRL);   // right control
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x0100), SAPP_MODIFIER_ALT);    // left alt
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x0800), SAPP_MODIFIER_SUPER);  // right super
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x0441), SAPP_MODIFIER_SHIFT | SAPP_MODIFIER_CTRL | SAPP_MODIFIER_SUPER);
    EXPECT_EQ(Platform_ModifiersFromKeymod(0x1000 | 0x2000), 0u);  // num lock, caps lock
}

} // namespace
