/*
 * Runs a program with its standard output and standard error both sent into one pipe. It reads the
 * pipe to its end and only then waits for the child, returning what the child printed with its
 * exit status.
 */
#include "Common/Exec.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Exec {

namespace {

// Waits for the child; its exit status, or 128 + the signal that ended it.
int Wait(pid_t child)
{
    int status = 0;
    // A wait cut short by a signal is retried; any other failure reports 1.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 1;
}

std::string ReadAll(int fd)
{
    std::string output;
    char buffer[4096];
    // A read cut short by a signal is retried, and 0 means every write end has closed.
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0)
            output.append(buffer, static_cast<size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    return output;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, int outputFd)
{
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made onto descriptors 1 and 2 lose close-on-exec, so the child keeps them while
    // the pipe's own ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    pid_t child = -1;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

} // namespace

Result run(std::string_view command, const std::vector<std::string>& arguments)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    const pid_t child = Spawn(std::string(command), arguments, pipeFds[1]);
    // If the parent kept its write end open, the read below would never see end of file.
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return {};
    }
    Result result;
    // Reading before waiting matters: a child that fills the pipe would otherwise block forever on
    // a parent stuck in the wait.
    result.output = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    result.status = Wait(child);
    return result;
}

} // namespace Exec
