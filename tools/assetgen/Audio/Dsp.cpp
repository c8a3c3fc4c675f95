/*
 * Holds the out-of-line parts of the audio kit: biquad coefficient design, peak measurement and
 * normalising, linear fades, two ways of closing a loop, and a Schroeder reverb. The buffer tools
 * take interleaved samples with a channel count, and measure lengths in frames. CrossfadeLoop
 * blends audio rendered past the loop's end into its first frames. WrapTail instead adds
 * everything past the end onto the start. AddReverb builds one Reverb per channel, feeds each the
 * same mono downmix and adds the result onto the dry signal.
 */
#include "Audio/Dsp.h"

#include <algorithm>

namespace AssetGen::Audio {

void Biquad::set(BiquadType type, double hz, double q, double gainDb) {
    // Clamping to 10–19845 Hz keeps w below Nyquist, so alpha stays positive for a positive q.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    const double w = kTwoPi * hz / kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double nb0 = 1, nb1 = 0, nb2 = 0, na0 = 1, na1 = 0, na2 = 0;
    switch (type) {
    case BiquadType::LowPass:
        nb0 = (1 - cw) / 2;
        nb1 = 1 - cw;
        nb2 = (1 - cw) / 2;
        na0 = 1 + alpha;
        na1 = -2 * cw;
        na2 = 1 - alpha;
        break;
    case BiquadType::HighPass:
        nb0 = (1 + cw) / 2;
        nb1 = -(1 + cw);
        nb2 = (1 + cw) / 2;
        na0 = 1 + alpha;
        na1 = -2 * cw;
        na2 = 1 - alpha;
        break;
    case BiquadType::BandPass:  // constant 0 dB peak gain
        nb0 = alpha;
        nb1 = 0;
        nb2 = -alpha;
        na0 = 1 + alpha;
        na1 = -2 * cw;
        na2 = 1 - alpha;
        break;
    case BiquadType::Peak: {
        // a is the square root of the linear peak gain. At +6 dB, a ≈ 1.41 and the centre gain is
        // about 2.
        const double a = std::pow(10.0, gainDb / 40.0);
        nb0 = 1 + alpha * a;
        nb1 = -2 * cw;
        nb2 = 1 - alpha * a;
        na0 = 1 + alpha / a;
        na1 = -2 * cw;
        na2 = 1 - alpha / a;
        break;
    }
    }
    // Dividing through by na0 lets next() run without an a0 term.
    b0 = nb0 / na0;
    b1 = nb1 / na0;
    b2 = nb2 / na0;
    a1 = na1 / na0;
    a2 = na2 / na0;
}

double Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(std::span<float> samples, double peak) {
    const double current = Peak(samples);
    // A near-silent buffer is left as it is, rather than being scaled by an enormous gain.
    if (current <= 1e-9) return;
    const float gain = static_cast<float>(peak / current);
    for (float& s : samples) s *= gain;
}

void FadeIn(std::span<float> samples, int channels, int64_t frames) {
    const int64_t total = static_cast<int64_t>(samples.size()) / channels;
    // A fade longer than the buffer is shortened to the whole buffer.
    frames = std::min(frames, total);
    for (int64_t i = 0; i < frames; ++i) {
        // The gain climbs from 0 to (frames−1)/frames; with frames = 4 the gains are 0, 0.25, 0.5
        // and 0.75.
        const float g = static_cast<float>(i) / static_cast<float>(frames);
        for (int c = 0; c < channels; ++c) samples[i * channels + c] *= g;
    }
}

void FadeOut(std::span<float> samples, int channels, int64_t frames) {
    const int64_t total = static_cast<int64_t>(samples.size()) / channels;
    frames = std::min(frames, total);
    for (int64_t i = 0; i < frames; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(frames);
        // Counting from the last frame mirrors FadeIn, so the final frame ends at gain 0.
        for (int c = 0; c < channels; ++c) samples[(total - 1 - i) * channels + c] *= g;
    }
}

Buffer CrossfadeLoop(const Buffer& rendered, int channels, int64_t length, int64_t overlap) {
    // rendered must hold at least length + overlap frames, since the loop below reads that far.
    Buffer out(rendered.begin(), rendered.begin() + length * channels);
    for (int64_t i = 0; i < overlap; ++i) {
        // Sampling at each frame's centre keeps t inside (0, 1); with overlap 2, t is 0.25 and
        // 0.75. sin² + cos² = 1 holds the blend at constant power.
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        const double in = std::sin(t * kPi / 2);
        const double tail = std::cos(t * kPi / 2);
        for (int c = 0; c < channels; ++c) {
            const size_t at = static_cast<size_t>(i * channels + c);
            const size_t past = static_cast<size_t>((length + i) * channels + c);
            // Frame i of the start is blended with frame length + i, so the loop's end runs on
            // into what was rendered past it.
            out[at] = static_cast<float>(rendered[at] * in + rendered[past] * tail);
        }
    }
    return out;
}

Buffer WrapTail(const Buffer& rendered, int channels, int64_t length) {
    Buffer out(rendered.begin(), rendered.begin() + length * channels);
    const size_t n = static_cast<size_t>(length * channels);
    // The modulo lets a tail longer than the loop wrap more than once. With n = 100, sample 230
    // lands on index 30.
    for (size_t i = n; i < rendered.size(); ++i) out[(i - n) % n] += rendered[i];
    return out;
}

// ---------------------------------------------------------------------------
// Reverb

Reverb::Reverb(double roomSize, double damping, int channelOffset) : damping_(damping) {
    static constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int kAllPassLengths[] = {556, 441, 341};
    // Each channel's delay lines are 23 samples longer per channel offset, so stereo outputs
    // decorrelate.
    const int spread = channelOffset * 23;
    for (const int length : kCombLengths)
        combs_.push_back({std::vector<double>(static_cast<size_t>(length + spread), 0.0)});
    for (const int length : kAllPassLengths)
        allPasses_.push_back({std::vector<double>(static_cast<size_t>(length + spread), 0.0)});
    // The feedback runs from 0.7 to 0.98 as roomSize goes from 0 to 1.
    feedback_ = 0.7 + 0.28 * roomSize;
}

double Reverb::next(double x) {
    double sum = 0.0;
    for (Comb& comb : combs_) {
        const double out = comb.line[comb.pos];
        // A one-pole low-pass in the feedback path: higher damping darkens the decay faster.
        comb.store = out * (1.0 - damping_) + comb.store * damping_;
        comb.line[comb.pos] = x + comb.store * feedback_;
        if (++comb.pos == comb.line.size()) comb.pos = 0;
        sum += out;
    }
    // 0.15 scales the sum of the six combs down before the all-passes.
    double y = sum * 0.15;
    for (AllPass& ap : allPasses_) {
        const double buffered = ap.line[ap.pos];
        ap.line[ap.pos] = y + buffered * 0.5;
        if (++ap.pos == ap.line.size()) ap.pos = 0;
        y = buffered - y;
    }
    return y;
}

void AddReverb(Buffer& samples, int channels, double wet, double roomSize, double damping) {
    std::vector<Reverb> reverbs;
    for (int c = 0; c < channels; ++c) reverbs.emplace_back(roomSize, damping, c);
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t i = 0; i < frames; ++i) {
        double mono = 0.0;
        // Every channel's reverb is fed the same mono downmix. The wet output is added on top, so
        // the dry signal stays.
        for (int c = 0; c < channels; ++c) mono += samples[i * channels + c];
        mono /= channels;
        for (int c = 0; c < channels; ++c) samples[i * channels + c] += static_cast<float>(reverbs[c].next(mono) * wet);
    }
}

}  // namespace AssetGen::Audio
