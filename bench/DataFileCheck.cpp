// What the data files' checksum check adds to start-up: each of the five
// files mapped, summed against the recorded checksum and unmapped (the first
// touch of each page included), the sum alone over pages already in place,
// and the decode of the atlas for scale.
#include "Common/Checksum.h"
#include "Common/DataFileCheck.h"
#include "Common/File.h"
#include "Generated/AtlasFile.h"
#include "Generated/Fonts.h"
#include "Generated/SoundTable.h"

#include <benchmark/benchmark.h>
#include <lz4.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path Folder = MORLICET_BIN_DIR;

struct Recorded {
    const char* file;
    uint64_t checksum;
};

const Recorded Files[] = {
    {"textures.lz4", textures_checksum},
    {"font_din.lz4", *font_din50.fileChecksum},
    {"font_comic.lz4", *font_comic50.fileChecksum},
    {"audio_mono.ogg", sound_bank_mono_checksum},
    {"audio_stereo.ogg", sound_bank_stereo_checksum},
};

// The check as start-up runs it, over all five files.
void CheckAllFiles(benchmark::State& state)
{
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const Recorded& r : Files) {
            File::Loaded mapping = File(Folder / r.file).load();
            CheckDataFile(Folder / r.file, mapping, r.checksum);
            bytes += static_cast<int64_t>(mapping.size);
            mapping.unload();
        }
    }
    state.SetBytesProcessed(bytes);
}

// The sum alone, over mappings whose pages are already in place: what the
// check costs once the pages are faulted in, as the decoders need them anyway.
void SumMappedFiles(benchmark::State& state)
{
    File::Loaded mappings[std::size(Files)];
    for (size_t i = 0; i < std::size(Files); ++i)
        mappings[i] = File(Folder / Files[i].file).load();
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const File::Loaded& mapping : mappings) {
            benchmark::DoNotOptimize(Checksum64(mapping.data, mapping.size));
            bytes += static_cast<int64_t>(mapping.size);
        }
    }
    state.SetBytesProcessed(bytes);
    for (File::Loaded& mapping : mappings)
        mapping.unload();
}

// Mapping and unmapping alone: what the loaders paid before the check.
void MapAllFiles(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Recorded& r : Files) {
            File::Loaded mapping = File(Folder / r.file).load();
            benchmark::DoNotOptimize(mapping.data);
            mapping.unload();
        }
    }
}

// The reference: decoding the atlas, which start-up does anyway.
void DecodeAtlas(benchmark::State& state)
{
    constexpr size_t size = size_t{2048} * 2048 * 4 * 4;
    const std::unique_ptr<char[]> pixels(new char[size]);
    File::Loaded packed = File(Folder / "textures.lz4").load();
    for (auto _ : state)
        benchmark::DoNotOptimize(LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data), pixels.get(),
                                                     static_cast<int>(packed.size), static_cast<int>(size)));
    packed.unload();
}

} // namespace

BENCHMARK(MapAllFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CheckAllFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SumMappedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();
