// Building blocks shared by the recipes: rendering loops, finishing
// one-shots and loops, smooth random curves and common sound events.
#pragma once

#include "Audio/Dsp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AssetGen::Audio {

inline double TimeOf(int64_t frame) { return static_cast<double>(frame) / kSampleRate; }

// Fills a mono buffer of `frames` with f(t, frame).
template <class F>
Buffer RenderMono(int64_t frames, F&& f) {
    Buffer out(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i) out[static_cast<size_t>(i)] = static_cast<float>(f(TimeOf(i), i));
    return out;
}

// Adds `b` (scaled) onto `a` from frame `at`, clipped to a's length.
inline void MixInto(Buffer& a, const Buffer& b, int64_t at = 0, double gain = 1.0) {
    for (size_t i = 0; i < b.size(); ++i) {
        const int64_t j = at + static_cast<int64_t>(i);
        if (j < 0) continue;
        if (j >= static_cast<int64_t>(a.size())) break;
        a[static_cast<size_t>(j)] += static_cast<float>(b[i] * gain);
    }
}

// A one-shot: 1 ms fade in, 12 ms fade out, scaled to the peak.
Buffer FinishOneShot(Buffer samples, double peak, int channels = 1);
// A loop rendered `overlap` frames past `length`: cross-faded, scaled.
Buffer FinishLoop(const Buffer& rendered, int64_t length, int64_t overlap, double peak, int channels = 1);
// The frequency nearest hz with a whole number of cycles in `frames`, so a
// loop of that length repeats it without a seam.
double LoopHz(double hz, int64_t frames);

// A smooth random curve in [-1, 1], cosine-interpolated between knots
// `step` seconds apart; it repeats every `period` seconds.
class SmoothRandom {
public:
    SmoothRandom(Rng& rng, double period, double step);
    double at(double t) const;

private:
    std::vector<double> knots_;
    double step_ = 1.0;
};

// Sum of decaying partials: ratios of base, their amplitudes and decay times.
struct Partial {
    double ratio, amp, tau;
};
double RingPartials(double t, double base, const Partial* partials, int count);

// Noise filtered by a band whose centre follows f(t); one per sound event.
struct BandNoise {
    Svf svf;
    double next(Rng& rng, double hz, double q) { return svf.next(rng.bipolar(), hz, q).band; }
};

// A sine whose pitch glides exponentially from f0 to f1 with time constant tau.
struct Sweep {
    Phase phase;
    double next(double t, double f0, double f1, double tau) {
        const double hz = f1 + (f0 - f1) * std::exp(-t / tau);
        return SineAt(phase.advance(hz));
    }
};

// A short noisy impact: a click, a filtered noise body and a low thud.
Buffer Impact(Rng& rng, int64_t frames, double bodyHz, double bodyTau, double thudHz, double thudTau, double thudGain);

// An explosion's core: boom, roar and crackle. `size` scales the decay (1 = grenade).
Buffer ExplosionCore(Rng& rng, int64_t frames, double size, double brightness);

// A water splash with bubble chirps.
Buffer Splash(Rng& rng, int64_t frames, double size);

// A struck piece of metal: inharmonic partials of base over an impact.
Buffer Clang(Rng& rng, int64_t frames, double base, double decay);

// A bell-like FM tone starting at t = 0 (silent before).
double Bell(double t, double hz, double tau);

}  // namespace AssetGen::Audio
