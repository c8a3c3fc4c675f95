// The process entry: the game describes itself in sokol_main, then we run it.
#include "Platform/App.h"
#include "Platform/Internal.h"

int main(int argc, char* argv[])
{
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
