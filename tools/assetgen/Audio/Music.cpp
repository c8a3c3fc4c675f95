// The five music tracks: a small composer (chord progressions, motif-based
// melodies, bass lines, arpeggios and drum patterns per section) and a
// stereo renderer with a handful of synthesised instruments.
//
// Sections: track plans | composer | instruments | drums | renderer
#include "Audio/Kit.h"
#include "Audio/Recipes.h"

#include <array>

namespace AssetGen::Audio {
namespace {

// ---------------------------------------------------------------------------
// Track plans

enum class Lead { None, Brass, Flute, Square, Bell };
enum class BassStyle { Whole, March, Drive, Pulse };
enum class Beat { None, Light, Rock, March, HalfTime, Fanfare };
enum class Rhythm { Heroic, Flowing, Busy, March, Slow, Fanfare };

// One section of a track plan, built by chaining the with* calls. Each call returns a modified
// copy and leaves the original untouched, so a shared chord vector can start several differently
// dressed sections.
struct Section {
    int bars = 8;
    std::vector<int> chords;  // scale degree (0-based) per bar, repeated to fill the section
    Lead lead = Lead::None;
    Rhythm rhythm = Rhythm::Flowing;
    int melody = 0;  // sections with the same number sing the same tune
    BassStyle bass = BassStyle::Whole;
    Beat beat = Beat::None;
    bool arpeggio = false;
    bool bells = false;  // bells double the melody an octave up
    bool fill = false;  // a drum fill in the last bar
    bool crash = false;  // a crash on the first beat
    int descend = 0;  // pull the melody down (sad tunes)

    Section(int barCount, std::vector<int> chordDegrees) : bars(barCount), chords(std::move(chordDegrees)) {}
    Section sing(Lead sound, Rhythm r, int tune) const {
        Section s = *this;
        s.lead = sound;
        s.rhythm = r;
        s.melody = tune;
        return s;
    }
    Section withBass(BassStyle style) const {
        Section s = *this;
        s.bass = style;
        return s;
    }
    Section withBeat(Beat b) const {
        Section s = *this;
        s.beat = b;
        return s;
    }
    Section withArpeggio() const {
        Section s = *this;
        s.arpeggio = true;
        return s;
    }
    Section withBells() const {
        Section s = *this;
        s.bells = true;
        return s;
    }
    Section withFill() const {
        Section s = *this;
        s.fill = true;
        return s;
    }
    Section withCrash() const {
        Section s = *this;
        s.crash = true;
        return s;
    }
    // ComposeMelody compares this amount with rng.below(4) on every note. When the amount is
    // larger, it forces a downward step of at least one degree, so bigger values sink more often;
    // 0 leaves the motif alone.
    Section sinking(int amount) const {
        Section s = *this;
        s.descend = amount;
        return s;
    }
};

struct TrackPlan {
    std::string_view name;
    double bpm = 120.0;  // ignored for the loop: its length sets the tempo
    int key = 62;  // tonic as a MIDI note
    bool minor = true;
    bool loop = false;
    double tailSeconds = 3.0;  // ring-out after the last bar of a one-shot track
    std::vector<Section> sections;
};

// The loop's tempo and a one-shot's natural length both depend on this sum.
int TotalBars(const TrackPlan& plan) {
    int bars = 0;
    for (const Section& s : plan.sections) bars += s.bars;
    return bars;
}

// The title theme: heroic D minor, looping back from its outro into its intro.
TrackPlan ThemePlan() {
    TrackPlan p;
    p.name = "music_theme";
    p.key = 62;
    p.minor = true;
    p.loop = true;
    // The form totals 64 bars, which is 256 beats, so the loop's framesPerBeat comes out as the
    // requested frames / 256.
    const std::vector<int> a{0, 5, 2, 6, 0, 5, 3, 4};
    const std::vector<int> b{2, 6, 0, 5, 2, 6, 3, 4};
    const std::vector<int> bridge{3, 4, 0, 5, 3, 5, 6, 4};
    p.sections = {
        Section(4, {0, 0, 5, 6}).withBass(BassStyle::Pulse).withBeat(Beat::Light).withArpeggio(),
        Section(8, a).sing(Lead::Brass, Rhythm::Heroic, 1).withBass(BassStyle::Drive).withBeat(Beat::Rock).withCrash(),
        Section(8, a)
            .sing(Lead::Brass, Rhythm::Heroic, 1)
            .withBass(BassStyle::Drive)
            .withBeat(Beat::Rock)
            .withArpeggio()
            .withBells()
            .withFill(),
        Section(8, b).sing(Lead::Brass, Rhythm::Flowing, 2).withBass(BassStyle::March).withBeat(Beat::Rock).withCrash(),
        Section(8, b)
            .sing(Lead::Square, Rhythm::Busy, 3)
            .withBass(BassStyle::Drive)
            .withBeat(Beat::Rock)
            .withArpeggio()
            .withFill(),
        Section(8, a)
            .sing(Lead::Brass, Rhythm::Heroic, 1)
            .withBass(BassStyle::Drive)
            .withBeat(Beat::Rock)
            .withBells()
            .withCrash(),
        Section(8, bridge)
            .sing(Lead::Flute, Rhythm::Slow, 4)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::HalfTime)
            .withArpeggio()
            .withFill(),
        Section(8, a)
            .sing(Lead::Brass, Rhythm::Heroic, 1)
            .withBass(BassStyle::Drive)
            .withBeat(Beat::Rock)
            .withArpeggio()
            .withBells()
            .withCrash(),
        Section(4, {0, 5, 6, 4}).withBass(BassStyle::Pulse).withBeat(Beat::Light).withArpeggio().withFill(),
    };
    return p;
}

// Before a mission: tense A minor, a pulse, then a snare march that builds.
TrackPlan BriefingPlan() {
    TrackPlan p;
    p.name = "music_predmisi";
    // 22 bars at 96 bpm are 88 beats of 0.625 s, which is 55 s; the tail brings the natural length
    // to 58 s.
    p.bpm = 96.0;
    p.key = 57;
    p.minor = true;
    p.tailSeconds = 3.0;
    p.sections = {
        Section(4, {0, 0, 5, 4}).withBass(BassStyle::Pulse).withBeat(Beat::Light),
        Section(8, {0, 5, 3, 4})
            .sing(Lead::Square, Rhythm::Busy, 1)
            .withBass(BassStyle::Pulse)
            .withBeat(Beat::Light)
            .withArpeggio()
            .withFill(),
        Section(8, {3, 0, 5, 4, 3, 0, 1, 4})
            .sing(Lead::Brass, Rhythm::March, 2)
            .withBass(BassStyle::March)
            .withBeat(Beat::March)
            .withArpeggio()
            .withFill()
            .withCrash(),
        Section(2, {4, 0})
            .sing(Lead::Brass, Rhythm::Slow, 3)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::Fanfare)
            .withCrash(),
    };
    return p;
}

