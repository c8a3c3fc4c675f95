// The sound output: connects the root mixer to the sound device through the
// platform's audio layer, whose own thread asks for buffers of float
// samples. Without a connected mixer, or while paused, the device gets
// silence and nothing advances.
#pragma once

#include <atomic>
#include <cstdint>

struct AudioMixer;

struct AudioBackendSokol {
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;
    static constexpr int bufferFrames = 1024;

    std::atomic<AudioMixer*> mixer{nullptr}; // not owned; null: silence
    std::atomic<bool> paused{false};

    // The mixer to pull from; null disconnects.
    void connect(AudioMixer* root);
    // Starts the output: 44100 Hz, stereo, 1024-frame buffers.
    bool open();
    // Stops the output and joins its thread.
    void close();
    void setPaused(bool on);
    // What the device callback does for one buffer of interleaved frames
    // with the given channel count.
    void play(float* output, int frames, int outputChannels = channels);
};
