// A small in-memory sound bank for mixer tests: sounds whose samples make
// every read position and every gain visible in the mix.
#pragma once

#include "Common/AudioMixer.h"
#include "Common/SoundBank.h"

#include <cstdint>
#include <vector>

struct AudioTestBank {
    enum Sound : uint32_t {
        Dc = 0,      // mono, 1000 frames of the value 1000
        Ramp = 1,    // mono, 1000 frames, frame i has the value i
        Stereo = 2,  // 1000 frames, left 1000 and right -2000
        Empty = 3,   // mono, no frames
        Broken = 4,  // claims 0 channels
        Nyquist = 5, // mono, 4410 frames alternating +10000 and -10000
        Long = 6,    // mono, 13230 frames (0.3 s) of the value 1000
        Count = 7,
    };

    std::vector<int16_t> dc = std::vector<int16_t>(1000, 1000);
    std::vector<int16_t> ramp = Ramp1000();
    std::vector<int16_t> stereo = Stereo1000();
    std::vector<int16_t> nyquist = Alternating(4410);
    std::vector<int16_t> longDc = std::vector<int16_t>(13230, 1000);
    SoundBuffer table[Count] = {
        {1, 1000, 0, dc.data()},
        {1, 1000, 0, ramp.data()},
        {2, 2000, 0, stereo.data()},
        {1, 0, 0, dc.data()},
        {0, 10, 0, dc.data()},
        {1, 4410, 0, nyquist.data()},
        {1, 13230, 0, longDc.data()},
    };
    SoundBank bank = MakeBank(table);

    AudioTestBank() = default;
    AudioTestBank(const AudioTestBank&) = delete;
    AudioTestBank& operator=(const AudioTestBank&) = delete;

    static std::vector<int16_t> Ramp1000()
    {
        std::vector<int16_t> samples(1000);
        for (int i = 0; i < 1000; ++i)
            samples[i] = static_cast<int16_t>(i);
        return samples;
    }

    static std::vector<int16_t> Stereo1000()
    {
        std::vector<int16_t> samples(2000);
        for (int i = 0; i < 1000; ++i) {
            samples[2 * i] = 1000;
            samples[2 * i + 1] = -2000;
        }
        return samples;
    }

    static std::vector<int16_t> Alternating(int frames)
    {
        std::vector<int16_t> samples(frames);
        for (int i = 0; i < frames; ++i)
            samples[i] = i % 2 ? -10000 : 10000;
        return samples;
    }

    static SoundBank MakeBank(SoundBuffer* sounds)
    {
        SoundBank bank;
        bank.sounds = sounds;
        bank.soundCount = Count;
        return bank;
    }
};

// Parameters of a voice at 0 dB, centred, at the recorded speed.
inline SoundParameters Plain(float pitch = 1.0f, float pan = 0.0f, float db = 0.0f)
{
    SoundParameters p;
    p.pitch = {pitch, pitch, 0.0f};
    p.pan = {pan, pan, 0.0f};
    p.gain = {db, db, 60.0f};
    return p;
}
