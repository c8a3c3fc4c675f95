// Weapons, impacts, explosions, footsteps, pickups and interface sounds.
//
// Sections: weapons and impacts | explosions | footsteps and water |
//           pickups and signals | interface
#include "Audio/Kit.h"
#include "Audio/Recipes.h"

namespace AssetGen::Audio::Recipes {

// ---------------------------------------------------------------------------
// Weapons and impacts

Buffer AcidHit(const SoundRequest& r) {
    // Every random draw in this recipe comes from this one generator, built from r.seed, so Impact
    // uses up its draws before the sizzle lambda takes any; swapping the two calls would change
    // which values each part gets.
    Rng rng(r.seed);
    Buffer out = Impact(rng, r.frames, 700.0, 0.03, 140.0, 0.05, 0.6);
    BandNoise fizz;
    // Crackle level carried from sample to sample: a random pop sets it to 0.3–1.0 and it then
    // shrinks every sample.
    double pop = 0.0;
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                // Acid sizzle: crackling hiss that dies away.
                if (rng.chance(0.02)) pop = rng.range(0.3, 1.0);
                // A factor of 0.97 per sample leaves about 0.048 of a pop after 100 samples
                // (0.97^100), so each pop is a short click, not a lasting boost.
                pop *= 0.97;
                // The hiss centre climbs with variant: variant 0 sits at 5200 Hz and variant 2 at
                // 8200 Hz.
                const double hiss = fizz.next(rng, 5200.0 + 1500.0 * r.variant, 1.2);
                // The 0.35 floor keeps the hiss audible between pops, and the tail lengthens with
                // variant (decay 0.09 at variant 0, 0.13 at variant 2).
                return hiss * (0.35 + pop) * AttackDecay(t, 0.02, 0.09 + 0.02 * r.variant);
            }));
    return FinishOneShot(std::move(out), 0.8);
}

Buffer AcidSpit(const SoundRequest& r) {
    Rng rng(r.seed);
    BandNoise spit;
    BandNoise gurgle;
    // The wobble curve is built before rendering, so it draws from rng ahead of both noise bands.
    const SmoothRandom wobble(rng, 1.0, 0.025);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        const double plosive =
                                            spit.next(rng, 2500.0, 0.8) * AttackDecay(t, 0.004, 0.03);
                                        // The gurgle centre is 700 + 400 × wobble, so a wobble of
                                        // ±1 would move it between 300 and 1100 Hz; the wet layer
                                        // gets a later, longer envelope than the plosive.
                                        const double wet = gurgle.next(rng, 700.0 + 400.0 * wobble.at(t), 4.0) *
                                                           AttackDecay(t, 0.03, 0.1) * 2.0;
                                        return plosive + wet;
                                    }),
                         0.75);
}

Buffer BulletHitCharacter(const SoundRequest& r) {
    Rng rng(r.seed);
    Buffer out = Impact(rng, r.frames, 350.0 + 60.0 * r.variant, 0.04, 90.0, 0.07, 1.0);
    BandNoise squish;
    const SmoothRandom wobble(rng, 1.0, 0.015);
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                // Shifting the envelope's time by 0.01 s starts the squish 10 ms after the
                // impact's attack, and the wobble bends its centre by up to ±500 Hz.
                return squish.next(rng, 900.0 + 500.0 * wobble.at(t), 3.0) * AttackDecay(t - 0.01, 0.01, 0.05) * 1.2;
            }));
    return FinishOneShot(std::move(out), 0.85);
}

Buffer MachineGun(const SoundRequest& r) {
    Rng rng(r.seed);
    OnePoleHighPass crackFilter;
    BandNoise body;
    Sweep thump;
    OnePoleLowPass tailFilter;
    // Variant 2 is the neutral pitch (1.0); each step away moves it 12 %, so variant 0 gives 0.76
    // and variant 4 gives 1.24, applied to both the body and the thump.
    const double tone = 1.0 + 0.12 * (r.variant - 2);
    // The muzzle crack, the gun's body and the report, mixed with headroom
    // and only gently rounded, so the shot keeps its shape instead of
    // flattening against full scale.
    Buffer out = RenderMono(r.frames, [&](double t, int64_t) {
        // High-passed white noise with a 12 ms decay gives the sharp muzzle transient ahead of the
        // slower layers.
        const double crack = crackFilter.next(rng.bipolar(), 1500.0) * ExpDecay(t, 0.012);
        const double b = body.next(rng, 900.0 * tone, 1.2) * AttackDecay(t, 0.001, 0.03) * 2.5;
        // The thump sweeps from 160 × tone down to 55 Hz, so only its starting pitch follows the
        // variant.
        const double th = thump.next(t, 160.0 * tone, 55.0, 0.02) * AttackDecay(t, 0.001, 0.05) * 1.2;
        const double tail = tailFilter.next(rng.bipolar(), 700.0) * AttackDecay(t, 0.01, 0.09) * 1.4;
        return SoftClip(0.6 * (crack + b + th + tail));
    });
    // Reverb is added after SoftClip, so the tail is not rounded off by the clipper.
    AddReverb(out, 1, 0.12, 0.4, 0.5);
    return FinishOneShot(std::move(out), 0.89);
}

