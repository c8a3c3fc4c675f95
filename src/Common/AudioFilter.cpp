// The filter's arithmetic is written once per form (one mono buffer, one
// stereo buffer, several mono buffers side by side) with the state kept in
// locals, the mode chosen outside the sample loop and the cross-fade weight
// computed per sample only while the filter switches. Every form does the
// same operations in the same order, so all three give the same samples bit
// for bit.
#include "Common/AudioFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The two pole pairs of a 4th-order Butterworth response.
constexpr float dampings[2] = {1.847759f, 0.765367f};

struct Stage {
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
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
        s.a1 = 1.0f / (1.0f + g * (g + dampings[i]));
        s.a2 = g * s.a1;
        s.a3 = g * s.a2;
    }
    return c;
}

// One state-variable stage over one sample, for a float or for a vector of
// lanes alike; {s1, s2} is the stage's state.
// (Vectors are passed by reference: by value they would not stay in
// registers on a target without wide ones.)
template <bool highPass, typename T>
inline void Tick(const T& a1, const T& a2, const T& a3, float k, T& s1, T& s2, const T& x, T& y)
{
    const T d = x - s2;
    const T band = a1 * s1 + a2 * d;
    const T low = s2 + a2 * s1 + a3 * d;
    s1 = 2.0f * band - s1;
    s2 = 2.0f * low - s2;
    if constexpr (highPass)
        y = x - k * band - low;
    else
        y = low;
}

// Cross-fade weight of sample i: reaches the new weight exactly at the last
// sample, whatever the buffer length. While the weight stays put this is
// exactly w0, so the division is only done while switching.
template <typename T>
inline void Weight(const T& w0, const T& w1, uint32_t i, uint32_t frames, T& w)
{
    w = w0 + static_cast<float>(i + 1) * (w1 - w0) / static_cast<float>(frames);
}

// One channel of stages 1 and 2 for every frame, stride floats apart.
template <bool highPass, bool switching>
void RunChannel(const Coefficients& c, float* state, float* samples, uint32_t frames, uint32_t stride, float w0,
                float w1)
{
    const Stage& p = c.stages[0];
    const Stage& q = c.stages[1];
    float s1 = state[0], s2 = state[1], t1 = state[2], t2 = state[3];
    for (uint32_t i = 0; i < frames; ++i) {
        float& sample = samples[static_cast<size_t>(i) * stride];
        const float x = sample;
        float y1, y, w = w0;
        Tick<highPass>(p.a1, p.a2, p.a3, dampings[0], s1, s2, x, y1);
        Tick<highPass>(q.a1, q.a2, q.a3, dampings[1], t1, t2, y1, y);
        if (switching)
            Weight(w0, w1, i, frames, w);
        sample = y + (x - y) * w;
    }
    state[0] = s1;
    state[1] = s2;
    state[2] = t1;
    state[3] = t2;
}

template <bool highPass>
void RunChannel(const Coefficients& c, float* state, float* samples, uint32_t frames, uint32_t stride, float w0,
                float w1)
{
    if (w0 == w1)
        RunChannel<highPass, false>(c, state, samples, frames, stride, w0, w1);
    else
        RunChannel<highPass, true>(c, state, samples, frames, stride, w0, w1);
}

void Run(AudioFilter& f, float* samples, uint32_t frames, uint32_t channels, float sampleRate, float w0, float w1)
{
    const Coefficients c = Compute(f.cutoff, sampleRate);
    for (uint32_t channel = 0; channel < channels; ++channel) {
        float* state = f.state + 4 * channel;
        if (f.mode == AudioFilter::HighPass)
            RunChannel<true>(c, state, samples + channel, frames, channels, w0, w1);
        else
            RunChannel<false>(c, state, samples + channel, frames, channels, w0, w1);
    }
}

// ------------------------------------------------------------ lanes

// One float per lane; the compiler maps them onto whatever vector registers
// the target has (SSE on plain x86-64).
typedef float LaneFloats __attribute__((vector_size(4 * AudioFilter::laneCount)));
typedef int32_t LaneMask __attribute__((vector_size(4 * AudioFilter::laneCount)));

// The filters of one kind across the lanes: coefficients, weights and which
// lanes take part.
struct LaneSet {
    LaneFloats a1[2], a2[2], a3[2];
    LaneFloats w0, w1;
    LaneMask used;
    bool switching = false;
};

struct LaneState {
    LaneFloats s1, s2, t1, t2; // stage 1, stage 2
};

