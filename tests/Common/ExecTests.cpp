/*
 * Tests Exec::run and URL::open. Exec::run starts a program directly with an argument list and
 * returns its exit status and combined output. URL::open hands a link to an opener found on PATH.
 * Each test pins one rule: error text joins the output in order, arguments arrive verbatim, large
 * output is read whole, a death by signal reports 128 plus the signal number, and a program that
 * cannot start gives status 1.
 */
#include "Common/Exec.h"
#include "Common/URL.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(Exec, CollectsStandardOutputAndErrorAndTheExitStatus)
{
    const Exec::Result result = Exec::run("sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.output, "out\nerr\n");
}

TEST(Exec, ArgumentsReachTheProgramAsTheyAreWithoutAShell)
{
    ScratchFolder folder;
    const std::filesystem::path marker = folder / "injected";
    const std::string hostile = "a b; touch " + marker.string() + " $(touch " + marker.string() +
                                ") \"'` \\";
    // printf repeats its format for each argument, so the empty argument gives "[]". The marker
    // file would exist only if a shell had run the touch commands.
    const Exec::Result result = Exec::run("printf", {"[%s]", hostile, ""});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "[" + hostile + "][]");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(Exec, LongOutputIsReadWhole)
{
    const Exec::Result result = Exec::run("head", {"-c", "100000", "/dev/zero"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, std::string(100000, '\0'));
}

TEST(Exec, StatusOfAProgramEndedByASignal)
{
    const Exec::Result result = Exec::run("sh", {"-c", "kill -TERM $$"});
    EXPECT_EQ(result.status, 128 + 15);
}

TEST(Exec, AProgramThatCannotBeStartedGivesStatusOneAndNoOutput)
{
    const Exec::Result result = Exec::run("morlicet-no-such-program", {"x"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
}

TEST(URL, TheLinkIsHandedToTheOpenerAsOneArgument)
{
    // A stand-in opener on PATH records the arguments it receives.
    ScratchFolder folder;
    const std::filesystem::path record = folder / "arguments";
    const std::filesystem::path opener = folder / "xdg-open";
    // The script records its argument count, then each argument, so "1|" shows the whole link
    // arrived as a single argument.
    WriteWhole(opener, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.string() + "'\n");
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    ScopedEnvironment path("PATH", folder.path().string() + ":/usr/bin:/bin");

    const std::string url = "https://example.org/a?b=1&c=\"2\"; touch " +
                            (folder / "injected").string();
    URL::open(url);
    EXPECT_EQ(ReadWhole(record), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
}
