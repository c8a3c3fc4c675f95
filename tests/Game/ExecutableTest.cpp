// Runs the real game executable and checks what it does at the edges of its
// command line and its data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(MORLICET_BIN_DIR) / "morlicet";

struct Running {
    pid_t pid = -1;
    fs::path errPath;
};

fs::path MakeTempDir() {
    std::string pattern = (fs::path(testing::TempDir()) / "morlicet-exe-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return made ? fs::path(made) : fs::path();
}

// Environment of this process with some variables replaced (empty value kept
// as an empty string; nullptr value removes the variable).
std::vector<std::string> Environment(const std::vector<std::pair<std::string, const char*>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : changes)
            if (entry.rfind(name + "=", 0) == 0) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + value);
    return env;
}

Running Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& dir) {
    Running r;
    r.errPath = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, r.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argStrings = {kGame.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&r.pid, kGame.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << "cannot start " << kGame;
    return r;
}

// Waits for the process to end; returns its exit status, or -1 when it did
// not end within the limit (it is then killed).
int Wait(const Running& r, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t done = waitpid(r.pid, &status, WNOHANG);
        if (done == r.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(r.pid, SIGKILL);
    waitpid(r.pid, &status, 0);
    return -1;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void RequireDisplay() {
    const char* require = std::getenv("MORLICET_REQUIRE_DISPLAY");
    if (require && std::string(require) == "1") FAIL() << "no DISPLAY, but window tests are required";
}

// Starts the game with the given data-home variables, waits for the data
// folder to appear, then asks the game to quit as a desktop would (SIGTERM
// turns into a window-system quit) and returns the exit status.
int RunUntilFolderExists(const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, const char*>>& envChanges,
                         const fs::path& expectFolder, const fs::path& dir, std::string* err = nullptr) {
    const Running r = Start(args, Environment(envChanges), dir);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(expectFolder) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Give start-up a moment to reach the frame loop before asking it to quit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(r.pid, SIGTERM);
    const int status = Wait(r, std::chrono::seconds(30));
    if (err) *err = ReadAll(r.errPath);
    return status;
}

TEST(Executable, MuteWithCaptureIsRefusedBeforeAnyWindow) {
    const fs::path dir = MakeTempDir();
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
    const fs::path dir = MakeTempDir();
    const fs::path xdg = dir / "xdg";
    const std::string xdgText = xdg.string();
    const std::string homeText = (dir / "home").string();
    EXPECT_EQ(RunUntilFolderExists({"--mute"}, {{"XDG_DATA_HOME", xdgText.c_str()}, {"HOME", homeText.c_str()}},
                                   xdg / "morlicet", dir), 0);
    EXPECT_TRUE(fs::is_directory(xdg / "morlicet"));
    EXPECT_FALSE(fs::exists(dir / "home" / ".local"));
}

TEST(Executable, DataFolderUnderHomeWhenXdgIsEmpty) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const fs::path dir = MakeTempDir();
    const std::string homeText = (dir / "home").string();
    const fs::path expected = dir / "home" / ".local" / "share" / "morlicet";
    EXPECT_EQ(RunUntilFolderExists({"--mute"}, {{"XDG_DATA_HOME", ""}, {"HOME", homeText.c_str()}}, expected, dir), 0);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST(Executable, CaptureAsLastWordIsNoRefusal) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const fs::path dir = MakeTempDir();
    const std::string xdgText = (dir / "xdg").string();
    std::string err;
    EXPECT_EQ(RunUntilFolderExists({"--mute", "--capture"}, {{"XDG_DATA_HOME", xdgText.c_str()}},
                                   dir / "xdg" / "morlicet", dir, &err), 0);
    EXPECT_EQ(err.find("cannot be combined"), std::string::npos);
}

}  // namespace
