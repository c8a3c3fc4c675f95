// Running the real game executable from a test: start it with its own
// arguments, environment and working folder, wait for it with a limit, and
// read what it wrote on standard error.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace process {

namespace fs = std::filesystem;

inline fs::path GamePath() { return fs::path(MORLICET_BIN_DIR) / "morlicet"; }

struct Running {
    pid_t pid = -1;
    fs::path errPath;  // the process's standard error
    fs::path outPath;  // and its standard output
};

// A fresh folder in the temporary folder, removed with all it holds when
// the test is done with it.
struct TempDir {
    fs::path path;

    TempDir() {
        std::string pattern = (fs::path(testing::TempDir()) / "morlicet-exe-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        if (made) path = made;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// Environment of this process with some variables replaced (empty value kept
// as an empty string; nullptr value removes the variable).
inline std::vector<std::string> Environment(const std::vector<std::pair<std::string, const char*>>& changes) {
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

// Starts the game; its standard error goes to dir/stderr.txt, its standard
// output to dir/stdout.txt. An empty workingDir keeps this process's. A
// `closed` descriptor (0, 1 or 2) is closed in the game, as a shell's `>&-`
// does, and its file stays empty.
inline Running Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& dir,
                     const fs::path& workingDir = {}, int closed = -1) {
    Running r;
    r.errPath = dir / "stderr.txt";
    r.outPath = dir / "stdout.txt";
    const fs::path game = GamePath();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, r.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, r.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (closed >= 0) posix_spawn_file_actions_addclose(&actions, closed);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    std::vector<std::string> argStrings = {game.string()};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&r.pid, game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0) << "cannot start " << game;
    return r;
}

// Waits for the process to end; returns its exit status (128 + the signal
// when a signal ended it), or -1 when it did not end within the limit (it
// is then killed).
inline int Wait(const Running& r, std::chrono::seconds limit) {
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

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

inline void RequireDisplay() {
    const char* require = std::getenv("MORLICET_REQUIRE_DISPLAY");
    if (require && std::string(require) == "1") FAIL() << "no DISPLAY, but window tests are required";
}

// True once the process has ended (it is reaped later by Wait).
inline bool Ended(const Running& r) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(r.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

// Waits until the condition holds or the process has ended; returns the
// condition.
template <typename Condition>
bool WaitFor(const Running& r, Condition condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition() && !Ended(r) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return condition();
}

// Waits until the path exists or the process has ended; true when it exists.
inline bool WaitForPath(const Running& r, const fs::path& path, std::chrono::seconds limit) {
    return WaitFor(r, [&] { return fs::exists(path); }, limit);
}

// Whether the process holds the file open, from its descriptors in /proc.
inline bool HoldsOpen(const Running& r, const fs::path& file) {
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(file, ec);
    for (const fs::directory_entry& fd : fs::directory_iterator(fs::path("/proc") / std::to_string(r.pid) / "fd", ec))
        if (fs::read_symlink(fd.path(), ec) == wanted) return true;
    return false;
}

// Waits until the process holds the file open or has ended; true when it
// holds it.
inline bool WaitForOpenFile(const Running& r, const fs::path& file, std::chrono::seconds limit) {
    return WaitFor(r, [&] { return HoldsOpen(r, file); }, limit);
}

// Starts the game with the given data-home variables, waits for it to hold
// the progress store in the data folder open, then asks the game to quit as
// a desktop would (SIGTERM turns into a window-system quit) and returns the
// exit status. The data folder itself is made before the window opens, when
// a SIGTERM would still end the program unanswered; the store is opened in
// the frames after it.
inline int RunUntilStoreOpens(const std::vector<std::string>& args,
                              const std::vector<std::pair<std::string, const char*>>& envChanges,
                              const fs::path& expectFolder, const fs::path& dir, std::string* err = nullptr) {
    const Running r = Start(args, Environment(envChanges), dir);
    EXPECT_TRUE(WaitForOpenFile(r, expectFolder / "Progress.db", std::chrono::seconds(120)))
        << "no progress store in " << expectFolder;
    kill(r.pid, SIGTERM);
    const int status = Wait(r, std::chrono::seconds(30));
    if (err) *err = ReadAll(r.errPath);
    return status;
}

}  // namespace process
