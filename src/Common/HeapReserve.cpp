#include "Common/HeapReserve.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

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

// Gives advice on huge pages over the whole pages of the pieces' span.
void AdviseHugePages(const std::vector<void*>& pieces, int advice)
{
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<uintptr_t>(pieces.front()) + page - 1) / page * page;
    const auto last = (reinterpret_cast<uintptr_t>(pieces.back()) + pieceBytes) / page * page;
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, advice);
}

void* FaultInOnThread(void* argument)
{
    HeapReserve& reserve = *static_cast<HeapReserve*>(argument);
    AdviseHugePages(reserve.pieces, MADV_HUGEPAGE);
    FaultInPieces(reserve.pieces, pieceBytes, reserve.stop);
    return nullptr;
}

} // namespace

void FaultInPieces(const std::vector<void*>& pieces, size_t bytes, const std::atomic<bool>& stop)
{
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    for (void* piece : pieces) {
        const auto begin = reinterpret_cast<uintptr_t>(piece);
        for (uintptr_t at = (begin + page - 1) / page * page; at < begin + bytes; at += page) {
            if (stop.load(std::memory_order_relaxed))
                return;
            *reinterpret_cast<volatile char*>(at) = 0;
        }
    }
}

HeapReserve::~HeapReserve()
{
    release();
    std::free(fence);
}

void HeapReserve::reserve(size_t bytes)
{
    if (fence != nullptr)
        return; // once until trimmed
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
    // Pieces scattered over the heap (another allocator) would only be freed
    // as scattered blocks: not worth faulting in.
    if (pieces.empty() || !Contiguous(pieces))
        return;
    stop.store(false);
    faulting = pthread_create(&thread, nullptr, FaultInOnThread, this) == 0;
}

void HeapReserve::release()
{
    stop.store(true);
    if (faulting)
        pthread_join(thread, nullptr);
    // The huge pages asked for go on being made in the span: by the system's
    // background collapsing, which fills a whole huge page around a single
    // page in use, and at the first touch of any page there. Taking the
    // advice back leaves the pages in as they are and the heap's later
    // growth in small pages, as everywhere else.
    if (faulting)
        AdviseHugePages(pieces, MADV_NOHUGEPAGE);
    faulting = false;
    for (void* piece : pieces)
        std::free(piece);
    pieces.clear();
}

void HeapReserve::trim()
{
    release();
    if (fence == nullptr)
        return;
    std::free(fence);
    fence = nullptr;
    malloc_trim(0);
}
