// A probe for bench/frame-cost.sh: waits for a window's picture to show
// content (most of it not black, as once loading is over) or to stand
// still (the same pixels for the given seconds on end, as when a level
// freezes behind the mission end). The exit status says how it went: 0
// once the picture did, 1 when the time limit passed first, 2 on bad
// arguments or no display.
//
//   window_probe content WINDOW-ID LIMIT-SECONDS
//   window_probe still WINDOW-ID STILL-SECONDS LIMIT-SECONDS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The window's pixels now; empty when it cannot be read.
std::vector<char> Grab(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    std::vector<char> pixels(image->data, image->data + size_t(image->bytes_per_line) * size_t(image->height));
    XDestroyImage(image);
    return pixels;
}

// Whether most of the picture (32-bit pixels) is not black.
bool ShowsContent(const std::vector<char>& pixels)
{
    size_t lit = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        if ((pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0) ++lit;
    return lit * 4 > pixels.size() / 2;
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool WaitForContent(Display* display, Window window, double limit)
{
    const Clock::time_point start = Clock::now();
    while (Since(start) < limit) {
        if (ShowsContent(Grab(display, window))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool WaitForStill(Display* display, Window window, double still, double limit)
{
    const Clock::time_point start = Clock::now();
    Clock::time_point since = start;
    std::vector<char> last = Grab(display, window);
    while (Since(start) < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<char> now = Grab(display, window);
        if (now.empty() || now != last) {
            since = Clock::now();
            last = std::move(now);
        } else if (Since(since) >= still) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool content = argc == 4 && std::strcmp(argv[1], "content") == 0;
    const bool still = argc == 5 && std::strcmp(argv[1], "still") == 0;
    if (!content && !still) {
        std::fprintf(stderr, "usage: %s content WINDOW-ID LIMIT-SECONDS\n"
                             "       %s still WINDOW-ID STILL-SECONDS LIMIT-SECONDS\n", argv[0], argv[0]);
        return 2;
    }
    const Window window = Window(std::strtoul(argv[2], nullptr, 0));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    const bool done = content ? WaitForContent(display, window, std::atof(argv[3]))
                              : WaitForStill(display, window, std::atof(argv[3]), std::atof(argv[4]));
    XCloseDisplay(display);
    return done ? 0 : 1;
}
