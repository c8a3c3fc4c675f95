// Audio output: float32 samples pulled by a callback on the audio thread.
//
// When no sound device can be opened, one line goes to stderr and a thread
// of our own calls the callback at real-time pace and discards the samples,
// so game logic that waits for a sound to end keeps going.
#pragma once

#include <cstdint>

struct saudio_desc {
    int sample_rate = 0;    // frames per second; default 44100
    int num_channels = 0;   // default 2
    int buffer_frames = 0;  // frames per callback; default 1024
    int packet_frames = 0;  // accepted for compatibility, unused
    int num_packets = 0;    // accepted for compatibility, unused
    void (*stream_cb)(float* buffer, int num_frames, int num_channels) = nullptr;
    void (*stream_userdata_cb)(float* buffer, int num_frames, int num_channels, void* user_data) = nullptr;
    void* user_data = nullptr;
};

// Starts the output. Safe to call when already set up (logs and does nothing).
void saudio_setup(const saudio_desc* desc);
// Stops the output and joins its thread. Safe to call when not set up.
void saudio_shutdown();
bool saudio_isvalid();        // true between setup and shutdown while a callback is being driven
bool saudio_has_device();     // true when a real device plays; false for the silent fallback
int saudio_sample_rate();     // the resolved values, 0 when not set up
int saudio_channels();
int saudio_buffer_frames();
void* saudio_userdata();
saudio_desc saudio_query_desc();