Buffer GunCock(const SoundRequest& r) {
    Rng rng(r.seed);
    // Time of the second click in seconds, e.g. 0.2 s at variant 2; it also ends the slide noise
    // below.
    const double second = 0.12 + 0.04 * r.variant;
    BandNoise slide;
    // Three partials for RingPartials; the count 3 passed below must match this array's length.
    const Partial ping[] = {{1.0, 1.0, 0.02}, {2.7, 0.6, 0.015}, {5.1, 0.4, 0.01}};
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        double v = 0.0;
                                        // Each click is rendered on its own clock u, so both share
                                        // the same ring and noise burst, shifted in time.
                                        for (const double at : {0.0, second}) {
                                            const double u = t - at;
                                            // Before its start time a click adds nothing, so in
                                            // the first `second` seconds only the first click
                                            // sounds.
                                            if (u < 0.0) continue;
                                            v += RingPartials(u, 2300.0 + 300.0 * r.variant, ping, 3) +
                                                 rng.bipolar() * ExpDecay(u, 0.004);
                                        }
                                        // The slide noise runs only between 20 ms and the second
                                        // click; outside that window slide.next is not called, so
                                        // its filter state and the rng draws move forward only
                                        // inside it.
                                        const double s =
                                            t > 0.02 && t < second ? slide.next(rng, 3500.0, 2.0) * 0.25 : 0.0;
                                        return v + s;
                                    }),
                         0.6);
}

// The whine of a bullet glancing off: a falling, wavering tone.
static double RicochetWhine(double t, double f0, Phase& phase) {
    // As the ExpDecay term falls from 1 toward 0 the pitch multiplier falls from 1.0 toward 0.55
    // (2600 Hz toward 1430 Hz at f0 = 2600), with a 3 % vibrato at 31 Hz.
    const double hz = f0 * (0.55 + 0.45 * ExpDecay(t, 0.15)) * (1.0 + 0.03 * std::sin(kTwoPi * 31.0 * t));
    // The caller owns the Phase and passes it by reference, so the phase carries smoothly from
    // sample to sample while the pitch glides; each whine needs its own Phase.
    return SineAt(phase.advance(hz)) * AttackDecay(t, 0.01, 0.18);
}

Buffer Ricochet(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase phase;
    const double f0 = 2600.0 + 500.0 * r.variant;
    // A short, bright impact at 2500 Hz with a low 0.3 weight, so the whine rather than the hit
    // carries this sound.
    Buffer out = Impact(rng, r.frames, 2500.0, 0.01, 300.0, 0.02, 0.3);
    // The whine is computed for every sample but on a clock shifted by 10 ms, so it follows the
    // impact's transient.
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) { return RicochetWhine(t - 0.01, f0, phase) * 0.8; }));
    AddReverb(out, 1, 0.15, 0.5, 0.4);
    return FinishOneShot(std::move(out), 0.7);
}

Buffer MetalHit(const SoundRequest& r) {
    Rng rng(r.seed);
    // The clang's base pitch rises by 130 Hz per variant step, from 480 Hz at variant 0.
    return FinishOneShot(Clang(rng, r.frames, 480.0 + 130.0 * r.variant, 1.0), 0.75);
}

Buffer MetalHitRic(const SoundRequest& r) {
    Rng rng(r.seed);
    // A brighter, quieter clang than MetalHit, leaving room for the whine mixed in 30 ms later.
    Buffer out = Clang(rng, r.frames, 620.0 + 110.0 * r.variant, 0.7);
    Phase phase;
    const double f0 = 3000.0 + 400.0 * r.variant;
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) { return RicochetWhine(t - 0.03, f0, phase) * 0.6; }));
    AddReverb(out, 1, 0.15, 0.5, 0.4);
    return FinishOneShot(std::move(out), 0.75);
}

// A laser "pew": a bright tone diving in pitch, with a buzzing edge.
static double LaserTone(double t, double f0, double f1, double tau, Phase& main, Phase& mod) {
    // The pitch glides from f0 at t = 0 toward f1 as the ExpDecay term falls; for Laser that is
    // 2400 Hz diving toward 260 Hz with a 0.07 s time constant.
    const double hz = f1 + (f0 - f1) * ExpDecay(t, tau);
    // The modulator runs at 1.5 × the current pitch, depth 0.6; its phase is kept apart in `mod`
    // so it never shifts the main oscillator's phase directly.
    const double m = SineAt(mod.advance(hz * 1.5)) * 0.6;
    // main.advance is called once, inside the SquareAt argument, and main.value is read after it,
    // so the sine shares the phase the square just used; reading value first would put the sine
    // one sample behind.
    return SquareAt(main.advance(hz * (1.0 + 0.05 * m)), hz, 0.3) * 0.5 + SineAt(main.value + m * 0.1) * 0.5;
}

// This recipe uses no Rng, so its output depends only on r.frames and r.variant.
Buffer Laser(const SoundRequest& r) {
    Phase a, b;
    OnePoleLowPass smooth;
    const double f0 = 2400.0 + 350.0 * r.variant;
    Buffer out = RenderMono(r.frames, [&](double t, int64_t) {
        // The 6000 Hz low-pass softens the square wave's edges before the short envelope is
        // applied.
        return smooth.next(LaserTone(t, f0, 260.0, 0.07, a, b), 6000.0) * AttackDecay(t, 0.003, 0.12);
    });
    AddReverb(out, 1, 0.15, 0.4, 0.3);
    return FinishOneShot(std::move(out), 0.6);
}

Buffer LaserHit(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase a, b;
    BandNoise sizzle;
    const double f0 = 900.0 + 120.0 * r.variant;
    return FinishOneShot(
        RenderMono(r.frames,
                   [&](double t, int64_t) {
                       const double zap = LaserTone(t, f0, 120.0, 0.04, a, b) * AttackDecay(t, 0.002, 0.05);
                       // The sizzle's tail lengthens slightly with variant, 5 ms per step.
                       const double s = sizzle.next(rng, 4500.0, 1.0) * AttackDecay(t, 0.005, 0.06 + 0.005 * r.variant);
                       return zap * 0.7 + s * 1.2;
                   }),
        0.65);
}

Buffer LaserBigHit(const SoundRequest& r) {
    Rng rng(r.seed);
    // The explosion core supplies the low body; the zap and sizzle below give it a laser
    // character.
    Buffer out = ExplosionCore(rng, r.frames, 0.6, 1.0);
    Phase a, b;
    BandNoise sizzle;
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                const double zap =
                    LaserTone(t, 1600.0 + 300.0 * r.variant, 90.0, 0.08, a, b) * AttackDecay(t, 0.002, 0.12);
                return zap * 0.5 + sizzle.next(rng, 5000.0, 1.0) * AttackDecay(t, 0.01, 0.25);
            }));
    return FinishOneShot(std::move(out), 0.9);
}

