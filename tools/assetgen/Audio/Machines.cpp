// Vehicles, robots, turrets, saucers and teleports.
//
// Sections: engines | car | tank | rocket | robot and turret | saucer and teleport
#include "Audio/Kit.h"
#include "Audio/Recipes.h"

namespace AssetGen::Audio::Recipes {

// ---------------------------------------------------------------------------
// Engines

namespace {

// A combustion engine: one sharp pressure pulse per firing through a body
// resonance, with exhaust noise riding on each pulse.
struct Engine {
    // next advances all of this state, so one Engine should get one call per frame, in order.
    Phase phase;
    Svf body;
    OnePoleLowPass smooth;
    // resonance is the body low-pass cutoff in hertz and roughness is the exhaust noise gain; the
    // constructor fixes both.
    double resonance = 500.0;
    double roughness = 0.3;

    Engine(double bodyHz, double rough) : resonance(bodyHz), roughness(rough) {}

    double next(Rng& rng, double hz) {
        const double p = phase.advance(hz);
        // The pulse peaks where the phase is 0 and falls exponentially as it grows. If the phase
        // spans one unit per cycle, exp(-9p) averages (1 − e⁻⁹)/9 ≈ 0.111, which the 0.11 offset
        // nearly cancels.
        const double pulse = std::exp(-p * 9.0) - 0.11;
        const double exhaust = rng.bipolar() * roughness * std::exp(-p * 4.0);
        return smooth.next(body.next(pulse + exhaust, resonance, 1.2).low, 2500.0);
    }
};

// A starter motor's whirr, chugging as the pistons compress.
double Cranking(double t, Phase& whirr, double chugHz) {
    // chug swings between 0.1 and 1.0 and scales both the loudness and the whirr pitch, so the
    // pitch moves between 131.2 and 160 Hz.
    const double chug = 0.55 + 0.45 * std::sin(kTwoPi * chugHz * t);
    return SawAt(whirr.advance(160.0 * (0.8 + 0.2 * chug)), 160.0) * chug * 0.35;
}

Buffer EngineLoop(const SoundRequest& r, double idleHz, double resonance, double roughness, double peak) {
    Rng rng(r.seed);
    // A quarter second is rendered past the loop so FinishLoop has material to crossfade into the
    // start.
    const int64_t overlap = Frames(0.25);
    // The firing rate and the 1.3 Hz wobble are both snapped to whole cycles per loop. The wobble
    // moves the rate by ±1%.
    const double hz = LoopHz(idleHz, r.frames);
    const double wobbleHz = LoopHz(1.3, r.frames);
    Engine engine(resonance, roughness);
    const Buffer rendered = RenderMono(r.frames + overlap, [&](double t, int64_t) {
        return engine.next(rng, hz * (1.0 + 0.01 * std::sin(kTwoPi * wobbleHz * t)));
    });
    return FinishLoop(rendered, r.frames, overlap, peak);
}

// Cranks, catches, revs and settles to idle.
Buffer EngineStart(const SoundRequest& r, double idleHz, double resonance, double roughness, double crank) {
    Rng rng(r.seed);
    Engine engine(resonance, roughness);
    Phase whirr;
    const double length = TimeOf(r.frames);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        // Before crank seconds only the starter sounds. After
                                        // that, u runs from 0 at the catch to 1 at the end.
                                        if (t < crank) return Cranking(t, whirr, 5.0);
                                        const double u = (t - crank) / (length - crank);
                                        // min(1, 2u) carries the sine through half a period by u =
                                        // 0.5 and then holds it at 0. The rev therefore peaks near
                                        // u = 0.25, and from the midpoint on the rate is back at
                                        // idle.
                                        const double rev =
                                            1.0 + 1.2 * std::sin(kPi * std::min(1.0, u * 2.0)) * ExpDecay(u, 0.4);
                                        // The 50 ms ramp brings the engine in from silence where
                                        // it takes over from the starter.
                                        return engine.next(rng, idleHz * rev) * Clamp01((t - crank) / 0.05);
                                    }),
                         0.75);
}

