#include "Common/AudioFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The two pole pairs of a 4th-order Butterworth response.
constexpr float dampings[2] = {1.847759f, 0.765367f};

struct Stage {
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float k = 0.0f;
};

struct Coefficients {
    Stage stages[2];
};

Coefficients Compute(float cutoff, float sampleRate)
{
    const float highest = 0.49f * sampleRate;
    const float f = std::isnan(cutoff) ? highest : std::clamp(cutoff, 0.0f, highest);
    const float g = std::tan(std::numbers::pi_v<float> * f / sampleRate);
    Coefficients c;
    for (int i = 0; i < 2; ++i) {
        Stage& s = c.stages[i];
        s.k = dampings[i];
        s.a1 = 1.0f / (1.0f + g * (g + s.k));
        s.a2 = g * s.a1;
        s.a3 = g * s.a2;
    }
    return c;
}

// One state-variable stage over one sample; state is {s1, s2}.
float Tick(const Stage& c, float* state, float x, bool highPass)
{
    const float d = x - state[1];
    const float band = c.a1 * state[0] + c.a2 * d;
    const float low = state[1] + c.a2 * state[0] + c.a3 * d;
    state[0] = 2.0f * band - state[0];
    state[1] = 2.0f * low - state[1];
    return highPass ? x - c.k * band - low : low;
}

// Both stages, then the cross-fade between dry input and filtered output.
float Filter(const Coefficients& c, float* state, float x, bool highPass, float weight)
{
    const float y1 = Tick(c.stages[0], state, x, highPass);
    const float y = Tick(c.stages[1], state + 2, y1, highPass);
    return y + (x - y) * weight;
}

// Cross-fade weight of sample i: reaches the new weight exactly at the last
// sample, whatever the buffer length.
float Weight(float w0, float w1, uint32_t i, uint32_t frames)
{
    return w0 + static_cast<float>(i + 1) * (w1 - w0) / static_cast<float>(frames);
}

} // namespace

bool AudioFilter::off() const
{
    return mode == LowPass ? cutoff >= 20000.0f : cutoff <= 20.0f;
}

bool AudioFilter::begin(float& previousWeight, float& newWeight)
{
    previousWeight = offWeight;
    newWeight = off() ? 1.0f : 0.0f;
    offWeight = newWeight;
    if (previousWeight == 1.0f && newWeight == 1.0f)
        return false;
    if (previousWeight == 1.0f)
        std::fill(state, state + 8, 0.0f);
    return true;
}

void AudioFilter::process1(float* samples, uint32_t frames, float sampleRate)
{
    float w0 = 0.0f;
    float w1 = 0.0f;
    if (!begin(w0, w1))
        return;
    const Coefficients c = Compute(cutoff, sampleRate);
    const bool highPass = mode == HighPass;
    for (uint32_t i = 0; i < frames; ++i) {
        const float w = Weight(w0, w1, i, frames);
        samples[i] = Filter(c, state, samples[i], highPass, w);
    }
}

void AudioFilter::process2(float* samples, uint32_t frames, float sampleRate)
{
    float w0 = 0.0f;
    float w1 = 0.0f;
    if (!begin(w0, w1))
        return;
    const Coefficients c = Compute(cutoff, sampleRate);
    const bool highPass = mode == HighPass;
    for (uint32_t i = 0; i < frames; ++i) {
        const float w = Weight(w0, w1, i, frames);
        samples[2 * i] = Filter(c, state, samples[2 * i], highPass, w);
        samples[2 * i + 1] = Filter(c, state + 4, samples[2 * i + 1], highPass, w);
    }
}
