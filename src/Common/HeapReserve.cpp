#include "Common/HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace {

// malloc maps a chunk of its own for any request from 128 KiB up, until a
// chunk it mapped is freed: from then on only for requests of that chunk's
// size (up to 32 MiB) and more. Freeing one of 16 MiB lets pieces of 8 MiB
// come from the heap, each right after the one before, so that taking
// 100 MiB writes a dozen headers rather than hundreds.
constexpr size_t mappedBytes = size_t(16) << 20;
constexpr size_t pieceBytes = size_t(8) << 20;
// The most malloc puts between two pieces (its header, the rounding).
constexpr size_t pieceGap = 64;

struct Span {
    char* begin = nullptr;
    char* end = nullptr;
};

void* FaultInOnThread(void* argument)
{
    const Span span = *static_cast<const Span*>(argument);
    delete static_cast<const Span*>(argument);
    FaultInPages(span.begin, span.end);
    return nullptr;
}

// Whether each piece starts right after the one before.
bool Contiguous(const std::vector<void*>& pieces)
{
    for (size_t i = 1; i < pieces.size(); ++i) {
        const auto before = reinterpret_cast<uintptr_t>(pieces[i - 1]) + pieceBytes;
        const auto here = reinterpret_cast<uintptr_t>(pieces[i]);
        if (here < before || here - before > pieceGap)
            return false;
    }
    return true;
}

// The whole pages of the pieces' span.
Span PagesOf(const std::vector<void*>& pieces)
{
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<uintptr_t>(pieces.front()) + page - 1) / page * page;
    const auto last = (reinterpret_cast<uintptr_t>(pieces.back()) + pieceBytes) / page * page;
    return {reinterpret_cast<char*>(first), reinterpret_cast<char*>(last)};
}

} // namespace

void FaultInPages(char* begin, char* end)
{
    madvise(begin, size_t(end - begin), MADV_HUGEPAGE);
    madvise(begin, size_t(end - begin), MADV_POPULATE_WRITE);
}

HeapReserve::~HeapReserve()
{
    release();
    if (faulting)
        pthread_join(thread, nullptr);
    std::free(fence);
}

void HeapReserve::reserve(size_t bytes)
{
    if (fence != nullptr)
        return; // once
    pieces.reserve((bytes + pieceBytes - 1) / pieceBytes); // nothing allocated between the pieces
    void* volatile mapped = std::malloc(mappedBytes);     // volatile: the pair is not to be optimised away
    std::free(mapped);
    for (size_t taken = 0; taken < bytes; taken += pieceBytes) {
        void* piece = std::malloc(pieceBytes);
        if (piece == nullptr)
            break;
        pieces.push_back(piece);
    }
    fence = std::malloc(1);
    // Pieces scattered over the heap (another allocator) are only freed again.
    if (pieces.empty() || !Contiguous(pieces))
        return;
    auto* span = new Span(PagesOf(pieces));
    faulting = pthread_create(&thread, nullptr, FaultInOnThread, span) == 0;
    if (!faulting)
        delete span;
}

void HeapReserve::release()
{
    for (void* piece : pieces)
        std::free(piece);
    pieces.clear();
}

void HeapReserve::trim()
{
    if (faulting)
        pthread_join(thread, nullptr);
    faulting = false;
    if (fence == nullptr)
        return;
    std::free(fence);
    fence = nullptr;
    malloc_trim(0);
}
