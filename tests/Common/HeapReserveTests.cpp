// The heap room faulted in ahead for start-up: its pages are faulted in
// while malloc may already have handed them out, so the faulting must leave
// what they hold alone; and the room, once released, serves a large request.
#include "Common/HeapReserve.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

TEST(HeapReserve, FaultingPagesInKeepsWhatTheyHold)
{
    constexpr size_t page = 4096;
    constexpr size_t bytes = size_t(6) << 20; // three huge pages
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* pages = static_cast<unsigned char*>(mapped);
    // Every third page written, as malloc and its callers would have, the
    // others never touched.
    auto value = [](size_t index) { return static_cast<unsigned char>(index % 3 == 0 ? 1 + index % 200 : 0); };
    for (size_t index = 0; index < bytes / page; index += 3)
        pages[index * page + 100] = value(index);
    FaultInPages(static_cast<char*>(mapped), static_cast<char*>(mapped) + bytes);
    for (size_t index = 0; index < bytes / page; ++index)
        ASSERT_EQ(pages[index * page + 100], value(index)) << "page " << index;
    munmap(mapped, bytes);
}

TEST(HeapReserve, ALargeRequestAfterTheReleaseIsServedAndKeptThroughTheTrim)
{
    HeapReserve reserve;
    reserve.reserve(size_t(40) << 20);
    reserve.release();
    constexpr size_t bytes = size_t(32) << 20;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0x5a, bytes);
    reserve.trim(); // waits for the faulting, gives the rest back
    for (size_t at = 0; at < bytes; at += 4093)
        ASSERT_EQ(block[at], 0x5a) << at;
    std::free(block);
}
