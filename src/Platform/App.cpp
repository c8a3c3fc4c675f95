// The application layer over SDL2: window, OpenGL 3.3 core context, event
// translation and the frame loop.
//
// Sections: STATE | DEFAULTS | KEYS | EVENTS | LOOP | QUERIES
#include <epoxy/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "Platform/App.h"
#include "Platform/FramePacer.h"
#include "Platform/Internal.h"

// ============================================================== STATE

namespace {

struct AppState {
    bool valid = false;
    sapp_desc desc = {};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int windowWidth = 0;       // screen points
    int windowHeight = 0;
    int framebufferWidth = 0;  // drawable pixels
    int framebufferHeight = 0;
    float dpiScale = 1.0f;
    uint64_t frameCount = 0;
    uint64_t lastFrameCounter = 0;
    double frameDuration = 0.0;
    bool quitRequested = false;  // a request is pending or was answered
    bool quitEventSent = false;  // the one QUIT_REQUESTED event went out
    int exitStatus = 0;          // what Platform_RunApp returns after the run
    bool lastKeyRepeat = false;  // repeat flag of the latest key-down, for CHAR events
    sapp_keycode lastKeyCode = SAPP_KEYCODE_INVALID;  // the held key that typed them
    FramePacer pacer;
};

AppState app;
const SDL_Event* dispatching = nullptr;  // the SDL event behind the events being dispatched

} // namespace

// ============================================================== DEFAULTS

namespace {

sapp_desc ResolveDefaults(const sapp_desc& in)
{
    sapp_desc d = in;
    if (d.width <= 0) d.width = 640;
    if (d.height <= 0) d.height = 480;
    if (d.sample_count <= 0) d.sample_count = 1;
    if (d.swap_interval <= 0) d.swap_interval = 1;
    if (d.window_title == nullptr) d.window_title = "Morlicet";
    if (d.gl.major_version <= 0) d.gl.major_version = 3;
    return d;
}

} // namespace

// ============================================================== KEYS