// Idle slows to a stop with a last shudder.
Buffer EngineStop(const SoundRequest& r, double idleHz, double resonance, double roughness) {
    Rng rng(r.seed);
    Engine engine(resonance, roughness);
    const double length = TimeOf(r.frames);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        const double x = t / length;
                                        // The firing rate falls with the square of progress to 15%
                                        // of idle, from 32 Hz to 4.8 Hz for the car. Loudness
                                        // falls linearly, and a 3 Hz ±30% swing gives the shudder.
                                        const double hz = idleHz * (1.0 - 0.85 * x * x);
                                        return engine.next(rng, hz) * (1.0 - x) *
                                               (1.0 + 0.3 * std::sin(kTwoPi * 3.0 * t));
                                    }),
                         0.7);
}

}  // namespace

// ---------------------------------------------------------------------------
// Car

Buffer CarEngineLoop(const SoundRequest& r) { return EngineLoop(r, 32.0, 420.0, 0.35, 0.55); }
// Start and stop reuse the loop's idle rate, resonance and roughness so they match it. The last
// argument of start is the crank length in seconds.
Buffer CarEngineStart(const SoundRequest& r) { return EngineStart(r, 32.0, 420.0, 0.35, 0.45); }
Buffer CarEngineStop(const SoundRequest& r) { return EngineStop(r, 32.0, 420.0, 0.35); }

Buffer CarDoorShut(const SoundRequest& r) {
    Rng rng(r.seed);
    // The door impact is followed 25 ms later by a small 2400 Hz clang at 0.35 gain. The same rng
    // feeds both, so reordering these calls changes the sound for a given seed.
    Buffer out = Impact(rng, r.frames, 220.0, 0.05, 75.0, 0.09, 1.0);
    MixInto(out, Clang(rng, Frames(0.15), 2400.0, 0.1), Frames(0.025), 0.35);
    AddReverb(out, 1, 0.1, 0.3, 0.5);
    return FinishOneShot(std::move(out), 0.8);
}

Buffer CarCrash(const SoundRequest& r) {
    Rng rng(r.seed);
    Buffer out = Impact(rng, r.frames, 400.0, 0.15, 70.0, 0.15, 1.2);
    // Six metal clangs at random pitches, each starting within the first 0.3 s.
    for (int i = 0; i < 6; ++i)
        MixInto(out, Clang(rng, Frames(0.6), rng.range(250.0, 900.0), 0.8), Frames(rng.range(0.0, 0.3)),
                rng.range(0.3, 0.6));
    // Twelve 0.12 s high pings between 3.5 and 7 kHz, scattered from 0.05 to 0.7 s. MixInto drops
    // any part that falls past the end of out.
    for (int i = 0; i < 12; ++i) {
        const double f = rng.range(3500.0, 7000.0);
        MixInto(
            out,
            RenderMono(Frames(0.12), [&](double t, int64_t) { return std::sin(kTwoPi * f * t) * ExpDecay(t, 0.025); }),
            Frames(rng.range(0.05, 0.7)), 0.12);
    }
    AddReverb(out, 1, 0.15, 0.5, 0.4);
    return FinishOneShot(std::move(out), 0.95);
}

Buffer CarLowBattery(const SoundRequest& r) {
    Phase beep, sweep;
    // Variant 1 starts two semitones higher. The three beeps then step down 4 semitones each,
    // giving MIDI 79, 75 and 71 by default.
    const int base = r.variant == 1 ? 81 : 79;
    const double length = TimeOf(r.frames);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        double v = 0.0;
                                        // Beeps start every 0.18 s and last 0.14 s, so their
                                        // windows never overlap and the shared Phase advances at
                                        // most once per frame.
                                        for (int i = 0; i < 3; ++i) {
                                            const double u = t - 0.18 * i;
                                            if (u >= 0.0 && u < 0.14) {
                                                const double hz = MidiToHz(base - 4 * i);
                                                v += SquareAt(beep.advance(hz), hz, 0.5) *
                                                     Adsr(u, 0.1, 0.005, 0.02, 0.8, 0.03) * 0.35;
                                            }
                                        }
                                        // The power dies away.
                                        const double u = (t - 0.55) / std::max(0.1, length - 0.55);
                                        // After 0.55 s a sine glides from 500 Hz to 80 Hz while
                                        // fading out. The 0.1 s floor keeps the divisor positive
                                        // for short requests.
                                        if (u > 0.0 && u < 1.0)
                                            v += SineAt(sweep.advance(500.0 - 420.0 * u)) * (1.0 - u) * 0.4;
                                        return v;
                                    }),
                         0.5);
}