// Mission won: a bright C major fanfare.
TrackPlan VictoryPlan() {
    TrackPlan p;
    p.name = "music_misevyhrana";
    // 12 bars at 126 bpm are 48 beats, about 22.9 s, before the 3.5 s tail.
    p.bpm = 126.0;
    p.key = 60;
    p.minor = false;
    p.tailSeconds = 3.5;
    p.sections = {
        Section(2, {0, 4})
            .sing(Lead::Brass, Rhythm::Fanfare, 1)
            .withBass(BassStyle::March)
            .withBeat(Beat::Fanfare)
            .withCrash(),
        Section(8, {0, 3, 4, 0, 5, 3, 1, 4})
            .sing(Lead::Brass, Rhythm::Heroic, 2)
            .withBass(BassStyle::Drive)
            .withBeat(Beat::Rock)
            .withArpeggio()
            .withBells()
            .withFill()
            .withCrash(),
        Section(2, {4, 0})
            .sing(Lead::Brass, Rhythm::Slow, 3)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::Fanfare)
            .withBells()
            .withCrash(),
    };
    return p;
}

// Mission lost: a slow D minor lament that sinks to its end.
TrackPlan DefeatPlan() {
    TrackPlan p;
    p.name = "music_miseprohrana";
    // 8 bars at 70 bpm are 32 beats, about 27.4 s, before the 4 s tail.
    p.bpm = 70.0;
    p.key = 62;
    p.minor = true;
    p.tailSeconds = 4.0;
    p.sections = {
        Section(4, {0, 3, 5, 4})
            .sing(Lead::Flute, Rhythm::Slow, 1)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::HalfTime)
            .sinking(2),
        Section(4, {3, 0, 4, 0})
            .sing(Lead::Flute, Rhythm::Slow, 2)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::None)
            .withArpeggio()
            .sinking(3),
    };
    return p;
}

// The end: calm and warm F major, bells and a plucked arpeggio.
TrackPlan EndPlan() {
    TrackPlan p;
    p.name = "music_konecdema";
    p.bpm = 92.0;
    p.key = 65;
    p.minor = false;
    p.tailSeconds = 4.0;
    const std::vector<int> a{0, 4, 5, 3, 0, 4, 3, 4};
    p.sections = {
        Section(4, {0, 3, 0, 4}).withBass(BassStyle::Whole).withArpeggio(),
        Section(8, a)
            .sing(Lead::Bell, Rhythm::Flowing, 1)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::Light)
            .withArpeggio(),
        Section(8, {5, 3, 0, 4, 5, 3, 1, 4})
            .sing(Lead::Flute, Rhythm::Flowing, 2)
            .withBass(BassStyle::March)
            .withBeat(Beat::Rock)
            .withArpeggio()
            .withFill()
            .withCrash(),
        Section(8, a)
            .sing(Lead::Bell, Rhythm::Flowing, 1)
            .withBass(BassStyle::Whole)
            .withBeat(Beat::Light)
            .withArpeggio()
            .withBells(),
        Section(4, {3, 4, 0, 0}).sing(Lead::Flute, Rhythm::Slow, 3).withBass(BassStyle::Whole).withArpeggio(),
    };
    return p;
}

