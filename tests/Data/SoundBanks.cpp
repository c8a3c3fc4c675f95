// The shipped sound banks, decoded the way the game decodes them: exact
// lengths, music that is music, loops without a seam, no clipping, no DC,
// no bleed between neighbours, explosions that crack, steps that thud without
// hiss and voices whose pitch moves.
#include "Common/StbVorbis.h"
#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct DecodedBank {
    int channels = 0;
    int64_t statedFrames = 0;
    std::vector<int16_t> samples;  // interleaved, the whole decode
    std::string error;
};

DecodedBank Decode(const std::string& file) {
    DecodedBank bank;
    std::ifstream in(std::string(MORLICET_BIN_DIR) + "/" + file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!vorbis) {
        bank.error = file + " cannot be opened (" + std::to_string(error) + ")";
        return bank;
    }
    bank.channels = stb_vorbis_get_info(vorbis).channels;
    bank.statedFrames = stb_vorbis_stream_length_in_samples(vorbis);
    std::vector<short> chunk(static_cast<size_t>(8192 * bank.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, bank.channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames == 0) break;
        bank.samples.insert(bank.samples.end(), chunk.begin(), chunk.begin() + frames * bank.channels);
    }
    stb_vorbis_close(vorbis);
    return bank;
}

// Each bank is decoded at most once per test program, when a test first needs it.
class SoundBanks : public testing::Test {
protected:
    static const DecodedBank& Mono() {
        static const DecodedBank bank = Decode("audio_mono.ogg");
        return bank;
    }
    static const DecodedBank& Stereo() {
        static const DecodedBank bank = Decode("audio_stereo.ogg");
        return bank;
    }

    // The decoded values of one sound (all channels, interleaved); empty
    // when the bank is shorter than the table says.
    static std::vector<int16_t> SoundSamples(int32_t id) {
        const SoundBuffer& b = Buffer(id);
        const std::vector<int16_t>& bank = (b.channels == 1 ? Mono() : Stereo()).samples;
        const size_t first = static_cast<size_t>(b.offset / 2);
        if (first + b.samples > bank.size()) return {};
        return {bank.begin() + static_cast<std::ptrdiff_t>(first),
                bank.begin() + static_cast<std::ptrdiff_t>(first + b.samples)};
    }
    static const SoundBuffer& Buffer(int32_t id) {
        return sound_buffers[static_cast<size_t>(id - static_cast<int32_t>(sound_ids[0]))];
    }
};

TEST_F(SoundBanks, DecodeToExactlyTheTableTotals) {
    const DecodedBank& mono = Mono();
    const DecodedBank& stereo = Stereo();
    ASSERT_EQ(mono.error, "");
    ASSERT_EQ(stereo.error, "");
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(stereo.channels, 2);
    EXPECT_EQ(mono.statedFrames * 2, static_cast<int64_t>(sound_bank_mono_bytes));
    EXPECT_EQ(stereo.statedFrames * 4, static_cast<int64_t>(sound_bank_stereo_bytes));
    EXPECT_EQ(mono.samples.size() * 2, sound_bank_mono_bytes);
    EXPECT_EQ(stereo.samples.size() * 2, sound_bank_stereo_bytes);
}

// Window statistics of the left channel: loudness and zero crossings.
struct Window {
    double rms = 0.0;
    int crossings = 0;
};

std::vector<Window> Windows(const std::vector<int16_t>& stereo, size_t frames) {
    std::vector<Window> out;
    for (size_t start = 0; start + frames <= stereo.size() / 2; start += frames) {
        Window w;
        double sum = 0.0;
        for (size_t i = start; i < start + frames; ++i) {
            const double v = stereo[2 * i];
            sum += v * v;
            if (i > start && (stereo[2 * i - 2] < 0) != (v < 0)) ++w.crossings;
        }
        w.rms = std::sqrt(sum / static_cast<double>(frames)) / 32768.0;
        out.push_back(w);
    }
    return out;
}