Buffer CarRemoteBeep(const SoundRequest& r) {
    Phase phase;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        double v = 0.0;
                                        // Two chirps at 0 s and 0.16 s, each rising from 2600 Hz
                                        // to 3200 Hz. At 0.12 s long they never overlap, so they
                                        // share one phase.
                                        for (const double at : {0.0, 0.16}) {
                                            const double u = t - at;
                                            if (u >= 0.0 && u < 0.12)
                                                v += SineAt(phase.advance(2600.0 + 600.0 * u / 0.12)) *
                                                     Adsr(u, 0.08, 0.004, 0.01, 0.8, 0.03);
                                        }
                                        return v;
                                    }),
                         0.45);
}

// ---------------------------------------------------------------------------
// Tank: a slow heavy diesel with clanking tracks.

// Evenly spaced clanks of the tracks, wrapped so the loop repeats seamlessly.
static Buffer TrackClank(Rng& rng, int64_t loopFrames, int count) {
    const int64_t tail = Frames(0.12);
    Buffer out(static_cast<size_t>(loopFrames + tail), 0.0f);
    // Clanks are centred in count equal slots, at odd multiples of loopFrames / (2 × count). Four
    // clanks over 96000 frames land at 12000, 36000, 60000 and 84000. The 0.12 s tail holds any
    // ring past the loop end for WrapTail.
    for (int i = 0; i < count; ++i)
        MixInto(out, Clang(rng, tail, rng.range(700.0, 900.0), 0.12), loopFrames * (2 * i + 1) / (2 * count), 0.18);
    return WrapTail(out, 1, loopFrames);
}

Buffer TankEngineLoop(const SoundRequest& r) {
    Rng rng(r.seed);
    const int64_t overlap = Frames(0.25);
    const double hz = LoopHz(19.0, r.frames);
    Engine engine(260.0, 0.5);
    const Buffer rendered = RenderMono(r.frames + overlap, [&](double, int64_t) { return engine.next(rng, hz); });
    // The engine is finished at full scale first. The clanks are mixed in afterward, and Normalize
    // sets the final 0.65 peak.
    Buffer out = FinishLoop(rendered, r.frames, overlap, 1.0);
    // About five clanks per second, with at least one: a 3 s loop gets 15.
    const int clanks = std::max(1, static_cast<int>(std::lround(TimeOf(r.frames) * 5.0)));
    MixInto(out, TrackClank(rng, r.frames, clanks), 0, 0.5);
    Normalize(out, 0.65);
    return out;
}

Buffer TankEngineStart(const SoundRequest& r) { return EngineStart(r, 19.0, 260.0, 0.5, 0.7); }

Buffer TankEngineStop(const SoundRequest& r) {
    Buffer out = EngineStop(r, 19.0, 260.0, 0.5);
    if (r.variant == 2) {  // with a hiss of air brakes at the end
        // A separate Rng leaves EngineStop's part the same across variants. The hiss starts at 55%
        // of the length, and the mix is renormalized because adding it changes the peak.
        Rng rng(r.seed ^ 0xA5);
        OnePoleHighPass hp;
        const double start = TimeOf(r.frames) * 0.55;
        MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                    return hp.next(rng.bipolar(), 3000.0) * AttackDecay(t - start, 0.02, 0.25) * 0.35;
                }));
        Normalize(out, 0.7);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Rocket