Buffer LaserOutOfRange(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase a, b;
    BandNoise fizz;
    const double f0 = 1100.0 + 200.0 * r.variant;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // A fizzle: the tone breaks up into crackling as it fades.
                                        const double tone = LaserTone(t, f0, 200.0, 0.15, a, b) * ExpDecay(t, 0.08);
                                        // Each sample's crackle gain is picked anew: full on about
                                        // 30 % of samples, 0.2 on the rest, inside a 0.35 s Hann
                                        // window, so the noise breaks into grit instead of a
                                        // smooth hiss.
                                        const double crackle = fizz.next(rng, 3000.0, 1.5) *
                                                               (rng.chance(0.3) ? 1.0 : 0.2) * Hann(t / 0.35);
                                        return tone * 0.4 + crackle * 0.8;
                                    }),
                         0.5);
}

Buffer LaserTurretZap(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase a, b, buzz;
    BandNoise arc;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // The charge buzz's pitch rises 400 Hz per second from 100
                                        // Hz (160 Hz by 0.15 s), fades in over 0.15 s and then
                                        // decays.
                                        const double charge = SawAt(buzz.advance(100.0 + 400.0 * t), 100.0) *
                                                              Clamp01(t / 0.15) * ExpDecay(t, 0.2);
                                        // The shot uses the same LaserTone glide, started on a
                                        // clock 0.12 s late so it lands as the charge peaks.
                                        const double shot = LaserTone(t - 0.12, 3200.0, 300.0, 0.08, a, b) *
                                                            AttackDecay(t - 0.12, 0.002, 0.15);
                                        // The arc noise shares the shot's 0.12 s delay, giving a
                                        // 6000 Hz crackle at the moment of firing.
                                        return charge * 0.25 + shot * 0.6 +
                                               arc.next(rng, 6000.0, 1.0) * AttackDecay(t - 0.12, 0.003, 0.05);
                                    }),
                         0.7);
}

Buffer GrenadeThrow(const SoundRequest& r) {
    Rng rng(r.seed);
    BandNoise air;
    BandNoise cloth;
    // Length of the whole buffer in seconds, used to scale time into a 0–1 position.
    const double length = TimeOf(r.frames);
    return FinishOneShot(
        RenderMono(r.frames,
                   [&](double t, int64_t) {
                       const double x = t / length;
                       // The pitch curve uses Hann(x × 0.8), a window stretched past the buffer,
                       // so it lags the loudness window Hann(x) instead of peaking with it.
                       const double whoosh = air.next(rng, 400.0 + 1800.0 * Hann(x * 0.8), 1.5) * Hann(x);
                       const double rustle = cloth.next(rng, 2500.0, 1.0) * AttackDecay(t, 0.005, 0.05) * 0.4;
                       // Variant raises only the whoosh level (0.9 at variant 0, 1.0 at variant
                       // 1); the cloth rustle stays fixed.
                       return whoosh * (0.9 + 0.1 * r.variant) + rustle;
                   }),
        0.55);
}

Buffer GrenadeHitGround(const SoundRequest& r) {
    Rng rng(r.seed);
    Buffer out = Impact(rng, r.frames, 500.0 + 80.0 * r.variant, 0.025, 110.0, 0.05, 1.0);
    // Two partials for RingPartials; the count 2 below must match.
    const Partial tink[] = {{1.0, 1.0, 0.04}, {2.76, 0.5, 0.03}};
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                return RingPartials(t, 1900.0 + 170.0 * r.variant, tink, 2) * 0.2;
            }));
    return FinishOneShot(std::move(out), 0.7);
}

Buffer GrenadeHitWater(const SoundRequest& r) {
    Rng rng(r.seed);
    // The splash size grows by 0.2 per variant step, from 1.4.
    Buffer out = Splash(rng, r.frames, 1.4 + 0.2 * r.variant);
    Sweep plop;
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                // The plop sweep rises from 180 toward 520 Hz, the upward chirp of a cavity
                // closing, and lasts about 60 ms.
                return plop.next(t, 180.0, 520.0, 0.05) * AttackDecay(t, 0.003, 0.06) * 0.8;
            }));
    return FinishOneShot(std::move(out), 0.75);
}

Buffer UseNothing(const SoundRequest& r) {
    Rng rng(r.seed);
    const Partial click[] = {{1.0, 1.0, 0.008}, {2.3, 0.6, 0.006}};
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        double v = 0.0;
                                        // Two clicks: one at 0 and one 70–90+ ms later depending
                                        // on variant, both higher with each variant step.
                                        for (const double at : {0.0, 0.07 + 0.02 * r.variant}) {
                                            const double u = t - at;
                                            if (u >= 0.0)
                                                v += RingPartials(u, 1500.0 + 200.0 * r.variant, click, 2) +
                                                     rng.bipolar() * ExpDecay(u, 0.002) * 0.5;
                                        }
                                        return v;
                                    }),
                         0.45);
}

// ---------------------------------------------------------------------------
// Explosions

