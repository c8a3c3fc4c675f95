// Heap room faulted in ahead for the big buffers a software GL driver takes
// from malloc while the game starts (the atlas's 64 MiB storage above all,
// which the driver clears as it makes it). The first write to fresh memory
// costs a page fault per 4 KiB page: about a fifth of a second for the atlas
// alone on a machine without a graphics card. The room is taken from the
// heap in a few large pieces, written to page by page by a thread of its own
// (in huge pages where the system has them), and freed into one block just
// before the driver's allocations, which malloc then serves from it. What
// is left of it goes back to the system once those allocations are made. Nothing
// depends on it for correctness: with another allocator, or a driver with
// memory of its own, only the time differs.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <vector>

struct HeapReserve {
    std::vector<void*> pieces;  // until released
    void* fence = nullptr;      // keeps the freed pieces from joining the heap's top, which malloc would trim
    pthread_t thread = {};
    bool faulting = false;      // the faulting thread is to be joined
    std::atomic<bool> stop{false}; // the faulting is to end: the pieces are wanted

    HeapReserve() = default;
    HeapReserve(const HeapReserve&) = delete;
    HeapReserve& operator=(const HeapReserve&) = delete;
    ~HeapReserve();

    // Takes about `bytes` from the heap on the calling thread (whose later
    // allocations are to use it) and starts faulting it in. Once until trim.
    void reserve(size_t bytes);
    // Ends the faulting where it has got to and frees the pieces into one
    // block for the allocations to come.
    void release();
    // After those allocations: the fence goes, and the free room left on
    // the heap goes back to the system.
    void trim();
};

// Writes to each page inside the pieces of `bytes` each, and to nothing
// between them (where malloc keeps its headers), until `stop` is set.
void FaultInPieces(const std::vector<void*>& pieces, size_t bytes, const std::atomic<bool>& stop);
