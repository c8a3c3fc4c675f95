/*
 * Shared audio kit: finishing steps for one-shots and loops, loop-safe frequency snapping, a
 * periodic smooth random curve, and generators for impacts, explosions, splashes, clangs and
 * bells. Each generator keeps its filter and oscillator state in locals that a RenderMono lambda
 * captures by reference, so that state advances once per frame, in order. All randomness comes
 * from the caller's Rng, so a seed reproduces a sound only while the order of draws stays the
 * same.
 */
#include "Audio/Kit.h"

namespace AssetGen::Audio {

Buffer FinishOneShot(Buffer samples, double peak, int channels) {
    FadeIn(samples, channels, kSampleRate / 1000);
    FadeOut(samples, channels, kSampleRate * 12 / 1000);
    Normalize(samples, peak);
    return samples;
}

Buffer FinishLoop(const Buffer& rendered, int64_t length, int64_t overlap, double peak, int channels) {
    Buffer out = CrossfadeLoop(rendered, channels, length, overlap);
    Normalize(out, peak);
    return out;
}

// Example: 1.3 Hz over 2.5 s is 3.25 cycles, rounded to 3, giving 1.2 Hz; 0.1 Hz over 2 s rounds
// to 0 cycles, is raised to 1, and gives 0.5 Hz.
double LoopHz(double hz, int64_t frames) {
    const double seconds = static_cast<double>(frames) / kSampleRate;
    const double cycles = std::max(1.0, std::round(hz * seconds));
    return cycles / seconds;
}

SmoothRandom::SmoothRandom(Rng& rng, double period, double step) {
    // There are at least two knots, and step_ is recomputed so the knots span exactly one period:
    // a 4 s period with a 1.5 s step gives lround(2.67) = 3 knots, 1.333 s apart.
    const int count = std::max(2, static_cast<int>(std::lround(period / step)));
    step_ = period / count;
    knots_.resize(static_cast<size_t>(count));
    for (double& k : knots_) k = rng.bipolar();
}

double SmoothRandom::at(double t) const {
    const double x = t / step_;
    const double base = std::floor(x);
    const double frac = x - base;
    const int64_t n = static_cast<int64_t>(knots_.size());
    // The double modulo keeps the index in [0, n) for negative t as well, and the last knot blends
    // into knot 0, which closes the period.
    const int64_t i = ((static_cast<int64_t>(base) % n) + n) % n;
    const double a = knots_[static_cast<size_t>(i)];
    const double b = knots_[static_cast<size_t>((i + 1) % n)];
    // The weight goes from 0 to 1 with zero slope at both ends, so neighbouring segments join
    // without corners.
    const double w = 0.5 - 0.5 * std::cos(frac * kPi);
    return a + (b - a) * w;
}

double RingPartials(double t, double base, const Partial* partials, int count) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += partials[i].amp * std::sin(kTwoPi * base * partials[i].ratio * t) * ExpDecay(t, partials[i].tau);
    return sum;
}

Buffer Impact(Rng& rng, int64_t frames, double bodyHz, double bodyTau, double thudHz, double thudTau, double thudGain) {
    BandNoise body;
    Sweep thud;
    OnePoleHighPass clickFilter;
    return RenderMono(frames, [&](double t, int64_t) {
        const double click = clickFilter.next(rng.bipolar(), 3000.0) * ExpDecay(t, 0.003);
        const double b = body.next(rng, bodyHz * (1.0 + 0.5 * ExpDecay(t, 0.02)), 1.5) * ExpDecay(t, bodyTau) * 2.0;
        const double d = thud.next(t, thudHz * 1.8, thudHz, 0.03) * AttackDecay(t, 0.002, thudTau) * thudGain;
        return click * 0.6 + b + d;
    });
}

Buffer ExplosionCore(Rng& rng, int64_t frames, double size, double brightness) {
    Sweep boom;
    BrownNoise brown;
    PinkNoise pink;
    Svf roarFilter;
    OnePoleLowPass crackleFilter;
    // The pop level persists across frames. It is reset to 0.4–1.0 when a pop fires and then
    // scaled by 0.985 per frame, leaving about 0.22 of it after 100 frames.
    double crackle = 0.0;
    return RenderMono(frames, [&](double t, int64_t) {
        const double bodyEnv = AttackDecay(t, 0.006, 0.35 * size);
        const double b = boom.next(t, 110.0, 38.0, 0.25 * size) * AttackDecay(t, 0.004, 0.5 * size);
        const double cutoff = 180.0 + 5000.0 * brightness * ExpDecay(t, 0.12 * size);
        const double noise = brown.next(rng) * 0.7 + pink.next(rng) * 0.6;
        const double roar = roarFilter.next(noise, cutoff, 0.8).low * bodyEnv * 1.6;
        // Debris: sparse pops that thin out over time.
        if (rng.chance(0.004 * ExpDecay(t, 0.6 * size))) crackle = rng.range(0.4, 1.0);
        crackle *= 0.985;
        const double c = crackleFilter.next(crackle * rng.bipolar(), 2500.0) * 0.8;
        return SoftClip(1.4 * (b * 1.1 + roar + c));
    });
}

Buffer Splash(Rng& rng, int64_t frames, double size) {
    BandNoise wash;
    struct Chirp {
        double start, f0, tau;
    };
    std::vector<Chirp> chirps;
    // Size 1 gives 9 chirps. Chirp parameters are drawn before any per-frame noise, and pitch is
    // divided by sqrt(size), so larger splashes sound lower.
    const int count = static_cast<int>(6 * size) + 3;
    for (int i = 0; i < count; ++i)
        chirps.push_back(
            {rng.range(0.0, 0.25 * size), rng.range(500.0, 1400.0) / std::sqrt(size), rng.range(0.015, 0.04)});
    return RenderMono(frames, [&](double t, int64_t) {
        double v = wash.next(rng, 900.0 + 1500.0 * ExpDecay(t, 0.08), 0.9) * AttackDecay(t, 0.01, 0.12 * size) * 1.5;
        for (const Chirp& c : chirps) {
            const double u = t - c.start;
            // Each chirp lasts 0.2 s. The phase u + 6u² gives a frequency of f0 × (1 + 12u), which
            // reaches 3.4 × f0 at the end.
            if (u < 0.0 || u > 0.2) continue;
            // A bubble's resonance rises as it closes.
            v += std::sin(kTwoPi * c.f0 * (u + 6.0 * u * u)) * ExpDecay(u, c.tau) * 0.35;
        }
        return v;
    });
}

Buffer Clang(Rng& rng, int64_t frames, double base, double decay) {
    const Partial partials[] = {{1.0, 1.0, 0.25 * decay},
                                {2.32, 0.7, 0.18 * decay},
                                {4.25, 0.5, 0.12 * decay},
                                {6.63, 0.35, 0.08 * decay},
                                {9.38, 0.25, 0.05 * decay}};
    Buffer out = Impact(rng, frames, 3000.0, 0.01, base * 0.5, 0.02, 0.3);
    MixInto(out, RenderMono(frames, [&](double t, int64_t) { return RingPartials(t, base, partials, 5) * 0.5; }));
    return out;
}

double Bell(double t, double hz, double tau) {
    if (t < 0.0) return 0.0;
    // The modulator runs at 3.5 × hz with an index of 2 whose decay time is half of tau, so the
    // brightness fades sooner than the amplitude.
    const double index = 2.0 * ExpDecay(t, tau * 0.5);
    return std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * 3.5 * t)) * ExpDecay(t, tau);
}

}  // namespace AssetGen::Audio