static double RocketRoar(Rng& rng, PinkNoise& pink, BrownNoise& brown, Svf& filter, double brightness) {
    // Pink and brown noise plus a 1% chance per call of a loud pop. The caller owns the noise and
    // filter state so it carries across frames.
    const double n = pink.next(rng) * 0.8 + brown.next(rng) * 0.5 + (rng.chance(0.01) ? rng.bipolar() * 2.0 : 0.0);
    // The cutoff is 600 + 2500 × brightness: 1850 Hz at 0.5 and 3100 Hz at 1.
    return filter.next(n, 600.0 + 2500.0 * brightness, 0.7).low;
}

Buffer RocketStart(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    PinkNoise pink;
    BrownNoise brown;
    Svf filter;
    Sweep ignite;
    return FinishOneShot(
        RenderMono(r.frames,
                   [&](double t, int64_t) {
                       const double bang = ignite.next(t, 200.0, 50.0, 0.05) * AttackDecay(t, 0.003, 0.1);
                       // The roar builds, then falls away as the rocket leaves.
                       const double away = 1.0 - 0.8 * Clamp01((t / length - 0.55) / 0.45);
                       // away holds at 1 until 55% of the length, then falls linearly to 0.2 at
                       // the end. The roar fades in over 0.1 + 0.1 × variant seconds, 0.3 s for
                       // variant 2. Its brightness is 0.5 plus half of ExpDecay(t, 0.3).
                       const double roar = RocketRoar(rng, pink, brown, filter, 0.5 + 0.5 * ExpDecay(t, 0.3)) *
                                           Clamp01(t / (0.1 + 0.1 * r.variant)) * away;
                       return bang + roar * 1.5;
                   }),
        0.85);
}

Buffer RocketLoop(const SoundRequest& r) {
    Rng rng(r.seed);
    PinkNoise pink;
    BrownNoise brown;
    Svf filter;
    // A fixed brightness of 0.5 puts the cutoff at 1850 Hz. An extra 0.3 s is rendered for the
    // crossfade.
    const int64_t overlap = Frames(0.3);
    const Buffer rendered =
        RenderMono(r.frames + overlap, [&](double, int64_t) { return RocketRoar(rng, pink, brown, filter, 0.5); });
    return FinishLoop(rendered, r.frames, overlap, 0.7);
}

Buffer RocketFadeIn(const SoundRequest& r) {
    Rng rng(r.seed);
    PinkNoise pink;
    BrownNoise brown;
    Svf filter;
    const double length = TimeOf(r.frames);
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        const double x = t / length;
                                        // Gain rises as x² and brightness rises from 0.2 to 0.5,
                                        // so the end meets RocketLoop's cutoff and peak.
                                        return RocketRoar(rng, pink, brown, filter, 0.2 + 0.3 * x) * x * x;
                                    }),
                         0.7);
}

// ---------------------------------------------------------------------------
// Robot and turret

Buffer RobotIdle(const SoundRequest& r) {
    Rng rng(r.seed);
    const int64_t overlap = Frames(0.2);
    const double hum = LoopHz(110.0, r.frames);
    const double pulse = LoopHz(1.5, r.frames);
    Phase humPhase;
    const Buffer bed = RenderMono(r.frames + overlap, [&](double t, int64_t) {
        const double p = humPhase.advance(hum);
        return (SineAt(p) + 0.3 * SawAt(p, hum)) * (0.7 + 0.3 * std::sin(kTwoPi * pulse * t)) * 0.3;
    });
    Buffer out = FinishLoop(bed, r.frames, overlap, 0.25);
    // Little computer chirps at fixed places in the loop.
    for (const double at : {0.3, 0.42, 1.25}) {
        // Each chirp is placed at at × length / 2, that is 15%, 21% and 62.5% of the loop. Chirps
        // are mixed after FinishLoop, so they are not crossfaded. Each gets a fresh Phase and
        // rises 3000 Hz per second, 240 Hz over its 80 ms.
        Phase chirp;
        const double hz = rng.range(1200.0, 2400.0);
        MixInto(out,
                RenderMono(Frames(0.08),
                           [&](double t, int64_t) { return SineAt(chirp.advance(hz + 3000.0 * t)) * Hann(t / 0.08); }),
                Frames(at * TimeOf(r.frames) / 2.0), 0.2);
    }
    Normalize(out, 0.4);
    return out;
}

