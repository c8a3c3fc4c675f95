// The real executable with "--test": start-up loads the test level with its
// cameras, frames run it, and a desktop quit ends it cleanly.
#include "ProcessHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using namespace process;

TEST(TestLevelRun, StartsWithTheTestLevelAndEndsCleanlyOnQuit) {
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const fs::path dataHome = dir / "data";
    const Running r = Start({"--test", "--mute"},
                            Environment({{"XDG_DATA_HOME", dataHome.c_str()}, {"LSAN_OPTIONS", "print_suppressions=0"}}),
                            dir);
    // The progress store is opened just before the level is loaded; the quit
    // below is only taken by a frame, so at least one level frame runs.
    EXPECT_TRUE(WaitForOpenFile(r, dataHome / "morlicet" / "Progress.db", std::chrono::seconds(120)));
    kill(r.pid, SIGTERM);
    EXPECT_EQ(Wait(r, std::chrono::seconds(30)), 0);
    EXPECT_EQ(ReadAll(r.errPath), "");
}