// Any name not matched here, the theme's own included, gets the theme plan.
TrackPlan PlanFor(std::string_view name) {
    if (name == "music_predmisi") return BriefingPlan();
    if (name == "music_misevyhrana") return VictoryPlan();
    if (name == "music_miseprohrana") return DefeatPlan();
    if (name == "music_konecdema") return EndPlan();
    return ThemePlan();
}

// At 96 bpm this gives 0.625 s.
double SecondsPerBeat(double bpm) { return 60.0 / bpm; }

// ---------------------------------------------------------------------------
// Composer

struct Note {
    // Beats count from the track start once ComposeSection has offset them; a bar is 4 beats
    // throughout.
    double beat = 0.0, beats = 1.0;  // start and length in beats
    int midi = 60;
    double velocity = 0.8;
};

// Count marks the size: RenderScore sizes its kit by it and indexes its pan and gain tables in
// this enum's order.
enum class Drum { Kick, Snare, HatClosed, HatOpen, Crash, TomHigh, TomLow, Timpani, Count };

struct DrumHit {
    double beat = 0.0;
    Drum drum = Drum::Kick;
    double velocity = 0.8;
};

// Each part's notes are appended by Compose in section order; LeadAt reads leadChanges to pick the
// instrument for each lead note.
struct Score {
    std::vector<Note> lead, bells, pad, bass, arp;
    Lead leadSound = Lead::Brass;
    std::vector<std::pair<double, Lead>> leadChanges;  // beat where each section's lead starts
    std::vector<DrumHit> drums;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

struct Harmony {
    int key = 60;
    bool minor = false;

    int scaleNote(int degree) const {  // degree may be negative or above 6
        // Floors toward minus infinity, so negative degrees fall an octave: degree -1 gives octave
        // -1 and index 6, which is key - 12 + 10 in minor; degree 9 gives octave 1 and index 2,
        // which is key + 15 in minor.
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        const int index = degree - octave * 7;
        return key + 12 * octave + (minor ? kMinor : kMajor)[static_cast<size_t>(index)];
    }
    // Pitch classes (semitones above the key, 0..11) of a triad on a degree;
    // in minor the fifth degree takes the raised leading tone.
    std::array<int, 3> triad(int degree) const {
        std::array<int, 3> out{};
        for (int k = 0; k < 3; ++k) {
            // Stacks thirds on degree, degree + 2 and degree + 4: in minor, degree 5 gives 8, 12
            // and 15, stored as {8, 0, 3}.
            int n = scaleNote(degree + 2 * k) - key;
            if (minor && degree == 4 && k == 1) n += 1;
            out[static_cast<size_t>(k)] = ((n % 12) + 12) % 12;
        }
        return out;
    }
};

// Rhythms of a two-bar phrase: (start, length) in beats.
std::vector<std::pair<double, double>> PhraseRhythm(Rhythm rhythm, bool cadence) {
    // Every rhythm fills one two-bar phrase of 8 beats; the cadence rhythm ends on a note held
    // from beat 4 to the phrase end.
    if (cadence) return {{0, 1}, {1, 1}, {2, 2}, {4, 4}};
    switch (rhythm) {
    case Rhythm::Heroic:
        return {{0, 0.75}, {0.75, 0.25}, {1, 1}, {2, 0.75}, {2.75, 0.25}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}};
    case Rhythm::Flowing: return {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, 0.5}, {6, 2}};
    case Rhythm::Busy:
        return {{0, 0.5},   {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1},  {3, 0.5},
                {3.5, 0.5}, {4, 1},     {5, 0.5}, {5.5, 0.5}, {6, 1.5}};
    case Rhythm::March: return {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}, {4, 1}, {5, 0.5}, {5.5, 0.5}, {6, 2}};
    case Rhythm::Slow: return {{0, 2}, {2, 1}, {3, 1}, {4, 3}, {7, 1}};
    case Rhythm::Fanfare:
        return {{0, 0.333},     {0.333, 0.333}, {0.667, 0.333}, {1, 1}, {2, 0.333},
                {2.333, 0.333}, {2.667, 0.333}, {3, 1},         {4, 4}};
    }
    // Reached only for a value outside the listed cases: one note across the whole phrase.
    return {{0, 8}};
}

