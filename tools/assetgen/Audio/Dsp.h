// Small signal-processing kit for the sound synthesiser: a seeded random
// generator, oscillators, filters, envelopes, a formant voice and the
// buffer tools (normalise, fades, seamless loops, reverb).
//
// Sections: random numbers | oscillators | filters | envelopes | voice |
//           buffer tools | reverb
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string_view>
#include <vector>

namespace AssetGen::Audio {

constexpr int kSampleRate = 44100;
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Frames for a duration in seconds, rounded to the nearest frame.
inline int64_t Frames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }

// ---------------------------------------------------------------------------
// Random numbers

// splitmix64: small, fast and the same on every machine.
struct Rng {
    uint64_t state = 0x9E3779B97F4A7C15ull;

    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double bipolar() { return uniform() * 2.0 - 1.0; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return uniform() < p; }
};

// FNV-1a of a name: every sound draws its own seed from its name.
inline uint64_t SeedOf(std::string_view text, uint64_t salt = 0) {
    uint64_t h = 0xCBF29CE484222325ull ^ salt;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

// ---------------------------------------------------------------------------
// Oscillators

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Phase accumulator in cycles [0, 1).
struct Phase {
    double value = 0.0;
    double advance(double hz) {
        const double p = value;
        value += hz / kSampleRate;
        value -= std::floor(value);
        return p;
    }
};

// PolyBLEP correction for a discontinuity at phase 0 (t in cycles, dt per sample).
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double SineAt(double phase) { return std::sin(kTwoPi * phase); }
inline double SawAt(double phase, double hz) { return 2.0 * phase - 1.0 - PolyBlep(phase, hz / kSampleRate); }
inline double SquareAt(double phase, double hz, double width = 0.5) {
    const double dt = hz / kSampleRate;
    double v = phase < width ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    double shifted = phase - width;
    if (shifted < 0.0) shifted += 1.0;
    v -= PolyBlep(shifted, dt);
    return v;
}
inline double TriangleAt(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }

// Pink noise (Kellet's economical filter).
struct PinkNoise {
    double b0 = 0, b1 = 0, b2 = 0;
    double next(Rng& rng) {
        const double w = rng.bipolar();
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        return (b0 + b1 + b2 + w * 0.1848) * 0.25;
    }
};

// Brown noise: leaky integrated white noise.
struct BrownNoise {
    double value = 0.0;
    double next(Rng& rng) {
        value = value * 0.995 + rng.bipolar() * 0.06;
        return value * 2.5;
    }
};

// ---------------------------------------------------------------------------
// Filters

struct OnePoleLowPass {
    double z = 0.0;
    double next(double x, double cutoffHz) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        z += a * (x - z);
        return z;
    }
};

struct OnePoleHighPass {
    OnePoleLowPass low;
    double next(double x, double cutoffHz) { return x - low.next(x, cutoffHz); }
};

enum class BiquadType { LowPass, HighPass, BandPass, Peak };

