// A client of the X server the tests' windows open on, for a test that
// drives another program's window: it finds the window by its title and the
// process that made it, and clicks into it as the server sends a pointer's
// events. Xlib stays inside XClient.cpp, a library of its own: its macros
// (None, Status, True) would reach every file compiled after it in a batch.
#pragma once

#include <sys/types.h>

class XClient {
public:
    // An X window's id; 0 for none.
    using Window = unsigned long;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // Connects to the display that DISPLAY names. Errors the server reports
    // are ignored: the window of a program that has just ended is no error.
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display != nullptr; }
    // The window of that title that the process made (as its _NET_WM_PID
    // says); 0 if none. Other programs may have windows of the same title
    // open on the same display.
    Window find(const char* title, pid_t pid) const;
    // The window's size; (0, 0) when it is gone.
    Size size(Window window) const;
    // The pointer moves to (x, y) in the window and its left button goes
    // down and up there.
    void click(Window window, int x, int y) const;

private:
    void* display = nullptr;  // Xlib's Display
};