// The melody of one section, walked in scale degrees: two-bar phrases, the
// later ones echoing the first's steps, strong beats landing on chord tones
// and the last phrase closing on the chord's root.
std::vector<Note> ComposeMelody(const Harmony& h, const Section& s, uint64_t seed) {
    Rng rng(seed);
    std::vector<Note> out;
    constexpr int kLow = 3, kHigh = 16;  // degrees above the key's tonic
    int degree = 9;  // the third above the octave
    // A 2-bar section gets one phrase and, since bars >= 4 fails, no cadence.
    const int phrases = std::max(1, s.bars / 2);
    std::vector<int> motif;
    // Sixteen random steps, reused by every phrase through n % motif.size(); this reuse is what
    // makes later phrases echo the first.
    for (int i = 0; i < 16; ++i) motif.push_back(rng.below(5) - 2);
    for (int phrase = 0; phrase < phrases; ++phrase) {
        const bool cadence = phrase == phrases - 1 && s.bars >= 4;
        const auto rhythm = PhraseRhythm(s.rhythm, cadence);
        for (size_t n = 0; n < rhythm.size(); ++n) {
            const double beat = phrase * 8.0 + rhythm[n].first;
            // beat / 4 gives the bar within the section; a chord list shorter than the section
            // repeats.
            const int chord = s.chords[static_cast<size_t>(beat / 4.0) % s.chords.size()];
            int step = motif[n % motif.size()];
            if (phrase == 2 && n % 3 == 1) step = -step;  // the third phrase varies the motif
            if (s.descend > 0 && rng.below(4) < s.descend) step = -std::abs(step) - 1;
            // The clamp keeps the walk between degrees 3 and 16 above the tonic.
            degree = std::clamp(degree + step, kLow, kHigh);
            const bool last = cadence && n + 1 == rhythm.size();
            // Strong notes start on beat 0 or 2 of a bar, or last 2 beats or more.
            const bool strong = std::fmod(rhythm[n].first, 2.0) == 0.0 || rhythm[n].second >= 2.0;
            if (strong || last) {
                // The nearest chord tone (the root itself to close the phrase).
                for (const int d : {0, -1, 1, -2, 2, -3, 3}) {
                    const int c = std::clamp(degree + d, kLow, kHigh);
                    // rel is the candidate's distance above the chord root in scale steps, so 0, 2
                    // and 4 are root, third and fifth. If no clamped candidate fits, which can
                    // happen when the clamp repeats an edge degree, the walked degree stays.
                    const int rel = ((c - chord) % 7 + 7) % 7;
                    if (last ? rel == 0 : (rel == 0 || rel == 2 || rel == 4)) {
                        degree = c;
                        break;
                    }
                }
            }
            int midi = h.scaleNote(degree);
            if (h.minor && chord == 4 && ((degree % 7) + 7) % 7 == 6) midi += 1;  // leading tone over the dominant
            // Full accent only on a bar's downbeat.
            const double accent = std::fmod(rhythm[n].first, 4.0) == 0.0 ? 0.95 : 0.8;
            // Each note is held for 95% of its written length, leaving a small gap before the
            // next.
            out.push_back({beat, rhythm[n].second * 0.95, midi, accent});
        }
    }
    return out;
}

// Returns the note congruent to pitchClass mod 12 that lies in [low, low + 12): Nearest(69, 57) is
// 57 and Nearest(64, 57) is 64.
int Nearest(int pitchClass, int low) {  // the note of that class in [low, low + 12)
    return low + (((pitchClass - low) % 12) + 12) % 12;
}

