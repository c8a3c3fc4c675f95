/*
 * Connects the root mixer to the platform audio layer. open hands the layer a static callback and
 * this object as user data. The layer's own thread then calls play for each buffer. play reads the
 * mixer pointer and pause flag that connect and setPaused store from another thread, using release
 * and acquire ordering. A stereo device is filled by the mixer directly; any other channel count
 * goes through a stereo scratch piece that is folded down or padded.
 */
#include "Common/AudioBackendSokol.h"

#include "Common/AudioMixer.h"
#include "Platform/Audio.h"

#include <algorithm>
#include <cstring>

namespace {

// The layer passes back the pointer that open stored as user data, so this object must outlive the
// output until close.
void Stream(float* buffer, int frames, int channels, void* userData)
{
    static_cast<AudioBackendSokol*>(userData)->play(buffer, frames, channels);
}

// Mixes stereo in pieces and spreads it over an output of another channel
// count: one channel gets both sides, more channels get left and right
// first and silence after.
void PlayOtherLayout(AudioMixer& mixer, float* output, int frames, int channels)
{
    // 256 stereo frames keep the scratch buffer on the stack at 2048 bytes.
    constexpr int pieceFrames = 256;
    float stereo[2 * pieceFrames];
    for (int done = 0; done < frames;) {
        const int piece = std::min(frames - done, pieceFrames);
        mixer.refill(stereo, static_cast<uint32_t>(piece));
        for (int i = 0; i < piece; ++i) {
            float* frame = output + static_cast<size_t>(done + i) * static_cast<size_t>(channels);
            if (channels == 1) {
                // Mono takes the mean of both sides: left 0.4 and right 0.2 give 0.3.
                frame[0] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
                continue;
            }
            frame[0] = stereo[2 * i];
            frame[1] = stereo[2 * i + 1];
            // With three or more channels, every channel after the second gets silence.
            std::fill(frame + 2, frame + channels, 0.0f);
        }
        done += piece;
    }
}

} // namespace

void AudioBackendSokol::connect(AudioMixer* root)
{
    // The release store pairs with the acquire load in play, so the audio thread sees the mixer
    // fully set up.
    mixer.store(root, std::memory_order_release);
}

bool AudioBackendSokol::open()
{
    saudio_desc desc;
    desc.sample_rate = sampleRate;
    desc.num_channels = channels;
    desc.buffer_frames = bufferFrames;
    desc.stream_userdata_cb = Stream;
    desc.user_data = this;
    saudio_setup(&desc);
    return true;
}

void AudioBackendSokol::close()
{
    saudio_shutdown();
}

void AudioBackendSokol::setPaused(bool on)
{
    paused.store(on, std::memory_order_release);
}

void AudioBackendSokol::play(float* output, int frames, int outputChannels)
{
    if (output == nullptr || frames <= 0 || outputChannels <= 0)
        return;
    AudioMixer* root = mixer.load(std::memory_order_acquire);
    if (root == nullptr || paused.load(std::memory_order_acquire)) {
        // Every sample is zeroed and the mixer is not called, so no voice advances.
        std::memset(output, 0, sizeof(float) * static_cast<size_t>(frames) * static_cast<size_t>(outputChannels));
        return;
    }
    // Only a stereo output matches, letting the mixer write interleaved frames straight into it.
    if (outputChannels == channels)
        root->refill(output, static_cast<uint32_t>(frames));
    else
        PlayOtherLayout(*root, output, frames, outputChannels);
}
