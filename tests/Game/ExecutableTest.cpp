// Runs the real game executable and checks what it does at the edges of its
// command line and its data folder.
#include "ProcessHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace process;

namespace {

TEST(Executable, MuteWithCaptureIsRefusedBeforeAnyWindow) {
    const TempDir temp;
    const fs::path& dir = temp.path;
    // No display at all: the refusal must come before the window is opened.
    const Running r = Start({"--mute", "--capture", "f"}, Environment({{"DISPLAY", nullptr}}), dir);
    EXPECT_EQ(Wait(r, std::chrono::seconds(30)), 1);
    EXPECT_EQ(ReadAll(r.errPath),
              "--mute and --capture cannot be combined: the recording is the mix on its way to the speakers, "
              "so muting it records silence.\n");
    // Order does not matter either.
    const Running r2 = Start({"--capture", "f", "--debug", "--mute"}, Environment({{"DISPLAY", nullptr}}), dir);
    EXPECT_EQ(Wait(r2, std::chrono::seconds(30)), 1);
}

TEST(Executable, DataFolderUnderXdgDataHome) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path xdg = dir / "xdg";
    const std::string xdgText = xdg.string();
    const std::string homeText = (dir / "home").string();
    EXPECT_EQ(RunUntilStoreOpens({"--mute"}, {{"XDG_DATA_HOME", xdgText.c_str()}, {"HOME", homeText.c_str()}},
                                 xdg / "morlicet", dir), 0);
    EXPECT_TRUE(fs::is_directory(xdg / "morlicet"));
    EXPECT_FALSE(fs::exists(dir / "home" / ".local"));
}

TEST(Executable, DataFolderUnderHomeWhenXdgIsEmpty) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const std::string homeText = (dir / "home").string();
    const fs::path expected = dir / "home" / ".local" / "share" / "morlicet";
    EXPECT_EQ(RunUntilStoreOpens({"--mute"}, {{"XDG_DATA_HOME", ""}, {"HOME", homeText.c_str()}}, expected, dir), 0);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST(Executable, CaptureAsLastWordIsNoRefusal) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const std::string xdgText = (dir / "xdg").string();
    std::string err;
    EXPECT_EQ(RunUntilStoreOpens({"--mute", "--capture"}, {{"XDG_DATA_HOME", xdgText.c_str()}},
                                 dir / "xdg" / "morlicet", dir, &err), 0);
    EXPECT_EQ(err.find("cannot be combined"), std::string::npos);
}

// Without a display SDL falls back to a video driver that shows nothing; the
// game refuses to run unseen, whether no display is named or such a driver
// is chosen by hand.
TEST(Executable, NoDisplayIsRefusedWithAMessage) {
    const TempDir temp;
    const fs::path& dir = temp.path;
    const std::string home = (dir / "home").string();
    const struct {
        const char* driver;
        std::string message;
    } cases[] = {
        {nullptr, "Cannot open the window: no display was found (DISPLAY and WAYLAND_DISPLAY are not set). "
                  "Start the game from a desktop session.\n"},
        {"offscreen", "Cannot open the window: the video system offers only its \"offscreen\" driver, which shows "
                      "nothing. Start the game from a desktop session.\n"},
        {"dummy", "Cannot open the window: the video system offers only its \"dummy\" driver, which shows "
                  "nothing. Start the game from a desktop session.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver chosen");
        const Running r = Start({"--mute"},
                                Environment({{"DISPLAY", nullptr},
                                             {"WAYLAND_DISPLAY", nullptr},
                                             {"SDL_VIDEODRIVER", c.driver},
                                             {"XDG_DATA_HOME", home.c_str()}}),
                                dir);
        EXPECT_EQ(Wait(r, std::chrono::seconds(60)), 1);
        EXPECT_EQ(ReadAll(r.errPath), c.message);
    }
    // Start-up never ran: no progress store was made. (The data folder is
    // made and held before the window opens.)
    EXPECT_FALSE(fs::exists(dir / "home" / "morlicet" / "Progress.db"));
}

// ------------------------------------------------------------ closed standard streams

// A standard stream the shell closed (`>&-`): left closed, its number goes
// to the next file the game opens, the window system's connection among
// them, and what the game prints goes into that file. Each run must end as
// it does with its streams open, with what it prints on the streams left
// open.
struct ClosedStreamCase {
    const char* name;
    std::vector<std::string> args;
    int closed;             // the descriptor closed: 0, 1 or 2
    bool unusableProgress;  // a folder in the progress store's place: start-up logs that it cannot be used
    bool quit;              // a normal start: quit once the debug interface has saved its layout
    int status;
    const char* out;  // a line standard output holds; none: it stays empty
    const char* err;  // the start of standard error; none: it stays empty
};

void PrintTo(const ClosedStreamCase& c, std::ostream* out) { *out << c.name; }

