// The application layer: process entry, the window with its OpenGL context,
// the event loop and input events.
//
// The game provides sokol_main(), which returns a sapp_desc; our main() then
// opens the window and drives the callbacks:
//   init_cb -> loop { events -> event_cb; frame_cb; swap } -> cleanup_cb.
// Every description struct is zero-initialisable; zero means "default" and the
// defaults are resolved in one place (App.cpp).
#pragma once

#include <cstdint>

constexpr int SAPP_MAX_TOUCHPOINTS = 8;

enum sapp_event_type {
    SAPP_EVENTTYPE_INVALID,
    SAPP_EVENTTYPE_KEY_DOWN,
    SAPP_EVENTTYPE_KEY_UP,
    SAPP_EVENTTYPE_CHAR,
    SAPP_EVENTTYPE_MOUSE_DOWN,
    SAPP_EVENTTYPE_MOUSE_UP,
    SAPP_EVENTTYPE_MOUSE_SCROLL,
    SAPP_EVENTTYPE_MOUSE_MOVE,
    SAPP_EVENTTYPE_MOUSE_ENTER,
    SAPP_EVENTTYPE_MOUSE_LEAVE,
    SAPP_EVENTTYPE_TOUCHES_BEGAN,
    SAPP_EVENTTYPE_TOUCHES_MOVED,
    SAPP_EVENTTYPE_TOUCHES_ENDED,
    SAPP_EVENTTYPE_TOUCHES_CANCELLED,
    SAPP_EVENTTYPE_RESIZED,
    SAPP_EVENTTYPE_ICONIFIED,
    SAPP_EVENTTYPE_RESTORED,
    SAPP_EVENTTYPE_FOCUSED,
    SAPP_EVENTTYPE_UNFOCUSED,
    SAPP_EVENTTYPE_SUSPENDED,
    SAPP_EVENTTYPE_RESUMED,
    SAPP_EVENTTYPE_QUIT_REQUESTED,
    SAPP_EVENTTYPE_CLIPBOARD_PASTED,
    SAPP_EVENTTYPE_FILES_DROPPED,
    _SAPP_EVENTTYPE_NUM,
};