Buffer Explosion(const SoundRequest& r) {
    Rng rng(r.seed);
    // Variants 0–6 and 10–16 pick the seven kinds below; r.variant % 10 must be below 7, the
    // length of each table.
    const int kind = r.variant % 10;
    static constexpr double kSize[] = {1.0, 1.4, 1.2, 1.6, 1.7, 0.55, 1.6};
    static constexpr double kBright[] = {1.0, 0.8, 0.9, 0.9, 0.7, 1.0, 0.9};
    // Each kind's own shape: how long the blast front cracks, and how the
    // body swells and dies (attack, decay) after it.
    struct Shape {
        double crackTau, bodyAttack, bodyTau, swell;
    };
    static constexpr Shape kShape[] = {
        {0.008, 0.004, 0.35, 0.0},  // grenade: sharp and short
        {0.012, 0.030, 0.55, 0.4},  // car: a bang, then the fuel tank goes up
        {0.006, 0.010, 0.40, 0.0},  // robot: a dry crack
        {0.010, 0.060, 0.70, 0.6},  // saucer: a crack, then a long swelling roar
        {0.015, 0.020, 0.90, 0.3},  // structure: a heavy front, a long rumble
        {0.005, 0.002, 0.15, 0.0},  // small boom
        {0.010, 0.008, 0.60, 0.2},  // dropped bomb
    };
    const Shape& shape = kShape[kind];
    // For example, variant 13 is the saucer with grain 1.3, which scales both the core's size and
    // the body's decay time.
    const double grain = r.variant >= 10 ? 1.3 : 1.0;  // the second take of a kind rings a little longer
    // Size times grain sets the core's scale, e.g. variant 11 gives the car at 1.4 × 1.3 = 1.82.
    Buffer out = ExplosionCore(rng, r.frames, kSize[kind] * grain, kBright[kind]);
    // Re-shape the core: swell for kinds that flare up after the blast.
    for (size_t i = 0; i < out.size(); ++i) {
        // The loop treats each sample index as a frame, so it assumes the core is a single
        // channel.
        const double t = TimeOf(static_cast<int64_t>(i));
        // For kinds whose swell is 0 the flare is exactly 1, so only the fade-in below shapes
        // them; the others gain up to 1 + swell once the body rises.
        const double flare = 1.0 + shape.swell * AttackDecay(t - 0.05, shape.bodyAttack + 0.1, shape.bodyTau * grain);
        // The fade-in starts at 0.3 and reaches full level at 0.7 × bodyAttack: 2.8 ms for the
        // grenade, 42 ms for the saucer.
        out[i] = static_cast<float>(out[i] * flare * Clamp01(t / shape.bodyAttack + 0.3));
    }
    // The blast front: a broadband crack and an N-shaped pressure wave.
    OnePoleHighPass crackFilter;
    // The blast front is rendered only 0.12 s long and mixed from frame 0, so it never extends the
    // sound.
    MixInto(out, RenderMono(Frames(0.12), [&](double t, int64_t) {
                // The front falls from 1 at t = 0 through 0 at 2 ms to −1 at 4 ms, then drops to
                // 0: the N-shaped pressure wave.
                const double front = t < 0.004 ? 1.0 - t / 0.002 : 0.0;
                // The crack's length comes from the kind's crackTau, from 5 ms for the small boom
                // up to 15 ms for the structure.
                return crackFilter.next(rng.bipolar(), 1200.0) * ExpDecay(t, shape.crackTau) * 2.2 + front;
            }));
    if (kind == 1) {  // car: metal crunch and glass
        // A low clang delayed 20 ms, at 0.4, stands for the crumpling body.
        MixInto(out, Clang(rng, r.frames, 330.0, 1.5), Frames(0.02), 0.4);
        for (int i = 0; i < 10; ++i) {
            // Each glass tinkle draws its pitch and then its start time; the lambda captures f by
            // reference, which holds because RenderMono returns a finished buffer within this
            // iteration.
            const double f = rng.range(3000.0, 6500.0);
            const double at = rng.range(0.05, 0.6);
            MixInto(out,
                    RenderMono(Frames(0.15),
                               [&](double t, int64_t) { return std::sin(kTwoPi * f * t) * ExpDecay(t, 0.03); }),
                    Frames(at), 0.08);
        }
    } else if (kind == 2) {  // robot: electric sputter
        Phase buzz;
        MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                    // The gate is open while a 9 Hz sine stays above 0.2, about 44 % of each
                    // cycle, so the buzz sputters instead of droning.
                    const double on = std::sin(kTwoPi * 9.0 * t) > 0.2 ? 1.0 : 0.0;
                    // The buzz frequency swings 180 ± 60 Hz at 3 Hz.
                    return SquareAt(buzz.advance(180.0 + 60.0 * std::sin(kTwoPi * 3.0 * t)), 180.0) * on *
                           ExpDecay(t, 0.5) * 0.15;
                }));
    } else if (kind == 3) {  // saucer: a falling whine and sparkle
        Phase whine;
        MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                    // The whine starts near 1600 Hz and falls toward 200 Hz with a 0.5 s time
                    // constant.
                    const double hz = 200.0 + 1400.0 * ExpDecay(t, 0.5);
                    return SineAt(whine.advance(hz * (1.0 + 0.02 * std::sin(kTwoPi * 12.0 * t)))) * ExpDecay(t, 0.8) *
                           0.25;
                }));
    } else if (kind == 4) {  // structure: collapsing rubble
        // Fourteen 0.3 s rubble impacts land between 0.3 and 2.2 s; the rng.range calls share one
        // argument list, whose order of evaluation C++ leaves unspecified, so which draw becomes
        // which value can vary between compilers.
        for (int i = 0; i < 14; ++i)
            MixInto(out, Impact(rng, Frames(0.3), rng.range(200.0, 600.0), 0.05, rng.range(60.0, 120.0), 0.08, 0.8),
                    Frames(rng.range(0.3, 2.2)), rng.range(0.08, 0.25));
    }
    AddReverb(out, 1, 0.2, 0.7, 0.4);
    return FinishOneShot(std::move(out), 0.97);
}

