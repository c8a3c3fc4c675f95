// The mix of a busy submix, chunk by chunk, against a plain reference: every
// voice read, filtered and added one after another, sample by sample, exactly
// as the mixing rules say. The mixer may do the same work in any order and
// any grouping it likes, but its output and every voice's state after a
// chunk must match the reference bit for bit.
#include "Common/AudioMixer.h"
#include "Common/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr float sampleRate = 44100.0f;

// ------------------------------------------------------------ reference

// One state-variable stage over one sample.
float RefTick(float a1, float a2, float a3, float k, float* s, float x, bool highPass)
{
    const float d = x - s[1];
    const float band = a1 * s[0] + a2 * d;
    const float low = s[1] + a2 * s[0] + a3 * d;
    s[0] = 2.0f * band - s[0];
    s[1] = 2.0f * low - s[1];
    return highPass ? x - k * band - low : low;
}

// The filter as its rules read: start of buffer, coefficients, two stages
// per channel, then the cross-fade with the dry input.
void RefFilter(AudioFilter& f, float* samples, uint32_t frames, int channels)
{
    const float previous = f.offWeight;
    const float now = f.off() ? 1.0f : 0.0f;
    f.offWeight = now;
    if (previous == 1.0f && now == 1.0f)
        return;
    if (previous == 1.0f)
        std::fill(std::begin(f.state), std::end(f.state), 0.0f);
    const float highest = 0.49f * sampleRate;
    const float cutoff = std::isnan(f.cutoff) ? highest : std::clamp(f.cutoff, 0.0f, highest);
    const float g = std::tan(std::numbers::pi_v<float> * cutoff / sampleRate);
    const float k[2] = {1.847759f, 0.765367f};
    float a1[2], a2[2], a3[2];
    for (int s = 0; s < 2; ++s) {
        a1[s] = 1.0f / (1.0f + g * (g + k[s]));
        a2[s] = g * a1[s];
        a3[s] = g * a2[s];
    }
    const bool highPass = f.mode == AudioFilter::HighPass;
    for (uint32_t i = 0; i < frames; ++i) {
        const float w = previous + static_cast<float>(i + 1) * (now - previous) / static_cast<float>(frames);
        for (int c = 0; c < channels; ++c) {
            float* state = f.state + 4 * c;
            const float x = samples[i * channels + c];
            const float y1 = RefTick(a1[0], a2[0], a3[0], k[0], state, x, highPass);
            const float y = RefTick(a1[1], a2[1], a3[1], k[1], state + 2, y1, highPass);
            samples[i * channels + c] = y + (x - y) * w;
        }
    }
}

// One voice over one chunk of n frames, added into out.
void RefVoice(AudioSubmix::Channel& voice, const SoundBank& bank, float* out, uint32_t n, bool silent)
{
    const SoundBuffer& sound = bank.sounds[voice.sound];
    const uint64_t channels = sound.channels;
    const uint64_t frames = sound.samples / channels;
    const float pitch = voice.parameters.pitch.current;
    const double rate = std::isfinite(pitch) && pitch > 0.0f ? pitch : 0.0;
    uint32_t m = n;
    if (!voice.flags.loop) {
        const double left = static_cast<double>(frames) - voice.position;
        if (!(left > 0.0)) {
            voice.generation = 0;
            return;
        }
        double count = left >= n ? n : std::floor(left);
        if (rate > 1.0)
            count = std::min(count, std::ceil(left / rate));
        m = static_cast<uint32_t>(count);
        if (m == 0) {
            voice.generation = 0;
            return;
        }
    }
    const float g = voice.parameters.gain.linear();
    if (!voice.flags.silent && g > 0.0f && !silent) {
        const float p = std::clamp(voice.parameters.pan.current, -1.0f, 1.0f);
        const float leftGain = (1.0f - std::max(p, 0.0f)) * g;
        const float rightGain = (1.0f - std::max(-p, 0.0f)) * g;
        voice.lowPass.cutoff = voice.parameters.lowPass.current;
        voice.highPass.cutoff = voice.parameters.highPass.current;
        std::vector<float> s(m * channels);
        for (uint32_t i = 0; i < m; ++i) {
            double at = voice.position + static_cast<double>(i) * rate;
            if (at >= static_cast<double>(frames))
                at = std::fmod(at, static_cast<double>(frames));
            const uint64_t frame = std::min<uint64_t>(static_cast<uint64_t>(at), frames - 1);
            for (uint64_t c = 0; c < channels; ++c)
                s[i * channels + c] = sound.data[frame * channels + c];
        }
        RefFilter(voice.lowPass, s.data(), m, static_cast<int>(channels));
        RefFilter(voice.highPass, s.data(), m, static_cast<int>(channels));
        for (uint32_t i = 0; i < m; ++i) {
            out[2 * i] += s[i * channels] * leftGain;
            out[2 * i + 1] += s[i * channels + channels - 1] * rightGain;
        }
    }
    const double next = voice.position + static_cast<double>(m) * rate;
    if (voice.flags.loop) {
        voice.position = std::fmod(next, static_cast<double>(frames));
    } else if (next >= static_cast<double>(frames)) {
        voice.position = static_cast<double>(frames);
        voice.generation = 0;
    } else {
        voice.position = next;
    }
}

