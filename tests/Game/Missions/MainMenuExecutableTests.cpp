// The real executable started without options: it opens on the main menu,
// and a click on its Quit row, sent to the window as the X server sends a
// pointer's events, ends the program with status 0.
#include "Game/ProcessHelpers.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace process;

namespace {

// The process that made the window, as it says in _NET_WM_PID; 0 if unsaid.
pid_t WindowPid(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == 0) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The window of that title that the process made, at or below the window;
// 0 if none. Other tests' games may have windows of the same title open on
// the same display.
Window FindWindow(Display* display, Window under, const char* title, pid_t pid)
{
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool found = std::strcmp(name, title) == 0 && WindowPid(display, under) == pid;
        XFree(name);
        if (found) return under;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], title, pid);
    if (children) XFree(children);
    return found;
}

// The pointer moves to (x, y) in the window and its left button goes down
// and up there.
void Click(Display* display, Window window, int x, int y)
{
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.display = display;
    e.xmotion.window = window;
    e.xmotion.root = DefaultRootWindow(display);
    e.xmotion.x = x;
    e.xmotion.y = y;
    e.xmotion.same_screen = True;
    XSendEvent(display, window, True, PointerMotionMask, &e);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent b{};
        b.xbutton.type = type;
        b.xbutton.display = display;
        b.xbutton.window = window;
        b.xbutton.root = DefaultRootWindow(display);
        b.xbutton.x = x;
        b.xbutton.y = y;
        b.xbutton.button = Button1;
        b.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        b.xbutton.same_screen = True;
        XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &b);
    }
    XFlush(display);
}

TEST(MainMenuRun, StartsOnTheMenuAndItsQuitRowEndsTheProgramWithStatusZero)
{
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path dataHome = temp.path / "data";
    const Running r = Start({"--mute"},
                            Environment({{"XDG_DATA_HOME", dataHome.c_str()}, {"LSAN_OPTIONS", "print_suppressions=0"}}),
                            temp.path);
    // The progress store is opened in start-up's last frame; the main menu
    // takes the frames after it.
    ASSERT_TRUE(WaitForOpenFile(r, dataHome / "morlicet" / "Progress.db", std::chrono::seconds(120)));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // The window goes away with the program: events sent after that fail,
    // which is no error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window window = 0;
    ASSERT_TRUE(WaitFor(r, [&] { return (window = FindWindow(display, DefaultRootWindow(display), "Morlicet", r.pid)) != 0; },
                        std::chrono::seconds(30)));
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    // The 800 x 600 menu fitted into the window; the Quit row spans design
    // y 260 to 319.
    const float s = std::min(float(attributes.width) / 800.0f, float(attributes.height) / 600.0f);
    const int x = attributes.width / 2;
    const int y = int((float(attributes.height) - 600.0f * s) / 2.0f + 290.0f * s);
    // Sent until the game takes it: the window may not select pointer
    // events in its very first frames.
    const bool ended = WaitFor(r, [&] {
        Click(display, window, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return Ended(r);
    }, std::chrono::seconds(60));
    XCloseDisplay(display);
    if (!ended) kill(r.pid, SIGTERM);
    EXPECT_TRUE(ended) << "the Quit row did not end the program";
    EXPECT_EQ(Wait(r, std::chrono::seconds(30)), 0);
    EXPECT_EQ(ReadAll(r.errPath), "");
}

} // namespace