Buffer SonicBoom(const SoundRequest& r) {
    Rng rng(r.seed);
    // Spacing of the two fronts, e.g. 0.12 s at variant 1.
    const double gap = 0.09 + 0.03 * r.variant;
    BrownNoise rumble;
    OnePoleLowPass low;
    Buffer out = RenderMono(r.frames, [&](double t, int64_t) {
        // Two sharp pressure fronts, then rolling air.
        double v = 0.0;
        for (const double at : {0.0, gap}) {
            const double u = t - at;
            // Each front lasts 20 ms: positive for the first 10 ms, then flipped, with magnitude
            // falling from 1 to 0, so at u = 0.01 it jumps from +0.5 to −0.5.
            if (u >= 0.0 && u < 0.02) v += (u < 0.01 ? 1.0 : -1.0) * (1.0 - u / 0.02);
        }
        // Brown noise low-passed at 250 Hz gives the rolling air, rising over 20 ms and decaying
        // over about 0.6 s.
        return v + low.next(rumble.next(rng), 250.0) * AttackDecay(t, 0.02, 0.6) * 1.5;
    });
    AddReverb(out, 1, 0.3, 0.8, 0.3);
    return FinishOneShot(std::move(out), 0.9);
}

Buffer Thunder(const SoundRequest& r) {
    Rng rng(r.seed);
    BrownNoise brown;
    Svf filter;
    OnePoleHighPass crackFilter;
    // One smooth random curve spans the whole buffer and drives both the filter cutoff and the
    // loudness of the rumble.
    const SmoothRandom rolls(rng, TimeOf(r.frames), 0.18);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // The opening crack gets longer with variant, by 0.05 per
                                        // step.
                                        const double crack = crackFilter.next(rng.bipolar(), 800.0) *
                                                             AttackDecay(t, 0.005, 0.15 + 0.05 * r.variant);
                                        // The curve is mapped to 0–1 on the assumption that it
                                        // moves within ±1.
                                        const double roll = 0.5 + 0.5 * rolls.at(t);
                                        // Only the low-pass output of the state-variable filter is
                                        // used; its cutoff follows the roll between 120 and 370
                                        // Hz.
                                        const double body = filter.next(brown.next(rng), 120.0 + 250.0 * roll, 0.7).low;
                                        // The body is scaled by roll², so quiet stretches drop
                                        // further: a roll of 0.5 gives 0.25.
                                        return crack * 0.5 + body * roll * roll * AttackDecay(t, 0.08, 1.6) * 2.5;
                                    }),
                         0.95);
}

Buffer BombWhistle(const SoundRequest& r) {
    Phase phase;
    const double length = TimeOf(r.frames);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        const double x = t / length;
                                        // The pitch falls linearly from 1900 Hz at the start to
                                        // 600 Hz at the end, whatever the buffer length.
                                        const double hz = 1900.0 - 1300.0 * x;
                                        // The level rises from 0.2 to 1.0 as the bomb falls, and
                                        // the last factor cuts it to zero over the final 50 ms
                                        // (0.5 at 25 ms before the end).
                                        return SineAt(phase.advance(hz)) * (0.2 + 0.8 * x) *
                                               Clamp01((length - t) / 0.05);
                                    }),
                         0.6);
}

Buffer BombAfter(const SoundRequest& r) {
    Rng rng(r.seed);
    BrownNoise brown;
    OnePoleLowPass low;
    Buffer out = RenderMono(
        r.frames, [&](double t, int64_t) { return low.next(brown.next(rng), 200.0) * ExpDecay(t, 0.9) * 2.0; });
    for (int i = 0; i < 24; ++i) {
        // Debris lands between 0.1 s and 85 % of the buffer's length, and later pieces are quieter
        // through the 0.3 × ExpDecay(at) gain.
        const double at = rng.range(0.1, TimeOf(r.frames) * 0.85);
        MixInto(out, Impact(rng, Frames(0.12), rng.range(1500.0, 4000.0), 0.02, 200.0, 0.02, 0.2), Frames(at),
                0.3 * ExpDecay(at, 1.0));
    }
    return FinishOneShot(std::move(out), 0.7);
}

Buffer Bomber(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase prop;
    OnePoleLowPass low;
    const double length = TimeOf(r.frames);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // A propeller plane passing over: Doppler pitch drop, swell and fade.
                                        const double x = (t / length - 0.5) * 4.0;
                                        // tanh(±2) ≈ ±0.964, so the 68 Hz drone slides from about
                                        // 71.9 Hz to about 64.1 Hz as the plane passes.
                                        const double doppler = 1.0 - 0.06 * std::tanh(x);
                                        const double hz = 68.0 * doppler;
                                        const double p = prop.advance(hz);
                                        const double drone = SawAt(p, hz) * 0.6 + SquareAt(p, hz, 0.2) * 0.4;
                                        // The noise added before the 900 Hz low-pass roughens the
                                        // engine tone.
                                        const double body = low.next(drone + rng.bipolar() * 0.3, 900.0);
                                        // The loudness 1/(1 + x²) is 1 overhead and 0.2 at both
                                        // ends.
                                        return body / (1.0 + x * x);
                                    }),
                         0.7);
}

Buffer Gib(const SoundRequest& r) {
    Rng rng(r.seed);
    // The size comes from the request's name prefix, not its variant, so any name starting with
    // "GibBig" gets the big version.
    const bool big = r.name.starts_with("GibBig");
    Buffer out = Impact(rng, r.frames, 300.0, 0.05, 80.0, 0.1, big ? 1.0 : 0.5);
    // Big gibs get five wet splats spread over 0.35 s; small ones get three over 0.15 s.
    const int splats = big ? 5 : 3;
    for (int i = 0; i < splats; ++i) {
        // Filter and wobble are rebuilt for each splat so no state carries from one splat into the
        // next; the lambda's captures stay valid because RenderMono finishes inside this
        // iteration.
        BandNoise wet;
        const SmoothRandom wobble(rng, 1.0, 0.012);
        const double hz = rng.range(500.0, 1200.0);
        MixInto(out,
                RenderMono(Frames(0.25),
                           [&](double t, int64_t) {
                               return wet.next(rng, hz * (1.0 + 0.5 * wobble.at(t)), 3.0) *
                                      AttackDecay(t, 0.005, 0.05) * 2.0;
                           }),
                Frames(rng.range(0.0, big ? 0.35 : 0.15)), rng.range(0.5, 1.0));
    }
    return FinishOneShot(std::move(out), big ? 0.9 : 0.7);
}