Buffer RobotWalk(const SoundRequest& r) {
    Rng rng(r.seed);
    // Two steps fall at 0 and at half the loop. The 0.4 s tail holds the ring past the loop end
    // for WrapTail.
    const int64_t tail = Frames(0.4);
    Buffer steps(static_cast<size_t>(r.frames + tail), 0.0f);
    for (int i = 0; i < 2; ++i) {
        const int64_t at = r.frames * i / 2;
        MixInto(steps, Impact(rng, Frames(0.35), 300.0, 0.05, 60.0, 0.12, 1.3), at, 0.8);
        // The clang follows the impact by 10 ms, at 560 Hz then 650 Hz. A servo whine starts at
        // 120 ms, and its pitch follows the same Hann curve as its gain.
        MixInto(steps, Clang(rng, Frames(0.3), 560.0 + 90.0 * i, 0.4), at + Frames(0.01), 0.35);
        Phase servo;
        MixInto(steps,
                RenderMono(Frames(0.25),
                           [&](double t, int64_t) {
                               const double hz = 500.0 + 500.0 * Hann(t / 0.25);
                               return SawAt(servo.advance(hz), hz) * Hann(t / 0.25) * 0.12;
                           }),
                at + Frames(0.12));
    }
    Buffer out = WrapTail(steps, 1, r.frames);
    Normalize(out, 0.7);
    return out;
}

Buffer RobotMotor(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase servo;
    Svf filter;
    const double length = TimeOf(r.frames);
    // top is 700 + 200 × variant, so variant 2 gives 1100. The noisy saw is band-passed at twice
    // its pitch with q 2.
    const double top = 700.0 + 200.0 * r.variant;
    return FinishOneShot(RenderMono(r.frames,
                                    [&](double t, int64_t) {
                                        const double x = t / length;
                                        const double hz = 250.0 + top * Hann(x * 0.9);
                                        const double whine = SawAt(servo.advance(hz), hz) + rng.bipolar() * 0.2;
                                        return filter.next(whine, hz * 2.0, 2.0).band * Hann(x);
                                    }),
                         0.5);
}

Buffer LaserTurretHum(const SoundRequest& r) {
    Rng rng(r.seed);
    const int64_t overlap = Frames(0.2);
    const double hum = LoopHz(100.0, r.frames);
    const double throb = LoopHz(2.0, r.frames);
    Phase phase;
    OnePoleLowPass low;
    const Buffer rendered = RenderMono(r.frames + overlap, [&](double t, int64_t) {
        const double p = phase.advance(hum);
        // The tone is a fundamental, a second harmonic from the doubled phase and a little saw.
        // Each frame has a 0.2% chance of a crackle spike, and the sum is smoothed at 3000 Hz.
        const double tone = SineAt(p) + 0.5 * SineAt(2.0 * p) + 0.25 * SawAt(p, hum);
        const double crackle = rng.chance(0.002) ? rng.bipolar() * 2.0 : 0.0;
        return low.next(tone * (0.75 + 0.25 * std::sin(kTwoPi * throb * t)) + crackle, 3000.0);
    });
    return FinishLoop(rendered, r.frames, overlap, 0.45);
}

Buffer FurBallRolling(const SoundRequest& r) {
    Rng rng(r.seed);
    const int64_t overlap = Frames(0.2);
    const double roll = LoopHz(5.0, r.frames);
    BrownNoise brown;
    Svf filter;
    BandNoise fluff;
    const Buffer rendered = RenderMono(r.frames + overlap, [&](double t, int64_t) {
        // The roll rate is snapped to the loop. bump swings the gain between 0.2 and 1.0 on both
        // the 260 Hz brown rumble and the 1800 Hz band noise.
        const double bump = 0.6 + 0.4 * std::sin(kTwoPi * roll * t);
        const double rumble = filter.next(brown.next(rng), 260.0, 0.8).low;
        return rumble * bump + fluff.next(rng, 1800.0, 0.8) * 0.15 * bump;
    });
    return FinishLoop(rendered, r.frames, overlap, 0.55);
}