// The chunk a submix without children, sidechain or gain slewing mixes from
// the given voices and its own filters.
std::vector<float> RefChunk(std::vector<AudioSubmix::Channel>& voices, AudioFilter& lowPass, AudioFilter& highPass,
                            const AudioSubmix& submix, uint32_t n)
{
    const double dt = static_cast<double>(n) / 44100.0;
    const float total = submix.gain.linear() * submix.duckGain.linear();
    const bool silent = !(total > 0.0f) || submix.muted;
    std::vector<float> out(2 * n, 0.0f);
    for (AudioSubmix::Channel& voice : voices) {
        if (voice.generation == 0 || voice.sound == AudioSubmix::noSound || voice.flags.paused)
            continue;
        voice.parameters.pitch.step(dt);
        voice.parameters.pan.step(dt);
        voice.parameters.gain.step(dt);
        voice.parameters.lowPass.step(dt);
        voice.parameters.highPass.step(dt);
    }
    for (AudioSubmix::Channel& voice : voices)
        if (voice.generation != 0 && voice.sound != AudioSubmix::noSound && !voice.flags.paused)
            RefVoice(voice, *submix.bank, out.data(), n, silent);
    lowPass.cutoff = submix.lowPass.current;
    highPass.cutoff = submix.highPass.current;
    RefFilter(lowPass, out.data(), n, 2);
    RefFilter(highPass, out.data(), n, 2);
    if (!silent && total != 1.0f)
        for (float& s : out)
            s *= total;
    return out;
}

// ------------------------------------------------------------ scene

std::vector<int16_t> Noise(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-20000, 20000);
    std::vector<int16_t> samples(count);
    for (int16_t& s : samples)
        s = static_cast<int16_t>(value(random));
    return samples;
}

struct Scene {
    std::vector<int16_t> longMono = Noise(9000, 1);
    std::vector<int16_t> shortMono = Noise(700, 2); // ends within a chunk
    std::vector<int16_t> stereo = Noise(2 * 5000, 3);
    SoundBuffer table[3] = {{1, 9000, 0, longMono.data()}, {1, 700, 0, shortMono.data()},
                            {2, 10000, 0, stereo.data()}};
    SoundBank bank;
    AudioSubmix submix{"game"};
    std::mt19937 random{2024};

