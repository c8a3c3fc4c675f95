// Writes the C++ tables that describe the sound banks.
#pragma once

#include "Audio/SoundCatalog.h"

#include <filesystem>

namespace AssetGen::Audio {

// Generated/AssetSounds.h (the Assets::Sound ids) and Generated/SoundTable.h
// and .cpp (sound_ids, sound_buffers and the bank's expected sizes).
bool WriteSoundTables(const std::vector<SoundDef>& sounds, const std::filesystem::path& genDir);

}  // namespace AssetGen::Audio
