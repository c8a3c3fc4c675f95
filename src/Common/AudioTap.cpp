/*
 * Passes the mixer's stereo frames from one producer to one consumer through a fixed ring without
 * a lock: written and read only grow, and each side acquires the other's counter before touching
 * slots.
 */
#include "Common/AudioTap.h"

#include <algorithm>

void AudioTap::init(uint64_t frames)
{
    ring.assign(frames * 2, 0.0f);
    written.store(0, std::memory_order_relaxed);
    read.store(0, std::memory_order_relaxed);
    dropped.store(0, std::memory_order_relaxed);
}

void AudioTap::push(const float* frames, uint64_t count)
{
    const uint64_t size = capacity();
    if (size < 1)
        return;
    const uint64_t head = written.load(std::memory_order_relaxed);
    const uint64_t tail = read.load(std::memory_order_acquire);
    // Free frames, since head - tail is what still waits to be read. Size 4, head 10, tail 8:
    // space 2, so a push of 5 copies 2 and counts 3 as dropped.
    const uint64_t space = tail + size - head;
    if (count > space) {
        dropped.fetch_add(count - space, std::memory_order_relaxed);
        count = space;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t slot = (head + i) % size;
        ring[2 * slot] = frames[2 * i];
        ring[2 * slot + 1] = frames[2 * i + 1];
    }
    written.store(head + count, std::memory_order_release);
}

uint64_t AudioTap::pull(float* output, uint64_t count)
{
    const uint64_t size = capacity();
    if (size < 1)
        return 0;
    const uint64_t tail = read.load(std::memory_order_relaxed);
    const uint64_t head = written.load(std::memory_order_acquire);
    // Only frames the producer's release store has published are read, and head - tail never
    // exceeds the capacity.
    const uint64_t copied = std::min(count, head - tail);
    for (uint64_t i = 0; i < copied; ++i) {
        const uint64_t slot = (tail + i) % size;
        output[2 * i] = ring[2 * slot];
        output[2 * i + 1] = ring[2 * slot + 1];
    }
    read.store(tail + copied, std::memory_order_release);
    return copied;
}