sapp_keycode Platform_KeycodeFromScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return sapp_keycode(SAPP_KEYCODE_A + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return sapp_keycode(SAPP_KEYCODE_1 + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return sapp_keycode(SAPP_KEYCODE_F1 + (scancode - SDL_SCANCODE_F1));
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return sapp_keycode(SAPP_KEYCODE_KP_1 + (scancode - SDL_SCANCODE_KP_1));
    switch (scancode) {
    case SDL_SCANCODE_0: return SAPP_KEYCODE_0;
    case SDL_SCANCODE_SPACE: return SAPP_KEYCODE_SPACE;
    case SDL_SCANCODE_APOSTROPHE: return SAPP_KEYCODE_APOSTROPHE;
    case SDL_SCANCODE_COMMA: return SAPP_KEYCODE_COMMA;
    case SDL_SCANCODE_MINUS: return SAPP_KEYCODE_MINUS;
    case SDL_SCANCODE_PERIOD: return SAPP_KEYCODE_PERIOD;
    case SDL_SCANCODE_SLASH: return SAPP_KEYCODE_SLASH;
    case SDL_SCANCODE_SEMICOLON: return SAPP_KEYCODE_SEMICOLON;
    case SDL_SCANCODE_EQUALS: return SAPP_KEYCODE_EQUAL;
    case SDL_SCANCODE_LEFTBRACKET: return SAPP_KEYCODE_LEFT_BRACKET;
    case SDL_SCANCODE_BACKSLASH: return SAPP_KEYCODE_BACKSLASH;
    case SDL_SCANCODE_RIGHTBRACKET: return SAPP_KEYCODE_RIGHT_BRACKET;
    case SDL_SCANCODE_GRAVE: return SAPP_KEYCODE_GRAVE_ACCENT;
    case SDL_SCANCODE_ESCAPE: return SAPP_KEYCODE_ESCAPE;
    case SDL_SCANCODE_RETURN: return SAPP_KEYCODE_ENTER;
    case SDL_SCANCODE_TAB: return SAPP_KEYCODE_TAB;
    case SDL_SCANCODE_BACKSPACE: return SAPP_KEYCODE_BACKSPACE;
    case SDL_SCANCODE_INSERT: return SAPP_KEYCODE_INSERT;
    case SDL_SCANCODE_DELETE: return SAPP_KEYCODE_DELETE;
    case SDL_SCANCODE_RIGHT: return SAPP_KEYCODE_RIGHT;
    case SDL_SCANCODE_LEFT: return SAPP_KEYCODE_LEFT;
    case SDL_SCANCODE_DOWN: return SAPP_KEYCODE_DOWN;
    case SDL_SCANCODE_UP: return SAPP_KEYCODE_UP;
    case SDL_SCANCODE_PAGEUP: return SAPP_KEYCODE_PAGE_UP;
    case SDL_SCANCODE_PAGEDOWN: return SAPP_KEYCODE_PAGE_DOWN;
    case SDL_SCANCODE_HOME: return SAPP_KEYCODE_HOME;
    case SDL_SCANCODE_END: return SAPP_KEYCODE_END;
    case SDL_SCANCODE_CAPSLOCK: return SAPP_KEYCODE_CAPS_LOCK;
    case SDL_SCANCODE_SCROLLLOCK: return SAPP_KEYCODE_SCROLL_LOCK;
    case SDL_SCANCODE_NUMLOCKCLEAR: return SAPP_KEYCODE_NUM_LOCK;
    case SDL_SCANCODE_PRINTSCREEN: return SAPP_KEYCODE_PRINT_SCREEN;
    case SDL_SCANCODE_PAUSE: return SAPP_KEYCODE_PAUSE;
    case SDL_SCANCODE_KP_0: return SAPP_KEYCODE_KP_0;
    case SDL_SCANCODE_KP_PERIOD: return SAPP_KEYCODE_KP_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return SAPP_KEYCODE_KP_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return SAPP_KEYCODE_KP_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return SAPP_KEYCODE_KP_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return SAPP_KEYCODE_KP_ADD;
    case SDL_SCANCODE_KP_ENTER: return SAPP_KEYCODE_KP_ENTER;
    case SDL_SCANCODE_KP_EQUALS: return SAPP_KEYCODE_KP_EQUAL;
    case SDL_SCANCODE_LSHIFT: return SAPP_KEYCODE_LEFT_SHIFT;
    case SDL_SCANCODE_LCTRL: return SAPP_KEYCODE_LEFT_CONTROL;
    case SDL_SCANCODE_LALT: return SAPP_KEYCODE_LEFT_ALT;
    case SDL_SCANCODE_LGUI: return SAPP_KEYCODE_LEFT_SUPER;
    case SDL_SCANCODE_RSHIFT: return SAPP_KEYCODE_RIGHT_SHIFT;
    case SDL_SCANCODE_RCTRL: return SAPP_KEYCODE_RIGHT_CONTROL;
    case SDL_SCANCODE_RALT: return SAPP_KEYCODE_RIGHT_ALT;
    case SDL_SCANCODE_RGUI: return SAPP_KEYCODE_RIGHT_SUPER;
    case SDL_SCANCODE_APPLICATION: return SAPP_KEYCODE_MENU;
    case SDL_SCANCODE_MENU: return SAPP_KEYCODE_MENU;
    default: return SAPP_KEYCODE_INVALID;
    }
}

uint32_t Platform_ModifiersFromKeymod(uint32_t keymod)
{
    uint32_t m = 0;
    if (keymod & KMOD_SHIFT) m |= SAPP_MODIFIER_SHIFT;
    if (keymod & KMOD_CTRL) m |= SAPP_MODIFIER_CTRL;
    if (keymod & KMOD_ALT) m |= SAPP_MODIFIER_ALT;
    if (keymod & KMOD_GUI) m |= SAPP_MODIFIER_SUPER;
    return m;
}

// ============================================================== EVENTS

namespace {

// Current key and mouse-button modifiers.
uint32_t CurrentModifiers()
{
    uint32_t m = Platform_ModifiersFromKeymod(uint32_t(SDL_GetModState()));
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) m |= SAPP_MODIFIER_LMB;
    if (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) m |= SAPP_MODIFIER_RMB;
    if (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) m |= SAPP_MODIFIER_MMB;
    return m;
}

sapp_event NewEvent(sapp_event_type type)
{
    sapp_event e;
    e.frame_count = app.frameCount;
    e.type = type;
    e.modifiers = CurrentModifiers();
    e.window_width = app.windowWidth;
    e.window_height = app.windowHeight;
    e.framebuffer_width = app.framebufferWidth;
    e.framebuffer_height = app.framebufferHeight;
    return e;
}

void Dispatch(const sapp_event& e)
{
    if (app.desc.event_cb != nullptr) app.desc.event_cb(&e);
}

// Window points to framebuffer pixels, per axis.
float ScaleX() { return app.windowWidth > 0 ? float(app.framebufferWidth) / float(app.windowWidth) : 1.0f; }
float ScaleY() { return app.windowHeight > 0 ? float(app.framebufferHeight) / float(app.windowHeight) : 1.0f; }

// Re-reads the window and drawable sizes. Returns false (and keeps the old
// sizes) when either is zero, as while the window is minimised.
bool UpdateSizes()
{
    int ww = 0, wh = 0, fw = 0, fh = 0;
    SDL_GetWindowSize(app.window, &ww, &wh);
    SDL_GL_GetDrawableSize(app.window, &fw, &fh);
    if (ww <= 0 || wh <= 0 || fw <= 0 || fh <= 0) return false;
    app.windowWidth = ww;
    app.windowHeight = wh;
    app.framebufferWidth = fw;
    app.framebufferHeight = fh;
    app.dpiScale = float(fw) / float(ww);
    return true;
}

sapp_mousebutton MouseButtonFromSDL(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return SAPP_MOUSEBUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return SAPP_MOUSEBUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE: return SAPP_MOUSEBUTTON_MIDDLE;
    default: return SAPP_MOUSEBUTTON_INVALID;
    }
}