Buffer FurballPop(const SoundRequest& r) {
    Rng rng(r.seed);
    Sweep pop;
    BandNoise fluff;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // The pop sweeps from 700 to 140 Hz in about 15 ms under a
                                        // 40 ms envelope.
                                        const double p = pop.next(t, 700.0, 140.0, 0.015) * AttackDecay(t, 0.001, 0.04);
                                        return p + fluff.next(rng, 1500.0, 0.7) * AttackDecay(t, 0.003, 0.08) * 1.2;
                                    }),
                         0.8);
}

// ---------------------------------------------------------------------------
// Footsteps and water

// Low-passes a whole buffer through `poles` one-pole stages: what is left
// of a footfall after the ground and the shoe have damped it.
static void Dull(Buffer& samples, double cutoffHz, int poles) {
    // Each pass builds a fresh filter and runs it over the buffer in place, so `poles` passes
    // stack one-pole stages; a count of 0 or less leaves the buffer unchanged.
    for (int p = 0; p < poles; ++p) {
        OnePoleLowPass filter;
        for (float& v : samples) v = static_cast<float>(filter.next(v, cutoffHz));
    }
}

// One footfall: a low thump (a sine dropping onto its pitch) under a burst
// of low-passed noise, the sole pressing into the ground.
static Buffer Footfall(Rng& rng, double thudHz, double thudTau, double noiseHz, double noiseTau, double noiseGain) {
    // Each footfall is its own 0.14 s buffer with its own filter state, so heel and toe do not
    // share a filter.
    Sweep thud;
    OnePoleLowPass press1, press2;
    return RenderMono(Frames(0.14), [&](double t, int64_t) {
        // The thump starts at 1.6 × its pitch and settles onto it, e.g. 112 Hz falling to 70 Hz
        // for grass.
        const double low = thud.next(t, thudHz * 1.6, thudHz, 0.01) * AttackDecay(t, 0.002, thudTau);
        // Two stacked low-pass stages darken the white noise more steeply than one would.
        const double n = press2.next(press1.next(rng.bipolar(), noiseHz), noiseHz);
        return low + n * AttackDecay(t, 0.003, noiseTau) * noiseGain;
    });
}

// Walk1-5 grass, 6-9 sand, 10-12 snow, 13-14 concrete.
Buffer Walk(const SoundRequest& r) {
    Rng rng(r.seed);
    const int v = r.variant;
    // The ground: the thump's pitch and length, the pressed noise's colour,
    // length and level, and the grains under the sole (their centre, how
    // often they crack, their sharpness and level).
    struct Ground {
        double thudHz, thudTau, noiseHz, noiseTau, noiseGain, grainHz, grainRate, grainQ, grainGain;
    };
    // Variants up to 5 (0 included) are grass, 6–9 sand, 10–12 snow and all higher ones concrete;
    // concrete's zero grain rate and gain mean it gets no grains.
    const Ground ground = v <= 5    ? Ground{70.0, 0.022, 500.0, 0.020, 3.0, 900.0, 0.02, 0.8, 0.15}      // grass: soft, muffled
                          : v <= 9  ? Ground{80.0, 0.020, 700.0, 0.018, 2.5, 1600.0, 0.10, 1.5, 0.35}     // sand: granular
                          : v <= 12 ? Ground{75.0, 0.020, 600.0, 0.022, 2.5, 1100.0, 0.25, 2.5, 0.30}     // snow: crunchy, dull
                                    : Ground{105.0, 0.018, 1100.0, 0.012, 2.0, 1400.0, 0.0, 1.0, 0.0};  // concrete: short, firm
    // The toe lands 45–81 ms after the heel, e.g. 81 ms at v = 7 (7 % 4 = 3).
    const double toeAt = 0.045 + 0.012 * (v % 4);
    // Pitch offset by v % 5 in 4 % steps: sand at v = 7 gives 80 × 1.08 = 86.4 Hz.
    const double hz = ground.thudHz * (1.0 + 0.04 * (v % 5));
    // Starts as silence, so the two footfalls are simply summed into it.
    Buffer out(static_cast<size_t>(r.frames), 0.0f);
    // Heel strike, then the toe rolling down a little softer.
    for (const auto& [at, gain] : {std::pair{0.0, 1.0}, std::pair{toeAt, 0.55}})
        MixInto(out, Footfall(rng, hz, ground.thudTau, ground.noiseHz, ground.noiseTau, ground.noiseGain), Frames(at),
                gain);
    // The ground's grains crunch under the sole between heel and toe.
    BandNoise grains;
    // Current grain-crack level, set at random and decaying from sample to sample like the acid
    // pops.
    double grain = 0.0;
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                // Contact is the stronger of the heel and a 0.6-weighted toe envelope, so cracks
                // happen mostly while the sole presses down.
                const double under =
                    std::max(AttackDecay(t, 0.004, 0.03), 0.6 * AttackDecay(t - toeAt, 0.004, 0.03));
                // The crack chance per sample is the grain rate times contact, e.g. up to about 10
                // % for sand at full contact.
                if (rng.chance(ground.grainRate * under)) grain = rng.range(0.4, 1.0);
                // With a factor of 0.985 per sample a crack halves in about 46 samples.
                grain *= 0.985;
                return grains.next(rng, ground.grainHz * (1.0 + 0.1 * (v % 3)), ground.grainQ) * grain;
            }), 0, ground.grainGain);
    // Dulling runs after everything is mixed, so thumps and grains pass through the same two 3000
    // Hz stages.
    Dull(out, 3000.0, 2);
    return FinishOneShot(std::move(out), 0.5);
}

