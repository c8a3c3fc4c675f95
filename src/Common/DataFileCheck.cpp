#include "Common/DataFileCheck.h"

#include "Common/Checksum.h"

namespace {

// How much of a file is read between givings back of its pages.
constexpr size_t readStep = size_t(1) << 20;

} // namespace

bool DataFileIntact(const File::Loaded& mapping, std::optional<uint64_t> checksum)
{
    if (!checksum)
        return true;
    const auto read = [&mapping](size_t bytes) { mapping.dropPages(bytes); };
    return Checksum64(mapping.data, mapping.size, readStep, read) == *checksum;
}

void CheckDataFile(const std::filesystem::path& path, const File::Loaded& mapping,
                   std::optional<uint64_t> checksum)
{
    if (checksum && Checksum64(mapping.data, mapping.size) != *checksum)
        File::fatal(path, DamagedDataFileReason);
}
