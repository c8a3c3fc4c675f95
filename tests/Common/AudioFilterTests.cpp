#include "Common/AudioFilter.h"
#include "Common/AudioLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr float rate = 44100.0f;

std::vector<float> Tone(float hz, uint32_t frames, int channels, float amplitude = 10000.0f)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate);
    return samples;
}

double Rms(const std::vector<float>& samples, size_t from = 0)
{
    double sum = 0.0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(samples.size() - from));
}

// Level change in dB of a steady tone through the filter, measured after
// the filter has settled.
double ResponseDb(AudioFilter::Mode mode, float cutoff, float hz)
{
    AudioFilter filter{mode, cutoff};
    std::vector<float> tone = Tone(hz, 44100, 1);
    const double before = Rms(tone, 22050);
    for (size_t at = 0; at < tone.size(); at += 1024)
        filter.process1(tone.data() + at, static_cast<uint32_t>(std::min<size_t>(1024, tone.size() - at)), rate);
    return 20.0 * std::log10(Rms(tone, 22050) / before);
}

} // namespace

// ---------------------------------------------------------------------------
// Filter

TEST(AudioFilter, OffAtTheEdgesOfTheAudibleRangeLeavesSamplesUntouched)
{
    AudioFilter lowPass{AudioFilter::LowPass, 20000.0f};
    AudioFilter highPass{AudioFilter::HighPass, 20.0f};
    EXPECT_TRUE(lowPass.off());
    EXPECT_TRUE(highPass.off());
    EXPECT_FALSE((AudioFilter{AudioFilter::LowPass, 19999.0f}).off());
    EXPECT_FALSE((AudioFilter{AudioFilter::HighPass, 20.5f}).off());

    const std::vector<float> original = Tone(3000.0f, 256, 2);
    std::vector<float> stereo = original;
    lowPass.process2(stereo.data(), 256, rate);
    highPass.process2(stereo.data(), 256, rate);
    EXPECT_EQ(0, std::memcmp(stereo.data(), original.data(), original.size() * sizeof(float)));
}

TEST(AudioFilter, FourPoleResponse)
{
    struct Case {
        AudioFilter::Mode mode;
        float cutoff;
        float hz;
        double low;
        double high;
    };
    const Case cases[] = {
        // At the cut-off a Butterworth response is 3 dB down.
        {AudioFilter::LowPass, 1000.0f, 1000.0f, -3.5, -2.5},
        {AudioFilter::HighPass, 1000.0f, 1000.0f, -3.5, -2.5},
        // In the pass band it leaves the tone alone.
        {AudioFilter::LowPass, 1000.0f, 100.0f, -0.1, 0.1},
        {AudioFilter::HighPass, 1000.0f, 8000.0f, -0.1, 0.1},
        // Two octaves into the stop band: 24 dB per octave.
        {AudioFilter::LowPass, 1000.0f, 4000.0f, -51.0, -45.0},
        {AudioFilter::HighPass, 1000.0f, 250.0f, -51.0, -45.0},
    };
    for (const Case& c : cases) {
        const double db = ResponseDb(c.mode, c.cutoff, c.hz);
        EXPECT_GE(db, c.low) << c.mode << " " << c.hz;
        EXPECT_LE(db, c.high) << c.mode << " " << c.hz;
    }
}

TEST(AudioFilter, TurningOnStartsClearedAndFadesFromTheDrySignal)
{
    AudioFilter filter{AudioFilter::LowPass, 20000.0f};
    std::fill(std::begin(filter.state), std::end(filter.state), 123.0f);
    std::vector<float> first = Tone(8000.0f, 128, 1);
    filter.process1(first.data(), 128, rate); // still off: untouched, state kept
    EXPECT_EQ(filter.state[0], 123.0f);

    filter.cutoff = 1000.0f;
    const std::vector<float> dry = Tone(8000.0f, 128, 1);
    std::vector<float> wet = dry;
    filter.process1(wet.data(), 128, rate);
    EXPECT_EQ(filter.offWeight, 0.0f);
    // From a cleared state, sample i is the filtered value y mixed with the
    // dry input at weight 1 - (i + 1) / 128.
    AudioFilter fresh{AudioFilter::LowPass, 1000.0f, 0.0f}; // already on, cleared state
    std::vector<float> filtered = dry;
    fresh.process1(filtered.data(), 128, rate);
    for (int i = 0; i < 128; ++i) {
        const float dryWeight = 1.0f - float(i + 1) / 128.0f;
        ASSERT_NEAR(wet[i], filtered[i] + (dry[i] - filtered[i]) * dryWeight, 0.05f) << i;
    }
    EXPECT_EQ(wet[127], filtered[127]);
    EXPECT_GT(std::fabs(wet[20] - filtered[20]), 1.0f); // still partly dry
}

