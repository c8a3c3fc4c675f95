// A 4-pole (24 dB per octave) low-pass or high-pass filter: two cascaded
// state-variable stages with Butterworth damping. At the edge of the audible
// range it switches itself off, and switching on or off cross-fades over one
// buffer so that it does not click.
//
// Besides one buffer at a time, the mixer can filter the mono voices of a
// submix side by side, laneCount of them at once: the same arithmetic,
// sample for sample, only run on several voices per instruction.
#pragma once

#include <cstdint>

struct AudioFilter {
    enum Mode : int32_t { LowPass = 0, HighPass = 1 };

    static constexpr uint32_t laneCount = 4;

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
    // The rest of process1 (one channel) or process2 (two) for a buffer
    // that begin has started with the weights w0 and w1.
    void run(float* samples, uint32_t frames, uint32_t channels, float sampleRate, float w0, float w1);

    // One filter per lane, null where a lane's filter is off, each started
    // by begin with the weights w0[lane] and w1[lane].
    struct Lanes {
        AudioFilter* filters[laneCount] = {};
        float w0[laneCount] = {};
        float w1[laneCount] = {};
    };

    // Filters up to laneCount mono buffers of one length side by side, each
    // through its low-pass, then its high-pass filter. Sample i of lane l is
    // samples[i * laneCount + l]. A lane is left alone by a filter it lacks.
    static void runLanes(const Lanes& lowPass, const Lanes& highPass, float* samples, uint32_t frames,
                         float sampleRate);
};
