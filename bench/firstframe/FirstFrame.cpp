// Time from launch to the first frame with content (the main menu drawn),
// seen from outside. The game is started on an X server whose root shows
// the classic weave (Xvfb -retro); its window is found by its title, and
// rows across the window are read back until most of the sampled pixels
// differ both from black (the loading frame) and from the root as it was
// before the launch (no frame yet). The game is then asked to quit as a
// desktop would.
//
//   first_frame GAME RUNS [ARGS...]   (DISPLAY names the server)
//
// Prints one line per run and then the median in seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* windowTitle = "Morlicet";
constexpr int sampledRows = 24;      // rows read across the window
constexpr int columnStep = 4;        // every fourth pixel of a row is sampled
constexpr double contentShare = 0.5; // share of samples that must show content
constexpr double limitSeconds = 60.0;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A window may go away between listing it and asking for its name: such
// errors only mean that it is not the game's window.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// One row of the root, every columnStep-th pixel.
std::vector<unsigned long> ReadRow(Display* display, int x, int y, int width)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    for (int i = 0; i < width; i += columnStep)
        pixels.push_back(XGetPixel(image, i, 0) & 0xFFFFFFul);
    XDestroyImage(image);
    return pixels;
}

// The whole root, row by row, so that any window's area can be compared
// with what it covered.
std::vector<std::vector<unsigned long>> ReadRoot(Display* display)
{
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    std::vector<std::vector<unsigned long>> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(ReadRow(display, 0, y, width));
    return rows;
}

// The first mapped top-level window with the game's title, in root
// coordinates; an empty rectangle while there is none.
Rect FindWindow(Display* display)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Rect found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && found.width == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(display, children[i], &name) && name != nullptr && std::strcmp(name, windowTitle) == 0 &&
            XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
            found = {a.x, a.y, a.width, a.height};
        if (name != nullptr)
            XFree(name);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

// Whether most sampled pixels of the window are neither black nor what
// the root showed there before.
bool ShowsContent(Display* display, const Rect& window, const std::vector<std::vector<unsigned long>>& before)
{
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int x0 = std::max(0, window.x);
    const int x1 = std::min(screenWidth, window.x + window.width);
    if (x1 - x0 < columnStep)
        return false;
    int samples = 0, content = 0;
    for (int r = 0; r < sampledRows; ++r) {
        const int y = window.y + (2 * r + 1) * window.height / (2 * sampledRows);
        if (y < 0 || y >= screenHeight)
            continue;
        // Rows are read from the screen's left edge so that columns line
        // up with the stored root.
        const std::vector<unsigned long> row = ReadRow(display, 0, y, x1);
        for (size_t i = static_cast<size_t>((x0 + columnStep - 1) / columnStep); i < row.size(); ++i) {
            ++samples;
            content += row[i] != 0 && row[i] != before[static_cast<size_t>(y)][i];
        }
    }
    return samples > 0 && content > contentShare * samples;
}

pid_t Launch(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // The game's own output (a missing sound card, say) would only clutter
    // the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

bool Ended(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Seconds from launch to the first frame with content, or a negative value
// when the game ended or the limit passed first.
double TimeOneRun(Display* display, const std::vector<std::string>& command)
{
    const std::vector<std::vector<unsigned long>> before = ReadRoot(display);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(command);
    if (pid < 0)
        return -1.0;
    double seconds = -1.0;
    Rect window;
    while (true) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (window.width == 0)
            window = FindWindow(display);
        if (window.width > 0 && ShowsContent(display, window, before)) {
            seconds = elapsed;
            break;
        }
        if (elapsed > limitSeconds || Ended(pid))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Let the server take the window away before the next run reads the root.
    for (int i = 0; i < 200 && FindWindow(display).width > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    XSync(display, False);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME RUNS [ARGS...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 1;
    }

    XSetErrorHandler(IgnoreError);
    const int runs = std::max(1, std::atoi(argv[2]));
    const std::vector<std::string> command(argv + 1, argv + argc);
    std::vector<std::string> game = {command[0]};
    game.insert(game.end(), command.begin() + 2, command.end());

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double seconds = TimeOneRun(display, game);
        if (seconds < 0.0) {
            std::fprintf(stderr, "first_frame: run %d showed no content\n", run + 1);
            return 1;
        }
        std::printf("run %d: menu shown after %.3f s\n", run + 1, seconds);
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    std::printf("launch to menu: median %.3f s over %zu runs\n", median, n);
    XCloseDisplay(display);
    return 0;
}