// RBJ biquad; set() may be called per sample for sweeps.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void set(BiquadType type, double hz, double q, double gainDb = 0.0);
    double next(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// State-variable filter (Chamberlin, oversampled twice): cheap to sweep.
struct Svf {
    double low = 0, band = 0;
    struct Out {
        double low, band, high;
    };
    Out next(double x, double hz, double q) {
        const double f = 2.0 * std::sin(kPi * std::min(hz, 9000.0) / (2.0 * kSampleRate));
        const double damp = 1.0 / std::max(q, 0.5);
        double high = 0.0;
        for (int i = 0; i < 2; ++i) {
            low += f * band;
            high = x - low - damp * band;
            band += f * high;
        }
        return {low, band, high};
    }
};

// ---------------------------------------------------------------------------
// Envelopes (t in seconds from the start of the event)

inline double ExpDecay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }
// Attack then exponential decay.
inline double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Linear attack, hold at sustain, linear release after `length`.
inline double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0.0) return 0.0;
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    if (t > length) {
        const double r = (t - length) / release;
        level = r >= 1.0 ? 0.0 : std::min(level, sustain) * (1.0 - r);
    }
    return level;
}
// Smooth 0..1..0 window over [0, 1].
inline double Hann(double x) { return x <= 0.0 || x >= 1.0 ? 0.0 : 0.5 - 0.5 * std::cos(kTwoPi * x); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
inline double SoftClip(double x) { return std::tanh(x); }

// ---------------------------------------------------------------------------
// Formant voice: a glottal pulse train through four resonators.

struct Vowel {
    double f1, f2, f3;  // formant centres in Hz
};
namespace Vowels {
constexpr Vowel A{800, 1150, 2900};
constexpr Vowel E{400, 1700, 2600};
constexpr Vowel I{300, 2200, 3000};
constexpr Vowel O{450, 800, 2830};
constexpr Vowel U{325, 700, 2530};
constexpr Vowel M{280, 1000, 2300};  // closed-mouth hum
}  // namespace Vowels

inline Vowel Mix(const Vowel& a, const Vowel& b, double t) {
    return {Lerp(a.f1, b.f1, t), Lerp(a.f2, b.f2, t), Lerp(a.f3, b.f3, t)};
}

// The airflow through the vocal folds over one cycle (phase in [0, 1)): a
// smooth opening over 40 % of the cycle, a quicker closing over 16 % and
// the folds shut for the rest.
inline double GlottalFlow(double phase) {
    constexpr double open = 0.4, close = 0.16;
    double v = 0.0;
    if (phase < open)
        v = 0.5 - 0.5 * std::cos(kPi * phase / open);
    else if (phase < open + close)
        v = std::cos(0.5 * kPi * (phase - open) / close);
    return v;
}

struct FormantVoice {
    Phase phase;
    Svf r1, r2, r3, r4;
    OnePoleLowPass tilt;
    double lastFlow = 0.0;
    // One sample of the voice at pitch hz through vowel v, `breath` mixes in noise,
    // `shift` scales the formants (small creatures: above 1).
    double next(Rng& rng, double hz, const Vowel& v, double breath = 0.05, double shift = 1.0) {
        const double p = phase.advance(hz);
        // What the mouth radiates is the change of the airflow: sharp at the
        // folds' closing, which gives the voice its bright edge.
        const double flow = GlottalFlow(p);
        const double pulse = (flow - lastFlow) * kSampleRate / (hz * 6.0);
        lastFlow = flow;
        const double src = tilt.next(pulse, 4000.0) * (1.0 - breath) + rng.bipolar() * breath * 0.5;
        const double a = r1.next(src, v.f1 * shift, 5.0).band;
        const double b = r2.next(src, v.f2 * shift, 8.0).band * 0.6;
        const double c = r3.next(src, v.f3 * shift, 10.0).band * 0.3;
        const double d = r4.next(src, 3500.0 * shift, 10.0).band * 0.12;
        return a + b + c + d;
    }
};

// ---------------------------------------------------------------------------
// Buffer tools

using Buffer = std::vector<float>;

// Scales so the largest magnitude equals peak (silence stays silent).
void Normalize(std::span<float> samples, double peak);
void FadeIn(std::span<float> samples, int channels, int64_t frames);
void FadeOut(std::span<float> samples, int channels, int64_t frames);
// Takes a buffer rendered `overlap` frames longer than `length` and makes
// its first `overlap` frames cross-fade (equal power) into what follows the
// end, so the first `length` frames loop without a seam.
Buffer CrossfadeLoop(const Buffer& rendered, int channels, int64_t length, int64_t overlap);
// Adds everything past `length` onto the start: tails of events near the
// end ring on into the next pass of the loop.
Buffer WrapTail(const Buffer& rendered, int channels, int64_t length);
// The largest magnitude in the buffer.
double Peak(std::span<const float> samples);

// ---------------------------------------------------------------------------
// Reverb: a small Schroeder network, mono in, one output per channel.

class Reverb {
public:
    Reverb(double roomSize, double damping, int channelOffset);
    double next(double x);

private:
    struct Comb {
        std::vector<double> line;
        size_t pos = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    double feedback_ = 0.8;
    double damping_ = 0.3;
};

// Adds a reverb of the buffer onto itself (mono or interleaved stereo).
void AddReverb(Buffer& samples, int channels, double wet, double roomSize, double damping);

}  // namespace AssetGen::Audio