// ---------------------------------------------------------------------------
// Saucer and teleport

Buffer SaucerNoise(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase a, b;
    const double length = TimeOf(r.frames);
    double held = 600.0;
    const int v = r.variant;
    Buffer out = RenderMono(r.frames, [&](double t, int64_t i) {
        const double x = t / length;
        // The envelope's argument climbs to 0.5 in the first eighth, holds there until the
        // midpoint, then rises to 1 at the end.
        const double env = Hann(std::min(x * 4.0, 0.5) + std::max(0.0, x - 0.5));
        double hz = 500.0;
        switch (v) {
        case 1:
            hz = 300.0 + 900.0 * x;
            hz *= 1.0 + 0.04 * std::sin(kTwoPi * 6.0 * t);
            break;  // rising theremin
        case 2: hz = 1200.0 * std::pow(0.3, x) * (1.0 + 0.3 * std::sin(kTwoPi * 9.0 * t)); break;  // diving warble
        case 3:
            // A held pitch is resampled every 90 ms. The test is true at frame 0, so in both
            // held-pitch variants the 600 Hz start value is replaced before it is used.
            if (i % Frames(0.09) == 0) held = rng.range(700.0, 2000.0);
            hz = held;
            break;  // chattering computer
        case 4: hz = 200.0 + 150.0 * std::sin(kTwoPi * 0.7 * t); break;  // ring-modulated throb
        case 5: hz = 150.0 + 60.0 * x; break;  // swelling hum
        case 6: hz = 2000.0 * std::pow(0.2, std::fmod(t * 4.0, 1.0)); break;  // zapping
        case 7:
            if (i % Frames(0.03) == 0) held = rng.range(300.0, 900.0);
            hz = held;
            break;  // bubbling
        default: hz = 400.0 + 300.0 * std::sin(kTwoPi * 0.5 * t); break;  // swoop
        }
        const double carrier = SineAt(a.advance(hz));
        // Variants 4 and 8 ring-modulate with a second sine at 1.41 × hz + 37. Variant 8 takes the
        // default swoop pitch.
        const double ring = v == 4 || v == 8 ? SineAt(b.advance(hz * 1.41 + 37.0)) : 1.0;
        const double square = v == 3 || v == 6 ? SquareAt(b.value, hz, 0.5) * 0.2 : 0.0;
        return (carrier * ring + square) * env;
    });
    AddReverb(out, 1, 0.3, 0.7, 0.3);
    return FinishOneShot(std::move(out), 0.6);
}

// Variant 0 the full teleport, 1..3 the short flickers.
Buffer Teleport(const SoundRequest& r) {
    Rng rng(r.seed);
    Phase phases[5];
    OnePoleHighPass hp;
    const double length = TimeOf(r.frames);
    Buffer out = RenderMono(r.frames, [&](double t, int64_t) {
        const double x = t / length;
        double v = 0.0;
        for (int k = 0; k < 5; ++k) {
            // Five partials 180 Hz apart, all shifted up 60 Hz per variant, rise two octaves over
            // the length. Each has a ±1% vibrato at its own rate between 7 and 11 Hz.
            const double hz = (300.0 + 180.0 * k + 60.0 * r.variant) * std::pow(4.0, x);
            v += SineAt(phases[k].advance(hz * (1.0 + 0.01 * std::sin(kTwoPi * (7.0 + k) * t)))) * 0.2;
        }
        // The high-passed noise is at full level on 5% of frames and at a tenth otherwise.
        const double sparkle = hp.next(rng.bipolar(), 6000.0) * (rng.chance(0.05) ? 1.0 : 0.1);
        return (v + sparkle * 0.5) * Hann(x);
    });
    AddReverb(out, 1, 0.25, 0.6, 0.3);
    return FinishOneShot(std::move(out), 0.6);
}

}  // namespace AssetGen::Audio::Recipes
