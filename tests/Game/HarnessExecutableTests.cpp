// The real executable's own harness: the level check and the level report
// in one run, the soak run, and the messages for level names that match no
// level (an empty name among them). Each run must end by itself (or on a desktop quit) with nothing on
// standard error, which in the test build includes every sanitizer report.
#include "ProcessHelpers.h"

#include "Common/FolderLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace process;

namespace {

constexpr std::chrono::seconds runLimit{300};  // a slow sanitizer build on a busy machine

std::vector<std::string> GameEnvironment(const fs::path& dataHome)
{
    return Environment({{"XDG_DATA_HOME", dataHome.c_str()}, {"LSAN_OPTIONS", "print_suppressions=0"}});
}

// The data folder of the data home, held as a game playing on it holds
// it: the level check and the soak run save nothing, so a maintainer may
// run them beside a game, and they must not be turned away.
struct HeldDataFolder {
    FolderLock lock;

    explicit HeldDataFolder(const fs::path& dataHome)
    {
        fs::create_directories(dataHome / "morlicet");
        EXPECT_EQ(lock.take(dataHome / "morlicet"), FolderLock::Take::Held);
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A report row of a mission up to its notes: the row, file, title, level
// index and the seven counts, without the trailing blanks.
std::string FixedColumns(const std::string& line)
{
    static const std::regex missionRow(R"(^ [ \d]\d  .*)");
    constexpr size_t notesColumn = 113;
    if (!std::regex_match(line, missionRow)) return line;
    std::string fixed = line.substr(0, notesColumn);
    fixed.erase(fixed.find_last_not_of(' ') + 1);
    return fixed;
}

TEST(HarnessRun, LevelCheckLoadsEveryLevelAndTheReportCoversTheCampaign)
{
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const HeldDataFolder held(dir / "data");
    const Running r = Start({"--checklevels", "--report", "--mute"}, GameEnvironment(dir / "data"), dir);
    EXPECT_EQ(Wait(r, runLimit), 0);
    EXPECT_EQ(ReadAll(r.errPath), "");

    const std::vector<std::string> out = Lines(ReadAll(r.outPath));
    const std::vector<std::string> expected =
        Lines(ReadAll(fs::path(MORLICET_SOURCE_DIR) / "tests" / "Game" / "LevelReportColumns.txt"));
    ASSERT_GE(out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(FixedColumns(out[i]), expected[i]) << "line " << i + 1;
    EXPECT_EQ(out.back(), "level check: 58 levels loaded");
}

TEST(HarnessRun, SoakRunStepsAMinuteAndQuits)
{
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const TempDir temp;
    const fs::path& dir = temp.path;
    const HeldDataFolder held(dir / "data");
    const Running r = Start({"--soak", "grass-2-01", "--mute"}, GameEnvironment(dir / "data"), dir);
    EXPECT_EQ(Wait(r, runLimit), 0);
    EXPECT_EQ(ReadAll(r.errPath), "");
    EXPECT_NE(ReadAll(r.outPath).find("soak run: grass-2-01.xml ran 3600 steps"), std::string::npos);
}

// A soak that cannot run, for a name that matches no level or for no name
// at all, lists the levels and quits with status 1, so that a script sees
// that it failed.
TEST(HarnessRun, SoakRunWithoutALevelListsTheLevelsAndFails)
{
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const struct {
        std::vector<std::string> args;
        const char* firstLine;
    } cases[] = {
        {{"--soak", "nosuch", "--mute"}, "No level named 'nosuch'. Levels are:"},
        {{"--soak", "", "--mute"}, "No level named ''. Levels are:"},
        {{"--mute", "--soak"}, "No level named ''. Levels are:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const TempDir temp;
        const fs::path& dir = temp.path;
        const Running r = Start(c.args, GameEnvironment(dir / "data"), dir);
        EXPECT_EQ(Wait(r, runLimit), 1);
        const std::vector<std::string> err = Lines(ReadAll(r.errPath));
        EXPECT_EQ(err.size(), 59u);
        if (err.size() != 59u) continue;
        EXPECT_EQ(err[0], c.firstLine);
        EXPECT_EQ(err[1], "   0  snow-little-creatures.xml");
        EXPECT_EQ(err[58], "  57  hq.xml");
        EXPECT_EQ(ReadAll(r.outPath).find("soak run:"), std::string::npos);
    }
}

// A "--level" name that matches no level, or no name at all, lists the
// levels and plays the first one at once, here in debug mode.
TEST(HarnessRun, UnknownLevelPlaysTheFirstInDebugModeAndQuitsCleanly)
{
    if (!HaveDisplay()) { RequireDisplay(); GTEST_SKIP() << "needs a display"; }
    const struct {
        std::vector<std::string> args;
        const char* name;
    } cases[] = {
        {{"--level", "nosuch", "--debug", "--overlays", "--mute"}, "nosuch"},
        {{"--level", "", "--debug", "--overlays", "--mute"}, ""},
        {{"--debug", "--overlays", "--mute", "--level"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const TempDir temp;
        const fs::path& dir = temp.path;
        const fs::path dataHome = dir / "data";
        const Running r = Start(c.args, GameEnvironment(dataHome), dir);
        // The debug interface writes its window layout into the data folder a
        // few seconds into its frames: by then level frames with the debug
        // lines and the GPU inspector have run.
        EXPECT_TRUE(WaitForPath(r, dataHome / "morlicet" / "imgui.ini", runLimit));
        kill(r.pid, SIGTERM);
        EXPECT_EQ(Wait(r, runLimit), 0);
        const std::vector<std::string> err = Lines(ReadAll(r.errPath));
        EXPECT_EQ(err.size(), 61u);
        if (err.size() != 61u) continue;
        EXPECT_EQ(err[0], "");
        EXPECT_EQ(err[1], "*** No level named '" + std::string(c.name) +
                              "'. Loading 'snow-little-creatures.xml' instead. Levels are:");
        EXPECT_EQ(err[2], "");
        EXPECT_EQ(err[3], "   0  snow-little-creatures.xml");
        EXPECT_EQ(err[60], "  57  hq.xml");
    }
}

}  // namespace