// Decodes one UTF-8 sequence at *p; returns 0 for a malformed one. Advances p.
uint32_t NextCodePoint(const char*& p)
{
    const auto b0 = uint8_t(*p++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else return 0;
    for (int i = 0; i < extra; ++i) {
        const auto b = uint8_t(*p);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
        ++p;
    }
    return cp;
}

void OnKey(const SDL_KeyboardEvent& k, bool down)
{
    sapp_event e = NewEvent(down ? SAPP_EVENTTYPE_KEY_DOWN : SAPP_EVENTTYPE_KEY_UP);
    e.key_code = Platform_KeycodeFromScancode(int(k.keysym.scancode));
    e.key_repeat = down && k.repeat != 0;
    if (down) {
        app.lastKeyRepeat = e.key_repeat;
        app.lastKeyCode = e.key_code;
    } else if (e.key_code == app.lastKeyCode) {
        app.lastKeyCode = SAPP_KEYCODE_INVALID;
    }
    Dispatch(e);
}

void OnText(const SDL_TextInputEvent& t)
{
    const char* p = t.text;
    while (*p != '\0') {
        const uint32_t cp = NextCodePoint(p);
        if (cp < 32 || cp == 127) continue;  // no control characters
        // The text follows the key-down that typed it; the character event
        // names that key, so that shortcuts read on characters see it.
        sapp_event e = NewEvent(SAPP_EVENTTYPE_CHAR);
        e.char_code = cp;
        e.key_code = app.lastKeyCode;
        e.key_repeat = app.lastKeyRepeat;
        Dispatch(e);
    }
}

void OnMouseButton(const SDL_MouseButtonEvent& b, bool down)
{
    sapp_event e = NewEvent(down ? SAPP_EVENTTYPE_MOUSE_DOWN : SAPP_EVENTTYPE_MOUSE_UP);
    e.mouse_button = MouseButtonFromSDL(b.button);
    e.mouse_x = float(b.x) * ScaleX();
    e.mouse_y = float(b.y) * ScaleY();
    Dispatch(e);
}

void OnMouseMove(const SDL_MouseMotionEvent& m)
{
    sapp_event e = NewEvent(SAPP_EVENTTYPE_MOUSE_MOVE);
    e.mouse_x = float(m.x) * ScaleX();
    e.mouse_y = float(m.y) * ScaleY();
    e.mouse_dx = float(m.xrel) * ScaleX();
    e.mouse_dy = float(m.yrel) * ScaleY();
    Dispatch(e);
}

void OnWheel(const SDL_MouseWheelEvent& w)
{
    sapp_event e = NewEvent(SAPP_EVENTTYPE_MOUSE_SCROLL);
    const float sign = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    e.scroll_x = w.preciseX * sign;
    e.scroll_y = w.preciseY * sign;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    e.mouse_x = float(mx) * ScaleX();
    e.mouse_y = float(my) * ScaleY();
    Dispatch(e);
}

// The refresh rate of the display the window is on, for the frame pacer.
void ReadRefreshRate()
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(app.window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
    app.pacer.setRefreshRate(known ? double(mode.refresh_rate) : 0.0);
}

void OnWindowEvent(const SDL_WindowEvent& w)
{
    switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A zero-sized window (minimised on some systems) is no resize.
        if (UpdateSizes()) Dispatch(NewEvent(SAPP_EVENTTYPE_RESIZED));
        break;
    case SDL_WINDOWEVENT_MINIMIZED: Dispatch(NewEvent(SAPP_EVENTTYPE_ICONIFIED)); break;
    case SDL_WINDOWEVENT_RESTORED: Dispatch(NewEvent(SAPP_EVENTTYPE_RESTORED)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Dispatch(NewEvent(SAPP_EVENTTYPE_FOCUSED)); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Dispatch(NewEvent(SAPP_EVENTTYPE_UNFOCUSED)); break;
    case SDL_WINDOWEVENT_ENTER: Dispatch(NewEvent(SAPP_EVENTTYPE_MOUSE_ENTER)); break;
    case SDL_WINDOWEVENT_LEAVE: Dispatch(NewEvent(SAPP_EVENTTYPE_MOUSE_LEAVE)); break;
    case SDL_WINDOWEVENT_CLOSE: sapp_request_quit(); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: ReadRefreshRate(); break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& ev)
{
    switch (ev.type) {
    case SDL_QUIT: sapp_request_quit(); break;
    case SDL_KEYDOWN: OnKey(ev.key, true); break;
    case SDL_KEYUP: OnKey(ev.key, false); break;
    case SDL_TEXTINPUT: OnText(ev.text); break;
    case SDL_MOUSEBUTTONDOWN: OnMouseButton(ev.button, true); break;
    case SDL_MOUSEBUTTONUP: OnMouseButton(ev.button, false); break;
    case SDL_MOUSEMOTION: OnMouseMove(ev.motion); break;
    case SDL_MOUSEWHEEL: OnWheel(ev.wheel); break;
    case SDL_WINDOWEVENT: OnWindowEvent(ev.window); break;
    case SDL_APP_DIDENTERBACKGROUND: Dispatch(NewEvent(SAPP_EVENTTYPE_SUSPENDED)); break;
    case SDL_APP_DIDENTERFOREGROUND: Dispatch(NewEvent(SAPP_EVENTTYPE_RESUMED)); break;
    default: break;
    }
}

// ============================================================== LOOP

// Sends the one QUIT_REQUESTED event once a quit was asked for. Returns true
// when the loop must end. Requests made inside that event are ignored.
bool QuitDecided()
{
    if (!app.quitRequested) return false;
    if (!app.quitEventSent) {
        app.quitEventSent = true;
        Dispatch(NewEvent(SAPP_EVENTTYPE_QUIT_REQUESTED));
    }
    return true;
}

void PumpEvents()
{
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        dispatching = &ev;
        HandleEvent(ev);
        dispatching = nullptr;
    }
}

double ClockSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// After a swap that did not wait for the display, waits out the rest of the
// refresh, so that frames come no more often than the display shows them.
void PaceFrame()
{
    const double until = app.pacer.frameEnded(ClockSeconds());
    const auto wake = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(until)));
    std::this_thread::sleep_until(wake);
}

