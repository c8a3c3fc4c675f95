// "assetgen audio": synthesises every sound, packs the mono and the stereo
// sounds into one Ogg Vorbis bank each, checks both banks by decoding them
// as the game will, and writes the tables that describe them.
#include "AssetGen.h"
#include "Audio/Mastering.h"
#include "Audio/SoundCatalog.h"
#include "Audio/SoundTables.h"
#include "Audio/Vorbis.h"
#include "Common/Checksum.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include "Audio/Format.h"
#include <numeric>
#include <thread>

namespace AssetGen {
namespace {

using namespace Audio;

// Quality 0.8 keeps the codec's noise around each sound's edges low enough
// that the neighbours in the bank do not bleed audibly into each other.
constexpr float kVorbisQuality = 0.8f;
constexpr uint32_t kMonoSerial = 0x4D4F4E4F;  // fixed stream serials keep the files reproducible
constexpr uint32_t kStereoSerial = 0x53544552;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Renders every sound on all cores, longest first; fails when a recipe
// returns the wrong length or a sample that is not a number.
bool Synthesize(const std::vector<SoundDef>& sounds, std::vector<Buffer>& rendered, std::string& error) {
    rendered.assign(sounds.size(), {});
    std::vector<size_t> order(sounds.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return sounds[a].frames * sounds[a].channels > sounds[b].frames * sounds[b].channels;
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < order.size(); k = next++) {
            const SoundDef& s = sounds[order[k]];
            const SoundRequest request{s.name, s.variant, s.channels, s.frames, SeedOf(s.name)};
            Buffer out = s.recipe(request);
            // The music loop may turn only a little, so the theme still starts on its first bar.
            if (out.size() == static_cast<size_t>(s.frames * s.channels))
                Master(out, s.channels, s.loop, s.channels == 2 ? Frames(0.25) : 0);
            rendered[order[k]] = std::move(out);
        }
    };
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    for (size_t i = 0; i < sounds.size(); ++i) {
        const size_t expected = static_cast<size_t>(sounds[i].frames * sounds[i].channels);
        if (rendered[i].size() != expected) {
            error = fmt::format("\"{}\" rendered {} samples where {} were expected", sounds[i].name, rendered[i].size(),
                                expected);
            return false;
        }
        for (float& v : rendered[i]) {
            if (!std::isfinite(v)) {
                error = fmt::format("\"{}\" holds a sample that is not a number", sounds[i].name);
                return false;
            }
            v = std::clamp(v, -1.0f, 1.0f);
        }
    }
    return true;
}

// The sounds of one channel count in id order.
std::vector<Buffer*> BankSounds(const std::vector<SoundDef>& sounds, std::vector<Buffer>& rendered, int channels) {
    std::vector<Buffer*> bank;
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].channels == channels) bank.push_back(&rendered[i]);
    return bank;
}

// The most a decoded sample may reach: -0.5 dBFS. The codec adds a little
// to the peaks it is given, so a sound whose decode passes this is scaled
// down by the excess (and a margin) and the bank encoded again.
constexpr double kDecodedPeakLimit = 0.944;
constexpr double kDecodedPeakTarget = 0.92;
constexpr int kPeakPasses = 4;

struct BankJob {
    const char* file;
    int channels;
    int64_t frames;
    uint32_t serial;
    std::vector<Buffer*> sounds;  // this bank's sounds in id order
    std::vector<uint8_t> encoded;
    std::string error;
    int passes = 0;
    bool ok = false;

    std::vector<float> concatenate() const {
        std::vector<float> bank;
        for (const Buffer* s : sounds) bank.insert(bank.end(), s->begin(), s->end());
        return bank;
    }

    // Scales down every sound whose decode peaks above the limit; false when none does.
    bool tamePeaks(const std::vector<int16_t>& decoded) {
        bool changed = false;
        size_t at = 0;
        for (Buffer* s : sounds) {
            int peak = 0;
            for (size_t i = 0; i < s->size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(decoded[at + i])));
            at += s->size();
            const double level = peak / 32768.0;
            if (level <= kDecodedPeakLimit) continue;
            const float gain = static_cast<float>(kDecodedPeakTarget / level);
            for (float& v : *s) v *= gain;
            changed = true;
        }
        return changed;
    }

    void run() {
        std::vector<int16_t> decoded;
        for (passes = 1; passes <= kPeakPasses; ++passes) {
            const std::vector<float> samples = concatenate();
            if (static_cast<int64_t>(samples.size()) != frames * channels) {
                error = fmt::format("holds {} frames where {} were expected", samples.size() / channels, frames);
                return;
            }
            if (!EncodeVorbis(samples, channels, kVorbisQuality, serial, encoded, error) ||
                !CheckVorbis(encoded, channels, frames, decoded, error))
                return;
            if (!tamePeaks(decoded)) {
                ok = true;
                return;
            }
        }
        error = fmt::format("still peaks above {:.3f} after {} passes", kDecodedPeakLimit, kPeakPasses);
    }
};

}  // namespace

bool GenerateAudio(const std::filesystem::path& binDir, const std::filesystem::path& genDir) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<SoundDef> sounds;
    std::string error;
    if (!BuildCatalog(sounds, error)) {
        std::fprintf(stderr, "assetgen audio: %s\n", error.c_str());
        return false;
    }
    std::vector<Buffer> rendered;
    if (!Synthesize(sounds, rendered, error)) {
        std::fprintf(stderr, "assetgen audio: %s\n", error.c_str());
        return false;
    }
    const double synthSeconds = SecondsSince(start);

    BankJob banks[2] = {
        {"audio_mono.ogg", 1, kMonoBankSamples, kMonoSerial, BankSounds(sounds, rendered, 1), {}, {}, 0, false},
        {"audio_stereo.ogg", 2, kStereoBankFrames, kStereoSerial, BankSounds(sounds, rendered, 2), {}, {}, 0, false},
    };
    std::thread stereo([&] { banks[1].run(); });
    banks[0].run();
    stereo.join();
    for (const BankJob& bank : banks) {
        if (!bank.ok) {
            std::fprintf(stderr, "assetgen audio: %s %s\n", bank.file, bank.error.c_str());
            return false;
        }
    }
    for (const BankJob& bank : banks)
        if (!WriteFileIfChanged(binDir / bank.file, bank.encoded.data(), bank.encoded.size())) return false;
    const BankChecksums checksums = {Checksum64(banks[0].encoded.data(), banks[0].encoded.size()),
                                     Checksum64(banks[1].encoded.data(), banks[1].encoded.size())};
    if (!WriteSoundTables(sounds, checksums, genDir)) return false;

    std::printf(
        "assetgen audio: %zu sounds synthesised in %.1f s; banks of %zu and %zu bytes encoded and checked (%d and %d "
        "passes); %.1f s in all\n",
        sounds.size(), synthSeconds, banks[0].encoded.size(), banks[1].encoded.size(), banks[0].passes,
        banks[1].passes, SecondsSince(start));
    return true;
}

}  // namespace AssetGen
