// A lock-free ring of stereo frames into which the mixer copies its finished
// output while a recording wants the mix. One producer (the audio thread)
// and one consumer; frame k lives in slot k modulo the capacity.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

struct AudioTap {
    std::vector<float> ring;           // interleaved stereo, 2 x capacity floats
    std::atomic<uint64_t> written{0};  // frames ever pushed
    std::atomic<uint64_t> read{0};     // frames ever pulled
    std::atomic<uint64_t> dropped{0};  // frames that did not fit

    // Sizes the ring to the given frames of silence and zeroes the counters.
    // Neither side may be active meanwhile.
    void init(uint64_t frames);
    uint64_t capacity() const { return ring.size() / 2; }
    // Producer: copies what fits and counts the rest as dropped.
    void push(const float* frames, uint64_t count);
    // Consumer: copies up to count frames; returns how many.
    uint64_t pull(float* output, uint64_t count);
};