void ComposeSection(const TrackPlan& plan, const Harmony& h, const Section& s, double start, Score& score) {
    for (int bar = 0; bar < s.bars; ++bar) {
        const int degree = s.chords[static_cast<size_t>(bar) % s.chords.size()];
        const auto triad = h.triad(degree);
        const double b0 = start + bar * 4.0;
        // Pad: the triad voiced in one octave around the key.
        for (const int pc : triad) score.pad.push_back({b0, 4.0, Nearest(h.key + pc, h.key - 5), 0.6});
        // Bass.
        const int root = Nearest(h.key + triad[0], h.key - 26);
        const int fifth = Nearest(h.key + triad[2], root);
        switch (s.bass) {
        case BassStyle::Whole: score.bass.push_back({b0, 3.9, root, 0.85}); break;
        case BassStyle::March:
            // Quarters alternating root and fifth.
            for (int q = 0; q < 4; ++q) score.bass.push_back({b0 + q, 0.9, q % 2 ? fifth : root, 0.85});
            break;
        case BassStyle::Drive:
            // Eight eighths on the root, with the fourth on the fifth and the seventh an octave
            // up; off-beats are quieter.
            for (int e = 0; e < 8; ++e)
                score.bass.push_back(
                    {b0 + e * 0.5, 0.45, e == 6 ? root + 12 : (e == 3 ? fifth : root), e % 2 ? 0.65 : 0.85});
            break;
        case BassStyle::Pulse:
            for (int e = 0; e < 8; ++e) score.bass.push_back({b0 + e * 0.5, 0.3, root, e % 2 ? 0.55 : 0.75});
            break;
        }
        // Arpeggio: the chord broken in eighths over two octaves.
        if (s.arpeggio) {
            // The indices 0..4 walk up and back: k % 3 picks the triad tone and k / 3 adds an
            // octave, so 3 and 4 are the root and third an octave above.
            static constexpr int kOrder[] = {0, 1, 2, 3, 4, 3, 2, 1};
            for (int e = 0; e < 8; ++e) {
                const int k = kOrder[e];
                const int note = Nearest(h.key + triad[static_cast<size_t>(k % 3)], h.key) + 12 * (k / 3);
                score.arp.push_back({b0 + e * 0.5, 0.45, note, e % 2 ? 0.5 : 0.65});
            }
        }
        // Drums.
        const bool fillBar = s.fill && bar == s.bars - 1;
        // Hits are placed relative to the bar's start, b0.
        auto hit = [&](double at, Drum d, double v) { score.drums.push_back({b0 + at, d, v}); };
        switch (s.beat) {
        case Beat::None: break;
        case Beat::Light:
            hit(0, Drum::Kick, 0.8);
            hit(2, Drum::Kick, 0.6);
            for (int q = 0; q < 4; ++q) hit(q, Drum::HatClosed, q % 2 ? 0.35 : 0.5);
            break;
        case Beat::Rock:
            hit(0, Drum::Kick, 0.95);
            hit(2, Drum::Kick, 0.85);
            hit(2.5, Drum::Kick, 0.6);
            hit(1, Drum::Snare, 0.9);
            // In a fill bar the snare on beat 4 is dropped, because the fill below takes over
            // beats 2 to 4.
            if (!fillBar) hit(3, Drum::Snare, 0.9);
            for (int e = 0; e < 8; ++e) hit(e * 0.5, e == 7 ? Drum::HatOpen : Drum::HatClosed, e % 2 ? 0.35 : 0.55);
            break;
        case Beat::March:
            hit(0, Drum::Kick, 0.9);
            hit(2, Drum::Kick, 0.8);
            // The snare hits each beat's first sixteenth and the sixteenth just before the next
            // beat, plus all four sixteenths of the last beat; beats get 0.8, the rest 0.4.
            for (int s16 = 0; s16 < 16; ++s16)
                if (s16 % 4 == 0 || s16 % 4 == 3 || s16 >= 12) hit(s16 * 0.25, Drum::Snare, s16 % 4 == 0 ? 0.8 : 0.4);
            break;
        case Beat::HalfTime:
            hit(0, Drum::Kick, 0.8);
            hit(2, Drum::Snare, 0.7);
            for (int q = 0; q < 4; ++q) hit(q, Drum::HatClosed, 0.3);
            break;
        case Beat::Fanfare:
            hit(0, Drum::Timpani, 1.0);
            hit(0, Drum::Kick, 0.8);
            hit(2, Drum::Timpani, 0.8);
            hit(3, Drum::Timpani, 0.7);
            hit(3.5, Drum::Timpani, 0.8);
            break;
        }
        // Sixteenths 8..15 (beats 2 to 3.75): four high toms, two low toms and two snares, with
        // velocity rising from 0.5 to 0.78. Sections without a beat get no fill.
        if (fillBar && s.beat != Beat::None)
            for (int s16 = 8; s16 < 16; ++s16)
                hit(s16 * 0.25, s16 < 12 ? Drum::TomHigh : (s16 < 14 ? Drum::TomLow : Drum::Snare),
                    0.5 + 0.04 * (s16 - 8));
        if (bar == 0 && s.crash) hit(0, Drum::Crash, 0.8);
    }
    if (s.lead != Lead::None) {
        // The seed depends only on the track name and the melody number, so sections sharing a
        // number draw the same motif and random steps; with the same chords and rhythm they repeat
        // the tune.
        std::vector<Note> melody = ComposeMelody(h, s, SeedOf(plan.name, static_cast<uint64_t>(s.melody)));
        // Each singing section records its start, so LeadAt switches sound at the section
        // boundary.
        score.leadChanges.push_back({start, s.lead});
        for (Note& n : melody) {
            n.beat += start;
            score.lead.push_back(n);
            // Bells double the melody an octave up, each cut to at most one beat and played at 60%
            // velocity.
            if (s.bells) score.bells.push_back({n.beat, std::min(n.beats, 1.0), n.midi + 12, n.velocity * 0.6});
        }
    }
}

