// Mixing one 1024-frame output buffer (23.2 ms of sound at 44100 Hz) through
// the engine's submix tree, with 8 and with 64 looping voices. The real-time
// budget of one buffer is 1024 / 44100 s = 23.2 ms.
#include "Common/AudioMixer.h"
#include "Common/SoundBank.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct Tree {
    // One second of samples at 44100 frames per second; declared before table, so both vectors
    // already exist when table takes their data pointers, since members are built in declaration
    // order.
    std::vector<int16_t> mono = Noise(44100, 1);
    std::vector<int16_t> stereo = Noise(44100, 2);
    SoundBuffer table[2] = {{1, 44100, 0, mono.data()}, {2, 88200, 0, stereo.data()}};
    SoundBank bank;
    AudioMixer mixer{"master"};
    AudioSubmix ui{"ui"};
    AudioSubmix music{"music"};
    AudioSubmix game{"game"};

    Tree()
    {
        bank.sounds = table;
        bank.soundCount = 2;
        // The cast gives the braced list a single element type, AudioSubmix*, so the range-for can
        // deduce it; the bank must be set on every node before any voice plays.
        for (AudioSubmix* submix : {static_cast<AudioSubmix*>(&mixer), &ui, &music, &game})
            submix->bank = &bank;
        // 64 covers the largest run, where 63 of the 64 voices go to game.
        game.init(64);
        ui.init(8);
        music.init(8);
        mixer.init(8);
        mixer.limiter.configure({0.0001f, 10.0f}, 32600.0f);
        mixer.children = {&ui, &music, &game};
    }

    static std::vector<int16_t> Noise(size_t frames, size_t channels)
    {
        // The fixed seed makes every run mix the same samples; both buffers start from 12345, so
        // the stereo data opens with the same values as the mono data.
        std::vector<int16_t> samples(frames * channels);
        uint32_t state = 12345;
        for (int16_t& s : samples) {
            state = state * 1664525u + 1013904223u;
            // The top 12 bits give 0..4095, so samples fall in -2048..2047, far below full scale.
            s = static_cast<int16_t>(state >> 20) - 2048;
        }
        return samples;
    }

    // One stereo music voice, the rest mono effects spread over the field
    // at slightly different speeds, as in a busy level.
    void play(int voices, bool filtered)
    {
        for (int i = 0; i < voices; ++i) {
            SoundParameters p;
            // Voice 0 plays at 0.8 and voice 63 at 1.43.
            const float pitch = 0.8f + 0.01f * static_cast<float>(i);
            p.pitch = {pitch, pitch, 0.0f};
            // Pan runs from -1 at voice 0 to 0.96875 at voice 63; with 8 voices it only reaches
            // -0.78125, all on the left.
            p.pan = {-1.0f + 2.0f * static_cast<float>(i) / 64.0f, 0.0f, 0.0f};
            p.gain = {-12.0f, -12.0f, 60.0f};
            if (filtered) {
                p.lowPass = {3000.0f, 3000.0f, 1.0f};
                p.highPass = {200.0f, 200.0f, 1.0f};
            }
            // Buffer 1 is the stereo one; with 8 voices that is one music voice and seven game
            // voices.
            if (i == 0)
                music.playSound(1, p, {true, false, false});
            else
                game.playSound(0, p, {true, false, false});
        }
    }
};

void MixBuffer(benchmark::State& state, bool filtered)
{
    Tree tree;
    tree.play(static_cast<int>(state.range(0)), filtered);
    // Two channels of 1024 frames, refilled in place every iteration.
    std::vector<float> output(2 * 1024);
    for (auto _ : state) {
        tree.mixer.refill(output.data(), 1024);
        benchmark::DoNotOptimize(output.data());
    }
    // Read after the loop, so it shows the voices still active after the last refill.
    state.counters["voices"] = static_cast<double>(tree.mixer.countActiveChannels());
}

void MixBufferPlain(benchmark::State& state) { MixBuffer(state, false); }
void MixBufferFiltered(benchmark::State& state) { MixBuffer(state, true); }

} // namespace

BENCHMARK(MixBufferPlain)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(MixBufferFiltered)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);