double CoefficientOfVariation(const std::vector<double>& values) {
    double mean = 0.0;
    for (const double v : values) mean += v;
    mean /= static_cast<double>(values.size());
    double var = 0.0;
    for (const double v : values) var += (v - mean) * (v - mean);
    return mean > 0.0 ? std::sqrt(var / static_cast<double>(values.size())) / mean : 0.0;
}

// Music is audible most of the time, changes its loudness with the beat and
// its pitch content over time; a tone or a hiss does not.
TEST_F(SoundBanks, MusicTracksAreNeitherSilentNorASingleTone) {
    ASSERT_EQ(Stereo().error, "");
    const int32_t tracks[] = {Assets::Sound::music_konecdema, Assets::Sound::music_miseprohrana,
                              Assets::Sound::music_misevyhrana, Assets::Sound::music_predmisi,
                              Assets::Sound::music_theme};
    for (const int32_t id : tracks) {
        SCOPED_TRACE(id);
        const std::vector<int16_t> samples = SoundSamples(id);
        ASSERT_FALSE(samples.empty());
        const std::vector<Window> halfSeconds = Windows(samples, 22050);
        ASSERT_GE(halfSeconds.size(), 20u);
        std::vector<double> crossings;
        int audible = 0;
        for (const Window& w : halfSeconds) {
            if (w.rms < 0.01) continue;
            ++audible;
            crossings.push_back(w.crossings);
        }
        EXPECT_GE(audible, static_cast<int>(halfSeconds.size() * 8 / 10));
        EXPECT_GT(CoefficientOfVariation(crossings), 0.1) << "the pitch content hardly changes";
        std::vector<double> loudness;
        for (const Window& w : Windows(samples, 2205)) loudness.push_back(w.rms);
        EXPECT_GT(CoefficientOfVariation(loudness), 0.2) << "no beat or phrasing in the loudness";
    }
}

// The sounds the game plays looping: their end joins their start.
const int32_t kLoops[] = {Assets::Sound::CarEngineLoop,     Assets::Sound::TankEngineLoop,
                          Assets::Sound::RocketLoop,        Assets::Sound::LaserTurretHum,
                          Assets::Sound::FurBallRolling,    Assets::Sound::RobotIdle1,
                          Assets::Sound::RobotWalk1,        Assets::Sound::AirportTraffic,
                          Assets::Sound::AtmoDesert1,       Assets::Sound::AtmoGrass01,
                          Assets::Sound::AtmoGrass02,       Assets::Sound::AtmoSnow01,
                          Assets::Sound::cricket,           Assets::Sound::rain2,
                          Assets::Sound::Finale01,          Assets::Sound::SaucerBackground1,
                          Assets::Sound::SaucerBackground2, Assets::Sound::SaucerBackground3,
                          Assets::Sound::SaucerBackground4, Assets::Sound::tuckaGold,
                          Assets::Sound::tuckaSilver,       Assets::Sound::music_theme};

bool IsLoop(int32_t id) { return std::find(std::begin(kLoops), std::end(kLoops), id) != std::end(kLoops); }

double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

// The largest magnitude among values [first, last) of one channel, as a fraction of full scale.
double PeakOf(const std::vector<int16_t>& s, size_t channels, size_t channel, size_t first, size_t last) {
    int peak = 0;
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i * channels + channel])));
    return peak / 32768.0;
}

std::vector<int32_t> AllIds() {
    std::vector<int32_t> ids;
    for (size_t i = 0; i < sound_ids_count; ++i) ids.push_back(static_cast<int32_t>(sound_ids[i]));
    return ids;
}

