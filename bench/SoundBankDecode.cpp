// Opening the game's sound bank: mapping and decoding both shipped banks
// (the mono one on a second thread) and checking them against the table.
#include "Common/OggPages.h"
#include "Data/SoundBank.h"

#include <benchmark/benchmark.h>

#include <filesystem>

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
BENCHMARK(DecodeBothBanks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
