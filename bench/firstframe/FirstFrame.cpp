// Time from launch to the first frame the game presents, seen from outside:
// on an X server whose root shows the classic weave (Xvfb -retro), even a
// black frame differs from what was there before. The game is started, the
// middle of the screen (where the window opens) is read back until any pixel
// of it changes, and the game is then asked to quit as a desktop would.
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

constexpr int probeSize = 64; // pixels on each side of the probed square
constexpr double limitSeconds = 60.0;

struct Probe {
    Display* display = nullptr;
    Window root = 0;
    int x = 0;
    int y = 0;
};

std::vector<unsigned long> Read(const Probe& p)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(p.display, p.root, p.x, p.y, probeSize, probeSize, AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    pixels.reserve(probeSize * probeSize);
    for (int y = 0; y < probeSize; ++y)
        for (int x = 0; x < probeSize; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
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

// Seconds from launch to the first change of the probed square, or a
// negative value when the game ended or the limit passed first.
double TimeOneRun(const Probe& probe, const std::vector<std::string>& command)
{
    const std::vector<unsigned long> before = Read(probe);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(command);
    if (pid < 0)
        return -1.0;
    double seconds = -1.0;
    while (true) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (Read(probe) != before) {
            seconds = elapsed;
            break;
        }
        if (elapsed > limitSeconds || Ended(pid))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Let the server repaint the root where the window was.
    for (int i = 0; i < 200 && Read(probe) != before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME RUNS [ARGS...]\n", argv[0]);
        return 2;
    }
    Probe probe;
    probe.display = XOpenDisplay(nullptr);
    if (probe.display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 1;
    }
    probe.root = DefaultRootWindow(probe.display);
    probe.x = DisplayWidth(probe.display, DefaultScreen(probe.display)) / 2 - probeSize / 2;
    probe.y = DisplayHeight(probe.display, DefaultScreen(probe.display)) / 2 - probeSize / 2;

    const int runs = std::max(1, std::atoi(argv[2]));
    const std::vector<std::string> command(argv + 1, argv + argc);
    std::vector<std::string> game = {command[0]};
    game.insert(game.end(), command.begin() + 2, command.end());

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double seconds = TimeOneRun(probe, game);
        if (seconds < 0.0) {
            std::fprintf(stderr, "first_frame: run %d presented no frame\n", run + 1);
            return 1;
        }
        std::printf("run %d: first frame after %.3f s\n", run + 1, seconds);
        times.push_back(seconds);
    }
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
    std::printf("first frame: median %.3f s over %zu runs\n", median, n);
    XCloseDisplay(probe.display);
    return 0;
}