// No sound reaches full scale: the decoded peak stays at or below -0.5 dBFS,
// so nothing clips, however the codec rounds.
TEST_F(SoundBanks, EverySoundPeaksAtMostHalfADecibelBelowFullScale) {
    ASSERT_EQ(Mono().error, "");
    ASSERT_EQ(Stereo().error, "");
    for (const int32_t id : AllIds()) {
        const std::vector<int16_t> s = SoundSamples(id);
        ASSERT_FALSE(s.empty()) << id;
        const size_t channels = Buffer(id).channels;
        for (size_t c = 0; c < channels; ++c)
            EXPECT_LE(Decibels(PeakOf(s, channels, c, 0, s.size() / channels)), -0.5)
                << "sound " << id << " channel " << c;
    }
}

// A DC offset thumps when a sound starts and stops and eats headroom: every
// channel's mean stays under 0.2 % of full scale.
TEST_F(SoundBanks, EverySoundIsFreeOfDcOffset) {
    ASSERT_EQ(Mono().error, "");
    ASSERT_EQ(Stereo().error, "");
    for (const int32_t id : AllIds()) {
        const std::vector<int16_t> s = SoundSamples(id);
        ASSERT_FALSE(s.empty()) << id;
        const size_t channels = Buffer(id).channels;
        for (size_t c = 0; c < channels; ++c) {
            double sum = 0.0;
            for (size_t i = c; i < s.size(); i += channels) sum += s[i];
            const double mean = sum / static_cast<double>(s.size() / channels) / 32768.0;
            EXPECT_LT(std::fabs(mean), 0.002) << "sound " << id << " channel " << c;
        }
    }
}

// A looping sound must join its end to its start: the step across the seam
// is no larger than the steps the sound makes anyway (its 99th percentile),
// so the seam cannot be told from any other moment of the sound.
TEST_F(SoundBanks, LoopsJoinWithinTheirTypicalStep) {
    ASSERT_EQ(Mono().error, "");
    ASSERT_EQ(Stereo().error, "");
    for (const int32_t id : kLoops) {
        SCOPED_TRACE(id);
        const std::vector<int16_t> s = SoundSamples(id);
        const size_t channels = Buffer(id).channels;
        ASSERT_GT(s.size(), channels * 2);
        for (size_t c = 0; c < channels; ++c) {
            std::vector<int> steps;
            for (size_t i = c + channels; i < s.size(); i += channels)
                steps.push_back(std::abs(s[i] - s[i - channels]));
            const auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
            std::nth_element(steps.begin(), rank, steps.end());
            const int typical = *rank;
            const int seam = std::abs(s[c] - s[s.size() - channels + c]);
            EXPECT_LE(seam, typical) << "channel " << c;
        }
    }
}

// The banks hold their sounds back to back, and the codec carries a little
// of each sound across the boundary into its neighbours. A one-shot starts
// and ends with a few milliseconds of its own silence, so what the decode
// holds right at the boundary (the first and the last 64 frames, where
// anything carried over is strongest) is bleed from the neighbours; it
// stays below -48 dBFS.
TEST_F(SoundBanks, NeighboursDoNotBleedIntoTheEdgesOfOneShots) {
    ASSERT_EQ(Mono().error, "");
    ASSERT_EQ(Stereo().error, "");
    constexpr size_t kEdge = 64;
    int oneShots = 0;
    for (const int32_t id : AllIds()) {
        if (IsLoop(id)) continue;
        ++oneShots;
        const std::vector<int16_t> s = SoundSamples(id);
        const size_t channels = Buffer(id).channels;
        const size_t frames = s.size() / channels;
        ASSERT_GT(frames, 4 * kEdge) << id;
        for (size_t c = 0; c < channels; ++c) {
            EXPECT_LE(Decibels(PeakOf(s, channels, c, 0, kEdge)), -48.0) << "start of sound " << id;
            EXPECT_LE(Decibels(PeakOf(s, channels, c, frames - kEdge, frames)), -48.0) << "end of sound " << id;
        }
    }
    EXPECT_EQ(oneShots, 274 - static_cast<int>(std::size(kLoops)));
}

