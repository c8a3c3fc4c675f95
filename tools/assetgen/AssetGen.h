// The asset generator's parts. Each writes its data files into binDir and
// its C++ tables into genDir, and returns false (after printing why) on failure.
#pragma once

#include <filesystem>

namespace AssetGen {

bool GenerateAtlas(const std::filesystem::path& binDir, const std::filesystem::path& genDir);
bool GenerateFonts(const std::filesystem::path& binDir, const std::filesystem::path& genDir);
bool GenerateAudio(const std::filesystem::path& binDir, const std::filesystem::path& genDir);

// Writes PNG contact sheets of the packed textures found in binDir.
bool WriteContactSheets(const std::filesystem::path& binDir, const std::filesystem::path& outDir);

// Writes a file only when its bytes differ from what is there, so that
// regenerating unchanged tables does not recompile the game.
bool WriteFileIfChanged(const std::filesystem::path& path, const void* data, size_t size);

}  // namespace AssetGen