const char* const levelCheckLine = "level check: 58 levels loaded";
const char* const noLevelLine = "No level named 'nosuch'. Levels are:";

const ClosedStreamCase closedStreamCases[] = {
    {"LevelCheckWithoutInput", {"--checklevels", "--mute"}, 0, false, false, 0, levelCheckLine, nullptr},
    {"LevelCheckWithoutOutput", {"--checklevels", "--mute"}, 1, false, false, 0, nullptr, nullptr},
    {"LevelCheckWithoutError", {"--checklevels", "--mute"}, 2, false, false, 0, levelCheckLine, nullptr},
    {"UnknownSoakWithoutInput", {"--soak", "nosuch", "--mute"}, 0, false, false, 1, nullptr, noLevelLine},
    {"UnknownSoakWithoutOutput", {"--soak", "nosuch", "--mute"}, 1, false, false, 1, nullptr, noLevelLine},
    {"UnknownSoakWithoutError", {"--soak", "nosuch", "--mute"}, 2, false, false, 1, nullptr, nullptr},
    // With standard error open it shows the message that goes nowhere below.
    {"UnusableProgressWithoutOutput", {"--debug", "--mute"}, 1, true, true, 0, nullptr, "The progress database "},
    {"UnusableProgressWithoutError", {"--debug", "--mute"}, 2, true, true, 0, nullptr, nullptr},
};

class ClosedStream : public testing::TestWithParam<ClosedStreamCase> {};

TEST_P(ClosedStream, RunEndsAsWithTheStreamOpen) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const ClosedStreamCase& c = GetParam();
    constexpr std::chrono::seconds runLimit{300};  // a slow sanitizer build on a busy machine
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path dataFolder = dir / "data" / "morlicet";
    if (c.unusableProgress) fs::create_directories(dataFolder / "Progress.db");
    const std::string dataHome = (dir / "data").string();
    const Running r = Start(c.args, Environment({{"XDG_DATA_HOME", dataHome.c_str()},
                                                 {"LSAN_OPTIONS", "print_suppressions=0"}}),
                            dir, {}, c.closed);
    if (c.quit) {
        // The debug interface saves its window layout a few seconds into
        // its frames: start-up, with its message, is long over by then.
        EXPECT_TRUE(WaitForPath(r, dataFolder / "imgui.ini", runLimit)) << "no frames ran";
        kill(r.pid, SIGTERM);
    }
    EXPECT_EQ(Wait(r, c.quit ? std::chrono::seconds(30) : runLimit), c.status);
    const std::string out = ReadAll(r.outPath);
    if (c.out)
        EXPECT_NE(out.find(std::string(c.out) + "\n"), std::string::npos) << out;
    else
        EXPECT_EQ(out, "");
    const std::string err = ReadAll(r.errPath);
    if (c.err)
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    else
        EXPECT_EQ(err, "");
}

INSTANTIATE_TEST_SUITE_P(EachStream, ClosedStream, testing::ValuesIn(closedStreamCases),
                         [](const testing::TestParamInfo<ClosedStreamCase>& info) { return info.param.name; });

// An X server of the test's own, on a display number it picks itself and
// reports once it accepts clients; stopped when the test is done with it.
struct PrivateXServer {
    pid_t pid = -1;
    std::string display;  // ":N", empty when it did not start

    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) pid = -1;
        // The server writes its display number once it is ready; end of file
        // means it gave up.
        std::string number;
        char c = 0;
        while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    // Stops the server; true when it ended.
    bool stop() {
        if (pid <= 0) return false;
        kill(pid, SIGTERM);
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid;
        pid = -1;
        return ended;
    }
    ~PrivateXServer() { stop(); }
};

// The X server going away ends the game through Xlib, with no cleanup
// callback; its sound must stop before the mixer it plays from is torn
// down, or the sound thread reads freed memory (the test build reports it).
TEST(Executable, LosingTheXServerEndsTheGameWithoutTouchingFreedSound) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    PrivateXServer x;
    ASSERT_FALSE(x.display.empty()) << "no private X server";
    const std::string home = (dir / "home").string();
    const Running r = Start({"--level", "snow-little-creatures"},
                            Environment({{"DISPLAY", x.display.c_str()},
                                         {"XDG_DATA_HOME", home.c_str()},
                                         {"LSAN_OPTIONS", "print_suppressions=0"}}),
                            dir);
    // The progress store opens right after the sound starts.
    ASSERT_TRUE(WaitForOpenFile(r, dir / "home" / "morlicet" / "Progress.db", std::chrono::seconds(120)))
        << ReadAll(r.errPath);
    ASSERT_TRUE(x.stop());
    EXPECT_EQ(Wait(r, std::chrono::seconds(120)), 1);
    // Xlib says in a line or two that the connection broke; nothing else.
    const std::string err = ReadAll(r.errPath);
    EXPECT_NE(err.find(x.display), std::string::npos) << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
}

}  // namespace
