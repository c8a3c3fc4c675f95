// Opening the game's sound bank: mapping and decoding both shipped banks
// on threads of their own and checking them against the table; and how soon
// the menu's music can start while the rest decodes.
#include "Common/OggPages.h"
#include "Data/SoundBank.h"
#include "Generated/AssetSounds.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>

namespace {

void DecodeBothBanks(benchmark::State& state)
{
    const std::filesystem::path folder = MORLICET_BIN_DIR;
    for (auto _ : state) {
        soundBank.open({folder / "audio_mono", folder / "audio_stereo"});
        benchmark::DoNotOptimize(soundBank.sounds[0].data);
        soundBank.close();
    }
}

// From the start of opening until the menu's music has its first second
// decoded, the rest of both banks decoding meanwhile.
void MenuMusicPlayable(benchmark::State& state)
{
    const std::filesystem::path folder = MORLICET_BIN_DIR;
    const uint32_t theme = soundBank.lookup(Assets::Sound::music_theme);
    constexpr uint64_t oneSecond = 44100;
    for (auto _ : state) {
        soundBank.startOpening({folder / "audio_mono", folder / "audio_stereo"}, theme);
        while (soundBank.decodedFrames(theme) < oneSecond)
            std::this_thread::yield();
        state.PauseTiming();
        soundBank.close();
        state.ResumeTiming();
    }
}

// The page checksum walk over one shipped bank, as each decoding thread
// runs it before decoding.
void CheckPages(benchmark::State& state, const char* name)
{
    File::Loaded bank = File(std::filesystem::path(MORLICET_BIN_DIR) / name).load();
    for (auto _ : state)
        benchmark::DoNotOptimize(OggPagesIntact(bank.data, bank.size));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bank.size));
    bank.unload();
}

} // namespace

BENCHMARK_CAPTURE(CheckPages, mono, "audio_mono.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckPages, stereo, "audio_stereo.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK(MenuMusicPlayable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(DecodeBothBanks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