// The mono samples of a sound as fractions of full scale.
std::vector<double> Levels(const std::vector<int16_t>& s) {
    std::vector<double> out;
    for (const int16_t v : s) out.push_back(v / 32768.0);
    return out;
}

// Where the sound starts: the first frame above -40 dBFS.
size_t Onset(const std::vector<double>& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 0.01) return i;
    return s.size();
}

// RMS loudness in consecutive windows of `frames` from `first`.
std::vector<double> Envelope(const std::vector<double>& s, size_t first, size_t frames, size_t count) {
    std::vector<double> out;
    for (size_t w = 0; w < count; ++w) {
        double sum = 0.0;
        for (size_t i = first + w * frames; i < first + (w + 1) * frames && i < s.size(); ++i) sum += s[i] * s[i];
        out.push_back(std::sqrt(sum / static_cast<double>(frames)));
    }
    return out;
}

// An explosion opens with its blast: within 5 ms of its onset it is as loud
// as it ever gets (less 3 dB); and no two explosions share one envelope.
TEST_F(SoundBanks, ExplosionsStartWithACrackAndEachHasItsOwnEnvelope) {
    ASSERT_EQ(Mono().error, "");
    const int32_t explosions[] = {Assets::Sound::grenadeExplode_1,   Assets::Sound::grenadeExplode_2,
                                  Assets::Sound::CarExplode1,        Assets::Sound::RobotExplode1,
                                  Assets::Sound::SaucerExplode_1,    Assets::Sound::structureExplode_1,
                                  Assets::Sound::structureExplode_2, Assets::Sound::Small_boom_BBC18_6,
                                  Assets::Sound::bombExplode};
    std::vector<std::vector<double>> envelopes;
    for (const int32_t id : explosions) {
        SCOPED_TRACE(id);
        const std::vector<double> s = Levels(SoundSamples(id));
        const size_t onset = Onset(s);
        ASSERT_LT(onset + 44100, s.size());
        double peak = 0.0;
        for (const double v : s) peak = std::max(peak, std::fabs(v));
        double early = 0.0;
        for (size_t i = onset; i < onset + 221; ++i) early = std::max(early, std::fabs(s[i]));
        EXPECT_GE(early, peak * 0.707) << "no crack at the start";
        // Loudness in 50 ms steps over the first second, relative to its largest value.
        std::vector<double> env = Envelope(s, onset, 2205, 20);
        const double top = *std::max_element(env.begin(), env.end());
        for (double& v : env) v /= top;
        envelopes.push_back(env);
    }
    for (size_t a = 0; a < envelopes.size(); ++a)
        for (size_t b = a + 1; b < envelopes.size(); ++b) {
            double largest = 0.0;
            for (size_t w = 0; w < envelopes[a].size(); ++w)
                largest = std::max(largest, std::fabs(envelopes[a][w] - envelopes[b][w]));
            EXPECT_GT(largest, 0.1) << "explosions " << explosions[a] << " and " << explosions[b]
                                    << " share one envelope";
        }
}