    Scene()
    {
        bank.sounds = table;
        bank.soundCount = 3;
        submix.bank = &bank;
        submix.init(64);
    }

    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }

    // A low-pass or high-pass cut-off: often off, otherwise anywhere in range.
    float cutoff(bool lowPass)
    {
        if (chance(0.3f))
            return lowPass ? 20000.0f : 20.0f;
        return lowPass ? uniform(300.0f, 19000.0f) : uniform(25.0f, 3000.0f);
    }

    void start()
    {
        SoundParameters p;
        const float pitch = chance(0.1f) ? uniform(1.2f, 2.5f) : uniform(0.4f, 1.2f);
        p.pitch = {pitch, pitch, 0.0f};
        p.pan = {uniform(-1.2f, 1.2f), 0.0f, 0.0f};
        const float db = uniform(-30.0f, 0.0f);
        p.gain = {db, db, 60.0f};
        p.lowPass = {cutoff(true), 20000.0f, 1.0f};
        p.lowPass.target = p.lowPass.current;
        p.highPass = {cutoff(false), 20.0f, 1.0f};
        p.highPass.target = p.highPass.current;
        const uint32_t sound = chance(0.1f) ? 2u : chance(0.2f) ? 1u : 0u;
        submix.playSound(sound, p, {sound != 1 && chance(0.9f), chance(0.05f), chance(0.05f)});
    }

    // Between buffers: filters turn on and off, glide, and voices come and go.
    void change()
    {
        submix.recycleFinishedSounds();
        for (size_t i = 0; i < submix.voices.size(); ++i) {
            const AudioSubmix::Channel& voice = submix.voices[i];
            if (voice.generation == 0)
                continue;
            const SoundID id{static_cast<uint8_t>(i), voice.generation};
            if (chance(0.15f))
                submix.setSoundFilter(id, AudioFilter::LowPass, {cutoff(true), chance(0.5f), 4.0f});
            if (chance(0.15f))
                submix.setSoundFilter(id, AudioFilter::HighPass, {cutoff(false), chance(0.5f), 4.0f});
            if (chance(0.05f))
                submix.removeSound(id);
        }
        while (!submix.freeVoices.empty() && chance(0.8f))
            start();
        submix.lowPass.current = submix.lowPass.target = chance(0.5f) ? 20000.0f : uniform(2000.0f, 15000.0f);
        submix.highPass.current = submix.highPass.target = chance(0.7f) ? 20.0f : uniform(30.0f, 200.0f);
    }
};

void ExpectSameBits(float actual, float expected, const char* what, size_t at)
{
    uint32_t a = 0;
    uint32_t e = 0;
    std::memcpy(&a, &actual, 4);
    std::memcpy(&e, &expected, 4);
    ASSERT_EQ(a, e) << what << " " << at << ": " << actual << " where the reference has " << expected;
}

void ExpectSameFilter(const AudioFilter& actual, const AudioFilter& expected, const char* what, size_t voice)
{
    ASSERT_NO_FATAL_FAILURE(ExpectSameBits(actual.offWeight, expected.offWeight, what, voice));
    for (int i = 0; i < 8; ++i)
        ASSERT_NO_FATAL_FAILURE(ExpectSameBits(actual.state[i], expected.state[i], what, voice));
}

} // namespace

TEST(AudioMixReference, BusySubmixMatchesThePlainMixBitForBit)
{
    Scene scene;
    for (int i = 0; i < 64; ++i)
        scene.start();
    // Chunk lengths as a 1024-frame buffer and shorter odd buffers give them.
    const uint32_t lengths[] = {128, 128, 128, 128, 128, 128, 128, 128, 100, 37};
    for (int buffer = 0; buffer < 60; ++buffer) {
        SCOPED_TRACE(testing::Message() << "buffer " << buffer);
        scene.change();
        for (const uint32_t n : lengths) {
            std::vector<AudioSubmix::Channel> voices = scene.submix.voices;
            AudioFilter lowPass = scene.submix.lowPassFilter;
            AudioFilter highPass = scene.submix.highPassFilter;
            const std::vector<float> expected = RefChunk(voices, lowPass, highPass, scene.submix, n);

            scene.submix.prepare(n);
            scene.submix.mixChunk(0, n);
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_NO_FATAL_FAILURE(ExpectSameBits(scene.submix.mixBuffer[i], expected[i], "sample", i));
            for (size_t v = 0; v < voices.size(); ++v) {
                const AudioSubmix::Channel& real = scene.submix.voices[v];
                ASSERT_EQ(real.generation, voices[v].generation) << "voice " << v;
                ASSERT_EQ(real.position, voices[v].position) << "voice " << v;
                ASSERT_NO_FATAL_FAILURE(ExpectSameFilter(real.lowPass, voices[v].lowPass, "low-pass of voice", v));
                ASSERT_NO_FATAL_FAILURE(ExpectSameFilter(real.highPass, voices[v].highPass, "high-pass of voice", v));
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameFilter(scene.submix.lowPassFilter, lowPass, "submix low-pass", 0));
            ASSERT_NO_FATAL_FAILURE(ExpectSameFilter(scene.submix.highPassFilter, highPass, "submix high-pass", 0));
        }
    }
}
