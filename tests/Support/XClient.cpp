/*
 * The display handle is held as an opaque pointer and cast back by Of, so Xlib's types stay in
 * this file. A search starts at the root window and descends through the window tree depth-first,
 * returning the first window whose name matches and whose _NET_WM_PID names the process. A click
 * is sent with XSendEvent to the window itself, not through the real pointer: a motion event, then
 * a press and a release of button 1, all flushed at once.
 */
#include "Support/XClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

namespace {

// The process that made the window, as it says in _NET_WM_PID; 0 if unsaid.
pid_t WindowPid(Display* display, Window window)
{
    // With only_if_exists set, Xlib returns 0 when no client has ever made the atom, so no window
    // can carry the property.
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property == 0) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    // Format-32 properties come back from Xlib as an array of long, which is why one item is read
    // as unsigned long.
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The window of that title that the process made, at or below the window;
// 0 if none.
Window FindWindow(Display* display, Window under, const char* title, pid_t pid)
{
    char* name = nullptr;
    // The name is freed before any return, whether or not it matches.
    if (XFetchName(display, under, &name) && name) {
        const bool found = std::strcmp(name, title) == 0 && WindowPid(display, under) == pid;
        XFree(name);
        if (found) return under;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // If the window is gone by now, its subtree is left out of the search.
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    // XQueryTree lists children bottom to top in stacking order, and the loop stops at the first
    // match.
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindow(display, children[i], title, pid);
    if (children) XFree(children);
    return found;
}

Display* Of(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

XClient::XClient() : display(XOpenDisplay(nullptr))
{
    // Xlib's default handler ends the process. Returning 0 lets calls on a vanished window fail
    // quietly. This handler applies to the whole process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

XClient::~XClient()
{
    if (display) XCloseDisplay(Of(display));
}

XClient::Window XClient::find(const char* title, pid_t pid) const
{
    return FindWindow(Of(display), DefaultRootWindow(Of(display)), title, pid);
}

XClient::Size XClient::size(Window window) const
{
    XWindowAttributes attributes{};
    // If this fails, the value-initialised attributes give the (0, 0) size.
    XGetWindowAttributes(Of(display), window, &attributes);
    return {attributes.width, attributes.height};
}

void XClient::click(Window window, int x, int y) const
{
    Display* d = Of(display);
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.display = d;
    e.xmotion.window = window;
    e.xmotion.root = DefaultRootWindow(d);
    e.xmotion.x = x;
    e.xmotion.y = y;
    e.xmotion.same_screen = True;
    // The pointer is moved first, so the program sees it at (x, y) before the press.
    XSendEvent(d, window, True, PointerMotionMask, &e);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent b{};
        b.xbutton.type = type;
        b.xbutton.display = d;
        b.xbutton.window = window;
        b.xbutton.root = DefaultRootWindow(d);
        b.xbutton.x = x;
        b.xbutton.y = y;
        b.xbutton.button = Button1;
        // A real release reports the button as still down in its state, so this one does too.
        b.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        b.xbutton.same_screen = True;
        XSendEvent(d, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &b);
    }
    // Without the flush, the events could sit in Xlib's buffer after the call returns.
    XFlush(d);
}
