// Creature and recruit voices: syllables of a formant voice with pitch
// contours, plus the sheep's bell.
#include "Audio/Kit.h"
#include "Audio/Recipes.h"

namespace AssetGen::Audio::Recipes {
namespace {

struct Syllable {
    double start = 0.0, length = 0.2;  // seconds
    double pitch0 = 200.0, pitch1 = 200.0;
    Vowel from = Vowels::A, to = Vowels::A;
};

struct VoiceStyle {
    double shift = 1.0;  // formant scale
    double breath = 0.05;  // noise in the source
    double growlHz = 0.0;  // amplitude modulation (0 = none)
    double growlDepth = 0.0;
    double vibratoHz = 5.0;
    double vibratoDepth = 0.01;  // reached a fifth into a syllable
    double jitter = 0.0;  // random pitch wobble
    double arch = 0.0;  // semitones the pitch rises over a syllable's first part and falls back
    double scoop = 0.0;  // semitones below its pitch a syllable starts, sliding up
};

// A syllable's pitch at fraction x of it (u seconds in): the glide from
// pitch0 to pitch1, an arch over it, a scoop up into the first note and a
// vibrato that grows in once the note is held.
double PitchAt(const Syllable& s, const VoiceStyle& style, double x, double u, double t) {
    double hz = s.pitch0 * std::pow(s.pitch1 / s.pitch0, x);
    const double semitones = style.arch * std::sin(kPi * std::pow(x, 0.6)) - style.scoop * ExpDecay(u, 0.035);
    hz *= std::pow(2.0, semitones / 12.0);
    const double vibrato = style.vibratoDepth * Clamp01(x * 5.0) * std::sin(kTwoPi * style.vibratoHz * t);
    return hz * (1.0 + vibrato);
}

Buffer Speak(Rng& rng, int64_t frames, const std::vector<Syllable>& syllables, const VoiceStyle& style) {
    FormantVoice voice;
    const SmoothRandom wobble(rng, 4.0, 0.03);
    size_t current = 0;
    return RenderMono(frames, [&](double t, int64_t) {
        while (current + 1 < syllables.size() && t >= syllables[current + 1].start) ++current;
        const Syllable& s = syllables[current];
        const double u = t - s.start;
        if (u < 0.0 || u > s.length + 0.05) {
            voice.next(rng, s.pitch0, s.from, 1.0, style.shift);  // keep the filters running
            return 0.0;
        }
        const double x = Clamp01(u / s.length);
        const double hz = PitchAt(s, style, x, u, t) * (1.0 + style.jitter * wobble.at(t));
        const double env = Adsr(u, s.length, 0.02, 0.05, 0.85, 0.05);
        double v = voice.next(rng, hz, Mix(s.from, s.to, x), style.breath, style.shift) * env;
        if (style.growlHz > 0.0) v *= 1.0 - style.growlDepth * (0.5 + 0.5 * std::sin(kTwoPi * style.growlHz * t));
        return v;
    });
}

const Vowel kVowels[] = {Vowels::A, Vowels::E, Vowels::I, Vowels::O, Vowels::U};

Vowel RandomVowel(Rng& rng) { return kVowels[rng.below(5)]; }

// Random syllables filling `length` seconds with small gaps between them.
std::vector<Syllable> Babble(Rng& rng, double length, int count, double lowHz, double highHz) {
    std::vector<Syllable> out;
    const double slot = length * 0.9 / count;
    for (int i = 0; i < count; ++i) {
        Syllable s;
        s.start = 0.02 + i * slot + rng.range(0.0, slot * 0.15);
        s.length = slot * rng.range(0.55, 0.8);
        s.pitch0 = rng.range(lowHz, highHz);
        s.pitch1 = s.pitch0 * rng.range(0.7, 1.4);
        s.from = RandomVowel(rng);
        s.to = RandomVowel(rng);
        out.push_back(s);
    }
    return out;
}

}  // namespace

Buffer AlienHurt(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    std::vector<Syllable> syllables{
        {0.01, length * 0.8, rng.range(450.0, 700.0), rng.range(180.0, 260.0), Vowels::A, Vowels::O}};
    if (r.variant % 3 == 0) {  // a stuttered yelp
        syllables[0].length = length * 0.3;
        syllables.push_back(
            {length * 0.38, length * 0.5, syllables[0].pitch0 * 0.9, syllables[0].pitch1 * 0.8, Vowels::E, Vowels::U});
    }
    const VoiceStyle style{.shift = rng.range(1.25, 1.5),
                           .breath = 0.15,
                           .growlHz = rng.range(30.0, 55.0),
                           .growlDepth = 0.3,
                           .vibratoHz = rng.range(8.0, 11.0),
                           .vibratoDepth = 0.045,
                           .jitter = 0.05,
                           .arch = 3.0,
                           .scoop = 2.0};
    Buffer out = Speak(rng, r.frames, syllables, style);
    return FinishOneShot(std::move(out), 0.75);
}

Buffer AlienIdle(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    const int count = 2 + static_cast<int>(length * 3.0) % 5;
    const VoiceStyle style{.shift = rng.range(1.2, 1.55),
                           .breath = 0.08,
                           .growlHz = rng.range(18.0, 45.0),
                           .growlDepth = 0.25,
                           .vibratoHz = rng.range(5.5, 7.5),
                           .vibratoDepth = 0.035,
                           .jitter = 0.03,
                           .arch = 2.5,
                           .scoop = 2.0};
    Buffer out = Speak(rng, r.frames, Babble(rng, length, count, 170.0, 420.0), style);
    // Clicks of a strange tongue between some syllables.
    for (int i = 0; i < count / 2; ++i) {
        const double at = rng.range(0.05, length * 0.85);
        MixInto(out, Impact(rng, Frames(0.03), 2500.0, 0.004, 400.0, 0.005, 0.2), Frames(at), 0.25);
    }
    return FinishOneShot(std::move(out), 0.65);
}

Buffer BrainVoice(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    const int count = 1 + r.variant % 4;
    const std::vector<Syllable> syllables = Babble(rng, length, count, 80.0, 150.0);
    const VoiceStyle style{.shift = 0.85,
                           .breath = 0.45,
                           .growlHz = 0.0,
                           .growlDepth = 0.0,
                           .vibratoHz = 3.0,
                           .vibratoDepth = 0.02,
                           .jitter = 0.15};
    Buffer out = Speak(rng, r.frames, syllables, style);
    // A second, higher whisper of the same words gives it an eerie chorus.
    Rng echo(r.seed ^ 0x5A5A);
    VoiceStyle upper = style;
    upper.shift = 1.3;
    upper.breath = 0.7;
    MixInto(out, Speak(echo, r.frames, syllables, upper), Frames(0.012), 0.6);
    // Wet gurgling.
    BandNoise gurgle;
    const SmoothRandom wobble(rng, length + 1.0, 0.02);
    MixInto(out, RenderMono(r.frames, [&](double t, int64_t) {
                return gurgle.next(rng, 400.0 + 250.0 * wobble.at(t), 6.0) * Hann(t / length) * 0.6;
            }));
    AddReverb(out, 1, 0.25, 0.6, 0.4);
    return FinishOneShot(std::move(out), 0.6);
}

Buffer RecruitMumble(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    const double pitch = rng.range(105.0, 150.0);
    std::vector<Syllable> syllables;
    switch (r.variant % 3) {
    case 1:  // "mm-hm"
        syllables = {{0.01, length * 0.35, pitch, pitch * 0.9, Vowels::M, Vowels::M},
                     {length * 0.45, length * 0.45, pitch * 1.25, pitch * 0.85, Vowels::M, Vowels::A}};
        break;
    case 2:  // "hm?"
        syllables = {{0.01, length * 0.85, pitch * 0.95, pitch * 1.5, Vowels::M, Vowels::E}};
        break;
    default:  // "mmh."
        syllables = {{0.01, length * 0.85, pitch * 1.15, pitch * 0.8, Vowels::M, Vowels::O}};
        break;
    }
    const VoiceStyle style{.shift = 1.0,
                           .breath = 0.06,
                           .growlHz = 0.0,
                           .growlDepth = 0.0,
                           .vibratoHz = rng.range(4.5, 5.5),
                           .vibratoDepth = 0.015,
                           .jitter = 0.015,
                           .arch = 1.5,
                           .scoop = 1.5};
    return FinishOneShot(Speak(rng, r.frames, syllables, style), 0.6);
}

Buffer Sheep(const SoundRequest& r) {
    Rng rng(r.seed);
    const double length = TimeOf(r.frames);
    const double pitch = 270.0 + 30.0 * r.variant;
    const std::vector<Syllable> syllables{{0.02, length * 0.8, pitch, pitch * 0.75, Vowels::E, Vowels::A}};
    // The bleat: it slides up into a quavering "baa" that sinks at its end,
    // shaking in pitch and loudness.
    const VoiceStyle style{.shift = 1.15,
                           .breath = 0.18,
                           .growlHz = 7.5,
                           .growlDepth = 0.45,
                           .vibratoHz = 7.5,
                           .vibratoDepth = 0.05,
                           .jitter = 0.02,
                           .arch = 3.0,
                           .scoop = 3.0};
    return FinishOneShot(Speak(rng, r.frames, syllables, style), 0.7);
}

Buffer SheepBell(const SoundRequest& r) {
    Rng rng(r.seed);
    const Partial clonk[] = {{1.0, 1.0, 0.3}, {1.48, 0.7, 0.22}, {2.21, 0.5, 0.15}, {3.34, 0.3, 0.1}, {4.6, 0.2, 0.06}};
    const double base = 620.0 + 70.0 * r.variant;
    Buffer out(static_cast<size_t>(r.frames), 0.0f);
    const int strikes = 1 + r.variant;
    for (int i = 0; i < strikes; ++i) {
        // The clapper swings back and forth, weaker each time.
        Buffer strike =
            RenderMono(Frames(1.0), [&](double t, int64_t) { return RingPartials(t, base, clonk, 5) * 0.5; });
        MixInto(strike, Impact(rng, Frames(0.05), 2000.0, 0.004, 300.0, 0.004, 0.1));
        MixInto(out, strike, Frames(i * 0.28 + rng.range(0.0, 0.04)), std::pow(0.6, i));
    }
    return FinishOneShot(std::move(out), 0.6);
}

}  // namespace AssetGen::Audio::Recipes
