// The packages each make target installs, read from a dry run of the
// Makefile: building and running the game need no test or benchmark tool;
// the tests and the benchmarks add theirs.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Common/Exec.h"

namespace {

using Packages = std::set<std::string>;

// The packages the target checks before it builds: the word list of the
// dry run's package loop. The calling make's settings stay out of it.
Packages Installed(const std::string& target)
{
    const Exec::Result result = Exec::run("env", {"-u", "MAKEFLAGS", "-u", "MFLAGS", "-u", "MAKELEVEL", "make", "-n",
                                                  "--no-print-directory", "-C", MORLICET_SOURCE_DIR, target});
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string start = "for p in ";
    const size_t from = result.output.find(start);
    const size_t to = result.output.find(';', from);
    EXPECT_NE(from, std::string::npos) << result.output;
    if (from == std::string::npos || to == std::string::npos) return {};
    std::istringstream words(result.output.substr(from + start.size(), to - from - start.size()));
    Packages packages;
    for (std::string word; words >> word;) packages.insert(word);
    return packages;
}

const Packages testTools = {"googletest", "libgtest-dev", "libgmock-dev", "xvfb", "xauth"};
const Packages benchTools = {"libbenchmark-dev", "xvfb", "xdotool", "freedroidrpg"};

bool Holds(const Packages& packages, const Packages& wanted)
{
    for (const std::string& p : wanted)
        if (!packages.count(p)) return false;
    return true;
}

} // namespace

TEST(Makefile, RunAndBuildInstallOnlyWhatTheGameNeedsTestAndBenchAddTheirTools)
{
    const Packages game = Installed("build");
    EXPECT_TRUE(Holds(game, {"g++", "cmake", "ninja-build", "libsdl2-dev", "libcairo2-dev", "fonts-opendin"}));
    for (const char* tool : {"googletest", "libgtest-dev", "libgmock-dev", "libbenchmark-dev", "xvfb", "xauth"})
        EXPECT_EQ(game.count(tool), 0u) << tool;
    EXPECT_EQ(Installed("run"), game);

    const Packages test = Installed("test");
    EXPECT_TRUE(Holds(test, game));
    EXPECT_TRUE(Holds(test, testTools));
    EXPECT_EQ(test.count("libbenchmark-dev"), 0u);

    const Packages bench = Installed("bench");
    EXPECT_TRUE(Holds(bench, game));
    EXPECT_TRUE(Holds(bench, benchTools));
    EXPECT_EQ(bench.count("libgtest-dev"), 0u);
}
