// The check of a mapped data file against the checksum the asset generator
// recorded for it when it wrote the file.
#pragma once

#include "Common/File.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// Stops the program through File::fatal when the mapped bytes do not sum to
// the recorded checksum. Without one (a file the generator did not write)
// nothing is checked.
void CheckDataFile(const std::filesystem::path& path, const File::Loaded& mapping,
                   std::optional<uint64_t> checksum);