// A foot in shallow water: the plunge's low slap, a swash of water pushed
// aside and a few bubbles, all of it dulled by the water.
Buffer Wade(const SoundRequest& r) {
    Rng rng(r.seed);
    BandNoise slosh;
    Sweep plunge;
    const double length = TimeOf(r.frames);
    // The plunge pitch rises 8 Hz per variant step, e.g. 73 Hz at variant 1, starting its drop
    // from 1.8 × that.
    const double plungeHz = 65.0 + 8.0 * r.variant;
    Buffer out = RenderMono(r.frames, [&](double t, int64_t) {
        const double x = t / length;
        // The swash centre rises from 300 to 900 Hz and back, while Hann(x^0.6) moves the loudness
        // peak earlier: x^0.6 reaches 0.5 at x ≈ 0.32.
        const double swash = slosh.next(rng, 300.0 + 600.0 * Hann(x), 1.0) * Hann(std::pow(x, 0.6)) * 1.2;
        const double slap = plunge.next(t, plungeHz * 1.8, plungeHz, 0.02) * AttackDecay(t, 0.004, 0.06) * 0.8;
        return swash + slap;
    });
    // Splash is called after rendering, so its rng draws come after all the swash noise; a small
    // splash joins 50 ms in, at 0.35.
    MixInto(out, Splash(rng, r.frames, 0.5), Frames(0.05), 0.35);
    // Dulling the whole mix at 2500 Hz gives the muffled sound of water.
    Dull(out, 2500.0, 2);
    return FinishOneShot(std::move(out), 0.55);
}

Buffer Bubble(const SoundRequest& r) {
    const double f0 = 380.0 + 90.0 * r.variant;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // The phase f0(t + 4t²) gives an instantaneous frequency
                                        // of f0(1 + 8t), a rising chirp: at variant 0 it goes from
                                        // 380 Hz to about 486 Hz by 35 ms.
                                        return std::sin(kTwoPi * f0 * (t + 4.0 * t * t)) * AttackDecay(t, 0.002, 0.035);
                                    }),
                         0.5);
}

// ---------------------------------------------------------------------------
// Pickups and signals

static double Note(int midi) { return MidiToHz(midi); }

Buffer PickupAmmo(const SoundRequest& r) {
    Rng rng(r.seed);
    Buffer out(static_cast<size_t>(r.frames), 0.0f);
    // Even variants give two clacks and odd ones three.
    const int clacks = 2 + r.variant % 2;
    for (int i = 0; i < clacks; ++i) {
        // Clacks fall 80 ms apart, each 250 Hz higher than the one before.
        MixInto(out, Clang(rng, Frames(0.15), 1800.0 + 250.0 * i + 90.0 * r.variant, 0.15), Frames(0.08 * i), 0.6);
    }
    return FinishOneShot(std::move(out), 0.6);
}

Buffer PickupHint(const SoundRequest& r) {
    Buffer out = RenderMono(r.frames,
                            [&](double t, int64_t) { return Bell(t, Note(84), 0.3) + Bell(t - 0.12, Note(91), 0.35); });
    AddReverb(out, 1, 0.2, 0.6, 0.3);
    return FinishOneShot(std::move(out), 0.55);
}

Buffer PickupMoney(const SoundRequest& r) {
    Rng rng(r.seed);
    const Partial coin[] = {{1.0, 1.0, 0.12}, {2.76, 0.6, 0.08}, {5.4, 0.4, 0.05}, {8.9, 0.2, 0.03}};
    Buffer out(static_cast<size_t>(r.frames), 0.0f);
    // The coin count is 4 + variant; each coin has a random pitch, a 45 ms slot plus up to 20 ms
    // of jitter, and a random level.
    for (int i = 0; i < 4 + r.variant; ++i) {
        const double base = rng.range(2200.0, 3400.0);
        // The lambda captures base by reference; this holds because RenderMono finishes inside the
        // loop body.
        MixInto(out, RenderMono(Frames(0.3), [&](double t, int64_t) { return RingPartials(t, base, coin, 4); }),
                Frames(i * 0.045 + rng.range(0.0, 0.02)), rng.range(0.4, 0.8));
    }
    return FinishOneShot(std::move(out), 0.55);
}

Buffer PickupPortable(const SoundRequest& r) {
    Phase phase;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // The pitch rises from 300 to 1000 Hz over the first 120
                                        // ms, then holds while the envelope decays.
                                        const double hz = 300.0 + 700.0 * Clamp01(t / 0.12);
                                        return SineAt(phase.advance(hz)) * AttackDecay(t, 0.005, 0.12);
                                    }),
                         0.55);
}

Buffer PickupRankBoost(const SoundRequest& r) {
    // A major triad plus its octave (0, 4, 7 and 12 semitones above the first note), played
    // upward.
    static constexpr int kNotes[] = {72, 76, 79, 84};
    // One phase per note, so each oscillator's phase builds up independently.
    Phase phases[4];
    Buffer out = RenderMono(r.frames, [&](double t, int64_t) {
        double v = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double u = t - 0.09 * i;
            // A note's phase starts advancing only once its onset is reached, 90 ms after the
            // previous note.
            if (u < 0.0) continue;
            const double hz = Note(kNotes[i]);
            // The top note rings for 0.45 s; the others are short at 0.12 s.
            const double tau = i == 3 ? 0.45 : 0.12;
            // The bell layer sounds an octave above each square-wave note.
            v += (SquareAt(phases[i].advance(hz), hz, 0.25) * 0.3 + Bell(u, hz * 2.0, tau) * 0.5) *
                 AttackDecay(u, 0.005, tau);
        }
        return v;
    });
    AddReverb(out, 1, 0.2, 0.6, 0.3);
    return FinishOneShot(std::move(out), 0.6);
}