// Key codes: the widely used GLFW-style numbering (printable keys are their
// upper-case ASCII codes, the rest from 256 up).
enum sapp_keycode {
    SAPP_KEYCODE_INVALID = 0,
    SAPP_KEYCODE_SPACE = 32,
    SAPP_KEYCODE_APOSTROPHE = 39,
    SAPP_KEYCODE_COMMA = 44,
    SAPP_KEYCODE_MINUS = 45,
    SAPP_KEYCODE_PERIOD = 46,
    SAPP_KEYCODE_SLASH = 47,
    SAPP_KEYCODE_0 = 48, SAPP_KEYCODE_1, SAPP_KEYCODE_2, SAPP_KEYCODE_3, SAPP_KEYCODE_4,
    SAPP_KEYCODE_5, SAPP_KEYCODE_6, SAPP_KEYCODE_7, SAPP_KEYCODE_8, SAPP_KEYCODE_9,
    SAPP_KEYCODE_SEMICOLON = 59,
    SAPP_KEYCODE_EQUAL = 61,
    SAPP_KEYCODE_A = 65, SAPP_KEYCODE_B, SAPP_KEYCODE_C, SAPP_KEYCODE_D, SAPP_KEYCODE_E,
    SAPP_KEYCODE_F, SAPP_KEYCODE_G, SAPP_KEYCODE_H, SAPP_KEYCODE_I, SAPP_KEYCODE_J,
    SAPP_KEYCODE_K, SAPP_KEYCODE_L, SAPP_KEYCODE_M, SAPP_KEYCODE_N, SAPP_KEYCODE_O,
    SAPP_KEYCODE_P, SAPP_KEYCODE_Q, SAPP_KEYCODE_R, SAPP_KEYCODE_S, SAPP_KEYCODE_T,
    SAPP_KEYCODE_U, SAPP_KEYCODE_V, SAPP_KEYCODE_W, SAPP_KEYCODE_X, SAPP_KEYCODE_Y,
    SAPP_KEYCODE_Z = 90,
    SAPP_KEYCODE_LEFT_BRACKET = 91,
    SAPP_KEYCODE_BACKSLASH = 92,
    SAPP_KEYCODE_RIGHT_BRACKET = 93,
    SAPP_KEYCODE_GRAVE_ACCENT = 96,
    SAPP_KEYCODE_ESCAPE = 256,
    SAPP_KEYCODE_ENTER = 257,
    SAPP_KEYCODE_TAB = 258,
    SAPP_KEYCODE_BACKSPACE = 259,
    SAPP_KEYCODE_INSERT = 260,
    SAPP_KEYCODE_DELETE = 261,
    SAPP_KEYCODE_RIGHT = 262,
    SAPP_KEYCODE_LEFT = 263,
    SAPP_KEYCODE_DOWN = 264,
    SAPP_KEYCODE_UP = 265,
    SAPP_KEYCODE_PAGE_UP = 266,
    SAPP_KEYCODE_PAGE_DOWN = 267,
    SAPP_KEYCODE_HOME = 268,
    SAPP_KEYCODE_END = 269,
    SAPP_KEYCODE_CAPS_LOCK = 280,
    SAPP_KEYCODE_SCROLL_LOCK = 281,
    SAPP_KEYCODE_NUM_LOCK = 282,
    SAPP_KEYCODE_PRINT_SCREEN = 283,
    SAPP_KEYCODE_PAUSE = 284,
    SAPP_KEYCODE_F1 = 290, SAPP_KEYCODE_F2, SAPP_KEYCODE_F3, SAPP_KEYCODE_F4,
    SAPP_KEYCODE_F5, SAPP_KEYCODE_F6, SAPP_KEYCODE_F7, SAPP_KEYCODE_F8,
    SAPP_KEYCODE_F9, SAPP_KEYCODE_F10, SAPP_KEYCODE_F11, SAPP_KEYCODE_F12 = 301,
    SAPP_KEYCODE_KP_0 = 320, SAPP_KEYCODE_KP_1, SAPP_KEYCODE_KP_2, SAPP_KEYCODE_KP_3,
    SAPP_KEYCODE_KP_4, SAPP_KEYCODE_KP_5, SAPP_KEYCODE_KP_6, SAPP_KEYCODE_KP_7,
    SAPP_KEYCODE_KP_8, SAPP_KEYCODE_KP_9 = 329,
    SAPP_KEYCODE_KP_DECIMAL = 330,
    SAPP_KEYCODE_KP_DIVIDE = 331,
    SAPP_KEYCODE_KP_MULTIPLY = 332,
    SAPP_KEYCODE_KP_SUBTRACT = 333,
    SAPP_KEYCODE_KP_ADD = 334,
    SAPP_KEYCODE_KP_ENTER = 335,
    SAPP_KEYCODE_KP_EQUAL = 336,
    SAPP_KEYCODE_LEFT_SHIFT = 340,
    SAPP_KEYCODE_LEFT_CONTROL = 341,
    SAPP_KEYCODE_LEFT_ALT = 342,
    SAPP_KEYCODE_LEFT_SUPER = 343,
    SAPP_KEYCODE_RIGHT_SHIFT = 344,
    SAPP_KEYCODE_RIGHT_CONTROL = 345,
    SAPP_KEYCODE_RIGHT_ALT = 346,
    SAPP_KEYCODE_RIGHT_SUPER = 347,
    SAPP_KEYCODE_MENU = 348,
};

enum sapp_mousebutton {
    SAPP_MOUSEBUTTON_LEFT = 0x0,
    SAPP_MOUSEBUTTON_RIGHT = 0x1,
    SAPP_MOUSEBUTTON_MIDDLE = 0x2,
    SAPP_MOUSEBUTTON_INVALID = 0x100,
};

