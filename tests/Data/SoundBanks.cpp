// The shipped sound banks, decoded the way the game decodes them: exact
// lengths, music that is music, loops without a seam.
#include "Common/StbVorbis.h"
#include "Generated/AssetSounds.h"
#include "Generated/SoundTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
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

// A looping sound must join its end to its start: the step across the seam
// stays within twice the steps the sound makes anyway (the codec blurs the
// samples next to the neighbouring sound a little; a real seam jumps by the
// size of the waveform).
TEST_F(SoundBanks, LoopsJoinWithoutAClick) {
    ASSERT_EQ(Mono().error, "");
    ASSERT_EQ(Stereo().error, "");
    const int32_t loops[] = {Assets::Sound::CarEngineLoop,     Assets::Sound::TankEngineLoop,
                             Assets::Sound::RocketLoop,        Assets::Sound::LaserTurretHum,
                             Assets::Sound::FurBallRolling,    Assets::Sound::RobotIdle1,
                             Assets::Sound::RobotWalk1,        Assets::Sound::AirportTraffic,
                             Assets::Sound::AtmoDesert1,       Assets::Sound::AtmoGrass01,
                             Assets::Sound::AtmoGrass02,       Assets::Sound::AtmoSnow01,
                             Assets::Sound::cricket,           Assets::Sound::rain2,
                             Assets::Sound::Finale01,          Assets::Sound::SaucerBackground1,
                             Assets::Sound::SaucerBackground4, Assets::Sound::tuckaGold,
                             Assets::Sound::tuckaSilver,       Assets::Sound::music_theme};
    for (const int32_t id : loops) {
        SCOPED_TRACE(id);
        const std::vector<int16_t> s = SoundSamples(id);
        const size_t channels = Buffer(id).channels;
        ASSERT_GT(s.size(), channels * 2);
        for (size_t c = 0; c < channels; ++c) {
            std::vector<int> steps;
            for (size_t i = c + channels; i < s.size(); i += channels)
                steps.push_back(std::abs(s[i] - s[i - channels]));
            const auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
            std::nth_element(steps.begin(), rank, steps.end());
            const int typical = *rank;
            const int seam = std::abs(s[c] - s[s.size() - channels + c]);
            EXPECT_LE(seam, 2 * typical + 64) << "channel " << c;
        }
    }
}

}  // namespace
