// The heap room faulted in ahead for start-up: the faulting writes inside
// the pieces only, never to malloc's headers between them, and stops when
// asked; the room, once released, serves a large request.
#include "Common/HeapReserve.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

TEST(HeapReserve, FaultingWritesInsideThePiecesOnlyAndStopsWhenAsked)
{
    constexpr size_t page = 4096;
    constexpr size_t pieceBytes = 16 * page + 24; // pieces that straddle pages, as malloc's do
    constexpr size_t gap = 40;                    // where malloc keeps a header
    constexpr size_t pieceCount = 3;
    constexpr size_t bytes = (pieceCount + 1) * (pieceBytes + gap);
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "running");
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        auto* memory = static_cast<unsigned char*>(mapped);
        std::memset(memory, 0xab, bytes);
        std::vector<void*> pieces;
        for (size_t i = 0; i < pieceCount; ++i)
            pieces.push_back(memory + 100 + i * (pieceBytes + gap));
        const std::atomic<bool> stop{stopped};
        FaultInPieces(pieces, pieceBytes, stop);
        size_t written = 0;
        for (size_t at = 0; at < bytes; ++at) {
            const size_t inPiece = at < 100 ? pieceBytes : (at - 100) % (pieceBytes + gap);
            const bool inside = at >= 100 && at < 100 + pieceCount * (pieceBytes + gap) && inPiece < pieceBytes;
            if (memory[at] != 0xab) {
                ++written;
                ASSERT_TRUE(inside) << "written outside the pieces at " << at;
                ASSERT_EQ(at % page, 0u) << at;
            }
        }
        EXPECT_EQ(written, stopped ? 0u : pieceCount * 16) << "one write per page inside each piece";
        munmap(mapped, bytes);
    }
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
    reserve.trim(); // the rest goes back to the system
    for (size_t at = 0; at < bytes; at += 4093)
        ASSERT_EQ(block[at], 0x5a) << at;
    std::free(block);
}