Score Compose(const TrackPlan& plan) {
    const Harmony h{plan.key, plan.minor};
    Score score;
    double beat = 0.0;
    for (const Section& s : plan.sections) {
        ComposeSection(plan, h, s, beat, score);
        // Four beats per bar, so each section starts where the previous one ended.
        beat += s.bars * 4.0;
    }
    if (!plan.loop) {  // a closing chord and crash on the downbeat after the form
        const auto triad = h.triad(0);
        // This closing bar lies past TotalBars; it rings in the tail time that MusicNaturalFrames
        // adds.
        for (const int pc : triad) score.pad.push_back({beat, 4.0, Nearest(h.key + pc, h.key - 5), 0.7});
        score.bass.push_back({beat, 4.0, Nearest(h.key, h.key - 26), 0.9});
        score.drums.push_back({beat, Drum::Crash, 0.7});
        score.drums.push_back({beat, Drum::Kick, 0.9});
    }
    return score;
}

// ---------------------------------------------------------------------------
// Instruments: each note is rendered alone (mono) and placed in the mix.

Buffer RenderLead(Lead sound, double hz, double seconds, double velocity, Rng& rng) {
    // Bells ring 1.2 s past the note and other leads 0.15 s; the buffer includes the release.
    const double release = sound == Lead::Bell ? 1.2 : 0.15;
    const int64_t frames = Frames(seconds + release);
    Phase a, b;
    Svf filter;
    // The lambda holds the phases and the filter by reference, so their state runs on from sample
    // to sample.
    return RenderMono(frames, [&](double t, int64_t) {
        // A ±0.6% vibrato at 5.5 Hz fades in between 0.2 s and 0.5 s into the note, so short notes
        // stay steady.
        const double vib = 1.0 + 0.006 * Clamp01((t - 0.2) / 0.3) * std::sin(kTwoPi * 5.5 * t);
        const double f = hz * vib;
        switch (sound) {
        case Lead::Brass: {
            const double env = Adsr(t, seconds, 0.03, 0.15, 0.75, release);
            // Two saws 0.4% apart beat against each other; the filter cutoff follows the envelope
            // from 500 Hz up to 3300 Hz.
            const double raw = SawAt(a.advance(f), f) + SawAt(b.advance(f * 1.004), f * 1.004);
            return filter.next(raw, 500.0 + 2800.0 * env, 1.0).low * env * 0.4 * velocity;
        }
        case Lead::Flute: {
            const double env = Adsr(t, seconds, 0.06, 0.1, 0.85, release);
            const double tone = TriangleAt(a.advance(f)) * 0.6 + SineAt(b.advance(f * 2.0)) * 0.1;
            return (tone + rng.bipolar() * 0.03) * env * 0.7 * velocity;
        }
        case Lead::Square: {
            const double env = Adsr(t, seconds, 0.01, 0.1, 0.6, release);
            return filter.next(SquareAt(a.advance(f), f, 0.3), 2200.0, 0.9).low * env * 0.35 * velocity;
        }
        // The bell is given hz rather than f, so it carries no vibrato.
        case Lead::Bell: return Bell(t, hz, 0.6) * 0.5 * velocity;
        case Lead::None: break;
        }
        return 0.0;
    });
}

Buffer RenderPad(double hz, double seconds, double velocity) {
    const double release = 0.6;
    Phase p[3];
    OnePoleLowPass low;
    return RenderMono(Frames(seconds + release), [&](double t, int64_t) {
        const double env = Adsr(t, seconds, 0.25, 0.3, 0.8, release);
        double v = 0.0;
        static constexpr double kDetune[] = {1.0, 1.0045, 0.9955};
        // Three saws at 1, +0.45% and -0.45% of the pitch, detuned so they beat.
        for (int k = 0; k < 3; ++k) v += SawAt(p[k].advance(hz * kDetune[k]), hz);
        return low.next(v, 1300.0) * env * 0.12 * velocity;
    });
}

Buffer RenderBass(double hz, double seconds, double velocity) {
    const double release = 0.08;
    Phase saw, sub;
    Svf filter;
    return RenderMono(Frames(seconds + release), [&](double t, int64_t) {
        const double env = Adsr(t, seconds, 0.005, 0.2, 0.7, release);
        // The cutoff falls from 1200 Hz toward 300 Hz with a 0.08 s constant, giving each note a
        // bright start.
        const double cutoff = 300.0 + 900.0 * ExpDecay(t, 0.08);
        const double v = filter.next(SawAt(saw.advance(hz), hz), cutoff, 1.4).low + SineAt(sub.advance(hz)) * 0.6;
        return v * env * 0.5 * velocity;
    });
}

