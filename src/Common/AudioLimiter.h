// The peak limiter of the root mix: keeps each stereo channel at or below a
// threshold on the mix's 16-bit scale. Channels are limited independently.
#pragma once

#include <cstdint>

struct AudioLimiter {
    struct Config {
        float attackMs = 2.0f;
        float releaseMs = 10.0f;
    };

    struct Channel {
        float envelope = 0.0f;
        float attack = 0.9491268f;  // 2 ms
        float release = 0.9896117f; // 10 ms
    };

    float sampleRate = 44100.0f;
    float threshold = 32700.0f;
    Channel left;
    Channel right;

    // Each coefficient lets the envelope cover 99 % of a step in the given
    // time; a time of 0 or less follows at once. Both envelopes restart at 0.
    void configure(const Config& config, float newThreshold);
    // Limits an interleaved stereo buffer in place.
    void process2(float* samples, uint32_t frames);
};