TEST(AudioFilter, TurningOffFadesBackToTheDrySignal)
{
    AudioFilter filter{AudioFilter::LowPass, 1000.0f};
    std::vector<float> warm = Tone(8000.0f, 512, 1);
    filter.process1(warm.data(), 512, rate);

    filter.cutoff = 20000.0f;
    const std::vector<float> dry = Tone(8000.0f, 128, 1);
    std::vector<float> out = dry;
    filter.process1(out.data(), 128, rate);
    EXPECT_EQ(out[127], dry[127]); // weight 1: the dry input exactly
    EXPECT_EQ(filter.offWeight, 1.0f);

    std::vector<float> after = dry;
    filter.process1(after.data(), 128, rate);
    EXPECT_EQ(0, std::memcmp(after.data(), dry.data(), dry.size() * sizeof(float)));
}

TEST(AudioFilter, CutoffAboveNyquistGuardActsAsNearNyquist)
{
    const std::vector<float> input = Tone(15000.0f, 256, 2);
    std::vector<float> high = input;
    std::vector<float> clamped = input;
    AudioFilter a{AudioFilter::HighPass, 22000.0f};
    AudioFilter b{AudioFilter::HighPass, 0.49f * rate};
    a.process2(high.data(), 256, rate);
    b.process2(clamped.data(), 256, rate);
    EXPECT_EQ(0, std::memcmp(high.data(), clamped.data(), input.size() * sizeof(float)));
    for (float s : high)
        EXPECT_TRUE(std::isfinite(s));
}

TEST(AudioFilter, StereoChannelsKeepSeparateStates)
{
    std::vector<float> stereo(2 * 256, 0.0f);
    const std::vector<float> left = Tone(5000.0f, 256, 1);
    for (int i = 0; i < 256; ++i)
        stereo[2 * i] = left[i];
    AudioFilter filter{AudioFilter::LowPass, 500.0f, 0.0f};
    filter.process2(stereo.data(), 256, rate);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(stereo[2 * i + 1], 0.0f) << i;
}

// ---------------------------------------------------------------------------
// Limiter

TEST(AudioLimiter, DefaultsAndConfiguredCoefficients)
{
    AudioLimiter limiter;
    EXPECT_EQ(limiter.threshold, 32700.0f);
    EXPECT_NEAR(limiter.left.attack, 0.9491268f, 1e-7f);
    limiter.configure({2.0f, 10.0f}, 30000.0f);
    EXPECT_NEAR(limiter.left.attack, 0.9491268f, 1e-6f);
    EXPECT_NEAR(limiter.right.release, 0.9896117f, 1e-6f);
    limiter.configure({0.0001f, 10.0f}, 32600.0f);
    EXPECT_EQ(limiter.left.attack, 0.0f);
    limiter.configure({-1.0f, 0.0f}, 32600.0f);
    EXPECT_EQ(limiter.left.attack, 0.0f);
    EXPECT_EQ(limiter.left.release, 0.0f);
}

TEST(AudioLimiter, HoldsALoudSquareAtTheCeilingFromItsFirstSampleThenReleases)
{
    AudioLimiter limiter;
    limiter.configure({0.0001f, 10.0f}, 32600.0f);
    std::vector<float> square(2 * 1024);
    for (int i = 0; i < 1024; ++i) {
        square[2 * i] = (i / 50) % 2 ? -40000.0f : 40000.0f;
        square[2 * i + 1] = 1000.0f; // the right channel is left alone
    }
    limiter.process2(square.data(), 1024);
    for (int i = 0; i < 1024; ++i) {
        ASSERT_NEAR(std::fabs(square[2 * i]), 32600.0f, 0.01f) << i;
        ASSERT_EQ(square[2 * i + 1], 1000.0f) << i;
    }

    // The level drops to half the threshold: the gain recovers with the
    // 10 ms release (99 % of the way in 441 samples).
    std::vector<float> quiet(2 * 1024, 16300.0f);
    limiter.process2(quiet.data(), 1024);
    const float envelope = 0.5f + (40000.0f / 32600.0f - 0.5f) * 0.9896117f;
    EXPECT_NEAR(quiet[0], 16300.0f / envelope, 0.5f);
    EXPECT_LT(quiet[2 * 20], 16300.0f);
    // Envelope 1.227 -> 0.5 reaches 1 after about 36 samples.
    EXPECT_LT(quiet[2 * 34], 16300.0f);
    EXPECT_EQ(quiet[2 * 40], 16300.0f);
    EXPECT_EQ(quiet[2 * 1023], 16300.0f);
}
