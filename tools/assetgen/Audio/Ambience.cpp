// Ambience loops. Each is a continuous bed rendered past its end and
// cross-faded into its start, plus scattered events (birds, drops, beeps)
// whose tails wrap round to the start, so every loop repeats without a seam.
#include "Audio/Kit.h"
#include "Audio/Recipes.h"

namespace AssetGen::Audio::Recipes {
namespace {

// LoopBed caps this at half the loop. For a 1.5 s loop (66150 frames) the overlap becomes 33075
// frames instead of 44100.
constexpr double kOverlapSeconds = 1.0;
// Room after the loop's end for events that start near it; WrapTail later folds this stretch back
// onto the start.
constexpr double kTailSeconds = 1.5;

// Renders the bed f(t) over the loop plus the overlap and cross-fades it.
template <class F>
Buffer LoopBed(int64_t frames, F&& f) {
    // The bed is rendered `overlap` frames longer than the loop, so FinishLoop has material past
    // the end to blend back in.
    const int64_t overlap = std::min<int64_t>(Frames(kOverlapSeconds), frames / 2);
    return FinishLoop(RenderMono(frames + overlap, f), frames, overlap, 1.0);
}

// A buffer for events that may ring past the end of the loop.
Buffer EventBuffer(int64_t frames) { return Buffer(static_cast<size_t>(frames + Frames(kTailSeconds)), 0.0f); }

// Wind: pink noise in a band that follows a slow gust curve.
Buffer WindBed(Rng& rng, int64_t frames, double lowHz, double spanHz, double q, double gustStep) {
    // The gust curve, the noise and every later draw share the same rng. Reordering these
    // constructions changes every sound made from that seed.
    const SmoothRandom gust(rng, TimeOf(frames), gustStep);
    PinkNoise pink;
    Svf band;
    return LoopBed(frames, [&](double t, int64_t) {
        // g maps the gust value into the band's centre and level. For example, a gust of 0.2 gives
        // g = 0.6, so DesertWind centres at 250 + 600·0.6 = 610 Hz with level 0.35 + 0.39 = 0.74.
        const double g = 0.5 + 0.5 * gust.at(t);
        return band.next(pink.next(rng), lowHz + spanHz * g, q).band * (0.35 + 0.65 * g);
    });
}

// One bird's phrase of quick chirps.
Buffer BirdPhrase(Rng& rng, double baseHz) {
    // below(6) yields 0..5, so a phrase has 3 to 8 chirps.
    const int chirps = 3 + rng.below(6);
    const double gap = rng.range(0.07, 0.16);
    // At most 8·0.16 + 0.2 = 1.48 s; the final 0.2 s is always silent because index reaches chirps
    // there.
    const double length = chirps * gap + 0.2;
    const double depth = rng.range(0.1, 0.4);
    const double rate = rng.range(25.0, 60.0);
    const bool falling = rng.chance(0.5);
    Phase phase;
    return RenderMono(Frames(length), [&](double t, int64_t) {
        // u is the time within the current gap. The chirp sounds for its first 60 % (len), and
        // Hann returns 0 for the remaining 40 %.
        const double u = std::fmod(t, gap);
        const int index = static_cast<int>(t / gap);
        if (index >= chirps) return 0.0;
        const double len = gap * 0.6;
        // A falling chirp sweeps from 1.0 to 0.7 of baseHz, a rising one from 0.8 to 1.1. A single
        // Phase runs through every chirp, so pitch changes never jump in phase.
        const double sweep = falling ? 1.0 - 0.3 * u / len : 0.8 + 0.3 * u / len;
        const double hz = baseHz * sweep * (1.0 + depth * std::sin(kTwoPi * rate * t));
        return SineAt(phase.advance(hz)) * Hann(u / len) * (index % 2 ? 0.8 : 1.0);
    });
}

// A two-note call from far away (a wood bird).
Buffer DistantCall(double hz) {
    // The first note plays over 0.0–0.3 s, then comes a 0.1 s rest. The second note, at 0.84 of
    // hz, plays over 0.4–0.8 s, and the last 0.2 s is silent.
    return RenderMono(Frames(1.0), [&](double t, int64_t) {
        double v = 0.0;
        if (t < 0.3)
            v = std::sin(kTwoPi * hz * t) * Hann(t / 0.3);
        else if (t > 0.4 && t < 0.8)
            v = std::sin(kTwoPi * hz * 0.84 * t) * Hann((t - 0.4) / 0.4);
        return v;
    });
}

}  // namespace

Buffer AirportTraffic(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    BrownNoise brown;
    PinkNoise pink;
    OnePoleLowPass low, mid;
    const SmoothRandom swell(rng, length, 3.0);
    Buffer out = LoopBed(r.frames, [&](double t, int64_t) {
        const double s = 0.6 + 0.4 * swell.at(t);
        return low.next(brown.next(rng), 180.0) * 1.2 * s + mid.next(pink.next(rng), 900.0) * 0.4;
    });
    // A jet taxiing past: a whining roar that swells and fades.
    Buffer events = EventBuffer(r.frames);
    BandNoise roar;
    Phase whine;
    // For a 20 s loop the jet lasts 9 s and starts at 4 s; for a 10 s loop it lasts 6 s and starts
    // at 2 s.
    const double jetLength = std::min(9.0, length * 0.6);
    MixInto(
        events,
        RenderMono(Frames(jetLength),
                   [&](double t, int64_t) {
                       const double x = t / jetLength;
                       // tanh((x−0.5)·6) runs from about −1 to +1 across the pass, so the pitch
                       // falls from about 1.05 to 0.95 of nominal and crosses 1.0 at the midpoint.
                       const double doppler = 1.0 - 0.05 * std::tanh((x - 0.5) * 6.0);
                       return (roar.next(rng, 2200.0 * doppler, 1.0) + SineAt(whine.advance(3100.0 * doppler)) * 0.15) *
                              Hann(x);
                   }),
        Frames(length * 0.2), 0.8);
    // A tug's reversing beeps.
    for (int i = 0; i < 4; ++i) {
        // A fresh Phase makes each beep start at phase 0.
        Phase beep;
        MixInto(events,
                RenderMono(Frames(0.25),
                           [&](double t, int64_t) {
                               return SineAt(beep.advance(1250.0)) * Adsr(t, 0.18, 0.005, 0.01, 0.9, 0.05);
                           }),
                Frames(length * 0.75 + i * 0.55), 0.12);
    }
    // Events past the loop's end are added onto its start before joining the bed, so a beep or
    // roar near the end carries into the next pass.
    MixInto(out, WrapTail(events, 1, r.frames));
    Normalize(out, 0.4);
    return out;
}

Buffer DesertWind(const SoundRequest& r) {
    Rng rng(r.seed);
    // The second gust curve is drawn after the wind bed, so it is independent of the wind's own
    // gusts.
    Buffer out = WindBed(rng, r.frames, 250.0, 600.0, 1.2, 2.5);
    // Sand hissing across the dunes in the stronger gusts.
    const SmoothRandom gust(rng, TimeOf(r.frames), 1.7);
    OnePoleHighPass hp;
    MixInto(out, LoopBed(r.frames, [&](double t, int64_t) {
                // Squaring the clamped gust makes the hiss mostly a strong-gust sound. A gust of
                // 0.5 gives weight 0.075, a gust of 1.0 gives 0.3, and negative values give
                // silence.
                const double g = Clamp01(gust.at(t));
                return hp.next(rng.bipolar(), 4500.0) * g * g * 0.3;
            }));
    Normalize(out, 0.4);
    return out;
}

Buffer Meadow(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    Buffer out = WindBed(rng, r.frames, 300.0, 500.0, 0.7, 3.0);
    // The wind is only a quiet floor under the birds here.
    for (float& s : out) s *= 0.25f;
    Buffer events = EventBuffer(r.frames);
    const int birds = r.variant == 1 ? 3 : 4;
    for (int b = 0; b < birds; ++b) {
        const double base = rng.range(2600.0, 5200.0);
        // Each bird keeps one base pitch and varies it by ±5 % per phrase. A phrase lasts at most
        // 1.48 s, so one started before length − 1.5 s finishes inside the loop.
        for (double t = rng.range(0.2, 3.0); t < length - 1.5; t += rng.range(2.5, 6.0))
            MixInto(events, BirdPhrase(rng, base * rng.range(0.95, 1.05)), Frames(t), rng.range(0.08, 0.18));
    }
    if (r.variant == 2) {
        // Variant 2 adds a 1 s call every 7.5 s from 3 s onwards, stopping 2 s before the end.
        for (double t = 3.0; t < length - 2.0; t += 7.5) MixInto(events, DistantCall(620.0), Frames(t), 0.12);
    }
    MixInto(out, WrapTail(events, 1, r.frames));
    Normalize(out, 0.4);
    return out;
}

Buffer SnowWind(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    const SmoothRandom glide(rng, length, 2.0);
    const SmoothRandom glide2(rng, length, 3.1);
    PinkNoise pink;
    Svf howl, howl2;
    Buffer out = LoopBed(r.frames, [&](double t, int64_t) {
        const double n = pink.next(rng);
        // Both resonators filter the same noise sample, but their centres glide on separate
        // curves. The high q (9 and 7) is what makes them howl rather than hiss.
        const double a = howl.next(n, 520.0 + 260.0 * glide.at(t), 9.0).band;
        const double b = howl2.next(n, 780.0 + 300.0 * glide2.at(t), 7.0).band;
        return a * (0.6 + 0.4 * glide2.at(t)) + b * 0.5;
    });
    // A lower, broader wind is added from the start at 0.6 gain under the howl.
    MixInto(out, WindBed(rng, r.frames, 150.0, 300.0, 0.7, 2.5), 0, 0.6);
    Normalize(out, 0.4);
    return out;
}

Buffer Crickets(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    OnePoleLowPass low;
    // A faint low-passed noise floor keeps the loop from being silent between chirps.
    Buffer out = LoopBed(r.frames, [&](double, int64_t) { return low.next(rng.bipolar(), 400.0) * 0.05; });
    Buffer events = EventBuffer(r.frames);
    for (int c = 0; c < 3; ++c) {
        const double carrier = rng.range(4200.0, 5200.0);
        const double period = rng.range(0.55, 0.95);
        const double gain = rng.range(0.12, 0.3);
        Phase phase;
        // The 0.1 s chirp holds three 22 ms pulses, starting at 0, 0.03 and 0.06 s. Past 0.09 s
        // the gate returns 0, so no fourth pulse starts.
        const Buffer chirp = RenderMono(Frames(0.1), [&](double t, int64_t) {
            const double pulse = std::fmod(t, 0.03);
            return t < 0.09 ? SineAt(phase.advance(carrier)) * Hann(pulse / 0.022) : 0.0;
        });
        // Each cricket repeats its chirp at its own period with ±3 % jitter. The loop stops before
        // length − 0.1 s, so the last chirp still ends inside the loop.
        for (double t = rng.range(0.0, period); t < length - 0.1; t += period * rng.range(0.97, 1.03))
            MixInto(events, chirp, Frames(t), gain);
    }
    MixInto(out, WrapTail(events, 1, r.frames));
    Normalize(out, 0.35);
    return out;
}

Buffer Rain(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    PinkNoise pink;
    OnePoleHighPass hp;
    OnePoleLowPass lp;
    BrownNoise brown;
    OnePoleLowPass rumble;
    Buffer out = LoopBed(r.frames, [&](double, int64_t) {
        // The high-pass and low-pass together leave a band of roughly 900–7000 Hz for the hiss.
        const double hiss = lp.next(hp.next(pink.next(rng), 900.0), 7000.0);
        return hiss * 0.8 + rumble.next(brown.next(rng), 150.0) * 0.4;
    });
    Buffer events = EventBuffer(r.frames);
    // The loop gets 40 drops per second, e.g. 400 drops for 10 s.
    const int drops = static_cast<int>(length * 40.0);
    for (int i = 0; i < drops; ++i) {
        const double hz = rng.range(1500.0, 5000.0);
        const Buffer drop = RenderMono(Frames(0.03), [&](double t, int64_t) {
            // The phase hz·(t + 10t²) makes the pitch rise by a factor of 1 + 20t, reaching 1.6
            // times at 30 ms. By then the 6 ms decay has fallen to about e⁻⁵.
            return std::sin(kTwoPi * hz * (t + 10.0 * t * t)) * ExpDecay(t, 0.006);
        });
        MixInto(events, drop, Frames(rng.range(0.0, length)), rng.range(0.05, 0.25));
    }
    MixInto(out, WrapTail(events, 1, r.frames));
    Normalize(out, 0.45);
    return out;
}

// 1..4 the saucers' background hums, 5 the silver and 6 the golden saucer.
Buffer SaucerHum(const SoundRequest& r) {
    Rng rng(r.seed);
    const int64_t overlap = Frames(0.5);
    const bool special = r.variant >= 5;
    // Before LoopHz, variants 1–4 get 62, 69, 76 and 83 Hz; variant 5 gets 98 Hz and variant 6
    // gets 131 Hz.
    const double base = LoopHz(special ? (r.variant == 5 ? 98.0 : 131.0) : 55.0 + 7.0 * r.variant, r.frames);
    const double beat = LoopHz(special ? 3.0 : 1.5 + 0.4 * r.variant, r.frames);
    // Cycling the variant by three gives the warble rates 0.5, 0.75, 0.25, 0.5, 0.75 and 0.25 Hz
    // for variants 1 to 6.
    const double warble = LoopHz(0.25 * (1 + r.variant % 3), r.frames);
    // Ordinary hums detune partials 3 and 4 slightly against 2 and 1, so they beat. At base 62 Hz,
    // 1.007 gives 62.43 Hz, about a 0.43 Hz beat. The special saucers use the clean harmonics 3
    // and 4 instead.
    const double ratios[] = {1.0, 1.5, 2.0, special ? 3.0 : 2.01, special ? 4.0 : 1.007};
    Phase phases[5];
    PinkNoise pink;
    Svf whoosh;
    const Buffer rendered = RenderMono(r.frames + overlap, [&](double t, int64_t) {
        double v = 0.0;
        for (int k = 0; k < 5; ++k) {
            const double amp = k == 0 ? 1.0 : (special && k >= 3 ? 0.35 : 0.5);
            v += SineAt(phases[k].advance(base * ratios[k])) * amp;
        }
        // The pulse swings the partials' level between 0.4 and 1.0 at the beat rate.
        const double pulse = 0.7 + 0.3 * std::sin(kTwoPi * beat * t);
        const double air = whoosh.next(pink.next(rng), 700.0 + 400.0 * std::sin(kTwoPi * warble * t), 3.0).band;
        return v * pulse * 0.5 + air * 0.4;
    });
    return FinishLoop(rendered, r.frames, overlap, 0.5);
}

Buffer Finale(const SoundRequest& r) {
    Rng rng(r.seed);
    const int64_t overlap = Frames(kOverlapSeconds);
    static constexpr double kChord[] = {38, 45, 50, 53, 57};  // D minor, low and wide
    const double swell = LoopHz(0.125, r.frames);
    // Each chord note has two oscillators, the second raised by a factor of 1.003, which makes the
    // pad shimmer. MIDI 38, for example, is about 73.4 Hz.
    Phase phases[5][2];
    BrownNoise brown;
    OnePoleLowPass low, pad;
    const Buffer rendered = RenderMono(r.frames + overlap, [&](double t, int64_t) {
        double v = 0.0;
        for (int k = 0; k < 5; ++k) {
            for (int d = 0; d < 2; ++d) {
                const double hz = LoopHz(MidiToHz(kChord[k]) * (d ? 1.003 : 1.0), r.frames);
                v += SawAt(phases[k][d].advance(hz), hz) * 0.15;
            }
        }
        // s runs from 0.1 to 1.0 once every 8 s, opening the pad's cutoff from 570 to 1200 Hz as
        // it swells.
        const double s = 0.55 + 0.45 * std::sin(kTwoPi * swell * t);
        return pad.next(v, 500.0 + 700.0 * s) * s + low.next(brown.next(rng), 90.0) * 0.6;
    });
    return FinishLoop(rendered, r.frames, overlap, 0.5);
}

}  // namespace AssetGen::Audio::Recipes