// Bits of sapp_event::modifiers.
enum : uint32_t {
    SAPP_MODIFIER_SHIFT = 0x1,
    SAPP_MODIFIER_CTRL = 0x2,
    SAPP_MODIFIER_ALT = 0x4,
    SAPP_MODIFIER_SUPER = 0x8,
    SAPP_MODIFIER_LMB = 0x100,
    SAPP_MODIFIER_RMB = 0x200,
    SAPP_MODIFIER_MMB = 0x400,
};

struct sapp_touchpoint {
    uintptr_t identifier = 0;
    float pos_x = 0.0f;        // framebuffer pixels
    float pos_y = 0.0f;
    bool changed = false;
};

// One input or window event. Positions and movements are in framebuffer pixels.
struct sapp_event {
    uint64_t frame_count = 0;
    sapp_event_type type = SAPP_EVENTTYPE_INVALID;
    sapp_keycode key_code = SAPP_KEYCODE_INVALID;  // KEY_DOWN, KEY_UP; 0 on CHAR
    uint32_t char_code = 0;                        // CHAR: a Unicode code point
    bool key_repeat = false;                       // KEY_DOWN and CHAR
    uint32_t modifiers = 0;                        // SAPP_MODIFIER_* bits
    sapp_mousebutton mouse_button = SAPP_MOUSEBUTTON_INVALID;
    float mouse_x = 0.0f;
    float mouse_y = 0.0f;
    float mouse_dx = 0.0f;
    float mouse_dy = 0.0f;
    float scroll_x = 0.0f;
    float scroll_y = 0.0f;
    int num_touches = 0;
    sapp_touchpoint touches[SAPP_MAX_TOUCHPOINTS] = {};
    int window_width = 0;       // window size in screen points
    int window_height = 0;
    int framebuffer_width = 0;  // drawable size in pixels
    int framebuffer_height = 0;
};

struct sapp_gl_desc {
    int major_version = 0;  // default 3 (we always create a 3.3 core context)
    int minor_version = 0;
};

// The application description returned by sokol_main. Fields in declaration
// order for designated initialisers.
struct sapp_desc {
    void (*init_cb)() = nullptr;
    void (*frame_cb)() = nullptr;
    void (*cleanup_cb)() = nullptr;
    void (*event_cb)(const sapp_event*) = nullptr;
    int width = 0;              // window width in points; default 640
    int height = 0;             // default 480
    int sample_count = 0;       // default 1
    int swap_interval = 0;      // default 1 (vsync on)
    bool high_dpi = false;
    bool fullscreen = false;
    const char* window_title = nullptr;  // default "Morlicet"
    sapp_gl_desc gl = {};
    // Accept SDL's offscreen and dummy video drivers, which show nothing.
    // Without it a run that finds no display is refused. For tests only.
    bool allow_headless = false;
};

// The game's entry point, called once by our main() before any window exists.
extern "C" sapp_desc sokol_main(int argc, char* argv[]);

bool sapp_isvalid();                 // true while the application runs
int sapp_width();                    // framebuffer (drawable) width in pixels
int sapp_height();
float sapp_widthf();
float sapp_heightf();
float sapp_dpi_scale();              // drawable size / window size
bool sapp_high_dpi();
int sapp_sample_count();
double sapp_frame_duration();        // seconds between the last two frames
uint64_t sapp_frame_count();
// Ask the application to quit. Idempotent and safe in init_cb, event_cb and
// frame_cb: leads to exactly one QUIT_REQUESTED event, then the loop ends.
void sapp_request_quit();
// The exit status the run ends with once the loop has ended and cleanup_cb
// has run; 0 unless set. Safe in the same callbacks; the last one set wins.
void sapp_set_exit_status(int status);
