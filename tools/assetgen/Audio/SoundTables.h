// Writes the C++ tables that describe the sound banks.
#pragma once

#include "Audio/SoundCatalog.h"

#include <cstdint>
#include <filesystem>

namespace AssetGen::Audio {

// Checksum64 of the bytes of each bank file.
struct BankChecksums {
    uint64_t mono = 0;
    uint64_t stereo = 0;
};

// Generated/AssetSounds.h (the Assets::Sound ids) and Generated/SoundTable.h
// and .cpp (sound_ids, sound_buffers, the banks' expected sizes and their
// files' checksums).
bool WriteSoundTables(const std::vector<SoundDef>& sounds, const BankChecksums& checksums,
                      const std::filesystem::path& genDir);

}  // namespace AssetGen::Audio