void MeasureFrame()
{
    const uint64_t now = SDL_GetPerformanceCounter();
    if (app.lastFrameCounter != 0)
        app.frameDuration = double(now - app.lastFrameCounter) / double(SDL_GetPerformanceFrequency());
    app.lastFrameCounter = now;
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver and the libraries it brings are unloaded with the context;
// the few bytes they never free would then be reported from an unknown
// module, which no suppression can name. Keep every loaded module loaded so
// the leak checker can attribute them.
void PinDriverModules()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void PinDriverModules() {}
#endif

bool CreateWindowAndContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Nothing drawn into the window tests depth or stencil. Without those
    // buffers llvmpipe draws unblended pictures through its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    if (app.desc.sample_count > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, app.desc.sample_count);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (app.desc.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (app.desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    app.window = SDL_CreateWindow(app.desc.window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  app.desc.width, app.desc.height, flags);
    if (app.window == nullptr) {
        std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
        return false;
    }
    app.context = SDL_GL_CreateContext(app.window);
    if (app.context == nullptr) {
        std::fprintf(stderr, "Cannot create an OpenGL 3.3 core context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(app.window, app.context);
    PinDriverModules();
    SDL_GL_SetSwapInterval(app.desc.swap_interval);
    ReadRefreshRate();
    if (!UpdateSizes()) {
        app.windowWidth = app.desc.width;
        app.windowHeight = app.desc.height;
        app.framebufferWidth = app.desc.width;
        app.framebufferHeight = app.desc.height;
    }
    return true;
}

// A run that reaches no display is refused: SDL would fall back to its
// offscreen or dummy driver, where the window is invisible and the game runs
// unseen, burning a core.

// Whether the environment names a display, or a video driver chosen by hand.
bool DisplayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// False for the drivers that show nothing.
bool VideoDriverShows()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void DestroyWindowAndContext()
{
    if (app.context != nullptr) SDL_GL_DeleteContext(app.context);
    if (app.window != nullptr) SDL_DestroyWindow(app.window);
    app.context = nullptr;
    app.window = nullptr;
}

} // namespace

void Platform_FeedKeyPress(int scancode, uint32_t keymod, const char* text)
{
    if (!app.valid) return;
    const SDL_Keymod held = SDL_GetModState();
    SDL_SetModState(SDL_Keymod(keymod));
    SDL_Event ev{};
    ev.key.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.scancode = SDL_Scancode(scancode);
    ev.key.keysym.mod = Uint16(keymod);
    HandleEvent(ev);
    if (text != nullptr && *text != '\0') {
        SDL_Event typed{};
        typed.text.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
        HandleEvent(typed);
    }
    ev.key.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    HandleEvent(ev);
    SDL_SetModState(held);
}

int Platform_RunApp(const sapp_desc& desc)
{
    if (app.valid) {
        std::fprintf(stderr, "Platform_RunApp: an application is already running\n");
        return 1;
    }
    app = AppState{};
    app.desc = ResolveDefaults(desc);
    // The game runs on X11 with GLX. Letting SDL probe other video drivers
    // first has been seen to leave Mesa handing out a single-buffered
    // context; an SDL_VIDEODRIVER in the environment still wins.
    if (SDL_getenv("DISPLAY") != nullptr) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    if (!app.desc.allow_headless && !DisplayNamed()) {
        std::fprintf(stderr, "Cannot open the window: no display was found (DISPLAY and WAYLAND_DISPLAY are not "
                             "set). Start the game from a desktop session.\n");
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    if (!app.desc.allow_headless && !VideoDriverShows()) {
        std::fprintf(stderr, "Cannot open the window: the video system offers only its \"%s\" driver, which "
                             "shows nothing. Start the game from a desktop session.\n",
                     SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    if (!CreateWindowAndContext()) {
        DestroyWindowAndContext();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_StartTextInput();
    app.valid = true;

    if (app.desc.init_cb != nullptr) app.desc.init_cb();
    while (!QuitDecided()) {
        PumpEvents();
        if (QuitDecided()) break;
        MeasureFrame();
        if (app.desc.frame_cb != nullptr) app.desc.frame_cb();
        ++app.frameCount;
        SDL_GL_SwapWindow(app.window);
        PaceFrame();
    }
    if (app.desc.cleanup_cb != nullptr) app.desc.cleanup_cb();
    PinDriverModules();

    SDL_StopTextInput();
    DestroyWindowAndContext();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    app.valid = false;
    return app.exitStatus;
}

// ============================================================== QUERIES

bool sapp_isvalid() { return app.valid; }
int sapp_width() { return app.framebufferWidth; }
int sapp_height() { return app.framebufferHeight; }
float sapp_widthf() { return float(app.framebufferWidth); }
float sapp_heightf() { return float(app.framebufferHeight); }
float sapp_dpi_scale() { return app.dpiScale; }
bool sapp_high_dpi() { return app.desc.high_dpi; }
int sapp_sample_count() { return app.desc.sample_count > 0 ? app.desc.sample_count : 1; }
double sapp_frame_duration() { return app.frameDuration; }
uint64_t sapp_frame_count() { return app.frameCount; }

void sapp_request_quit()
{
    if (!app.valid) return;
    app.quitRequested = true;
}

void sapp_set_exit_status(int status)
{
    if (!app.valid) return;
    app.exitStatus = status;
}

// The system's GL driver and X libraries keep a few allocations until exit;
// they are not ours, so the leak checker of sanitizer builds skips them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libGLX\nleak:libGL.so\nleak:libX11\nleak:libxcb\nleak:libSDL2\nleak:swrast_dri\n"
           "leak:libgallium\nleak:libLLVM\nleak:libdbus\nleak:libEGL\nleak:libglapi\nleak:dri\n";
}
#endif

// ============================================================== DEBUG INTERFACE

const void* Platform_CurrentSdlEvent() { return dispatching; }
void* Platform_Window() { return app.window; }
void* Platform_GLContext() { return app.context; }
