// The check of a mapped data file against the checksum the asset generator
// recorded for it when it wrote the file.
#pragma once

#include "Common/File.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// The reason the fatal stop gives for a file that fails the check.
inline constexpr const char* DamagedDataFileReason = "is damaged (its checksum does not match)";

// Whether the mapped bytes sum to the recorded checksum; true without one
// (a file the generator did not write). Safe on any thread: the loaders
// that decode on threads of their own check there, where the first touch
// of every page is paid anyway, and report at their finish. The pages read
// go back as the sum goes on (they decode from the file, reading it once
// more), so that a large file is never resident whole.
bool DataFileIntact(const File::Loaded& mapping, std::optional<uint64_t> checksum);

// Stops the program through File::fatal when the file is not intact. The
// pages stay: such a file is used in place.
void CheckDataFile(const std::filesystem::path& path, const File::Loaded& mapping,
                   std::optional<uint64_t> checksum);
