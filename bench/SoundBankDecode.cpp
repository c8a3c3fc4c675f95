// Opening the game's sound bank: mapping and decoding both shipped banks
// (the mono one on a second thread) and checking them against the table.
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

} // namespace

BENCHMARK(DecodeBothBanks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