// A footstep is a footfall, not a burst of hiss: most of its energy lies
// below 1 kHz, and it is over quickly (the first 150 ms after its onset hold
// nearly all of it) with a heel and a toe as two separate hits.
TEST_F(SoundBanks, FootstepsSoundLikeSteps) {
    ASSERT_EQ(Mono().error, "");
    for (int32_t id = Assets::Sound::Walk1; id <= Assets::Sound::Walk9; ++id) {
        SCOPED_TRACE(id);
        const std::vector<double> s = Levels(SoundSamples(id));
        const size_t onset = Onset(s);
        ASSERT_LT(onset + 6615, s.size());
        // Energy below about 1 kHz (a two-pole low-pass) against the whole.
        double low = 0.0, all = 0.0, early = 0.0, z1 = 0.0, z2 = 0.0;
        const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * 1000.0 / 44100.0);
        for (size_t i = 0; i < s.size(); ++i) {
            z1 += a * (s[i] - z1);
            z2 += a * (z1 - z2);
            low += z2 * z2;
            all += s[i] * s[i];
            if (i >= onset && i < onset + 6615) early += s[i] * s[i];
        }
        EXPECT_GT(low / all, 0.5) << "mostly hiss";
        EXPECT_GT(early / all, 0.9) << "not over quickly";
        // Two hits: the loudness in 5 ms steps falls after the heel and rises again for the toe.
        const std::vector<double> env = Envelope(s, onset, 220, 20);
        bool dipped = false, rose = false;
        double lowest = env[0];
        for (size_t w = 1; w < env.size(); ++w) {
            if (env[w] < env[0] * 0.5) dipped = true;
            lowest = std::min(lowest, env[w]);
            if (dipped && env[w] > lowest * 2.0 && env[w] > env[0] * 0.2) rose = true;
        }
        EXPECT_TRUE(rose) << "a single burst, no heel and toe";
    }
}


