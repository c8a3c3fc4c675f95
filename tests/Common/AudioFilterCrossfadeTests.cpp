#include "Common/AudioFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float crossfadeRate = 44100.0f;

std::vector<float> Tone(uint32_t frames, int channels)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (uint32_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] =
                (c ? -7000.0f : 12000.0f) * std::sin(2.0f * std::numbers::pi_v<float> * 9000.0f * i / crossfadeRate);
    return samples;
}

void Process(AudioFilter& filter, std::vector<float>& samples, uint32_t frames, int channels)
{
    if (channels == 1)
        filter.process1(samples.data(), frames, crossfadeRate);
    else
        filter.process2(samples.data(), frames, crossfadeRate);
}

// Buffer lengths a voice's last chunk can have, among them lengths where a
// per-sample step of 1 / frames does not add up to exactly 1.
constexpr uint32_t lengths[] = {41, 47, 100, 127, 128};

} // namespace

// The cross-fade of a filter switching on or off must land exactly on the
// new signal at the buffer's last sample: a filter that turned off is left
// alone from the next buffer on, so any rest of the filtered signal would
// be cut off there.
TEST(AudioFilterCrossfade, SwitchingOffEndsExactlyOnTheDrySignal)
{
    for (const int channels : {1, 2}) {
        for (const uint32_t frames : lengths) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << frames << " frames");
            AudioFilter filter{AudioFilter::LowPass, 800.0f, 0.0f};
            std::vector<float> warm = Tone(256, channels);
            Process(filter, warm, 256, channels);

            filter.cutoff = 20000.0f;
            const std::vector<float> dry = Tone(frames, channels);
            std::vector<float> out = dry;
            Process(filter, out, frames, channels);
            for (int c = 0; c < channels; ++c) {
                const size_t last = (frames - 1) * channels + c;
                EXPECT_EQ(out[last], dry[last]);
            }
        }
    }
}

TEST(AudioFilterCrossfade, SwitchingOnEndsExactlyOnTheFilteredSignal)
{
    for (const int channels : {1, 2}) {
        for (const uint32_t frames : lengths) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << frames << " frames");
            const std::vector<float> dry = Tone(frames, channels);
            // Turning on starts from a cleared state, as does a filter that
            // was already on with a fresh state: their outputs before the
            // cross-fade are the same.
            AudioFilter turning{AudioFilter::LowPass, 800.0f, 1.0f};
            AudioFilter on{AudioFilter::LowPass, 800.0f, 0.0f};
            std::vector<float> faded = dry;
            std::vector<float> filtered = dry;
            Process(turning, faded, frames, channels);
            Process(on, filtered, frames, channels);
            for (int c = 0; c < channels; ++c) {
                const size_t last = (frames - 1) * channels + c;
                EXPECT_EQ(faded[last], filtered[last]);
            }
            // Sample i carries the dry input at weight 1 - (i + 1) / frames.
            const uint32_t middle = frames / 2;
            const float w = 1.0f + float(middle + 1) * -1.0f / float(frames);
            EXPECT_FLOAT_EQ(faded[middle * channels], filtered[middle * channels] +
                                                          (dry[middle * channels] - filtered[middle * channels]) * w);
        }
    }
}
