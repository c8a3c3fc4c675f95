// The real executable started without options: it opens on the main menu,
// and a click on its Quit row, sent to the window as the X server sends a
// pointer's events, ends the program with status 0.
#include "Game/ProcessHelpers.h"
#include "Support/XClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace process;

namespace {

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
    bool ended = false;
    {
        // The window goes away with the program: events sent after that
        // fail, which is no error here (the client ignores the server's
        // errors).
        const XClient x11;
        ASSERT_TRUE(x11.connected());
        XClient::Window window = 0;
        ASSERT_TRUE(WaitFor(r, [&] { return (window = x11.find("Morlicet", r.pid)) != 0; }, std::chrono::seconds(30)));
        const XClient::Size size = x11.size(window);
        // The 800 x 600 menu fitted into the window; the Quit row spans
        // design y 260 to 319.
        const float s = std::min(float(size.width) / 800.0f, float(size.height) / 600.0f);
        const int x = size.width / 2;
        const int y = int((float(size.height) - 600.0f * s) / 2.0f + 290.0f * s);
        // Sent until the game takes it: the window may not select pointer
        // events in its very first frames.
        ended = WaitFor(r, [&] {
            x11.click(window, x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return Ended(r);
        }, std::chrono::seconds(60));
    }
    if (!ended) kill(r.pid, SIGTERM);
    EXPECT_TRUE(ended) << "the Quit row did not end the program";
    EXPECT_EQ(Wait(r, std::chrono::seconds(30)), 0);
    EXPECT_EQ(ReadAll(r.errPath), "");
}

} // namespace
