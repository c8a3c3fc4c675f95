#include "Common/FolderLock.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Two locks of one process stand for two copies of the game: each open of
// the folder is a holder of its own.
TEST(FolderLock, AFolderHasOneHolderAtATime)
{
    ScratchFolder scratch;
    const std::filesystem::path folder = scratch / "data";
    const std::filesystem::path other = scratch / "other";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(other);

    FolderLock first;
    FolderLock second;
    ASSERT_EQ(first.take(folder), FolderLock::Take::Held);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.take(folder), FolderLock::Take::HeldElsewhere);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.failure, "");
    // Taking it again is no way around the holder, nor is another name for the folder.
    EXPECT_EQ(second.take(folder), FolderLock::Take::HeldElsewhere);
    EXPECT_EQ(second.take(folder / "." / ".." / "data"), FolderLock::Take::HeldElsewhere);
    // Another folder is free all the while.
    FolderLock beside;
    EXPECT_EQ(beside.take(other), FolderLock::Take::Held);

    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.take(folder), FolderLock::Take::Held);
    EXPECT_EQ(first.take(folder), FolderLock::Take::HeldElsewhere);
}

// A lock taken on another folder lets the first one go.
TEST(FolderLock, TakingAnotherFolderLetsTheFirstGo)
{
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "a");
    std::filesystem::create_directories(scratch / "b");
    FolderLock lock;
    ASSERT_EQ(lock.take(scratch / "a"), FolderLock::Take::Held);
    ASSERT_EQ(lock.take(scratch / "b"), FolderLock::Take::Held);
    FolderLock next;
    EXPECT_EQ(next.take(scratch / "a"), FolderLock::Take::Held);
    EXPECT_EQ(next.take(scratch / "b"), FolderLock::Take::HeldElsewhere);
}

// The hold ends with its FolderLock.
TEST(FolderLock, TheHoldEndsWithTheLock)
{
    ScratchFolder scratch;
    {
        FolderLock lock;
        ASSERT_EQ(lock.take(scratch.path()), FolderLock::Take::Held);
    }
    FolderLock next;
    EXPECT_EQ(next.take(scratch.path()), FolderLock::Take::Held);
}

TEST(FolderLock, WhatIsNoFolderCannotBeLocked)
{
    ScratchFolder scratch;
    WriteWhole(scratch / "file", "x");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing", "No such file or directory"},
        {"file", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FolderLock lock;
        EXPECT_EQ(lock.take(scratch / c.name), FolderLock::Take::Failed);
        EXPECT_EQ(lock.failure, c.reason);
        EXPECT_FALSE(lock.held());
    }
}

// A holder that is killed leaves no hold behind: the system lets go of it
// with the process.
TEST(FolderLock, AKilledHolderLeavesTheFolderFree)
{
    ScratchFolder scratch;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only system calls from here: the holder says whether it holds the
        // folder, then waits to be killed.
        FolderLock lock;
        const char held = lock.take(scratch.path()) == FolderLock::Take::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');

    FolderLock lock;
    EXPECT_EQ(lock.take(scratch.path()), FolderLock::Take::HeldElsewhere);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(lock.take(scratch.path()), FolderLock::Take::Held);
}

// A program the holder starts (as the game starts a browser for a link)
// must not keep the hold after the holder has let it go: it would keep the
// next copy of the game out for as long as it runs.
TEST(FolderLock, AProgramTheHolderStartsDoesNotKeepTheHold)
{
    ScratchFolder scratch;
    FolderLock lock;
    ASSERT_EQ(lock.take(scratch.path()), FolderLock::Take::Held);

    // "cat" runs until its input closes.
    int input[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    pid_t child = -1;
    char* argv[] = {const_cast<char*>("cat"), nullptr};
    const int spawned = posix_spawnp(&child, "cat", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    ASSERT_EQ(spawned, 0);

    lock.release();
    FolderLock next;
    EXPECT_EQ(next.take(scratch.path()), FolderLock::Take::Held);

    close(input[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
