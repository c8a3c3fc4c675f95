// The window tests load the GL driver at run time, and its thread-local
// block lands wherever the heap puts it. The leak check at the end of every
// sanitized test must survive whatever place that is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

TEST(LeakCheck, SurvivesALoadedLibrarysThreadLocalBlockSixteenBytesIntoAPage)
{
    void* probe = dlopen(MORLICET_THREAD_LOCAL_PROBE, RTLD_NOW);
    ASSERT_NE(probe, nullptr) << dlerror();
    using BlockFn = char* (*)();
    const auto block = reinterpret_cast<BlockFn>(dlsym(probe, "ThreadLocalProbeBlock"));
    ASSERT_NE(block, nullptr);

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
    EXPECT_EQ(at % 4096, 16u) << "the block did not land where the check used to fail; the test shows nothing";

    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);

    for (void* p : held) std::free(p);
    dlclose(probe);
}
#endif