// A plucked string (Karplus-Strong).
Buffer RenderPluck(double hz, double seconds, double velocity, Rng& rng) {
    // The delay line is one period long, rounded, at least 2 samples, and starts filled with
    // noise.
    const int period = std::max(2, static_cast<int>(std::lround(kSampleRate / hz)));
    std::vector<double> line(static_cast<size_t>(period));
    for (double& s : line) s = rng.bipolar();
    size_t pos = 0;
    double previous = 0.0;
    return RenderMono(Frames(seconds + 0.3), [&](double t, int64_t) {
        const double out = line[pos];
        // Each pass averages a sample with the previous one and loses 0.4%, so high partials die
        // first and the note decays.
        const double next = 0.5 * (out + previous) * 0.996;
        previous = out;
        line[pos] = next;
        pos = (pos + 1) % line.size();
        // A linear fade over the last 0.3 s brings the output to 0 at the buffer's end.
        return out * 0.3 * velocity * Clamp01((seconds + 0.3 - t) / 0.3);
    });
}

// ---------------------------------------------------------------------------
// Drums: one sample per drum, rendered once per track.

Buffer RenderDrum(Drum drum, Rng& rng) {
    // Noise is drawn from rng on every call, so repeated calls for one drum give different takes.
    switch (drum) {
    case Drum::Kick: {
        Sweep body;
        return RenderMono(Frames(0.4), [&](double t, int64_t) {
            // The body sweeps from 150 Hz down to 45 Hz, over a noise click that decays in about 3
            // ms.
            return body.next(t, 150.0, 45.0, 0.035) * AttackDecay(t, 0.002, 0.18) +
                   rng.bipolar() * ExpDecay(t, 0.003) * 0.3;
        });
    }
    case Drum::Snare: {
        BandNoise noise;
        Sweep tone;
        return RenderMono(Frames(0.3), [&](double t, int64_t) {
            return noise.next(rng, 2200.0, 0.7) * ExpDecay(t, 0.09) * 1.3 +
                   tone.next(t, 240.0, 185.0, 0.02) * ExpDecay(t, 0.05) * 0.6;
        });
    }
    case Drum::HatClosed:
    case Drum::HatOpen: {
        OnePoleHighPass hp;
        const double tau = drum == Drum::HatOpen ? 0.16 : 0.03;
        // Each hat lasts five time constants: 0.8 s open, 0.15 s closed.
        return RenderMono(Frames(tau * 5.0),
                          [&](double t, int64_t) { return hp.next(rng.bipolar(), 7000.0) * ExpDecay(t, tau) * 0.5; });
    }
    case Drum::Crash: {
        OnePoleHighPass hp;
        const Partial metal[] = {{1.0, 0.3, 0.8}, {1.47, 0.3, 0.7}, {2.09, 0.2, 0.6}, {2.56, 0.2, 0.5}};
        return RenderMono(Frames(2.2), [&](double t, int64_t) {
            return hp.next(rng.bipolar(), 4500.0) * AttackDecay(t, 0.002, 0.7) * 0.6 +
                   RingPartials(t, 520.0, metal, 4) * 0.2;
        });
    }
    case Drum::TomHigh:
    case Drum::TomLow: {
        Sweep body;
        // Each tom's pitch starts 1.4 times above its base and falls to it.
        const double hz = drum == Drum::TomHigh ? 190.0 : 125.0;
        return RenderMono(Frames(0.4), [&](double t, int64_t) {
            return body.next(t, hz * 1.4, hz, 0.05) * AttackDecay(t, 0.002, 0.16) +
                   rng.bipolar() * ExpDecay(t, 0.01) * 0.2;
        });
    }
    case Drum::Timpani: {
        const Partial drumHead[] = {{1.0, 1.0, 0.7}, {1.5, 0.5, 0.5}, {1.98, 0.3, 0.4}, {2.44, 0.2, 0.3}};
        return RenderMono(Frames(1.6), [&](double t, int64_t) {
            return RingPartials(t, 98.0, drumHead, 4) * AttackDecay(t, 0.004, 0.9) +
                   rng.bipolar() * ExpDecay(t, 0.01) * 0.2;
        });
    }
    case Drum::Count: break;
    }
    // Drum::Count, and any other value not listed, yields an empty buffer, which add() mixes as
    // nothing.
    return {};
}

// ---------------------------------------------------------------------------
// Renderer

struct StereoMix {
    Buffer samples;  // interleaved
    double framesPerBeat = 0.0;

    // The start frame is beat × framesPerBeat, rounded. Pan -1..1 maps to an angle of 0..π/2; with
    // the √2 factor, pan 0 puts gain on both sides and pan -1 puts √2 × gain on the left only.
    // Frames past the buffer's end are dropped.
    void add(const Buffer& mono, double beat, double gain, double pan) {
        const int64_t at = static_cast<int64_t>(std::llround(beat * framesPerBeat));
        const double angle = (pan + 1.0) * kPi / 4.0;
        const double left = std::cos(angle) * gain * std::numbers::sqrt2;
        const double right = std::sin(angle) * gain * std::numbers::sqrt2;
        const int64_t frames = static_cast<int64_t>(samples.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i) {
            const int64_t j = at + static_cast<int64_t>(i);
            if (j >= frames) break;
            samples[static_cast<size_t>(2 * j)] += static_cast<float>(mono[i] * left);
            samples[static_cast<size_t>(2 * j + 1)] += static_cast<float>(mono[i] * right);
        }
    }
};