// A biquad high-pass (two of them in a row make a steep one) for telling
// how much of a sound lies above a frequency.
struct HighPass {
    double b0, b1, b2, a1, a2, x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    explicit HighPass(double hz) {
        const double w = 2.0 * std::numbers::pi * hz / 44100.0, alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
        const double a0 = 1.0 + alpha, c = std::cos(w);
        b0 = (1.0 + c) / 2.0 / a0;
        b1 = -(1.0 + c) / a0;
        b2 = b0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double next(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The share of a sound's energy above hz.
double ShareAbove(const std::vector<double>& s, double hz) {
    HighPass first(hz), second(hz);
    double high = 0.0, all = 0.0;
    for (const double v : s) {
        const double h = second.next(first.next(v));
        high += h * h;
        all += v * v;
    }
    return all > 0.0 ? high / all : 0.0;
}

// The share of a sound's energy below hz (a four-pole low-pass).
double ShareBelow(const std::vector<double>& s, double hz) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / 44100.0);
    double z[4] = {}, low = 0.0, all = 0.0;
    for (const double v : s) {
        double x = v;
        for (double& p : z) x = p += a * (x - p);
        low += x * x;
        all += v * v;
    }
    return all > 0.0 ? low / all : 0.0;
}

// Footsteps (Walk: grass, sand, snow, concrete; Wade: shallow water) land
// with a thump, not a hiss: under 3 % of their energy lies above 6 kHz and
// at least a fifth below 250 Hz.
TEST_F(SoundBanks, FootstepsThumpWithoutHiss) {
    ASSERT_EQ(Mono().error, "");
    std::vector<int32_t> steps;
    for (int32_t id = Assets::Sound::Wade1; id <= Assets::Sound::Walk9; ++id) steps.push_back(id);
    for (const int32_t id : steps) {
        SCOPED_TRACE(id);
        const std::vector<double> s = Levels(SoundSamples(id));
        ASSERT_FALSE(s.empty());
        EXPECT_LT(ShareAbove(s, 6000.0), 0.03) << "hiss";
        EXPECT_GT(ShareBelow(s, 250.0), 0.2) << "no thump";
    }
}

// The pitch of a voice every 10 ms, in semitones above 100 Hz, where the
// voice sounds. The sound is first halved in rate (pairs averaged); the pitch
// of a 40 ms window is the lag of its strongest normalised autocorrelation
// between 80 and 900 Hz (the shortest lag within 10 % of it, against octave
// slips), for windows at least a tenth as loud as the loudest and periodic
// enough (correlation 0.6) to carry a pitch. A running median of five
// windows then removes single-window slips.
std::vector<double> PitchTrack(const std::vector<double>& full) {
    constexpr double kRate = 22050.0;
    constexpr size_t kWindow = 882, kHop = 220, kShortest = 24, kLongest = 276;
    std::vector<double> s;
    for (size_t i = 0; i + 1 < full.size(); i += 2) s.push_back((full[i] + full[i + 1]) / 2.0);
    std::vector<double> energy(s.size() + 1, 0.0);  // energy[i]: of the first i values
    for (size_t i = 0; i < s.size(); ++i) energy[i + 1] = energy[i] + s[i] * s[i];
    const auto energyOf = [&](size_t from) { return energy[from + kWindow] - energy[from]; };
    std::vector<double> loudness;
    for (size_t at = 0; at + kWindow + kLongest + 1 <= s.size(); at += kHop)
        loudness.push_back(std::sqrt(energyOf(at) / kWindow));
    const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
    std::vector<double> raw;
    for (size_t w = 0; w < loudness.size(); ++w) {
        if (loudness[w] < loudest * 0.1) continue;
        const size_t at = w * kHop;
        std::vector<double> r(kLongest + 2, 0.0);
        double best = 0.0;
        for (size_t lag = kShortest - 1; lag <= kLongest + 1; ++lag) {
            double xy = 0.0;
            for (size_t i = at; i < at + kWindow; ++i) xy += s[i] * s[i + lag];
            const double xx = energyOf(at), yy = energyOf(at + lag);
            r[lag] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
            if (lag >= kShortest && lag <= kLongest) best = std::max(best, r[lag]);
        }
        if (best < 0.6) continue;
        size_t lag = kShortest;
        while (lag < kLongest && (r[lag] < best * 0.9 || r[lag] < r[lag - 1] || r[lag] < r[lag + 1])) ++lag;
        raw.push_back(12.0 * std::log2(kRate / static_cast<double>(lag) / 100.0));
    }
    std::vector<double> track;
    for (size_t i = 2; i + 2 < raw.size(); ++i) {
        std::vector<double> five(raw.begin() + static_cast<std::ptrdiff_t>(i - 2),
                                 raw.begin() + static_cast<std::ptrdiff_t>(i + 3));
        std::nth_element(five.begin(), five.begin() + 2, five.end());
        track.push_back(five[2]);
    }
    return track;
}

// How a pitch track moves: its span (10th to 90th percentile) and the mean
// step between neighbouring windows, both in semitones.
struct Movement {
    double span = 0.0, step = 0.0;
};

Movement MovementOf(std::vector<double> track) {
    Movement m;
    if (track.size() < 3) return m;
    for (size_t i = 1; i < track.size(); ++i) m.step += std::fabs(track[i] - track[i - 1]);
    m.step /= static_cast<double>(track.size() - 1);
    std::sort(track.begin(), track.end());
    m.span = track[track.size() * 9 / 10] - track[track.size() / 10];
    return m;
}

// Sheep, aliens and recruits speak with a moving pitch (glides, vibrato), not
// one held tone: each voice's pitch spans at least 3 semitones and moves by
// at least 0.15 semitones per 10 ms on average.
TEST_F(SoundBanks, VoicesMoveTheirPitch) {
    ASSERT_EQ(Mono().error, "");
    std::vector<int32_t> voices = {Assets::Sound::Sheep01, Assets::Sound::Sheep02, Assets::Sound::Sheep03};
    for (int32_t id = Assets::Sound::AlienVoiceHurt_1; id <= Assets::Sound::AlienVoiceIdle_9; ++id) voices.push_back(id);
    for (int32_t id = Assets::Sound::mm1; id <= Assets::Sound::mm5; ++id) voices.push_back(id);
    for (const int32_t id : voices) {
        SCOPED_TRACE(id);
        const std::vector<double> track = PitchTrack(Levels(SoundSamples(id)));
        const Movement m = MovementOf(track);
        ASSERT_GE(track.size(), 8u) << "too little pitched sound to follow";
        EXPECT_GE(m.span, 3.0) << "a held pitch";
        EXPECT_GE(m.step, 0.15) << "no vibrato or glide";
    }
}

}  // namespace
