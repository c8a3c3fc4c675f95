// A 4-pole (24 dB per octave) low-pass or high-pass filter: two cascaded
// state-variable stages with Butterworth damping. At the edge of the audible
// range it switches itself off, and switching on or off cross-fades over one
// buffer so that it does not click.
#pragma once

#include <cstdint>

struct AudioFilter {
    enum Mode : int32_t { LowPass = 0, HighPass = 1 };

    Mode mode = LowPass;
    float cutoff = 20000.0f; // Hz, written by the mixer before each use
    float offWeight = 1.0f;  // 1 when the filter was off for the previous buffer, 0 when on
    // Mono: stage 1 in [0, 1], stage 2 in [2, 3]. Stereo: the right channel
    // adds its own stages in [4, 7].
    float state[8] = {};

    // Low-pass at 20000 Hz or more, high-pass at 20 Hz or less.
    bool off() const;
    // Starts a buffer: stores the new off weight and clears the state when
    // the filter turns on. False when the filter stays off and the buffer
    // must be left alone.
    bool begin(float& previousWeight, float& newWeight);
    // Filter a mono buffer, or an interleaved stereo one, in place.
    void process1(float* samples, uint32_t frames, float sampleRate);
    void process2(float* samples, uint32_t frames, float sampleRate);
};
