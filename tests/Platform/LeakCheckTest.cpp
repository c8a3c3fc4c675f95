// The window tests load the GL driver at run time, and its thread-local
// block lands wherever the heap puts it. The leak check at the end of every
// sanitized test must survive whatever place that is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace {

// Places the probe's block 16 bytes into a page and runs the leak check over
// it, then exits: with status 0 when both held, else with 1 and the reason
// on standard error. A process whose heap other tests have used does not
// hand out its chunks one after the other, so this runs in a new one.
[[noreturn]] void ExitAfterLeakCheckOverABlockSixteenBytesIntoAPage()
{
    void* probe = dlopen(MORLICET_THREAD_LOCAL_PROBE, RTLD_NOW);
    if (probe == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        std::exit(1);
    }
    using BlockFn = char* (*)();
    const auto block = reinterpret_cast<BlockFn>(dlsym(probe, "ThreadLocalProbeBlock"));
    if (block == nullptr) {
        std::fputs("the probe has no ThreadLocalProbeBlock\n", stderr);
        std::exit(1);
    }

    // The probe's block is allocated from the same size class as these
    // chunks, one after the other: stop when the next one starts 16 bytes
    // into a page, the place where the checker used to misread the bytes
    // before the block as its bounds.
    constexpr size_t chunk = 32, stride = 48;
    std::vector<void*> held;
    held.reserve(100000);
    while (held.size() < held.capacity()) {
        void* p = std::malloc(chunk);
        held.push_back(p);
        if ((reinterpret_cast<uintptr_t>(p) + stride) % 4096 == 16) break;
    }
    const uintptr_t at = reinterpret_cast<uintptr_t>(block());
    bool held_up = true;
    if (at % 4096 != 16) {
        std::fprintf(stderr, "the block did not land where the check used to fail (%zu bytes into a page); the test shows nothing\n",
                     static_cast<size_t>(at % 4096));
        held_up = false;
    }

    if (__lsan_do_recoverable_leak_check() != 0) {
        std::fputs("the leak check reported leaks\n", stderr);
        held_up = false;
    }

    for (void* p : held) std::free(p);
    dlclose(probe);
    std::exit(held_up ? 0 : 1);
}

}  // namespace

// The check runs in a new process of this program that runs this test
// alone (the "threadsafe" style starts the program afresh), so that it sees
// the same heap whatever tests ran before it.
TEST(LeakCheck, SurvivesALoadedLibrarysThreadLocalBlockSixteenBytesIntoAPage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitAfterLeakCheckOverABlockSixteenBytesIntoAPage(), testing::ExitedWithCode(0), "");
}
#endif