LaneSet Gather(const AudioFilter::Lanes& lanes, float sampleRate, LaneState& state)
{
    LaneSet set{};
    state = LaneState{};
    for (uint32_t lane = 0; lane < AudioFilter::laneCount; ++lane) {
        const AudioFilter* f = lanes.filters[lane];
        if (f == nullptr)
            continue;
        const Coefficients c = Compute(f->cutoff, sampleRate);
        for (int stage = 0; stage < 2; ++stage) {
            set.a1[stage][lane] = c.stages[stage].a1;
            set.a2[stage][lane] = c.stages[stage].a2;
            set.a3[stage][lane] = c.stages[stage].a3;
        }
        state.s1[lane] = f->state[0];
        state.s2[lane] = f->state[1];
        state.t1[lane] = f->state[2];
        state.t2[lane] = f->state[3];
        set.w0[lane] = lanes.w0[lane];
        set.w1[lane] = lanes.w1[lane];
        set.used[lane] = -1;
        set.switching = set.switching || lanes.w0[lane] != lanes.w1[lane];
    }
    return set;
}

void Scatter(const LaneState& state, const AudioFilter::Lanes& lanes)
{
    for (uint32_t lane = 0; lane < AudioFilter::laneCount; ++lane) {
        AudioFilter* f = lanes.filters[lane];
        if (f == nullptr)
            continue;
        f->state[0] = state.s1[lane];
        f->state[1] = state.s2[lane];
        f->state[2] = state.t1[lane];
        f->state[3] = state.t2[lane];
    }
}

// Both stages and the cross-fade of one sample in every lane; lanes that
// take no part keep their input.
template <bool highPass>
inline void Step(const LaneSet& c, LaneState& s, LaneFloats& x, uint32_t i, uint32_t frames)
{
    LaneFloats y1, y, w = c.w0;
    Tick<highPass>(c.a1[0], c.a2[0], c.a3[0], dampings[0], s.s1, s.s2, x, y1);
    Tick<highPass>(c.a1[1], c.a2[1], c.a3[1], dampings[1], s.t1, s.t2, y1, y);
    if (c.switching)
        Weight(c.w0, c.w1, i, frames, w);
    x = c.used ? y + (x - y) * w : x;
}

// The low-pass and the high-pass filters run in one pass so that their
// independent chains of arithmetic overlap.
template <bool low, bool high>
void RunLanes(const LaneSet& lowSet, LaneState& lowState, const LaneSet& highSet, LaneState& highState,
              float* samples, uint32_t frames)
{
    LaneState l = lowState;
    LaneState h = highState;
    for (uint32_t i = 0; i < frames; ++i) {
        float* at = samples + static_cast<size_t>(i) * AudioFilter::laneCount;
        LaneFloats x;
        std::memcpy(&x, at, sizeof x);
        if constexpr (low)
            Step<false>(lowSet, l, x, i, frames);
        if constexpr (high)
            Step<true>(highSet, h, x, i, frames);
        std::memcpy(at, &x, sizeof x);
    }
    lowState = l;
    highState = h;
}

bool AnyLane(const AudioFilter::Lanes& lanes)
{
    return std::any_of(lanes.filters, lanes.filters + AudioFilter::laneCount, [](const AudioFilter* f) { return f; });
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
    if (begin(w0, w1))
        Run(*this, samples, frames, 1, sampleRate, w0, w1);
}

void AudioFilter::process2(float* samples, uint32_t frames, float sampleRate)
{
    float w0 = 0.0f;
    float w1 = 0.0f;
    if (begin(w0, w1))
        Run(*this, samples, frames, 2, sampleRate, w0, w1);
}

void AudioFilter::run(float* samples, uint32_t frames, uint32_t channels, float sampleRate, float w0, float w1)
{
    Run(*this, samples, frames, channels, sampleRate, w0, w1);
}

void AudioFilter::runLanes(const Lanes& lowPass, const Lanes& highPass, float* samples, uint32_t frames,
                           float sampleRate)
{
    LaneState lowState, highState;
    const LaneSet lowSet = Gather(lowPass, sampleRate, lowState);
    const LaneSet highSet = Gather(highPass, sampleRate, highState);
    const bool low = AnyLane(lowPass);
    const bool high = AnyLane(highPass);
    if (low && high)
        RunLanes<true, true>(lowSet, lowState, highSet, highState, samples, frames);
    else if (low)
        RunLanes<true, false>(lowSet, lowState, highSet, highState, samples, frames);
    else if (high)
        RunLanes<false, true>(lowSet, lowState, highSet, highState, samples, frames);
    Scatter(lowState, lowPass);
    Scatter(highState, highPass);
}
