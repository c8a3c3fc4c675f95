#include "Common/DataFileCheck.h"

#include "Common/Checksum.h"

bool DataFileIntact(const File::Loaded& mapping, std::optional<uint64_t> checksum)
{
    return !checksum || Checksum64(mapping.data, mapping.size) == *checksum;
}

void CheckDataFile(const std::filesystem::path& path, const File::Loaded& mapping,
                   std::optional<uint64_t> checksum)
{
    if (!DataFileIntact(mapping, checksum))
        File::fatal(path, DamagedDataFileReason);
}
