// The process entry: the game describes itself in sokol_main, then we run it.
#include "Platform/App.h"
#include "Platform/Internal.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Points each of standard input, output and error that was closed (a
// `>&-` in the shell) at /dev/null. Left closed, the next file opened takes
// its number, and what the program prints would go into that file: the
// window system's connection, say, whose stream it breaks.
void OpenClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lower numbers are all open by now, so the opened file takes this one.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    OpenClosedStandardStreams();
    const sapp_desc desc = sokol_main(argc, argv);
    return Platform_RunApp(desc);
}

// In sanitized builds the leak checker must not follow the thread-local
// blocks of libraries loaded at run time (the GL driver's): it guesses their
// bounds from the bytes in front of them and, when a block starts 16 bytes
// into a page, takes the allocator's own header for bounds and crashes.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