// Ticks that speed up and rise (variant 0) or slow down and sink (variant 1).
Buffer PickupTime(const SoundRequest& r) {
    // Only variant 1 slows down; any other variant speeds up.
    const bool slow = r.variant == 1;
    const double length = TimeOf(r.frames);
    std::vector<double> ticks;
    double gap = slow ? 0.06 : 0.16;
    // The tick times are fixed before rendering and stop 0.1 s before the end; the gap is updated
    // before t advances, so fast ticks fall at 0, 0.136, 0.252, 0.350 s and slow ones at 0, 0.073,
    // 0.163, 0.271 s.
    for (double t = 0.0; t < length - 0.1; t += gap) {
        ticks.push_back(t);
        // The fast gap shrinks 15 % per tick and reaches the 0.03 s floor after about 11 ticks;
        // the slow gap grows 22 % per tick up to 0.4 s.
        gap = std::clamp(gap * (slow ? 1.22 : 0.85), 0.03, 0.4);
    }
    Phase sweep;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        double v = 0.0;
                                        // Every tick's bell is evaluated on every sample, so the
                                        // cost grows with the tick count; pitches alternate
                                        // 2000/2500 Hz by tick index.
                                        for (size_t i = 0; i < ticks.size(); ++i)
                                            v += Bell(t - ticks[i], 2000.0 + (i % 2) * 500.0, 0.02) * 0.5;
                                        const double x = t / length;
                                        // The underlying tone sweeps 300→900 Hz when speeding up
                                        // and 900→300 Hz when slowing down.
                                        const double hz = slow ? 900.0 - 600.0 * x : 300.0 + 600.0 * x;
                                        return v + SineAt(sweep.advance(hz)) * 0.2 * Hann(x);
                                    }),
                         0.55);
}

Buffer Checkpoint(const SoundRequest& r) {
    static constexpr int kIntervals[] = {4, 7, 12};
    // The second note sits above note 79 by 4, 7 or 12 semitones for variants 1, 2, 3 (then
    // repeating); variant must be at least 1, because C++ % keeps the sign and variant 0 would
    // give index −1.
    const int second = 79 + kIntervals[(r.variant - 1) % 3];
    Buffer out = RenderMono(
        r.frames, [&](double t, int64_t) { return Bell(t, Note(79), 0.25) * 0.7 + Bell(t - 0.1, Note(second), 0.35); });
    AddReverb(out, 1, 0.15, 0.5, 0.3);
    return FinishOneShot(std::move(out), 0.55);
}

// 0 mine beep, 1 bulb beep, 2 detector sweep.
Buffer Beep(const SoundRequest& r) {
    Phase phase;
    return FinishOneShot(
        RenderMono(r.frames,
                   [&](double t, int64_t) {
                       // The case is chosen on every sample from the request; variants other than
                       // 0 and 1 all get the detector sweep.
                       switch (r.variant) {
                       case 0: return SineAt(phase.advance(1800.0)) * Adsr(t, 0.1, 0.004, 0.01, 0.8, 0.03);
                       case 1:
                           // The bulb beep's pitch drifts up by 200 Hz per second from 1000 Hz.
                           return TriangleAt(phase.advance(1000.0 + 200.0 * t)) * Adsr(t, 0.15, 0.005, 0.02, 0.7, 0.05);
                       // The detector sweep rises 2400 Hz per second: from 600 Hz to about 1272 Hz
                       // at 0.28 s.
                       default: return SineAt(phase.advance(600.0 + 2400.0 * t)) * Adsr(t, 0.28, 0.01, 0.05, 0.7, 0.05);
                       }
                   }),
        0.45);
}

// ---------------------------------------------------------------------------
// Interface

Buffer MenuBlip(const SoundRequest& r) {
    Phase left, right;
    // Interleaved stereo: frame i takes slots 2i (left) and 2i + 1 (right), so the buffer holds
    // twice r.frames samples.
    Buffer out(static_cast<size_t>(r.frames * 2));
    for (int64_t i = 0; i < r.frames; ++i) {
        const double t = TimeOf(i);
        const double env = AttackDecay(t, 0.003, 0.018);
        out[static_cast<size_t>(2 * i)] = static_cast<float>(SineAt(left.advance(1320.0)) * env);
        // The right channel runs 4 Hz above the left, so the two beat slowly against each other
        // across the stereo image.
        out[static_cast<size_t>(2 * i + 1)] = static_cast<float>(SineAt(right.advance(1324.0)) * env);
    }
    // Unlike the mono recipes, this passes 2 as a third argument, matching the interleaved layout.
    return FinishOneShot(std::move(out), 0.5, 2);
}

Buffer MenuClick(const SoundRequest& r) {
    Rng rng(r.seed);
    OnePoleHighPass hp;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // High-passed noise with a 4 ms decay makes the click's
                                        // edge, and a short 2100 Hz bell gives it a pitch.
                                        return hp.next(rng.bipolar(), 2000.0) * ExpDecay(t, 0.004) +
                                               Bell(t, 2100.0, 0.015) * 0.6;
                                    }),
                         0.55);
}

Buffer IconWhoosh(const SoundRequest& r) {
    Rng rng(r.seed);
    BandNoise air;
    Phase tone;
    const double length = TimeOf(r.frames);
    // Variant 0 is the "in" whoosh with rising pitch; any other variant mirrors it with falling
    // pitch.
    const bool in = r.variant == 0;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        const double x = t / length;
                                        const double y = in ? x : 1.0 - x;
                                        // Noise and tone share the same 0–1 curve y, so the air
                                        // centre (500–3500 Hz) and the tone (400–1200 Hz) move
                                        // together under one Hann window.
                                        return air.next(rng, 500.0 + 3000.0 * y, 1.5) * Hann(x) +
                                               SineAt(tone.advance(400.0 + 800.0 * y)) * Hann(x) * 0.2;
                                    }),
                         0.45);
}

}  // namespace AssetGen::Audio::Recipes