// The last change at or before the beat wins; before any change, Brass.
Lead LeadAt(const Score& score, double beat) {
    Lead lead = Lead::Brass;
    for (const auto& [start, sound] : score.leadChanges)
        if (start <= beat) lead = sound;
    return lead;
}

void RenderScore(const Score& score, StereoMix& mix, uint64_t seed) {
    // One rng serves every part in a fixed order: pluck, lead and drum rendering, then each hit's
    // take pick. Reordering these loops changes the noise each part gets.
    Rng rng(seed);
    // Seconds per beat, used to turn note lengths in beats into seconds.
    const double spb = mix.framesPerBeat / kSampleRate;
    for (const Note& n : score.pad)
        mix.add(RenderPad(MidiToHz(n.midi), n.beats * spb, n.velocity), n.beat, 0.8, (n.midi % 3 - 1) * 0.4);
    for (const Note& n : score.bass) mix.add(RenderBass(MidiToHz(n.midi), n.beats * spb, n.velocity), n.beat, 0.9, 0.0);
    for (const Note& n : score.arp)
        mix.add(RenderPluck(MidiToHz(n.midi), n.beats * spb, n.velocity, rng), n.beat, 0.55, 0.45);
    for (const Note& n : score.lead)
        mix.add(RenderLead(LeadAt(score, n.beat), MidiToHz(n.midi), n.beats * spb, n.velocity, rng), n.beat, 0.75,
                -0.15);
    for (const Note& n : score.bells)
        mix.add(RenderLead(Lead::Bell, MidiToHz(n.midi), n.beats * spb, n.velocity, rng), n.beat, 0.35, 0.5);

    // Three takes of each drum are rendered once, and each hit picks one with rng.below(3), so
    // repeated hits vary.
    std::array<std::array<Buffer, 3>, static_cast<size_t>(Drum::Count)> kit;  // three takes of each drum
    for (size_t d = 0; d < kit.size(); ++d)
        for (Buffer& take : kit[d]) take = RenderDrum(static_cast<Drum>(d), rng);
    // Indexed in Drum order: Kick, Snare, HatClosed, HatOpen, Crash, TomHigh, TomLow, Timpani.
    static constexpr double kDrumPan[] = {0.0, 0.1, -0.35, -0.35, 0.3, 0.4, -0.3, 0.0};
    static constexpr double kDrumGain[] = {1.0, 0.55, 0.45, 0.4, 0.35, 0.6, 0.6, 0.7};
    for (const DrumHit& hit : score.drums) {
        const size_t d = static_cast<size_t>(hit.drum);
        mix.add(kit[d][static_cast<size_t>(rng.below(3))], hit.beat, kDrumGain[d] * hit.velocity, kDrumPan[d]);
    }
}

}  // namespace

int64_t MusicNaturalFrames(std::string_view name) {
    const TrackPlan plan = PlanFor(name);
    // A loop's length comes from the request, so none is given here.
    if (plan.loop) return 0;
    // For the briefing: 22 bars × 4 × 0.625 s + 3 s = 58 s.
    const double seconds = TotalBars(plan) * 4.0 * SecondsPerBeat(plan.bpm) + plan.tailSeconds;
    return Frames(seconds);
}

Buffer Recipes::Music(const SoundRequest& r) {
    const TrackPlan plan = PlanFor(r.name);
    const int bars = TotalBars(plan);
    StereoMix mix;
    // A one-shot track keeps its tempo; the loop fits its bars to its length.
    mix.framesPerBeat =
        plan.loop ? static_cast<double>(r.frames) / (bars * 4.0) : SecondsPerBeat(plan.bpm) * kSampleRate;
    const int64_t tail = Frames(3.0);
    // Three extra seconds catch the notes and reverb that ring past r.frames.
    mix.samples.assign(static_cast<size_t>((r.frames + tail) * 2), 0.0f);
    RenderScore(Compose(plan), mix, r.seed);
    AddReverb(mix.samples, 2, 0.16, 0.75, 0.35);
    // The mix is scaled by 0.8 before the soft clip.
    for (float& s : mix.samples) s = static_cast<float>(SoftClip(s * 0.8));
    Buffer out;
    if (plan.loop) {
        out = WrapTail(mix.samples, 2, r.frames);  // the last bar's tails ring into the first
    } else {
        out.assign(mix.samples.begin(), mix.samples.begin() + r.frames * 2);
        // The one-shot is cut at r.frames, then faded out over 80% of the plan's tail.
        FadeOut(out, 2, Frames(plan.tailSeconds * 0.8));
    }
    Normalize(out, 0.89);
    return out;
}

}  // namespace AssetGen::Audio
