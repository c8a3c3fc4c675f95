// Runs the real game executable and checks what it does at the edges of its
// command line and its data folder.
#include "ProcessHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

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
    EXPECT_EQ(RunUntilFolderExists({"--mute"}, {{"XDG_DATA_HOME", xdgText.c_str()}, {"HOME", homeText.c_str()}},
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
    EXPECT_EQ(RunUntilFolderExists({"--mute"}, {{"XDG_DATA_HOME", ""}, {"HOME", homeText.c_str()}}, expected, dir), 0);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST(Executable, CaptureAsLastWordIsNoRefusal) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const std::string xdgText = (dir / "xdg").string();
    std::string err;
    EXPECT_EQ(RunUntilFolderExists({"--mute", "--capture"}, {{"XDG_DATA_HOME", xdgText.c_str()}},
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
    // Start-up never ran: no data folder was made.
    EXPECT_FALSE(fs::exists(dir / "home" / "morlicet"));
}

}  // namespace
