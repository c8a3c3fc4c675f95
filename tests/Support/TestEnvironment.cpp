// Linked into every test program: before any test runs, point the per-user
// data folder and home at a folder of the build tree, so that no test ever
// touches the real user's files, and choose SDL's silent audio driver and
// Mesa's software renderer. Done in the program itself so that it holds
// however the program is started (ctest, by hand, under a debugger).
#include <cstdlib>
#include <filesystem>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        const std::filesystem::path home = MORLICET_TEST_HOME;
        std::error_code ec;
        std::filesystem::create_directories(home / "data", ec);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
};

const TestEnvironment testEnvironment;

}  // namespace

// Sanitizer settings for the test build, read before main. The leak checker
// is kept from following the thread-local blocks that GL drivers loaded at
// run time allocate: it guesses their bounds from the bytes in front of them,
// and when a block starts 16 bytes into a page it takes the allocator's own
// header for bounds and crashes mid-check. Where a block lands is up to the
// heap, so the crash came only now and then.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
